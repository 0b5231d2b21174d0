// A script of touches and waits, one step a line, that the host can follow instead of its own
// road through the screens.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace eng {
class HeadlessLoop;
}

namespace autoplay {

struct ScriptStep {
    enum class Kind { Wait, Tap, Drag, Press, Poke, Play };
    Kind kind = Kind::Wait;
    int line = 0;        // in the script, for messages
    double seconds = 0;  // Wait
    int number = 0;      // Poke, Play
    eng::Vec2 from;      // Tap, Drag
    eng::Vec2 to;        // Drag
    std::string title;   // Press
    std::string text;    // the line as written, without its surrounding blanks
};

// Reads a script. Blank lines and lines starting with "#" are skipped; every other line is one
// step:
//   wait S            S seconds of frames on the engine's clock (S >= 0)
//   tap X Y           a tap at window pixel (X, Y), origin top-left
//   drag X1 Y1 X2 Y2  a drag from one window pixel to another
//   press TITLE       a tap on the first button of the running scene whose title is TITLE (the
//                     rest of the line)
//   poke N            a tap on one of the widgets that would take a tap now (liveWidgets), the
//                     N-th modulo their number; with none, on a window point chosen by N (N >= 0)
//   play N            up to N plays of a BoardPlayer on the running scene's dealt game, stopping
//                     early when a dialog shows or the player has no play; nothing without a
//                     dealt game or while a dialog is shown (N >= 1)
// Returns nothing, with `error` saying "line N: ..." of the first line it cannot read.
std::optional<std::vector<ScriptStep>> readScript(std::istream& in, std::string& error);

// Runs the steps in order; `beforeStep` (when set) hears each one first, and `note` (when set)
// what a poke tapped and what a play did. Each frame of a wait also gives work on other threads
// (backend replies, decoded pictures) a millisecond of real time to arrive. Returns false, with
// `error` saying "line N: ...", when a press finds no such button; the steps after it do not
// run.
bool runScript(const std::vector<ScriptStep>& steps, eng::HeadlessLoop& loop,
               const std::function<void(const ScriptStep&)>& beforeStep, std::string& error,
               const std::function<void(const std::string&)>& note = {});

// Steps frames until `done()` holds or `realSeconds` of real time have passed, a millisecond
// of real time apart, so that work on other threads arrives without the engine's clock racing
// ahead of it. Returns whether `done()` held.
bool stepUntil(eng::HeadlessLoop& loop, const std::function<bool()>& done, double realSeconds);

}  // namespace autoplay
