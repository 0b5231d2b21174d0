// Which widgets take taps now, read from their flags and their listeners' state.
#include "autoplay/LiveWidgets.h"

#include <algorithm>

#include "autoplay/WindowTouches.h"
#include "controller/Dialogs/BaseDialogLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "view/QNButton.h"

namespace autoplay {
namespace {

// Walks from the node up to the root, because a node's own flag says nothing of its parents: one
// hidden ancestor is enough to make the answer false.
bool shownWithAncestors(const eng::Node& node) {
    for (const eng::Node* at = &node; at != nullptr; at = at->getParent()) {
        if (!at->isVisible())
            return false;
    }
    return true;
}

// One usable listener is enough, and a widget with none gives false. A paused listener does not
// count, so the widgets of a screen that a dialog has paused drop out here.
bool listens(const eng::Node& node) {
    const eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    for (const eng::EventListener* listener : dispatcher.getListenersForTarget(&node)) {
        if (listener->isRegistered() && listener->isEnabled() && !listener->isPaused())
            return true;
    }
    return false;
}

// The range is half open: in a window 640 wide, a centre at x 639.5 is inside and one at 640 is
// outside.
bool centreInWindow(const eng::Node& node) {
    const eng::Vec2 centre = windowPointOf(node);
    const eng::Size window = eng::Director::instance().getFrameSize();
    return centre.x >= 0 && centre.y >= 0 && centre.x < window.width && centre.y < window.height;
}

// Being covered by another node is not tested. liveUnderDialogs() depends on that: a button behind
// a dialog must still count as live to be reported.
bool isLive(const eng::ui::Widget& widget) {
    return widget.isEnabled() && widget.isTouchEnabled() && shownWithAncestors(widget) &&
           listens(widget) && centreInWindow(widget);
}

// Takes the node before its children, which fixes the order that poke() indexes. The walk goes on
// below a widget that is not live, since its children may be live by themselves.
void collectLive(eng::Node& node, std::vector<eng::ui::Widget*>& out) {
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(&node); widget != nullptr && isLive(*widget))
        out.push_back(widget);
    for (eng::Node* child : node.getChildren())
        collectLive(*child, out);
}

// Looks inside dialogs too, so a dialog nested in another one is listed after it.
void collectDialogs(eng::Node& node, std::vector<BaseDialogLayer*>& out) {
    if (auto* dialog = dynamic_cast<BaseDialogLayer*>(&node); dialog != nullptr) {
        if (shownWithAncestors(*dialog))
            out.push_back(dialog);
    }
    for (eng::Node* child : node.getChildren())
        collectDialogs(*child, out);
}

// Compares addresses, and a node counts as being under itself.
bool isUnder(const eng::Node& node, const eng::Node& ancestor) {
    for (const eng::Node* at = &node; at != nullptr; at = at->getParent()) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

}  // namespace

std::vector<eng::ui::Widget*> liveWidgets(eng::Node& root) {
    std::vector<eng::ui::Widget*> live;
    collectLive(root, live);
    return live;
}

std::vector<BaseDialogLayer*> shownDialogs(eng::Node& root) {
    std::vector<BaseDialogLayer*> dialogs;
    collectDialogs(root, dialogs);
    return dialogs;
}

std::vector<std::pair<BaseDialogLayer*, eng::ui::Widget*>> liveUnderDialogs(eng::Node& root) {
    return liveUnderDialogs(root, shownDialogs(root));
}

// A widget appears once for each dialog whose parent holds it: two dialogs on one parent with one
// live button there give two pairs.
std::vector<std::pair<BaseDialogLayer*, eng::ui::Widget*>> liveUnderDialogs(
    eng::Node& root, const std::vector<BaseDialogLayer*>& dialogs) {
    std::vector<std::pair<BaseDialogLayer*, eng::ui::Widget*>> found;
    if (dialogs.empty())
        return found;
    for (eng::ui::Widget* widget : liveWidgets(root)) {
        // Tested against all the dialogs before any pairing. Otherwise a button of one dialog
        // would be reported as lying under another dialog with the same parent.
        const bool inADialog = std::any_of(
            dialogs.begin(), dialogs.end(),
            [widget](const BaseDialogLayer* dialog) { return isUnder(*widget, *dialog); });
        if (inADialog)
            continue;
        for (BaseDialogLayer* dialog : dialogs) {
            // A dialog that is itself the root may have no parent, and then it has no screen
            // beneath it to check.
            if (dialog->getParent() != nullptr && isUnder(*widget, *dialog->getParent()))
                found.emplace_back(dialog, widget);
        }
    }
    return found;
}

// Goes from the most telling description to the least: a QNButton without a title text falls
// through to the tests below it.
std::string describeWidget(const eng::ui::Widget& widget) {
    if (const auto* button = dynamic_cast<const QNButton*>(&widget);
        button != nullptr && button->getTTFTitle() != nullptr &&
        !button->getTTFTitle()->getString().empty())
        return "the button \"" + button->getTTFTitle()->getString() + "\"";
    if (const auto* button = dynamic_cast<const eng::ui::Button*>(&widget); button != nullptr) {
        const std::string& picture = button->getPictureFile(eng::ui::Button::Look::Normal);
        if (!picture.empty())
            return "the button showing " + picture;
        return "a button without picture";
    }
    if (dynamic_cast<const eng::ui::ScrollView*>(&widget) != nullptr)
        return "a scroll view";
    return "a widget";
}

}  // namespace autoplay
