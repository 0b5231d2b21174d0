// The game's buttons: pictures, the own title label with its font, size and padding, and the
// On/Off toggle's pressed state.
#include "view/QNButton.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "support/DialogTest.h"
#include "view/ToggleButton.h"

namespace {

using eng::Vec2;
using eng::ui::Button;

class QNButtonTest : public testing_support::DialogTest {
  protected:
    // A 240 x 240 picture button; its centre is (120, 120).
    static QNButton* pictureButton() {
        // The first name is the normal picture and the second the selected one. The label checks
        // below rely on this picture's size, because the own title starts at half of 240 on both
        // axes.
        return QNButton::create("no_moves_dialog/new_game_button@2x.png",
                                "no_moves_dialog/replay_button@2x.png");
    }
};

TEST_F(QNButtonTest, TheSelectedPictureIsAlsoTheDisabledOne) {
    QNButton* button = pictureButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPictureFile(Button::Look::Normal),
              "no_moves_dialog/new_game_button@2x.png");
    EXPECT_EQ(button->getPictureFile(Button::Look::Pressed),
              "no_moves_dialog/replay_button@2x.png");
    EXPECT_EQ(button->getPictureFile(Button::Look::Disabled),
              "no_moves_dialog/replay_button@2x.png");
    EXPECT_EQ(button->getContentSize(), eng::Size(240, 240));
    // The own label is made on demand: until setTitleText is called with true, there is none to
    // return.
    EXPECT_FALSE(button->isUsingTTFTitle());
    EXPECT_EQ(button->getTTFTitle(), nullptr);
}

TEST_F(QNButtonTest, AMissingPictureStillMakesAButton) {
    // Neither an unknown name nor an empty one makes create return null. The button only ends up
    // with no area, since its size comes from the normal picture.
    QNButton* button = QNButton::create("no_such_picture.png", "");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), eng::Size(0, 0));
}

TEST_F(QNButtonTest, ASecondTTFTitleOnlyChangesTheText) {
    QNButton* button = pictureButton();
    // The first call with true creates the label as a child in the middle of the button, with the
    // default font and size checked below.
    button->setTitleText("New", true);
    eng::Label* label = button->getTTFTitle();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), button);
    EXPECT_EQ(label->getPosition(), Vec2(120, 120));
    EXPECT_EQ(label->getSystemFontName(), "Dosis-Medium.otf");
    EXPECT_EQ(label->getSystemFontSize(), 24);
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_TRUE(label->hasRealFont());

    // Once the own label exists, the font setters act on it at once, and the next text change must
    // not reset them to 24 and the medium font.
    button->setTitleFontName("Dosis-SemiBold.otf");
    button->setTitleFontSize(60);
    button->setTitleText("Replay", true);
    // The same pointer, together with the child count, shows that the label was reused and no
    // second one was laid over it.
    EXPECT_EQ(button->getTTFTitle(), label);
    EXPECT_EQ(childrenOf<eng::Label>(button).size(), 2u);  // the engine's title and the own one
    EXPECT_EQ(label->getString(), "Replay");
    EXPECT_EQ(label->getPosition(), Vec2(120, 120));
    EXPECT_EQ(label->getSystemFontName(), "Dosis-SemiBold.otf");
    EXPECT_EQ(label->getSystemFontSize(), 60);
    // Text set with true goes to the own label alone, so the engine's title stays empty.
    EXPECT_EQ(button->getTitleText(), "");
}

TEST_F(QNButtonTest, FontSettingsBeforeTheTTFTitleGoToTheEngineTitle) {
    QNButton* button = pictureButton();
    // The order of calls matters here. With no own label yet, these values reach the engine's
    // title, and the label created afterwards starts from its own defaults instead of copying
    // them. A caller who wants another font on the own title has to set it after the text.
    button->setTitleFontSize(30);
    button->setTitleFontName("Dosis-SemiBold.otf");
    button->setTitleText("Map", true);
    EXPECT_EQ(button->getTTFTitle()->getSystemFontSize(), 24);
    EXPECT_EQ(button->getTTFTitle()->getSystemFontName(), "Dosis-Medium.otf");
    EXPECT_EQ(button->getTitleFontSize(), 30);
    EXPECT_EQ(button->getTitleFontName(), "Dosis-SemiBold.otf");
}

