// The sub-level purchase dialog's look: its layout and child order, the city pictures of the
// 25 points, the price or "Free", and the point it holds.
#include "controller/Dialogs/BuyLevelDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/ui/LevelManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/DialogTest.h"
#include "support/RoadmapPointRecords.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;
using testing_support::makeRoadmapPoint;

// Creates purchase dialogs from made-up points and reads back the nodes they contain. make()
// builds the point, hands it to the dialog with the index of a sub-level and then drops its own
// reference. The tests find nodes by their place in the content list, for example the city picture
// at 5, the name at 7 and the price at 8, so a change in child order moves these numbers. Most
// dialogs here are read without ever being shown.
class BuyLevelDialogTest : public testing_support::DialogTest {
  protected:
    // A dialog for sub-level `index` of a point whose sub-levels cost 0, 120, 240, 360, 480.
    static BuyLevelDialog* make(int level, const std::string& name, int index) {
        RoadmapPoint* point = makeRoadmapPoint(level, name,
                                               {{{SubLevelType::Completed, 3, 0},
                                                 {SubLevelType::Open, 0, 120},
                                                 {SubLevelType::Locked, 0, 240},
                                                 {SubLevelType::Locked, 0, 360},
                                                 {SubLevelType::Locked, 0, 480}}});
        BuyLevelDialog* dialog = BuyLevelDialog::create(point, index);
        // Only after create(): by then the dialog holds a reference of its own. Released earlier,
        // the point would be gone before the dialog could take it.
        point->release();
        return dialog;
    }
};

TEST_F(BuyLevelDialogTest, ShowsTheCityItsPictureAndThePriceOverTheCoin) {
    BuyLevelDialog* dialog = make(7, "Manchester", 1);
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    // Stops the test if the count is wrong, since the checks below index straight into the list.
    ASSERT_EQ(nodes.size(), 9u);
    EXPECT_TRUE(showsPicture(nodes[0], "buy_dialog/buy_dialog_bg@2x.png"));
    EXPECT_EQ(dimLayerOf(dialog)->getOpacity(), 76);

    struct Picture {
        std::size_t index;
        const char* file;
        float scale;
        Vec2 position;
    };
    const Picture pictures[] = {
        {1, "dotted_line.png", 0.4f, Vec2(0, 150)},
        {2, "dotted_line.png", 0.4f, Vec2(0, -125)},
        {5, "buy_dialog/manchester@2x.png", 0.5f, Vec2(0, 20)},
        {6, "buy_dialog/initial_money@2x.png", 0.5f, Vec2(-10, -70)},
    };
    for (const Picture& p : pictures) {
        EXPECT_TRUE(showsPicture(nodes[p.index], p.file)) << p.file;
        EXPECT_EQ(nodes[p.index]->getScale(), p.scale) << p.file;
        EXPECT_EQ(nodes[p.index]->getPosition(), p.position) << p.file;
        EXPECT_EQ(nodes[p.index]->getAnchorPoint(), Vec2(0.5f, 0.5f)) << p.file;
    }

    auto* play = dynamic_cast<QNButton*>(nodes[3]);
    // The cast gives null if another kind of node sits at this place, so it is checked before use.
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getPictureFile(QNButton::Look::Normal), "dialog_button_normal@2x.png");
    EXPECT_EQ(play->getPictureFile(QNButton::Look::Pressed), "dialog_button_selected@2x.png");
    EXPECT_EQ(play->getScale(), 0.4f);
    // Anchored at the middle of its lower edge, so y = -210 is the bottom of the button and not
    // its centre.
    EXPECT_EQ(play->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(play->getPosition(), Vec2(0, -210));
    // 5 above the centre of the 400 x 120 picture.
    expectButtonTitle(play, "Play", "Dosis-Medium.otf", 90, Vec2(200, 65));

    auto* close = dynamic_cast<QNButton*>(nodes[4]);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPictureFile(QNButton::Look::Normal), "menu_close_button@2x.png");
    // The close button has one picture only; an empty name is what it reports for the pressed
    // look.
    EXPECT_EQ(close->getPictureFile(QNButton::Look::Pressed), "");
    EXPECT_EQ(close->getScale(), 0.5f);
    EXPECT_EQ(close->getPosition(), Vec2(240, 170));

    expectLabel(nodes[7], "Manchester", "Dosis-Medium.otf", 30, Vec2(0, 175));
    expectLabel(nodes[8], "120", "Dosis-Medium.otf", 30, Vec2(-20, -70), eng::TextHAlignment::Left);
    // Anchored at its left edge, so the price starts at x = -20 and grows to the right however
    // many digits it has.
    EXPECT_EQ(nodes[8]->getAnchorPoint(), Vec2(0, 0.5f));
}

