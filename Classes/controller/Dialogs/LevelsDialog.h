// The five deals of one road-map city: their numbers, prices and states, to choose one.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "controller/Dialogs/BaseDialogLayer.h"
#include "model/World.h"

namespace eng {
class Label;
}
class QNButton;
class RoadmapPoint;

// The default dialog picture and dim. Shows the point's sub-levels as they are when it is built
// and does not follow later changes. A tap on a tile that is not locked calls the callback with
// (point, index); a touch that no tile takes, on the picture or outside it, calls it with
// (null, 0); a locked tile does nothing. The dialog never hides itself: the opener does.
class LevelsDialog : public BaseDialogLayer {
  public:
    using Callback = std::function<void(RoadmapPoint* point, int subLevelIndex)>;

    // `point` must hold its five sub-levels. Null when the dialog cannot be made.
    static LevelsDialog* create(RoadmapPoint* point);

    LevelsDialog();
    // Lets go of the point.
    ~LevelsDialog() override;
    using BaseDialogLayer::init;
    // Runs the layer's own initialisation, then builds the dialog; false only when the former
    // fails.
    bool init(RoadmapPoint* point);

    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    virtual Callback getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual RoadmapPoint* getRoadmapPoint() const { return point_; }
    // Retains the new point and releases the one held before.
    virtual void setRoadmapPoint(RoadmapPoint* point);

    // A tile's handler: reports sub-level `index` unless it is locked.
    void subLevelButtonClicked(int index);

  private:
    void initButtons();
    QNButton* createSubLevelButton(int index);
    eng::Label* createLevelTitleLabel(int number);
    void updateDialogTitle();
    void initSubLevelsViews();
    void addStarToPosition(int x, int y);
    void addTouchListener();

    QNButton* subLevelButtons_[world::kDealsPerCity] = {};
    eng::Label* titleLabel_ = nullptr;
    Callback callback_;
    RoadmapPoint* point_ = nullptr;
};
