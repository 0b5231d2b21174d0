// The base of every dialog: a full-window modal layer with a dim layer and a background picture.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

// A dialog is as large as the window and its origin lies at the window centre, so its children
// are placed in centre-relative design units. Its local z order is 1000; added to a parent
// without a z order it keeps it and lies above its lower siblings.
//
// Made hidden: an instant hide action runs at the first frame on stage, so a dialog is not
// drawn, and pauses nothing, until showDialog(). The parent holds the only lasting reference;
// hideDialog() removes the dialog with cleanup, which destroys it.
//
// Dialogs may lie over one another (on one parent, or on a layer and on its scene): the screen
// beneath stays still until the last of them goes, and a dialog stays still under one shown
// after it over the same screen.
class BaseDialogLayer : public eng::Layer {
  public:
    // The background "" stands for kDefaultBackground.
    static constexpr const char* kDefaultBackground = "dialog_bg@2x.png";
    // No background picture at all, only the dim layer.
    static constexpr const char* kTransparentBackground = "TRASNPARENT_BACKGROUND";
    // The dim opacity -1 stands for kDefaultDimAlpha.
    static constexpr int kDefaultDimOpacity = -1;
    static constexpr int kDefaultDimAlpha = 76;
    static constexpr int kDialogZOrder = 1000;
    static constexpr int kDimLayerZOrder = -100;

    // Builds the background sprite (scale 0.5 at the centre; none for kTransparentBackground)
    // and the dim layer of colour (16, 16, 16) with the low 8 bits of `dimOpacity` as alpha,
    // covering the window and 30 units above it, behind every child added at z 0.
    BaseDialogLayer(std::string background, int dimOpacity);
    ~BaseDialogLayer() override;
    // The engine layer's initialisation.
    bool init() override;

    // Shows the dialog and makes it modal: the listeners of the parent's whole subtree are
    // paused, then the dialog's own resumed. Needs a parent; without one it logs and does
    // nothing.
    void showDialog();
    // Resumes the listeners under the parent, then pauses again under every dialog still open,
    // in the order they were shown, so that a screen beneath one of them stays still; then
    // removes the dialog with cleanup. Needs a parent; without one it logs and does nothing.
    void hideDialog();

    // The dialogs shown and not yet hidden or destroyed that lie in the same scene as `screen`,
    // in the order they were shown.
    static std::vector<BaseDialogLayer*> openDialogsOver(const eng::Node* screen);
    // The first of those of type Dialog for which `matches` holds, or null.
    template <class Dialog, class Matches>
    static Dialog* findOpenDialogOver(const eng::Node* screen, Matches matches) {
        for (BaseDialogLayer* open : openDialogsOver(screen)) {
            auto* dialog = dynamic_cast<Dialog*>(open);
            if (dialog != nullptr && matches(*dialog))
                return dialog;
        }
        return nullptr;
    }
    // Pauses again under every open dialog, in the order they were shown: for a screen that has
    // just made listeners of its own while a dialog may lie over it.
    static void keepScreensUnderOpenDialogsStill();
};