TEST_F(BuyLevelDialogTest, ThePriceIsTheChosenSubLevelsOrFree) {
    // Listed by sub-level index, matching the prices in make(). Sub-level 0 costs 0 and reads
    // "Free" in place of a number.
    const char* const texts[] = {"Free", "120", "240", "360", "480"};
    // at() throws if the dialog has too few nodes, where [] would read past the end.
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(textOf(contentOf(make(0, "Athens", index)).at(8)), texts[index]);
}

TEST_F(BuyLevelDialogTest, EachPointShowsItsOwnCityPicture) {
    // Picture names in order of level, kept apart from the displayed names because the spelling
    // differs: lower case, with underscores for spaces.
    const char* const cities[] = {
        "athens",  "thessaloniki", "thebes",      "rhodos",      "santorini",
        "london",  "liverpool",    "manchester",  "edinburgh",   "north_angle",
        "delhi",   "agra",         "bhopal",      "bangalore",   "mumbai",
        "tokyo",   "kamakura",     "kyoto",       "hiroshima",   "fuji",
        "nairobi", "masai_mara",   "lake_nakuru", "gede_ruines", "watamu_marines"};
    for (int level = 0; level < 25; ++level) {
        const std::string name = LevelManager::getInstance()->getCityNameForIndex(level);
        BuyLevelDialog* dialog = make(level, name, 1);
        const std::string file = std::string("buy_dialog/") + cities[level] + "@2x.png";
        EXPECT_EQ(dialog->getSpriteFileName(), file);
        // The reported file name and the picture on screen are checked separately, as one could be
        // right without the other.
        EXPECT_TRUE(showsPicture(contentOf(dialog)[5], file)) << file;
        EXPECT_EQ(textOf(contentOf(dialog)[7]), name);
    }
    // One below and one above the valid levels 0 to 24: the dialog is still made, with no picture
    // name.
    for (int level : {-1, 25})
        EXPECT_EQ(make(level, "", 1)->getSpriteFileName(), "") << level;
}

TEST_F(BuyLevelDialogTest, TheDialogKeepsItsPointAliveUntilItGoes) {
    // Made here and not through make(), because the test must keep its own reference to count
    // them. Only sub-level 0 is filled in, the one the dialog asks for.
    RoadmapPoint* point =
        makeRoadmapPoint(2, "Thebes", {{{SubLevelType::Open, 0, 10}, {}, {}, {}, {}}});
    BuyLevelDialog* dialog = BuyLevelDialog::create(point, 0);
    scene->addChild(dialog);
    dialog->showDialog();
    step();
    EXPECT_EQ(dialog->getRoadmapPoint(), point);
    // Two references: the test's own and the one the dialog took.
    EXPECT_EQ(point->referenceCount(), 2u);
    // The dialog pointer must not be used after this call. The point can still be read because the
    // test holds it.
    dialog->hideDialog();  // destroys it
    // Back to 1 and no lower: the dialog gave up its reference exactly once.
    EXPECT_EQ(point->referenceCount(), 1u);
    point->release();
}

}  // namespace
