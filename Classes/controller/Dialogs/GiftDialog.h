// The announcement of a souvenir earned for a completed city.
#pragma once

#include <functional>
#include <utility>

#include "controller/Dialogs/BaseDialogLayer.h"

// No background picture, the default dim. Shows the souvenir of road-map point `cityIndex`
// (0 to 24; anything else stops the program, as GiftManager::getSouvenirInfo does) bobbing over
// its country's picture, under one 3 s run of sparkles. The close button runs the callback
// (when set) and then hides the dialog; the sparkle sheet stays loaded.
class GiftDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void()>;

    // Null when the dialog cannot be made.
    static GiftDialog* create(int cityIndex);

    explicit GiftDialog(int cityIndex);
    ~GiftDialog() override;
    // The base's initialisation, then, when it succeeds, the content.
    bool init() override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    void build();

    int cityIndex_;
    Callback callback_;
};
