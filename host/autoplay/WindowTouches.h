// Touches at window coordinates on the nodes of the running scene, for the host and the tests.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class QNButton;

namespace eng {
class HeadlessLoop;
}

namespace autoplay {

// The window point (pixels, origin top-left) that the director reads back as the scene point
// of `nodePoint`, a point in the node's own coordinates.
eng::Vec2 windowPointOf(const eng::Node& node, const eng::Vec2& nodePoint);
// The window point over the centre of the node's content.
eng::Vec2 windowPointOf(const eng::Node& node);

// A touch that begins on one frame and ends at the same point on the next.
void tap(eng::HeadlessLoop& loop, const eng::Vec2& windowPoint);
// A touch that begins at `from`, moves in `steps` even steps to `to`, one frame each, and ends
// there on the frame after.
void drag(eng::HeadlessLoop& loop, const eng::Vec2& from, const eng::Vec2& to, int steps = 4);

// The first node of type T under `root` (root included), depth first in drawing order; null
// when there is none.
template <class T>
T* findNode(eng::Node& root) {
    if (auto* found = dynamic_cast<T*>(&root))
        return found;
    for (eng::Node* child : root.getChildren()) {
        if (T* found = findNode<T>(*child))
            return found;
    }
    return nullptr;
}

// The first button under `root` whose own title reads `title`; null when there is none.
QNButton* findButtonTitled(eng::Node& root, const std::string& title);
// The first button below `root` whose normal look is the picture `picture`; null when none is.
QNButton* findButtonShowing(eng::Node& root, const std::string& picture);

}  // namespace autoplay
