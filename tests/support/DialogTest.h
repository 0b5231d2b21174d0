// A fixture for dialogs and buttons on stage: the game's window set-up, the generated assets, a
// writable folder, and touches at window coordinates.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/AssetTree.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

class QNButton;

namespace testing_support {

// The window is 1920 x 1280 pixels over the game's 960 x 640 design (fixed width), so window
// coordinates are twice the design units and y runs down. Each test has a running scene; the
// texture, sprite-frame and audio state go afterwards.
class DialogTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The window point (pixels, origin top-left) over the centre of the node's content.
    static eng::Vec2 windowPointOf(const eng::Node* node);
    // A tap on the node's centre: the touch begins on one frame and ends on the next.
    void tap(const eng::Node* node);
    // Whether the last frame drew the node.
    static bool wasDrawn(const eng::Node* node);
    // Sounds started since the test began (or the history was cleared), in order.
    static std::vector<std::string> soundsStarted();

    // The node's children of type T, in drawing order.
    template <class T>
    static std::vector<T*> childrenOf(const eng::Node* node) {
        std::vector<T*> found;
        for (eng::Node* child : node->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        }
        return found;
    }

    // A dialog's children other than its dim layer, in drawing order: for children at z 0
    // (all but the dim layer) the order they were added in.
    static std::vector<eng::Node*> contentOf(const eng::Node* dialog);

    // A dialog's dim layer: its one colour layer, or null.
    static eng::ColorLayer* dimLayerOf(const eng::Node* dialog);

    // Whether the node is a sprite showing the picture `file`.
    static bool showsPicture(const eng::Node* node, const std::string& file);
    // The node's text when it is a label.
    static std::string textOf(const eng::Node* node);
    // Expects a sprite showing `file` at this scale and position.
    static void expectPicture(const eng::Node* node, const std::string& file, float scale,
                              eng::Vec2 position);
    // Expects a label of this text, font, size and position, its text aligned and coloured as
    // given (centred and black unless said).
    static void expectLabel(const eng::Node* node, const std::string& text, const std::string& font,
                            float size, eng::Vec2 position,
                            eng::TextHAlignment alignment = eng::TextHAlignment::Center,
                            eng::Rgba colour = eng::Rgba(0, 0, 0, 255));
    // Expects the button's own title label with this text, font, size and position (in the
    // button's coordinates), in the buttons' white.
    static void expectButtonTitle(const QNButton* button, const std::string& text,
                                  const std::string& font, float size, eng::Vec2 position);

    eng::Scene* scene = nullptr;

  private:
    ScopedWritableFolder writable_;
    ScopedAssetTree assets_;
};

}  // namespace testing_support
