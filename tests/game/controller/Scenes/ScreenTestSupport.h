// Helpers for the menu screen tests: screens pushed over a base scene and layout checks.
#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "support/DialogTest.h"

class QNButton;
namespace eng {
class Layer;
}

namespace screen_test {

// The design window of DialogTest.
constexpr float kW = 960;
constexpr float kH = 640;

// DialogTest with the screen conventions: screens are pushed, as the main menu pushes them, in a
// scene of their own over the fixture's scene.
class ScreenTest : public testing_support::DialogTest {
  protected:
    // Pushes a new scene holding `layer` and steps onto it.
    eng::Scene* pushScreen(eng::Layer* layer);

    // A sprite showing the picture `file` with that anchor, position and scale.
    static void expectPicture(const eng::Node* node, const std::string& file, eng::Vec2 anchor,
                              eng::Vec2 position, float scale = 0.5f);
    // A white "Dosis-SemiBold.otf" heading at 50, centred, anchor (0.5, 1).
    static void expectHeading(const eng::Node* node, const std::string& text, eng::Vec2 position);
    // A button at scale 0.5 with these pictures, anchor and position.
    static void expectButton(const eng::Node* node, const std::string& normal,
                             const std::string& selected, eng::Vec2 anchor, eng::Vec2 position);
    // The close button: "menu_close_button@2x.png" hanging from (W - 15, H - 15).
    static void expectCloseButton(const eng::Node* node);
    // The last 76 children of `parent`: the two rows of dots, 33 from x 240 at `firstRowY` and
    // 43 from x 165 at 30 lower, 15 apart, at z 500.
    static void expectDotRows(const eng::Node* parent, float firstRowY);

    // The node's one close button (a direct child).
    static QNButton* closeButtonOf(const eng::Node* node);
};

}  // namespace screen_test
