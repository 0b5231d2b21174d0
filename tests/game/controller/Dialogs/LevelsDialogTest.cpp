// The sub-level dialog's look: the five tiles, their numbers and coins, the title, each
// sub-level's stars, play icon or lock with its price, and the point it holds.
#include "controller/Dialogs/LevelsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/DialogTest.h"
#include "support/RoadmapPointRecords.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;
using testing_support::makeRoadmapPoint;
using testing_support::SubLevelState;

// Builds a dialog for a roadmap point with chosen sub-level states and reads its content nodes
// back by index. The first 18 nodes are the same for any point; what follows depends on each
// sub-level's state, and views cuts that part out. make creates the point, hands it to the dialog
// and gives up its own reference, so the look tests hold nothing themselves. The last test creates
// its points directly, because it counts the references as the dialog takes and drops them.
const SubLevelType kCompleted = SubLevelType::Completed;
const SubLevelType kOpen = SubLevelType::Open;
const SubLevelType kLocked = SubLevelType::Locked;
// In sub-level order, three above and two below. The expected places of stars, locks, coins,
// numbers and prices are offsets from these.
const Vec2 kTiles[5] = {{-140, 30}, {0, 30}, {140, 30}, {-75, -120}, {75, -120}};
// The picture is node 0, the title 1, the tiles 2 to 6, the coins 7 to 11, the numbers 12 to 16
// and the rule 17, so the first state-dependent node is 18.
const std::size_t kFixedChildren = 18;  // the picture, title, 5 tiles, 5 coins, 5 numbers, rule

class LevelsDialogTest : public testing_support::DialogTest {
  protected:
    // A dialog for a point with these sub-levels; the dialog holds the point.
    static LevelsDialog* make(const std::array<SubLevelState, 5>& subLevels) {
        // The new point comes with one reference that belongs to the caller. The dialog takes its
        // own in create, so the release below leaves the dialog as the only holder.
        RoadmapPoint* point = makeRoadmapPoint(3, "Rhodos", subLevels);
        LevelsDialog* dialog = LevelsDialog::create(point);
        point->release();
        return dialog;
    }
    // The children that initSubLevelsViews added, after the fixed ones.
    static std::vector<eng::Node*> views(const LevelsDialog* dialog) {
        // Kept in a local so that both iterators come from the same vector. There must be at least
        // 18 nodes, or the start would lie beyond the end.
        const std::vector<eng::Node*> nodes = contentOf(dialog);
        return std::vector<eng::Node*>(nodes.begin() + kFixedChildren, nodes.end());
    }
    // The price hangs from its top middle, 20 right of and 10 below the tile's position: for the
    // first tile at (-140, 30) that is (-120, 20).
    static void expectPrice(eng::Node* node, Vec2 tile, const std::string& text) {
        expectLabel(node, text, "Dosis-Medium.otf", 25, tile + Vec2(20, -10),
                    eng::TextHAlignment::Left);
        EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 1));
    }
};

// Each entry is a type, a star count and a price. All three types occur, both star layouts of two
// and three, and a four-digit price.
const std::array<SubLevelState, 5> kMixed = {
    {{kCompleted, 2, 0}, {kCompleted, 3, 0}, {kOpen, 0, 35}, {kLocked, 0, 40}, {kLocked, 0, 1200}}};

TEST_F(LevelsDialogTest, TheTilesNumbersCoinsTitleAndRuleStandInTheirPlaces) {
    LevelsDialog* dialog = make(kMixed);
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    ASSERT_GE(nodes.size(), kFixedChildren);
    EXPECT_TRUE(showsPicture(nodes[0], "dialog_bg@2x.png"));

    // The 3 is the first open entry of kMixed, at index 2. It is not the 3 that make passes for
    // the point: the title test below gets "LEVEL 1" with the same argument.
    expectLabel(nodes[1], "LEVEL 3 IS UNLOCKED", "Dosis-Medium.otf", 31, Vec2(0, 140));
    EXPECT_EQ(nodes[1]->getAnchorPoint(), Vec2(0.5f, 0));

    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The cast gives null for a node of another type, and the assertion then ends the test
        // before the pointer is used.
        auto* tile = dynamic_cast<QNButton*>(nodes[2 + i]);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getPictureFile(QNButton::Look::Normal), "sublevel_bg.png");
        EXPECT_EQ(tile->getPictureFile(QNButton::Look::Pressed), "sublevel_bg.png");
        EXPECT_EQ(tile->getScale(), 0.4f);
        EXPECT_EQ(tile->getPosition(), kTiles[i]);

        expectPicture(nodes[7 + i], "sublevel_coins@2x.png", 0.5f, kTiles[i] + Vec2(-25, -25));

        expectLabel(nodes[12 + i], "Level " + std::to_string(i + 1), "Dosis-Medium.otf", 27,
                    kTiles[i] + Vec2(0, 50));
        EXPECT_EQ(nodes[12 + i]->getAnchorPoint(), Vec2(0.5f, 0));
    }
    expectPicture(nodes[17], "dotted_line.png", 0.4f, Vec2(0, 125));
}

