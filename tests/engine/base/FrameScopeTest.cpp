// The frame's bracket: what is put off runs once, in order, when the outermost frame ends.
#include "engine/base/FrameScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::FrameScope;
using Texts = std::vector<std::string>;

// Lets each task put off with FrameScope::atEnd add a text to a vector, so that comparing the
// vector shows when and in what order the tasks ran.
TEST(FrameScopeTest, WhatIsPutOffRunsInOrderWhenTheOutermostFrameEnds) {
    Texts ran;
    {
        FrameScope frame;
        FrameScope::atEnd([&ran] {
            ran.push_back("first");
            // Put off while the first task runs at the frame's end, so it goes behind "second",
            // which was already waiting.
            FrameScope::atEnd([&ran] { ran.push_back("added by the first"); });
        });
        {
            FrameScope inner;
            FrameScope::atEnd([&ran] { ran.push_back("second"); });
        }
        EXPECT_TRUE(ran.empty()) << "an inner bracket's end is not the frame's";
        EXPECT_TRUE(FrameScope::isOpen());
    }
    EXPECT_EQ(ran, (Texts{"first", "second", "added by the first"}));
    EXPECT_FALSE(FrameScope::isOpen());

    { FrameScope next; }
    // A further frame with nothing put off leaves the count at 3.
    EXPECT_EQ(ran.size(), 3u) << "each task runs once";
}

TEST(FrameScopeTest, WithNoFrameOpenATaskRunsAtOnce) {
    Texts ran;
    FrameScope::atEnd([&ran] { ran.push_back("now"); });
    EXPECT_EQ(ran, Texts{"now"});
}

}  // namespace
