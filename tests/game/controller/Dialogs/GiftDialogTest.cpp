// The souvenir dialog's look: texts, the country and souvenir pictures, positions that follow
// the window's height, the bobbing souvenir and the one pass of sparkles.
#include "controller/Dialogs/GiftDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/GiftManager.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "model/SouvenirInfo.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

const eng::Rgba kWhite(255, 255, 255, 255);

// Layout tests call GiftDialog::create alone and read the children; open() serves the two tests
// that watch actions run over time.
class GiftDialogTest : public testing_support::DialogTest {
  protected:
    // Shows the dialog on the scene.
    GiftDialog* open(int cityIndex) {
        GiftDialog* dialog = GiftDialog::create(cityIndex);
        scene->addChild(dialog);
        dialog->showDialog();
        // Steps one frame, so timed tests begin counting a frame after showDialog.
        step();
        return dialog;
    }
};

TEST_F(GiftDialogTest, AnnouncesTheCitysSouvenirOverItsCountry) {
    GiftDialog* dialog = GiftDialog::create(7);
    ASSERT_NE(dialog, nullptr);
    // The list is read by index below: close button, title, message, country picture, souvenir,
    // souvenir name, sparkles. Adding or reordering a child in the dialog shifts these indexes in
    // every test here.
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    ASSERT_EQ(nodes.size(), 7u);  // no background picture
    EXPECT_EQ(dimLayerOf(dialog)->getOpacity(), 76);

    auto* close = dynamic_cast<QNButton*>(nodes[0]);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPictureFile(QNButton::Look::Normal), "no_moves_dialog/close_button@2x.png");
    EXPECT_EQ(close->getPictureFile(QNButton::Look::Pressed), "");
    EXPECT_EQ(close->getScale(), 0.5f);
    EXPECT_EQ(close->getAnchorPoint(), Vec2(1, 1));
    // Positions count from the middle of the window: on 960 by 640 the corner is at (480, 320),
    // and the button sits 20 in from both edges.
    EXPECT_EQ(close->getPosition(), Vec2(460, 300));

    expectLabel(nodes[1], "Congratulations!", "Dosis-Medium.otf", 45, Vec2(0, 250),
                eng::TextHAlignment::Center, kWhite);
    expectLabel(nodes[2], "You finished Manchester and added one more souvenir to your ship",
                "Dosis-Medium.otf", 28, Vec2(0, 190), eng::TextHAlignment::Center, kWhite);
    // The message has to fit on one line, since the country picture and the texts have fixed
    // places.
    EXPECT_EQ(dynamic_cast<eng::Label*>(nodes[2])->getLineCount(), 1u);
    expectPicture(nodes[3], "gift_dialog/gift_uk@2x.png", 0.5f, Vec2(0, -120));
    // The expected picture and name come from GiftManager, so this checks that the dialog passes
    // on the data for city 7 and holds no copy of the values.
    SouvenirInfo* souvenir = GiftManager::getSouvenirInfo(7);
    expectPicture(nodes[4], souvenir->getImageUrl(), 0.55f, Vec2(0, -100));
    expectLabel(nodes[5], souvenir->getLabel(), "Dosis-Medium.otf", 37, Vec2(0, -240));
    for (std::size_t i : {1, 2, 5})
        EXPECT_EQ(nodes[i]->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto* sparkles = dynamic_cast<eng::Sprite*>(nodes[6]);
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->getPosition(), Vec2(0, 30));
    // The sparkle action is already attached by create(), before the dialog is on a scene.
    EXPECT_EQ(sparkles->getNumberOfRunningActions(), 1u);
}

