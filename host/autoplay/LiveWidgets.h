// The widgets of a scene that would take a tap now, and those that take taps where a dialog
// should stop them, for the host's random touches and its watch.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace eng {
class Node;
namespace ui {
class Widget;
}
}  // namespace eng

class BaseDialogLayer;

namespace autoplay {

// The widgets under `root`, in drawing order, that would take a tap at their centre now: shown
// with every ancestor, enabled, taking touches, with a touch listener that is registered,
// enabled and not paused, and with their centre inside the window.
std::vector<eng::ui::Widget*> liveWidgets(eng::Node& root);

// The dialogs under `root` that are shown, in drawing order.
std::vector<BaseDialogLayer*> shownDialogs(eng::Node& root);

// For each dialog shown under `root`, the live widgets that lie under the dialog's parent (which
// showing it pauses) but inside no shown dialog: a screen that takes touches under an open
// dialog. Pairs of (dialog, widget).
std::vector<std::pair<BaseDialogLayer*, eng::ui::Widget*>> liveUnderDialogs(eng::Node& root);
// The same for `dialogs`, the dialogs shown under `root` as shownDialogs(root) gives them.
std::vector<std::pair<BaseDialogLayer*, eng::ui::Widget*>> liveUnderDialogs(
    eng::Node& root, const std::vector<BaseDialogLayer*>& dialogs);

// "the button \"Play\"", "the button showing menu_close_button@2x.png" or the widget's class,
// for the printout.
std::string describeWidget(const eng::ui::Widget& widget);

}  // namespace autoplay
