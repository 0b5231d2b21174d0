// Free coins: the daily gift, or the chest with its countdown.
#pragma once

#include "controller/Dialogs/BaseDialogLayer.h"

class QNButton;

// The default dialog picture and dim, built whole by the constructor, with three passes of
// sparkles (9 s). The daily variant (`daily` true) shows the daily amount and only Collect,
// which credits it (BalanceUpdateType::DailyCoins) while the day's gift is still due
// (User::canDailyPick()), so that a day's gift is paid once however many dialogs offered it. The
// free variant shows the chest coins, a close button, and a Collect that counts down to the chest's
// opening, refreshed every second; pressed while the chest is closed it credits nothing. Collect
// unloads the sparkle sheet and, like close, hides the dialog; the amount credited is read at the
// press.
class CollectCoinsDialog : public BaseDialogLayer {
  public:
    // Null when the dialog cannot be made.
    static CollectCoinsDialog* create(bool daily);

    explicit CollectCoinsDialog(bool daily);
    ~CollectCoinsDialog() override;
    // The base's initialisation; the content is built already.
    bool init() override;

    // The free variant's countdown on Collect's title: "Collect" while the chest is open, else
    // the time left as "%02d:%02d". Run by the constructor and then every 1.0 s.
    void onTimerUpdate(float);
    bool isDaily() const { return daily; }

  private:
    void addContent();
    void onCollect();

    QNButton* collectButton_ = nullptr;
    const bool daily;
};
