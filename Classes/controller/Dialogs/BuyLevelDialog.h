// The confirmation of one sub-level before its game: the city, its picture, the price and Play.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "controller/Dialogs/BaseDialogLayer.h"

namespace eng {
class Label;
}
class RoadmapPoint;

// The picture "buy_dialog/buy_dialog_bg@2x.png" over the default dim. Play calls the callback
// (when set) with true, close with false. The dialog charges nothing and never hides itself:
// the opener pays and hides it. Play takes touches whatever the balance; the opener offers the
// dialog only when the balance covers the price.
class BuyLevelDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void(bool play)>;
    static constexpr const char* kBackground = "buy_dialog/buy_dialog_bg@2x.png";

    // `point` must hold its five sub-levels and `subLevelIndex` be 0 to 4. Null when the dialog
    // cannot be made.
    static BuyLevelDialog* create(RoadmapPoint* point, int subLevelIndex);

    BuyLevelDialog();
    // Lets go of the point.
    ~BuyLevelDialog() override;
    // Builds the content, then returns the base's initialisation.
    bool init() override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual RoadmapPoint* getRoadmapPoint() const { return point_; }
    // Retains the new point and releases the one held before.
    virtual void setRoadmapPoint(RoadmapPoint* point);

    // The picture of the held point's city, "buy_dialog/<city>@2x.png"; "" for a level outside
    // 0 to 24.
    std::string getSpriteFileName() const;

  private:
    eng::Label* titleLabel_ = nullptr;
    eng::Label* priceLabel_ = nullptr;
    int subLevelIndex_ = 0;
    Callback callback_;
    RoadmapPoint* point_ = nullptr;
};
