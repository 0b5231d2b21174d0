// The coin shop: six coin packs to buy through the store, behind the wait overlay.
#pragma once

#include <array>
#include <functional>

#include "controller/Dialogs/BaseDialogLayer.h"
#include "controller/Dialogs/DialogPresence.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class QNButton;

// The default dialog picture and dim, two rows of three packs ("coins_pack1" to "coins_pack6",
// shown at "$0.99" to "$29.99"), each with its coin count (IAPManager::getPackCoinsCount, read
// once when the shop is built), a row of coin pictures and its price; a close button.
//
// Tapping a pack pauses the shop's listeners, shows ProgressDialog on the shop's parent and
// buys the pack with IAPManager::buyProduct at the shown price without its "$". When the
// purchase is settled the shop's listeners are resumed and the overlay hidden (which resumes
// every listener under the parent), each only while it still exists; a validated purchase is
// credited with User::updateBalance(pack coins, BalanceUpdateType::InAppPurchase) even when the
// shop is gone by then, since it was paid for. A failed one shows nothing. The shop stays open
// until its close button hides it.
class InAppDialog : public BaseDialogLayer {
  public:
    static constexpr int kPackCount = 6;

    // Null when the shop cannot be made. The opener adds it to the running scene and shows it.
    // `completion` (may be empty) runs once the close button has hidden the shop.
    static InAppDialog* createWithCompletion(const std::function<void()>& completion);

    InAppDialog();
    ~InAppDialog() override;
    // Builds the shop, then returns the base's initialisation.
    bool init() override;

    void addCoinsSpritesToLayer();
    eng::Label* createCoinsLabelForIndex(int pack);
    QNButton* createBuyButtonForIndex(int pack);
    eng::Label* createMoneyLabelForIndex(int pack);
    eng::Sprite* createCoinImageSprite();

    // The shop's parts, by pack index 0 to 5; null before init().
    QNButton* getCloseButton() const { return closeButton_; }
    QNButton* getBuyButton(int pack) const { return buyButtons_.at(pack); }
    eng::Label* getCoinsLabel(int pack) const { return coinsLabels_.at(pack); }
    eng::Label* getMoneyLabel(int pack) const { return moneyLabels_.at(pack); }

  private:
    void buy(int pack);
    void close();

    std::function<void()> completion_;
    QNButton* closeButton_ = nullptr;
    std::array<eng::Label*, kPackCount> coinsLabels_{};
    std::array<QNButton*, kPackCount> buyButtons_{};
    std::array<eng::Label*, kPackCount> moneyLabels_{};
    dialogs::Presence presence_;
};
