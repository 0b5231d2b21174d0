// The host's scripts of touches and waits: what a line reads as, and following the steps on a
// screen of titled buttons and on a game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "autoplay/TouchScript.h"
#include "autoplay/WindowTouches.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "support/DialogTest.h"
#include "support/GameSceneTest.h"
#include "view/QNButton.h"

namespace {

using autoplay::ScriptStep;

// Text goes through readScript to become steps, and the fixtures below hand the steps to
// runScript, which reports through two callbacks: one hears of each step as it is begun, the other
// gets a note of what a poke or a play did. When a line cannot be read, the result is empty and
// error holds the message.
std::optional<std::vector<ScriptStep>> read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return autoplay::readScript(in, error);
}

TEST(TouchScript, ReadsOneStepALineSkippingBlanksAndComments) {
    std::string error;
    const auto steps = read(
        "# a comment\n\nwait 1.5\n  tap 10 20  \ndrag 1 2 3 4\r\n"
        "press  Next level \npoke 0\nplay 12\n",
        error);
    ASSERT_TRUE(steps) << error;
    // Fatal, because the checks below index the steps up to 5.
    ASSERT_EQ(steps->size(), 6u);
    const ScriptStep& wait = (*steps)[0];
    EXPECT_EQ(wait.kind, ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(wait.seconds, 1.5);
    EXPECT_EQ(wait.line, 3);
    const ScriptStep& tap = (*steps)[1];
    EXPECT_EQ(tap.kind, ScriptStep::Kind::Tap);
    EXPECT_EQ(tap.from, eng::Vec2(10, 20));
    // The text kept for a step has lost the spaces around it.
    EXPECT_EQ(tap.text, "tap 10 20");
    const ScriptStep& drag = (*steps)[2];
    EXPECT_EQ(drag.kind, ScriptStep::Kind::Drag);
    EXPECT_EQ(drag.from, eng::Vec2(1, 2));
    EXPECT_EQ(drag.to, eng::Vec2(3, 4));
    const ScriptStep& press = (*steps)[3];
    EXPECT_EQ(press.kind, ScriptStep::Kind::Press);
    // The spaces around the title are dropped, while the one inside it stays.
    EXPECT_EQ(press.title, "Next level");
    EXPECT_EQ(press.line, 6);
    EXPECT_EQ((*steps)[4].kind, ScriptStep::Kind::Poke);
    EXPECT_EQ((*steps)[4].number, 0);
    EXPECT_EQ((*steps)[5].kind, ScriptStep::Kind::Play);
    EXPECT_EQ((*steps)[5].number, 12);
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
        {"poke\n", "line 1: poke takes one whole number, 0 or more"},
        {"poke -1\n", "line 1: poke takes one whole number, 0 or more"},
        {"poke 1.5\n", "line 1: poke takes one whole number, 0 or more"},
        {"play 0\n", "line 1: play takes one whole number of plays, 1 or more"},
        {"play 2 3\n", "line 1: play takes one whole number of plays, 1 or more"},
        {"# fine\nclick 1 2\ntap\n",
         "line 2: \"click\" is not a step (wait, tap, drag, press, poke, play)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, so that a message left by an earlier one cannot satisfy
        // the comparison.
        std::string error;
        EXPECT_FALSE(read(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

// A screen with one live button, "Go", that counts its presses. After run(), heard holds the line
// numbers of the steps begun and notes holds what the pokes and plays reported.
class TouchScriptRunTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        button = dialogs::makeWideButton("Go", 40, 10, eng::Vec2(480, 320));
        dialogs::onTouchEnded(button, [this] { ++presses; });
        scene->addChild(button);
        step();
    }

    // Returns what runScript returns: false when a step stopped the script. heard and notes are
    // cleared so that they describe this run alone; presses goes on counting.
    bool run(const std::string& text, std::string& error) {
        const auto steps = read(text, error);
        EXPECT_TRUE(steps) << error;
        heard.clear();
        notes.clear();
        return autoplay::runScript(
            *steps, loop, [this](const ScriptStep& step) { heard.push_back(step.line); }, error,
            [this](const std::string& note) { notes.push_back(note); });
    }

    // The listener holds taps by reference, so the caller's counter must outlive the last touch on
    // the button.
    QNButton* addButton(const std::string& title, eng::Vec2 at, int& taps) {
        QNButton* added = dialogs::makeWideButton(title, 40, 10, at);
        dialogs::onTouchEnded(added, [&taps] { ++taps; });
        scene->addChild(added);
        return added;
    }

    QNButton* button = nullptr;
    int presses = 0;
    std::vector<int> heard;
    std::vector<std::string> notes;
};

TEST_F(TouchScriptRunTest, PressesTapsAndWaitsInOrder) {
    // A script's taps are given in window points, so the place is asked of windowPointOf and not
    // taken from the button's scene position of 480, 320.
    const eng::Vec2 at = autoplay::windowPointOf(*button);
    const std::string tapOnIt = "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    const double before = eng::Clock::monotonicSeconds();
    std::string error;
    ASSERT_TRUE(run("press Go\n" + tapOnIt + "wait 0.5\n", error)) << error;
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    // A lower bound only, since the press and the tap before the wait may take time on the same
    // clock.
    EXPECT_GE(eng::Clock::monotonicSeconds() - before, 0.5);
}

TEST_F(TouchScriptRunTest, APressWithoutItsButtonStopsTheScript) {
    std::string error;
    EXPECT_FALSE(run("press Go\npress Stop\npress Go\n", error));
    EXPECT_EQ(error, "line 2: no button \"Stop\" on the screen");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

// Pokes go round the buttons that would take a tap, in drawing order, and pass over those that
// would not: hidden, disabled or paused under a dialog.
TEST_F(TouchScriptRunTest, PokesTapTheLiveButtonsInTurn) {
    int stops = 0;
    int hidden = 0;
    int disabled = 0;
    int paused = 0;
    const QNButton* stop = addButton("Stop", eng::Vec2(200, 320), stops);
    addButton("Hidden", eng::Vec2(200, 100), hidden)->setVisible(false);
    addButton("Disabled", eng::Vec2(700, 100), disabled)->setEnabled(false);
    QNButton* still = addButton("Still", eng::Vec2(700, 500), paused);
    // Pausing the listeners directly puts the button in the state it would have under a dialog,
    // without opening one that would quiet the others too.
    eng::Director::instance().getEventDispatcher().pauseEventListenersForTarget(still, false);
    step();
    std::string error;
    // Two buttons are live, so the number wraps round at 2: poke 0 taps "Go", poke 1 taps "Stop"
    // and poke 2 comes back to "Go", giving 2 presses and 1 stop.
    ASSERT_TRUE(run("poke 0\npoke 1\npoke 2\n", error)) << error;
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(stops, 1);
    // The counters only go up, so a sum of 0 proves that each of them is 0.
    EXPECT_EQ(hidden + disabled + paused, 0);
    ASSERT_EQ(notes.size(), 3u);
    const auto at = [](const QNButton* on) {
        const eng::Vec2 point = autoplay::windowPointOf(*on);
        // The notes give whole numbers, so the fractions are cut off before comparing.
        return std::to_string(static_cast<int>(point.x)) + " " +
               std::to_string(static_cast<int>(point.y));
    };
    EXPECT_EQ(notes[0], "poke: the button \"Go\" at " + at(button) + " (of 2 live)");
    EXPECT_EQ(notes[1], "poke: the button \"Stop\" at " + at(stop) + " (of 2 live)");
}

TEST_F(TouchScriptRunTest, APokeWithNothingLiveTapsAPointOfTheWindow) {
    // "Go" is the only button the fixture adds, so disabling it leaves nothing to poke.
    button->setEnabled(false);
    std::string error;
    ASSERT_TRUE(run("poke 3\n", error)) << error;
    ASSERT_EQ(notes.size(), 1u);
    // Only the start is compared; the point that follows is left open.
    EXPECT_EQ(notes[0].rfind("poke: nothing live, a tap at ", 0), 0u) << notes[0];
}

// A play without a game is noted and passed over: runScript still returns true, unlike a press
// that finds no button.
TEST_F(TouchScriptRunTest, PlaysNeedAGame) {
    std::string error;
    ASSERT_TRUE(run("play 3\n", error)) << error;
    EXPECT_EQ(notes, std::vector<std::string>{"play: no game to play"});
}

// The same path from text to runScript, but on a dealt game. The step callback is passed empty, so
// only the notes come back.
class TouchScriptPlayTest : public testing_support::GameSceneTest {
  protected:
    std::vector<std::string> run(const std::string& text) {
        std::string error;
        std::istringstream in(text);
        const auto steps = autoplay::readScript(in, error);
        EXPECT_TRUE(steps) << error;
        std::vector<std::string> notes;
        EXPECT_TRUE(autoplay::runScript(*steps, loop, {}, error, [&notes](const std::string& note) {
            notes.push_back(note);
        })) << error;
        return notes;
    }
};

TEST_F(TouchScriptPlayTest, PlaysAreTheBoardPlayersUntilADialogShows) {
    // A fixed deal makes the board player's choices repeatable, so the note can be compared word
    // for word.
    useOnlyDeal(testing_support::kTouchDeal);
    startGame(0, 1);
    // Both plays are gathered into one note, with the count at its end.
    EXPECT_EQ(run("play 2\n"), std::vector<std::string>{"play: AH up, 8S onto 9H, 2 plays"});
    EXPECT_EQ(score->getMoveCount(), 2);

    // With the menu open a play finds no game, so the move count stays at the 2 made before.
    layer->openMenu();
    step();
    EXPECT_EQ(run("play 2\n"), std::vector<std::string>{"play: no game to play"});
    EXPECT_EQ(score->getMoveCount(), 2);
}

}  // namespace
