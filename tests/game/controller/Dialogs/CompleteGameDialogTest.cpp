// The result dialog: the looks of a win and a loss, the stars, and the sparkles' nine seconds.
#include "controller/Dialogs/CompleteGameDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

// Builds the result dialog with fixed values and checks its children by their place in the order
// they were added. content drops the background picture, so index 0 is the title after a loss. A
// win puts the sparkles and two share buttons in front, which moves the title to index 3 and
// everything after it by three as well. goldStars counts from the end and so works for both.
// Pictures and sparkle frames are recognised by comparing them with what the shared caches return
// for a file or frame name.
class CompleteGameDialogTest : public testing_support::DialogTest {
  protected:
    static CompleteGameDialog* make(int stars, bool win) {
        return CompleteGameDialog::create("87", "150", "03:25", stars, win);
    }
    static eng::Texture* picture(const std::string& file) {
        // Asking the cache again for a loaded file gives the same texture, so comparing pointers
        // tells which picture a sprite shows.
        return eng::TextureCache::instance().addImage(file);
    }
    // Children in the order added, without the dim layer and the background picture.
    static std::vector<eng::Node*> content(const CompleteGameDialog* dialog) {
        std::vector<eng::Node*> nodes = contentOf(dialog);
        nodes.erase(nodes.begin());  // "dialog_bg@2x.png", the first one added
        return nodes;
    }
    // The gold stars among the three star sprites, which come before the three value labels.
    static std::vector<bool> goldStars(const CompleteGameDialog* dialog) {
        std::vector<eng::Node*> nodes = content(dialog);
        std::vector<bool> gold;
        // The last six children are three stars and three labels: indices 7 to 9 of the 13 after a
        // loss, 10 to 12 of the 16 after a win.
        for (std::size_t i = nodes.size() - 6; i < nodes.size() - 3; ++i) {
            auto* star = dynamic_cast<eng::Sprite*>(nodes[i]);
            EXPECT_NE(star, nullptr);
            EXPECT_EQ(star->getScale(), 0.4f);
            gold.push_back(star->getTexture() == picture("star_icon.png"));
            // A star that is not gold has to be the gray one, so false in the result cannot stand
            // for some other picture.
            if (!gold.back()) {
                EXPECT_EQ(star->getTexture(), picture("star_gray.png"));
            }
        }
        return gold;
    }
    // The number of the sheet frame the sprite shows, or 0.
    static int sparkleFrameNumber(const eng::Sprite* sprite) {
        // The frames are numbered from 1, which leaves 0 free to mean that none of them is
        // showing.
        for (int i = 1; i <= 91; ++i) {
            const std::string name = "sparklingstars_" + std::to_string(i) + ".png";
            if (sprite->getSpriteFrame() ==
                eng::SpriteFrameCache::instance().getSpriteFrameByName(name))
                return i;
        }
        return 0;
    }
    static std::string textOf(eng::Node* node) {
        auto* label = dynamic_cast<eng::Label*>(node);
        // A node of another class gives a text that no expectation matches, so the comparison
        // fails and prints it.
        return label != nullptr ? label->getString() : "(not a label)";
    }
};

TEST_F(CompleteGameDialogTest, ALossShowsGrayStarsAndNoSharingOrSparkles) {
    // Three stars are passed on purpose: after a loss they must all stay gray whatever the number
    // says.
    CompleteGameDialog* dialog = make(3, false);
    ASSERT_NE(dialog, nullptr);
    const std::vector<eng::Node*> nodes = content(dialog);
    // A title, two rules, one button, three icons, three stars and three value labels.
    ASSERT_EQ(nodes.size(), 13u);
    EXPECT_EQ(textOf(nodes[0]), "OOPS...\nYOU LOSE!");
    EXPECT_EQ(nodes[0]->getPosition(), Vec2(0, 170));
    EXPECT_EQ(nodes[1]->getPosition(), Vec2(0, 125));  // the rules
    EXPECT_EQ(nodes[2]->getPosition(), Vec2(0, -125));
    EXPECT_EQ(nodes[1]->getScale(), 0.4f);

    auto* next = dynamic_cast<QNButton*>(nodes[3]);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getPictureFile(QNButton::Look::Normal), "dialog_button_normal@2x.png");
    EXPECT_EQ(next->getPictureFile(QNButton::Look::Pressed), "dialog_button_selected@2x.png");
    EXPECT_EQ(next->getScale(), 0.4f);
    EXPECT_EQ(next->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(next->getPosition(), Vec2(0, -210));
    EXPECT_EQ(next->getTTFTitle()->getString(), "Next");
    EXPECT_EQ(next->getTTFTitle()->getSystemFontName(), "Dosis-SemiBold.otf");
    EXPECT_EQ(next->getTTFTitle()->getSystemFontSize(), 90);
    EXPECT_EQ(next->getTTFTitle()->getPosition(), Vec2(200, 70));  // 10 above the centre

    const Vec2 icons[] = {{-120, -25}, {0, -25}, {120, -25}};
    const std::string values[] = {"87", "150", "03:25"};
    // Icons are at 4 to 6 and their labels at 10 to 12, with the stars in between. Each label
    // shares the x of its icon and stands 65 lower.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[4 + i]->getPosition(), icons[i]);
        EXPECT_EQ(nodes[4 + i]->getScale(), 0.5f);
        EXPECT_EQ(textOf(nodes[10 + i]), values[i]);
        EXPECT_EQ(nodes[10 + i]->getPosition(), Vec2(icons[i].x, -90));
    }
    EXPECT_EQ(goldStars(dialog), std::vector<bool>({false, false, false}));
    EXPECT_TRUE(childrenOf<QNButton>(dialog).size() == 1u);
}

