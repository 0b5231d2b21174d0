// Random touch scripts: a seed always makes the same script, which the host can read, with
// every kind of step and every touch inside the window.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/RandomTouchScript.h"
#include "autoplay/TouchScript.h"

namespace {

using autoplay::ScriptStep;

// The scripts are made for this size and inside() checks against the same one.
const eng::Size kWindow(1920, 1080);

std::vector<ScriptStep> stepsOf(const std::string& script) {
    std::istringstream in(script);
    std::string error;
    const auto steps = autoplay::readScript(in, error);
    // A failed read is reported here without ending the test; the empty vector returned then fails
    // the caller's size check.
    EXPECT_TRUE(steps) << error;
    return steps.value_or(std::vector<ScriptStep>{});
}

// The far edges are outside: x may be 0 or 1919.5 but not 1920.
bool inside(const eng::Vec2& point) {
    return point.x >= 0 && point.y >= 0 && point.x < kWindow.width && point.y < kWindow.height;
}

TEST(RandomTouchScript, ASeedAlwaysMakesTheSameScript) {
    EXPECT_EQ(autoplay::randomTouchScript(7, 50, kWindow),
              autoplay::randomTouchScript(7, 50, kWindow));
    EXPECT_NE(autoplay::randomTouchScript(7, 50, kWindow),
              autoplay::randomTouchScript(8, 50, kWindow));
    const std::string script = autoplay::randomTouchScript(7, 50, kWindow);
    // rfind from position 0 can match only at the very start, so 0 means that the script opens
    // with these two lines.
    EXPECT_EQ(script.rfind("# random touches from seed 7\nwait 1\n", 0), 0u);
}

TEST(RandomTouchScript, TheHostReadsEveryKindOfStepInsideTheWindow) {
    const std::vector<ScriptStep> steps = stepsOf(autoplay::randomTouchScript(1, 400, kWindow));
    // The 400 steps asked for plus the opening wait; the seed line is a comment and gives no step.
    ASSERT_EQ(steps.size(), 401u);
    std::set<ScriptStep::Kind> kinds;
    for (const ScriptStep& step : steps) {
        SCOPED_TRACE(step.text);
        kinds.insert(step.kind);
        EXPECT_NE(step.kind, ScriptStep::Kind::Press) << "a press that finds nothing stops a run";
        if (step.kind == ScriptStep::Kind::Tap || step.kind == ScriptStep::Kind::Drag) {
            EXPECT_TRUE(inside(step.from));
            EXPECT_TRUE(step.kind == ScriptStep::Kind::Tap || inside(step.to));
        }
        if (step.kind == ScriptStep::Kind::Wait) {
            EXPECT_GT(step.seconds, 0);
            EXPECT_LE(step.seconds, 30);
        }
    }
    // Press is ruled out above, so the other five kinds must all turn up. The seed is fixed, so
    // this does not vary from run to run.
    EXPECT_EQ(kinds.size(), 5u) << "waits, taps, drags, pokes and plays";
}

}  // namespace
