// The retaining vector holds exactly one reference per entry.
#include "engine/base/RefVector.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"

namespace {

// Follows reference counts, starting from the one the test holds on each new node, as a RefVector
// gains, erases, copies and drops its entries.
TEST(RefVector, ErasingAnObjectReleasesThatObjectOnly) {
    eng::Node* a = new eng::Node();
    eng::Node* b = new eng::Node();
    eng::Node* c = new eng::Node();
    {
        eng::RefVector<eng::Node> nodes;
        nodes.pushBack(a);
        nodes.pushBack(b);
        nodes.pushBack(c);
        nodes.pushBack(b);
        nodes.eraseObject(b);
        // `b` was in twice and both entries go: size 4 becomes 2, and only the test's reference to
        // `b` remains.
        EXPECT_EQ(nodes.size(), 2u);
        EXPECT_EQ(a->referenceCount(), 2u);
        EXPECT_EQ(b->referenceCount(), 1u);
        EXPECT_EQ(c->referenceCount(), 2u);
        eng::RefVector<eng::Node> copy = nodes;
        EXPECT_EQ(a->referenceCount(), 3u);
    }
    EXPECT_EQ(a->referenceCount(), 1u);
    EXPECT_EQ(c->referenceCount(), 1u);
    a->release();
    b->release();
    c->release();
}

}  // namespace