TEST_F(LevelsDialogTest, EachSubLevelShowsItsStateAndPrice) {
    LevelsDialog* dialog = make(kMixed);
    EXPECT_EQ(textOf(contentOf(dialog).at(1)), "LEVEL 3 IS UNLOCKED");
    const std::vector<eng::Node*> nodes = views(dialog);
    // A tile adds its stars or its single icon and then one price: 3 + 4 + 2 + 2 + 2 = 13.
    ASSERT_EQ(nodes.size(), 13u);
    // Two stars, then three, each tile's price after its state.
    expectPicture(nodes[0], "star_icon.png", 0.4f, Vec2(-160, 50));
    // Two stars stand 20 to either side of the tile's x, so -140 gives -160 and -120. State
    // pictures are 20 above the tile's y, here 30 + 20 = 50.
    expectPicture(nodes[1], "star_icon.png", 0.4f, Vec2(-120, 50));
    expectPrice(nodes[2], kTiles[0], "Free");
    expectPicture(nodes[3], "star_icon.png", 0.4f, Vec2(-37, 50));
    expectPicture(nodes[4], "star_icon.png", 0.4f, Vec2(0, 50));
    expectPicture(nodes[5], "star_icon.png", 0.4f, Vec2(37, 50));
    expectPrice(nodes[6], kTiles[1], "Free");
    expectPicture(nodes[7], "levels_icon@2x.png", 1, Vec2(140, 50));  // not halved
    expectPrice(nodes[8], kTiles[2], "35");
    expectPicture(nodes[9], "sublevel_locked.png", 0.38f, Vec2(-75, -100));
    expectPrice(nodes[10], kTiles[3], "40");
    expectPicture(nodes[11], "sublevel_locked.png", 0.38f, Vec2(75, -100));
    expectPrice(nodes[12], kTiles[4], "1200");
}

TEST_F(LevelsDialogTest, ACompletedSubLevelShowsOneTwoOrOtherwiseThreeStars) {
    struct Case {
        int stars;
        std::vector<float> xs;
    };
    // Only 1 and 2 have layouts of their own; 0, 4 and -1 all fall to the three-star one. The xs
    // are offsets from the tile.
    const Case cases[] = {{0, {-37, 0, 37}}, {1, {0}},          {2, {-20, 20}},
                          {3, {-37, 0, 37}}, {4, {-37, 0, 37}}, {-1, {-37, 0, 37}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // The fifth tile, at (75, -120).
        LevelsDialog* dialog = make({{{kCompleted, 3, 0},
                                      {kCompleted, 3, 0},
                                      {kCompleted, 3, 0},
                                      {kCompleted, 3, 0},
                                      {kCompleted, c.stars, 0}}});
        const std::vector<eng::Node*> nodes = views(dialog);
        // The first four tiles give three stars and a price each, 16 nodes, so the fifth tile's
        // stars start at index 16. With two stars the total is 16 + 2 + 1 = 19.
        ASSERT_EQ(nodes.size(), 4 * 4 + c.xs.size() + 1);
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            expectPicture(nodes[16 + i], "star_icon.png", 0.4f, Vec2(75 + c.xs[i], -100));
    }
}

TEST_F(LevelsDialogTest, TheTitleNamesTheFirstOpenSubLevelOrSaysAllAreCompleted) {
    struct Case {
        std::array<SubLevelType, 5> types;
        const char* title;
    };
    // The title depends only on the first Open entry. Without one it says that all are completed,
    // even when four or all five are locked.
    const Case cases[] = {
        {{kCompleted, kCompleted, kCompleted, kCompleted, kCompleted}, "ALL LEVELS COMPLETED"},
        {{kCompleted, kLocked, kLocked, kLocked, kLocked}, "ALL LEVELS COMPLETED"},
        {{kLocked, kLocked, kLocked, kLocked, kLocked}, "ALL LEVELS COMPLETED"},
        {{kOpen, kOpen, kLocked, kLocked, kLocked}, "LEVEL 1 IS UNLOCKED"},
        {{kCompleted, kCompleted, kCompleted, kCompleted, kOpen}, "LEVEL 5 IS UNLOCKED"},
    };
    for (const Case& c : cases) {
        std::array<SubLevelState, 5> subLevels;
        for (std::size_t i = 0; i < 5; ++i)
            subLevels[i] = {c.types[i], 1, 0};
        EXPECT_EQ(textOf(contentOf(make(subLevels)).at(1)), c.title);
    }
}

TEST_F(LevelsDialogTest, TheDialogKeepsItsPointAliveUntilItGoes) {
    RoadmapPoint* point = makeRoadmapPoint(3, "Rhodos", kMixed);
    RoadmapPoint* other = makeRoadmapPoint(4, "Santorini", kMixed);
    LevelsDialog* dialog = LevelsDialog::create(point);
    scene->addChild(dialog);
    dialog->showDialog();
    step();
    EXPECT_EQ(dialog->getRoadmapPoint(), point);
    // One reference is the test's own and one is the dialog's.
    EXPECT_EQ(point->referenceCount(), 2u);
    dialog->setRoadmapPoint(point);  // the same one: nothing changes
    EXPECT_EQ(point->referenceCount(), 2u);
    // Changing the point drops the dialog's reference to the old one and takes one to the new, so
    // the counts swap from 2 and 1 to 1 and 2.
    dialog->setRoadmapPoint(other);
    EXPECT_EQ(point->referenceCount(), 1u);
    EXPECT_EQ(other->referenceCount(), 2u);
    dialog->hideDialog();  // destroys it
    EXPECT_EQ(other->referenceCount(), 1u);
    // The test gives up its own references last, since the counts above can only be read while
    // both points are alive.
    point->release();
    other->release();
}

}  // namespace
