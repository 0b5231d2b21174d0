// The wait overlay: a turning clock over a dim layer while a purchase is being settled.
#pragma once

#include "controller/Dialogs/BaseDialogLayer.h"
#include "controller/Dialogs/DialogPresence.h"

// No background picture, the default dim. Whoever shows it hides it; nothing in it takes a
// touch, and while it is shown it swallows every touch on the screen.
class ProgressDialog : public BaseDialogLayer {
  public:
    // Null when the dialog cannot be made.
    static ProgressDialog* create();

    ProgressDialog();
    ~ProgressDialog() override;
    // Runs the base's initialisation, adds the clock ("clock_icon@2x.png" at full size at the
    // centre, turning 90 degrees every 0.5 s for ever) and returns the base's result.
    bool init() override;

    // Expires when the overlay is destroyed.
    dialogs::Presence::Watch watch() const { return presence_.watch(); }

  private:
    dialogs::Presence presence_;
};
