// Reading and following a script of touches and waits.
#include "autoplay/TouchScript.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "autoplay/WindowTouches.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "view/QNButton.h"

namespace autoplay {
namespace {

void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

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
    std::string rest;
    return !(words >> rest);
}

// One step from a line that is neither blank nor a comment; false when it cannot be read.
bool readStep(const std::string& text, ScriptStep& step, std::string& why) {
    std::istringstream words(text);
    std::string verb;
    words >> verb;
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
        step.title = trimmed(text.substr(verb.size()));
        if (step.title.empty()) {
            why = "press takes the title of a button";
            return false;
        }
    } else {
        why = "\"" + verb + "\" is not a step (wait, tap, drag, press)";
        return false;
    }
    return true;
}

void waitSeconds(eng::HeadlessLoop& loop, double seconds) {
    const double end = eng::Clock::monotonicSeconds() + seconds;
    while (eng::Clock::monotonicSeconds() < end) {
        loop.step();
        pause();
    }
}

bool press(eng::HeadlessLoop& loop, const std::string& title) {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    QNButton* button = running != nullptr ? findButtonTitled(*running, title) : nullptr;
    if (button == nullptr)
        return false;
    tap(loop, windowPointOf(*button));
    return true;
}

}  // namespace

std::optional<std::vector<ScriptStep>> readScript(std::istream& in, std::string& error) {
    std::vector<ScriptStep> steps;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        ScriptStep step;
        step.line = number;
        step.text = trimmed(line);
        if (step.text.empty() || step.text[0] == '#')
            continue;
        std::string why;
        if (!readStep(step.text, step, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

bool runScript(const std::vector<ScriptStep>& steps, eng::HeadlessLoop& loop,
               const std::function<void(const ScriptStep&)>& beforeStep, std::string& error) {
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
        }
    }
    return true;
}

bool stepUntil(eng::HeadlessLoop& loop, const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(realSeconds));
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        loop.step();
        pause();
    }
    return true;
}

}  // namespace autoplay