TEST_F(QNButtonTest, PaddingAddsUpOnlyWhileTheTTFTitleIsInUse) {
    QNButton* button = pictureButton();
    // Padding set this early is dropped, not kept for later. Only the two calls after the title
    // count, which gives 120 + 5 + 5 = 130; a remembered call would give 135.
    button->setPadding(0, 5);  // no title yet: nothing
    button->setTitleText("Menu", true);
    button->setPadding(0, 5);
    button->setPadding(0, 5);
    eng::Label* label = button->getTTFTitle();
    EXPECT_EQ(label->getPosition(), Vec2(120, 130));

    // Passing false hands the title back to the engine but leaves the own label in place with its
    // old text. From here padding and font settings part ways: padding looks at whether the own
    // title is in use, the font setters at whether the label exists.
    button->setTitleText("Plain", false);
    EXPECT_FALSE(button->isUsingTTFTitle());
    EXPECT_EQ(button->getTitleText(), "Plain");
    EXPECT_EQ(label->getString(), "Menu");
    button->setPadding(0, 5);
    EXPECT_EQ(label->getPosition(), Vec2(120, 130));
    // The own label still exists, so the font settings keep going to it.
    button->setTitleFontSize(40);
    button->setTitleFontName("Dosis-SemiBold.otf");
    EXPECT_EQ(label->getSystemFontSize(), 40);
    EXPECT_EQ(label->getSystemFontName(), "Dosis-SemiBold.otf");
    // The setters choose one target, so the engine's title does not receive the size as well.
    EXPECT_NE(button->getTitleFontSize(), 40);
}

TEST_F(QNButtonTest, AToggleShowsItsTitleInTheSemiBoldFont) {
    ToggleButton* toggle = ToggleButton::create("On");
    ASSERT_NE(toggle, nullptr);
    // A new toggle starts released. It shows the transparent picture then, and the on_off_button
    // picture serves its disabled look, which setPressed(true) switches to.
    EXPECT_FALSE(toggle->isPressed());
    EXPECT_EQ(toggle->getPictureFile(Button::Look::Normal), "on_off_transparent.png");
    EXPECT_EQ(toggle->getPictureFile(Button::Look::Disabled), "on_off_button@2x.png");
    eng::Label* label = toggle->getTTFTitle();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "On");
    EXPECT_EQ(label->getSystemFontName(), "Dosis-SemiBold.otf");
    // These values differ from the button's defaults of 24 and the medium font, so create has to
    // set them after the label has been made.
    EXPECT_EQ(label->getSystemFontSize(), 37);
    EXPECT_EQ(label->getTextColor(), eng::Rgba(eng::Rgb::white(), 255));
    EXPECT_EQ(toggle->getTitleColor(), eng::Rgb::white());
    EXPECT_EQ(toggle->getTitleLabel()->getHorizontalAlignment(), eng::TextHAlignment::Center);
}

TEST_F(QNButtonTest, APressedToggleLooksSelectedAndTakesNoTouchesUntilReleased) {
    ToggleButton* toggle = ToggleButton::create("Off");
    // Being pressed is expressed through the disabled state: the button is neither enabled,
    // touchable nor bright, and shows its Disabled picture. A tap therefore cannot release it;
    // code has to call setPressed(false), which must restore all of these together.
    toggle->setPressed(true);
    EXPECT_TRUE(toggle->isPressed());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isTouchEnabled());
    EXPECT_FALSE(toggle->isBright());
    EXPECT_EQ(toggle->getLook(), Button::Look::Disabled);

    toggle->setPressed(false);
    EXPECT_FALSE(toggle->isPressed());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isTouchEnabled());
    EXPECT_TRUE(toggle->isBright());
    EXPECT_EQ(toggle->getLook(), Button::Look::Normal);
}

}  // namespace
