// The game button under real touches: the click sound plays when a touch ends on it, and only
// then, before the listener hears of it; every event reaches the listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using Phase = eng::HeadlessLoop::Phase;
using Type = eng::ui::Widget::TouchEventType;

class ButtonClickTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // 240 x 240 at the scene centre: x 360 to 600, y 200 to 440.
        button = QNButton::create("no_moves_dialog/new_game_button@2x.png", "");
        button->setPosition(480, 320);
        scene->addChild(button);
    }
    void listen() {
        button->addClickListener([this](eng::Object* sender, Type type) {
            EXPECT_EQ(sender, button);
            heard.push_back(type);
            soundsWhenHeard.push_back(soundsStarted().size());
        });
    }
    // A touch at a scene point, delivered on the next frame (window y runs down, pixels 2x).
    void touch(Phase phase, eng::Vec2 scenePoint) {
        loop.queueTouch(phase, 0, eng::Vec2(scenePoint.x * 2, (640 - scenePoint.y) * 2));
        step();
    }

    QNButton* button = nullptr;
    std::vector<Type> heard;
    std::vector<std::size_t> soundsWhenHeard;
};

const std::vector<std::string> kOneClick = {"button_click.mp4"};

TEST_F(ButtonClickTest, ATouchEndingOnTheButtonClicksOnceBeforeTheListenerHearsIt) {
    listen();
    tap(button);
    EXPECT_EQ(heard, std::vector<Type>({Type::Began, Type::Ended}));
    EXPECT_EQ(soundsWhenHeard, std::vector<std::size_t>({0, 1}));
    EXPECT_EQ(soundsStarted(), kOneClick);
}

TEST_F(ButtonClickTest, BeganMovedAndCancelledReachTheListenerSilently) {
    listen();
    touch(Phase::Began, eng::Vec2(480, 320));
    touch(Phase::Moved, eng::Vec2(500, 330));
    touch(Phase::Moved, eng::Vec2(700, 330));  // off the button
    touch(Phase::Ended, eng::Vec2(700, 330));  // released outside: cancelled
    touch(Phase::Began, eng::Vec2(480, 320));
    touch(Phase::Cancelled, eng::Vec2(480, 320));
    EXPECT_EQ(heard, std::vector<Type>({Type::Began, Type::Moved, Type::Moved, Type::Cancelled,
                                        Type::Began, Type::Cancelled}));
    EXPECT_TRUE(soundsStarted().empty());
}

TEST_F(ButtonClickTest, AnEmptyListenerStillClicks) {
    button->addClickListener(nullptr);
    tap(button);
    EXPECT_EQ(soundsStarted(), kOneClick);
}

TEST_F(ButtonClickTest, ANewListenerReplacesTheLastOne) {
    int earlier = 0;
    button->addClickListener([&earlier](eng::Object*, Type) { ++earlier; });
    listen();
    tap(button);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(soundsStarted(), kOneClick);
}

TEST_F(ButtonClickTest, ADisabledButtonNeitherClicksNorReports) {
    listen();
    button->setEnabled(false);
    tap(button);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(soundsStarted().empty());
}

}  // namespace
