// Reading and following a script of touches and waits.
#include "autoplay/TouchScript.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "autoplay/BoardPlayer.h"
#include "autoplay/LiveWidgets.h"
#include "autoplay/WindowTouches.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "view/QNButton.h"

namespace autoplay {
namespace {

// Gives up the processor for a moment between loop steps, so that waiting in real time does not
// spin.
void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Also strips the carriage return that getline leaves on lines ending in CR LF. For "  tap 3 4\r"
// the first kept character is at 2 and the last at 8, which gives the 7 characters "tap 3 4".
std::string trimmed(const std::string& text) {
    const char* const blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Reads exactly `count` numbers and nothing after them.
bool readNumbers(std::istringstream& words, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        if (!(words >> out[i]))
            return false;
    }
    // Any word left over makes the line unreadable: "tap 10 20 30" reads 10 and 20, then fails on
    // "30".
    std::string rest;
    return !(words >> rest);
}

// One step from a line that is neither blank nor a comment; false when it cannot be read.
bool readStep(const std::string& text, ScriptStep& step, std::string& why) {
    std::istringstream words(text);
    std::string verb;
    words >> verb;
    // Four is the most a verb reads (drag); a verb with more numbers needs a larger array.
    float numbers[4] = {};
    if (verb == "wait") {
        if (!readNumbers(words, 1, numbers) || numbers[0] < 0) {
            why = "wait takes one number of seconds, 0 or more";
            return false;
        }
        step.kind = ScriptStep::Kind::Wait;
        step.seconds = numbers[0];
    } else if (verb == "tap") {
        if (!readNumbers(words, 2, numbers)) {
            why = "tap takes two numbers, x and y";
            return false;
        }
        step.kind = ScriptStep::Kind::Tap;
        step.from = eng::Vec2(numbers[0], numbers[1]);
    } else if (verb == "drag") {
        if (!readNumbers(words, 4, numbers)) {
            why = "drag takes four numbers, x and y of each end";
            return false;
        }
        step.kind = ScriptStep::Kind::Drag;
        step.from = eng::Vec2(numbers[0], numbers[1]);
        step.to = eng::Vec2(numbers[2], numbers[3]);
    } else if (verb == "press") {
        step.kind = ScriptStep::Kind::Press;
        // Takes the rest of the line rather than a word, so "press Play again" gives "Play again".
        // Cutting at the verb's length works only because readScript() has trimmed the text, which
        // puts the verb at its start.
        step.title = trimmed(text.substr(verb.size()));
        if (step.title.empty()) {
            why = "press takes the title of a button";
            return false;
        }
    } else if (verb == "poke" || verb == "play") {
        const bool poke = verb == "poke";
        // A poke's number is an index, so 0 is valid; a play's number is a count and starts at 1.
        const int least = poke ? 0 : 1;
        // The trip through int and back rejects fractions: 2.5 becomes 2, which differs from 2.5.
        if (!readNumbers(words, 1, numbers) || numbers[0] < least ||
            numbers[0] != static_cast<float>(static_cast<int>(numbers[0]))) {
            why = verb + (poke ? " takes one whole number, 0 or more"
                               : " takes one whole number of plays, 1 or more");
            return false;
        }
        step.kind = poke ? ScriptStep::Kind::Poke : ScriptStep::Kind::Play;
        step.number = static_cast<int>(numbers[0]);
    } else {
        why = "\"" + verb + "\" is not a step (wait, tap, drag, press, poke, play)";
        return false;
    }
    return true;
}

// Measures time on the clock instead of counting frames, so it can overrun by the last step and
// its pause. With 0 seconds it makes no step.
void waitSeconds(eng::HeadlessLoop& loop, double seconds) {
    const double end = eng::Clock::monotonicSeconds() + seconds;
    while (eng::Clock::monotonicSeconds() < end) {
        loop.step();
        pause();
    }
}

eng::Scene* runningScene() {
    return eng::Director::instance().getRunningScene();
}

// Drops the fractions for the message only; the tap itself uses the exact point.
std::string pointText(const eng::Vec2& at) {
    return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
}

// Taps the chosen live widget, or a window point when none is live, saying first which.
void poke(eng::HeadlessLoop& loop, int number, const std::function<void(const std::string&)>& say) {
    eng::Scene* running = runningScene();
    const std::vector<eng::ui::Widget*> live =
        running != nullptr ? liveWidgets(*running) : std::vector<eng::ui::Widget*>{};
    eng::Vec2 at;
    if (live.empty()) {
        const eng::Size window = eng::Director::instance().getFrameSize();
        // Spread over the window by two large primes.
        const long long n = number;
        // In a 640 by 960 window, number 3 gives x = 23757 % 640 = 77 and y = 314187 % 960 = 267,
        // and number 0 gives the corner 0, 0. The products are made in long long because the
        // second passes the range of a 32-bit int for numbers above about 20,500.
        at = eng::Vec2(static_cast<float>(n * 7919 % static_cast<long long>(window.width)),
                       static_cast<float>(n * 104729 % static_cast<long long>(window.height)));
        say("poke: nothing live, a tap at " + pointText(at));
    } else {
        // The remainder makes any number valid: with 3 live widgets, number 7 takes index 1. The
        // widget is described and its point read before the tap, which may remove it.
        const eng::ui::Widget& widget = *live[static_cast<std::size_t>(number) % live.size()];
        at = windowPointOf(widget);
        say("poke: " + describeWidget(widget) + " at " + pointText(at) + " (of " +
            std::to_string(live.size()) + " live)");
    }
    tap(loop, at);
}

bool aDialogIsShown() {
    eng::Scene* running = runningScene();
    return running != nullptr && !shownDialogs(*running).empty();
}

// The running scene's game when it is dealt and no dialog covers it.
GameLayer* playableGame() {
    eng::Scene* running = runningScene();
    GameLayer* game = running != nullptr ? findNode<GameLayer>(*running) : nullptr;
    return game != nullptr && isDealt(*game) && !aDialogIsShown() ? game : nullptr;
}

// Each call makes a new player, so the count of idle redeals starts again at 0 with every play
// step. The text reads "play: draw, 7H up, 2 plays", or "play: 0 plays" when the player has
// nothing to play.
std::string play(eng::HeadlessLoop& loop, int plays) {
    GameLayer* game = playableGame();
    if (game == nullptr)
        return "play: no game to play";
    BoardPlayer player(*game);
    std::string said = "play:";
    int made = 0;
    // The game is looked up again before each play. A dialog, a deal no longer dealt or another
    // scene ends the loop, and `player`, which holds a reference to `game`, is not used on a layer
    // that has left the stage.
    for (; made < plays && playableGame() == game; ++made) {
        const std::optional<Play> next = player.choosePlay();
        if (!next)
            break;
        // Described before it is performed, while the cards still lie where the play finds them.
        said += " " + describe(*next) + ",";
        player.perform(*next, loop);
    }
    return said + " " + std::to_string(made) + (made == 1 ? " play" : " plays");
}

// False means that no such button was found, which runScript() turns into its error.
bool press(eng::HeadlessLoop& loop, const std::string& title) {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    QNButton* button = running != nullptr ? findButtonTitled(*running, title) : nullptr;
    if (button == nullptr)
        return false;
    tap(loop, windowPointOf(*button));
    return true;
}

}  // namespace

// Input without steps gives an empty list, not nothing; only an unreadable line gives nothing, and
// then the steps read before it are dropped too.
std::optional<std::vector<ScriptStep>> readScript(std::istream& in, std::string& error) {
    std::vector<ScriptStep> steps;
    std::string line;
    // Blank and comment lines are counted as well, so the number in an error matches the line in
    // the script.
    for (int number = 1; std::getline(in, line); ++number) {
        ScriptStep step;
        step.line = number;
        step.text = trimmed(line);
        // A # starts a comment only as the first character of the trimmed line. After a step it
        // belongs to the step, so "tap 1 2 # here" is an error.
        if (step.text.empty() || step.text[0] == '#')
            continue;
        std::string why;
        // The text passed in is a member of the step being filled, so readStep() must not change
        // `step.text`.
        if (!readStep(step.text, step, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// Stops at the first press whose button is missing, the one kind of step that can fail here. The
// steps before it have already been carried out.
bool runScript(const std::vector<ScriptStep>& steps, eng::HeadlessLoop& loop,
               const std::function<void(const ScriptStep&)>& beforeStep, std::string& error,
               const std::function<void(const std::string&)>& note) {
    // Lets poke() and play() report without testing for a note: calling an empty std::function
    // throws.
    const std::function<void(const std::string&)> say = [&note](const std::string& what) {
        if (note)
            note(what);
    };
    for (const ScriptStep& step : steps) {
        if (beforeStep)
            beforeStep(step);
        switch (step.kind) {
            case ScriptStep::Kind::Wait:
                waitSeconds(loop, step.seconds);
                break;
            case ScriptStep::Kind::Tap:
                tap(loop, step.from);
                break;
            case ScriptStep::Kind::Drag:
                drag(loop, step.from, step.to);
                break;
            case ScriptStep::Kind::Press:
                if (!press(loop, step.title)) {
                    error = "line " + std::to_string(step.line) + ": no button \"" + step.title +
                            "\" on the screen";
                    return false;
                }
                break;
            case ScriptStep::Kind::Poke:
                poke(loop, step.number, say);
                break;
            case ScriptStep::Kind::Play:
                say(play(loop, step.number));
                break;
        }
    }
    return true;
}

bool stepUntil(eng::HeadlessLoop& loop, const std::function<bool()>& done, double realSeconds) {
    // Seconds in a double do not convert to the clock's whole ticks by themselves, so the cast is
    // needed.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(realSeconds));
    // The condition is tested before the deadline. If it already holds, the answer is true without
    // a step, even for 0 seconds, and a last step that ends past the deadline still counts if it
    // met the condition.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        loop.step();
        pause();
    }
    return true;
}

}  // namespace autoplay