TEST_F(GiftDialogTest, EachCountryHasItsPicture) {
    struct Case {
        int city;
        const char* picture;
    };
    // The cases fit blocks of five cities for a country: 4 / 5 = 0 gives greece and 5 / 5 = 1
    // gives uk. Both ends of the greece, japan and kenya blocks are tried.
    const Case cases[] = {{0, "greece"}, {4, "greece"}, {5, "uk"},     {12, "india"},
                          {15, "japan"}, {19, "japan"}, {20, "kenya"}, {24, "kenya"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        const std::vector<eng::Node*> nodes = contentOf(GiftDialog::create(c.city));
        EXPECT_TRUE(
            showsPicture(nodes[3], std::string("gift_dialog/gift_") + c.picture + "@2x.png"));
        EXPECT_TRUE(showsPicture(nodes[4], GiftManager::getSouvenirInfo(c.city)->getImageUrl()));
        EXPECT_EQ(textOf(nodes[5]), GiftManager::getSouvenirInfo(c.city)->getLabel());
    }
}

TEST_F(GiftDialogTest, OnATallerWindowTheTitlesKeepToTheTopAndThePicturesToTheBottom) {
    eng::Director& director = eng::Director::instance();
    // FixedWidth scales by 1920 / 960 = 2, so the visible height becomes 1440 / 2 = 720. The size
    // must be set before create(), which places the nodes.
    director.setFrameSize(eng::Size(1920, 1440));
    director.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::FixedWidth);
    ASSERT_EQ(director.getWinSize(), eng::Size(960, 720));
    const std::vector<eng::Node*> nodes = contentOf(GiftDialog::create(0));
    // The window is 80 taller, so each edge lies 40 further from the middle: the close button goes
    // from 300 to 340, the country picture from -120 to -160. The sparkles move down with the
    // pictures, from 30 to -10.
    EXPECT_EQ(nodes[0]->getPosition(), Vec2(460, 340));
    EXPECT_EQ(nodes[1]->getPosition(), Vec2(0, 290));
    EXPECT_EQ(nodes[2]->getPosition(), Vec2(0, 230));
    EXPECT_EQ(nodes[3]->getPosition(), Vec2(0, -160));
    EXPECT_EQ(nodes[4]->getPosition(), Vec2(0, -140));
    EXPECT_EQ(nodes[5]->getPosition(), Vec2(0, -280));
    EXPECT_EQ(nodes[6]->getPosition(), Vec2(0, -10));
}

TEST_F(GiftDialogTest, TheSouvenirBobsUpAndDownEveryTwoPointSixSeconds) {
    GiftDialog* dialog = open(3);
    eng::Node* souvenir = contentOf(dialog)[4];
    struct Moment {
        double at;  // seconds since the dialog was shown
        float y;
    };
    // Each check lies a frame or two past its moment.
    const Moment moments[] = {{0.6, -90}, {1.25, -80}, {1.9, -90},  {2.55, -100},
                              {3.2, -90}, {3.85, -80}, {5.15, -100}};
    double elapsed = 0;
    for (const Moment& m : moments) {
        // runFor takes a duration, so the time already run is taken off: the second check runs
        // 1.25 - 0.6 = 0.65 seconds more.
        loop.runFor(m.at - elapsed);
        elapsed = m.at;
        // The souvenir covers 20 units in 1.3 seconds, about 15 a second on average, so 0.6 allows
        // roughly two frames of drift.
        EXPECT_NEAR(souvenir->getPositionY(), m.y, 0.6) << m.at;
        EXPECT_EQ(souvenir->getPositionX(), 0) << m.at;
    }
}

TEST_F(GiftDialogTest, TheSparklesPlayOnceThenGoWhileTheSheetStays) {
    GiftDialog* dialog = open(3);
    auto* sparkles = dynamic_cast<eng::Sprite*>(contentOf(dialog)[6]);
    EXPECT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded("sparklingstars.plist"));
    loop.runFor(2.9);
    EXPECT_EQ(contentOf(dialog).size(), 7u);
    EXPECT_EQ(sparkles->getParent(), dialog);
    loop.runFor(0.2);
    // From here only the child count is checked, because the sprite may be gone and the pointer
    // must not be used.
    EXPECT_EQ(contentOf(dialog).size(), 6u);
    EXPECT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded("sparklingstars.plist"));
}

}  // namespace
