// Window coordinates of nodes, taps, drags and titled buttons.
#include "autoplay/WindowTouches.h"

#include "engine/app/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "view/QNButton.h"

namespace autoplay {

// Turns points of scene nodes into window pixels, plays touches there on the headless loop, and
// searches a node tree for buttons. A caller typically finds a button, asks for the window point
// over its centre and hands that point to tap or drag. Those two queue touches and step the loop
// themselves, so the touch has been played when they return.
eng::Vec2 windowPointOf(const eng::Node& node, const eng::Vec2& nodePoint) {
    const eng::Director& director = eng::Director::instance();
    // The widths alone give one scale for both axes: a frame 1920 wide over a scene 960 wide makes
    // 2 pixels a unit.
    const float pixelsPerUnit = director.getFrameSize().width / director.getWinSize().width;
    return director.convertToUI(node.convertToWorldSpace(nodePoint)) * pixelsPerUnit;
}

eng::Vec2 windowPointOf(const eng::Node& node) {
    const eng::Size& size = node.getContentSize();
    return windowPointOf(node, eng::Vec2(size.width / 2, size.height / 2));
}

void tap(eng::HeadlessLoop& loop, const eng::Vec2& windowPoint) {
    loop.queueTap(windowPoint);
    loop.steps(2);
}

void drag(eng::HeadlessLoop& loop, const eng::Vec2& from, const eng::Vec2& to, int steps) {
    using Phase = eng::HeadlessLoop::Phase;
    loop.queueTouch(Phase::Began, 0, from);
    loop.step();
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps the shares are 0.25, 0.5, 0.75 and 1, so the last move already lies on
        // `to`. With 0 steps the loop is skipped and nothing is divided.
        const float share = static_cast<float>(i) / static_cast<float>(steps);
        loop.queueTouch(Phase::Moved, 0, from + (to - from) * share);
        loop.step();
    }
    loop.queueTouch(Phase::Ended, 0, to);
    loop.step();
}

QNButton* findButtonTitled(eng::Node& root, const std::string& title) {
    auto* button = dynamic_cast<QNButton*>(&root);
    if (button != nullptr && button->getTTFTitle() != nullptr &&
        button->getTTFTitle()->getString() == title)
        return button;
    for (eng::Node* child : root.getChildren()) {
        if (QNButton* found = findButtonTitled(*child, title))
            return found;
    }
    return nullptr;
}

QNButton* findButtonShowing(eng::Node& root, const std::string& picture) {
    // Only children are tested, so `root` itself is not a match; each child comes before its own
    // descendants.
    for (eng::Node* child : root.getChildren()) {
        auto* button = dynamic_cast<QNButton*>(child);
        if (button != nullptr && button->getPictureFile(QNButton::Look::Normal) == picture)
            return button;
        if (QNButton* found = findButtonShowing(*child, picture))
            return found;
    }
    return nullptr;
}

}  // namespace autoplay
