// The property-list reader on damaged input: truncations, byte flips and hostile nesting.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/platform/PropertyList.h"

namespace {

using eng::PropertyList;
using eng::Variant;
using eng::VariantList;
using eng::VariantMap;

// Holds PropertyList::parse to a total refusal of bad text: it returns false, empties the map and
// gives a reason when asked for one. The valid document built here mixes lists, maps and scalars,
// and the truncation and byte tests derive their input from it. The nesting tests build their own
// text and bound the depth limit from both sides.
std::string sampleText() {
    VariantMap inner{{"n", Variant(-12)}, {"r", Variant(0.25)}, {"t", Variant("x&y")}};
    return PropertyList::serialise(VariantMap{
        {"list", Variant(VariantList{Variant(true), Variant(inner), Variant(VariantList{})})},
        {"map", Variant(inner)},
    });
}

// Whatever the reader makes of the text, it answers without crashing, and a refusal is total.
void expectSaneAnswer(const std::string& text) {
    VariantMap map;
    std::string error;
    // Success is accepted as well: changing one letter inside a string can leave a valid document.
    if (!PropertyList::parse(text, map, &error)) {
        EXPECT_TRUE(map.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(PropertyListRobustness, EveryTruncationIsRefusedCleanly) {
    const std::string text = sampleText();
    // Every prefix that ends before the closing tag is incomplete, starting with the empty one at
    // length 0.
    const std::size_t closing = text.rfind("</plist>");
    for (std::size_t length = 0; length < closing; ++length) {
        VariantMap map;
        EXPECT_FALSE(PropertyList::parse(text.substr(0, length), map)) << length;
        EXPECT_TRUE(map.empty());
    }
}

TEST(PropertyListRobustness, ByteFlipsNeverCrash) {
    const std::string text = sampleText();
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (char replacement : {'\0', '<', '>', '&', '/', '"', '\xff', 'x'}) {
            // A fresh copy each time, so exactly one byte is damaged and the changes do not add
            // up.
            std::string damaged = text;
            damaged[at] = replacement;
            expectSaneAnswer(damaged);
        }
    }
}

TEST(PropertyListRobustness, RandomBytesNeverCrash) {
    // The fixed seed repeats the same noise, so a failing round can be run again.
    std::mt19937 generator(20240601);
    std::uniform_int_distribution<int> length(0, 200);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // A valid opening takes the noise into the dictionary instead of having it refused at the
        // first byte.
        std::string noise = "<plist><dict>";
        for (int i = length(generator); i > 0; --i) {
            noise += static_cast<char>(byte(generator));
        }
        expectSaneAnswer(noise);
    }
}

TEST(PropertyListRobustness, HostileNestingIsRefusedWithoutExhaustingTheStack) {
    const int depth = 100000;
    std::string text = "<plist><dict><key>a</key>";
    for (int i = 0; i < depth; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</array>";
    }
    text += "</dict></plist>";
    VariantMap map;
    std::string error;
    EXPECT_FALSE(PropertyList::parse(text, map, &error));
    // The arrays are all closed, so depth is the one thing wrong with the text, and the reason has
    // to say so.
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

TEST(PropertyListRobustness, ModerateNestingIsRead) {
    std::string text = "<plist><dict><key>a</key>";
    // The limit must leave room for 200 levels while refusing the 100,000 above.
    for (int i = 0; i < 200; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < 200; ++i) {
        text += "</array>";
    }
    text += "</dict></plist>";
    VariantMap map;
    EXPECT_TRUE(PropertyList::parse(text, map));
}

}  // namespace
