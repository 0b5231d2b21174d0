// The host's scripts of touches and waits: what a line reads as, and following the steps on a
// screen with one titled button.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "autoplay/TouchScript.h"
#include "autoplay/WindowTouches.h"
#include "controller/Dialogs/DialogElements.h"
#include "engine/base/Clock.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using autoplay::ScriptStep;

// An empty optional means the text was refused and `error` says why; otherwise the optional holds
// the steps in script order.
std::optional<std::vector<ScriptStep>> read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return autoplay::readScript(in, error);
}

TEST(TouchScript, ReadsOneStepALineSkippingBlanksAndComments) {
    std::string error;
    const auto steps = read(
        "# a comment\n\nwait 1.5\n  tap 10 20  \ndrag 1 2 3 4\r\n"
        "press  Next level \n",
        error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 4u);
    const ScriptStep& wait = (*steps)[0];
    EXPECT_EQ(wait.kind, ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(wait.seconds, 1.5);
    EXPECT_EQ(wait.line, 3);
    const ScriptStep& tap = (*steps)[1];
    EXPECT_EQ(tap.kind, ScriptStep::Kind::Tap);
    EXPECT_EQ(tap.from, eng::Vec2(10, 20));
    // The kept text is the line without the spaces around it, although the script indents it and
    // leaves two blanks at its end.
    EXPECT_EQ(tap.text, "tap 10 20");
    const ScriptStep& drag = (*steps)[2];
    EXPECT_EQ(drag.kind, ScriptStep::Kind::Drag);
    EXPECT_EQ(drag.from, eng::Vec2(1, 2));
    // This line ends in \r\n, so the 4 is read correctly only if the carriage return is not taken
    // as part of the last number.
    EXPECT_EQ(drag.to, eng::Vec2(3, 4));
    const ScriptStep& press = (*steps)[3];
    EXPECT_EQ(press.kind, ScriptStep::Kind::Press);
    // Spaces before and after the title are dropped, the one inside it stays.
    EXPECT_EQ(press.title, "Next level");
    EXPECT_EQ(press.line, 6);
}

TEST(TouchScript, TheFirstLineThatCannotBeReadIsNamed) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait\n", "line 1: wait takes one number of seconds, 0 or more"},
        {"wait -1\n", "line 1: wait takes one number of seconds, 0 or more"},
        {"wait 1 2\n", "line 1: wait takes one number of seconds, 0 or more"},
        {"tap 10\n", "line 1: tap takes two numbers, x and y"},
        {"wait 1\ntap ten 20\n", "line 2: tap takes two numbers, x and y"},
        {"drag 1 2 3\n", "line 1: drag takes four numbers, x and y of each end"},
        {"press   \n", "line 1: press takes the title of a button"},
        {"# fine\nclick 1 2\ntap\n", "line 2: \"click\" is not a step (wait, tap, drag, press)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(read(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

class TouchScriptRunTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        button = dialogs::makeWideButton("Go", 40, 10, eng::Vec2(480, 320));
        dialogs::onTouchEnded(button, [this] { ++presses; });
        scene->addChild(button);
        step();
    }

    // Clears `heard` for each run but leaves `presses` adding up. The callback notes the line of
    // each step it is told of.
    bool run(const std::string& text, std::string& error) {
        const auto steps = read(text, error);
        EXPECT_TRUE(steps) << error;
        heard.clear();
        return autoplay::runScript(
            *steps, loop, [this](const ScriptStep& step) { heard.push_back(step.line); }, error);
    }

    QNButton* button = nullptr;
    int presses = 0;
    std::vector<int> heard;
};

TEST_F(TouchScriptRunTest, PressesTapsAndWaitsInOrder) {
    // Asking for the button's own window point keeps the tap on it without repeating the
    // scene-to-window conversion here.
    const eng::Vec2 at = autoplay::windowPointOf(*button);
    const std::string tapOnIt = "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    const double before = eng::Clock::monotonicSeconds();
    std::string error;
    ASSERT_TRUE(run("press Go\n" + tapOnIt + "wait 0.5\n", error)) << error;
    // One press comes from the step that names the title, the other from the tap at its point.
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    EXPECT_GE(eng::Clock::monotonicSeconds() - before, 0.5);
}

TEST_F(TouchScriptRunTest, APressWithoutItsButtonStopsTheScript) {
    std::string error;
    EXPECT_FALSE(run("press Go\npress Stop\npress Go\n", error));
    EXPECT_EQ(error, "line 2: no button \"Stop\" on the screen");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

}  // namespace