TEST_F(CompleteGameDialogTest, AWinTurnsTheEarnedStarsGold) {
    // The row number is the number of stars earned, and the gold fills up from the left.
    const std::vector<std::vector<bool>> expected = {
        {false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
    for (int stars = 0; stars <= 3; ++stars) {
        CompleteGameDialog* dialog = make(stars, true);
        EXPECT_EQ(textOf(content(dialog)[3]), "CONGRATULATIONS!\nYOU WON!") << stars;
        EXPECT_EQ(goldStars(dialog), expected[static_cast<std::size_t>(stars)]) << stars;
    }
}

TEST_F(CompleteGameDialogTest, AWinAddsTheSparklesAndBothShareButtonsFirst) {
    CompleteGameDialog* dialog = make(2, true);
    const std::vector<eng::Node*> nodes = content(dialog);
    // The 13 children of a loss and the three that a win adds in front.
    ASSERT_EQ(nodes.size(), 16u);
    auto* sparkle = dynamic_cast<eng::Sprite*>(nodes[0]);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPosition(), Vec2(0, 100));
    // The animation is set going when the dialog is made, before the dialog is in a scene.
    EXPECT_EQ(sparkle->getNumberOfRunningActions(), 1u);

    auto* twitter = dynamic_cast<QNButton*>(nodes[1]);
    auto* facebook = dynamic_cast<QNButton*>(nodes[2]);
    ASSERT_NE(twitter, nullptr);
    ASSERT_NE(facebook, nullptr);
    EXPECT_EQ(twitter->getPictureFile(QNButton::Look::Normal), "twitter_button_normal@2x.png");
    EXPECT_EQ(twitter->getPictureFile(QNButton::Look::Pressed), "twitter_button_selected@2x.png");
    EXPECT_EQ(twitter->getPosition(), Vec2(-370, 0));
    EXPECT_EQ(facebook->getPictureFile(QNButton::Look::Normal), "fb_button_normal@2x.png");
    EXPECT_EQ(facebook->getPictureFile(QNButton::Look::Pressed), "fb_button_selected@2x.png");
    EXPECT_EQ(facebook->getPosition(), Vec2(370, 0));
    EXPECT_EQ(twitter->getScale(), 0.5f);
    EXPECT_EQ(facebook->getScale(), 0.5f);
}

TEST_F(CompleteGameDialogTest, TheSparklesPlayTheSheetThreeTimesOverThenGo) {
    CompleteGameDialog* dialog = make(3, true);
    auto* sparkle = dynamic_cast<eng::Sprite*>(content(dialog)[0]);
    // The dialog lets go of the sprite when the animation ends, and the test still reads it after
    // that. The release at the end matches this.
    sparkle->retain();
    scene->addChild(dialog);
    dialog->showDialog();
    EXPECT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded("sparklingstars.plist"));

    step();  // the first frame of the animation
    EXPECT_EQ(sparkleFrameNumber(sparkle), 1);
    loop.runFor(1.5);  // half way through the first pass, give or take a frame
    // Three passes in nine seconds make 3 s a pass. Half of one is 45.5 of the 91 frames, so the
    // 46th is showing.
    EXPECT_NEAR(sparkleFrameNumber(sparkle), 46, 1);
    loop.runFor(3.0);  // half way through the second
    // Now 4.5 s in, again 1.5 s into a pass, with one more frame of slack for the longer run.
    EXPECT_NEAR(sparkleFrameNumber(sparkle), 46, 2);
    loop.runFor(4.3);  // 8.8 s
    EXPECT_EQ(sparkle->getParent(), dialog);
    // This takes the clock to 9.1 s, just past the end of the third pass, when the sprite should
    // have left the dialog.
    loop.runFor(0.3);
    EXPECT_EQ(sparkle->getParent(), nullptr);
    EXPECT_EQ(sparkle->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(content(dialog).size(), 15u);
    sparkle->release();
}

}  // namespace
