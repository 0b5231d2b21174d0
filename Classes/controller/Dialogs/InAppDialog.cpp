// The coin shop's layout, its buy handler and the settling of a purchase.
#include "controller/Dialogs/InAppDialog.h"

#include <string>
#include <vector>

#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/ProgressDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "vexa/inapp/IAPManager.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

using Packs = std::array<const char*, InAppDialog::kPackCount>;

// The store's product ids, which are also the keys of the packs' coin counts.
const Packs productIds = {"coins_pack1", "coins_pack2", "coins_pack3",
                          "coins_pack4", "coins_pack5", "coins_pack6"};
// Matched to productIds by index, so the two lists must keep the same order. The text is both the
// label under the pack and, after storePrice(), the price handed to the store.
const Packs moneyValues = {"$0.99", "$1.99", "$4.99", "$9.99", "$19.99", "$29.99"};
// Each pack's place relative to the shop's centre: two rows of three.
const std::array<eng::Vec2, InAppDialog::kPackCount> coinLabelsPositions = {
    eng::Vec2(-150, 140), eng::Vec2(0, 140), eng::Vec2(150, 140),
    eng::Vec2(-150, -50), eng::Vec2(0, -50), eng::Vec2(150, -50)};
// The x offsets of each pack's coin pictures from the pack's x; the three largest packs look
// alike.
const std::array<std::vector<float>, InAppDialog::kPackCount> kCoinOffsets = {{
    {0},
    {-10, 10},
    {-20, 0, 20},
    {-30, -10, 10, 30},
    {-30, -10, 10, 30},
    {-30, -10, 10, 30},
}};

const int kFirstCoinZOrder = 5;
const int kBuyButtonZOrder = 1;  // under the coin pictures
const float kCoinsDrop = 30;     // coin pictures and buy buttons lie this far under the count
const float kPriceDrop = 60;
const eng::Size kBuyButtonSize(124, 62);
const float kCoinsTextSize = 30;
const float kPriceTextSize = 24;
const eng::Rgba kPriceColour(166, 166, 166, 255);
const eng::Vec2 kClosePosition(250, 180);

// The price as the store takes it: everything up to and including the first "$" goes.
std::string storePrice(const std::string& shown) {
    // "$19.99" becomes "19.99"; a text without the sign comes back unchanged.
    const std::size_t sign = shown.find('$');
    return sign == std::string::npos ? shown : shown.substr(sign + 1);
}

// The y axis points up, so a drop is subtracted: 30 below (150, 140) is (150, 110).
eng::Vec2 below(eng::Vec2 point, float drop) {
    return eng::Vec2(point.x, point.y - drop);
}

}  // namespace

// The completion is stored before init() runs, and as a copy, so the caller's function object need
// not outlive this call.
InAppDialog* InAppDialog::createWithCompletion(const std::function<void()>& completion) {
    return eng::createAutoreleasedWith<InAppDialog>([&completion](InAppDialog& shop) {
        shop.completion_ = completion;
        return shop.init();
    });
}

InAppDialog::InAppDialog() : BaseDialogLayer("", kDefaultDimOpacity) {}

InAppDialog::~InAppDialog() = default;

bool InAppDialog::init() {
    eng::Sprite* rule = dialogs::makeRule(0);
    addCoinsSpritesToLayer();
    closeButton_ = dialogs::makeMenuCloseButton("menu_close_button@2x.png", kClosePosition);
    for (int pack = 0; pack < kPackCount; ++pack)
        buyButtons_[pack] = createBuyButtonForIndex(pack);
    for (int pack = 0; pack < kPackCount; ++pack)
        coinsLabels_[pack] = createCoinsLabelForIndex(pack);
    for (int pack = 0; pack < kPackCount; ++pack)
        moneyLabels_[pack] = createMoneyLabelForIndex(pack);
    addChild(closeButton_);
    addChild(rule);
    dialogs::onTouchEnded(closeButton_, [this] { close(); });
    return BaseDialogLayer::init();
}

void InAppDialog::addCoinsSpritesToLayer() {
    int zOrder = kFirstCoinZOrder;
    for (int pack = 0; pack < kPackCount; ++pack) {
        const eng::Vec2 place = below(coinLabelsPositions[pack], kCoinsDrop);
        for (float offset : kCoinOffsets[pack]) {
            eng::Sprite* coin = createCoinImageSprite();
            // Pack index 1 stands at x 0 with offsets -10 and 10, so its coins lie at (-10, 110)
            // and (10, 110).
            coin->setPosition(place.x + offset, place.y);
            addChild(coin, zOrder++);
        }
    }
}

eng::Label* InAppDialog::createCoinsLabelForIndex(int pack) {
    const std::string coins = int_to_string(IAPManager::getPackCoinsCount(productIds[pack]));
    eng::Label* label = elements::makeLabel(coins, elements::kMediumFont, kCoinsTextSize,
                                            eng::TextHAlignment::Center, eng::Vec2(0.5f, 0),
                                            coinLabelsPositions[pack]);
    addChild(label);
    return label;
}

QNButton* InAppDialog::createBuyButtonForIndex(int pack) {
    QNButton* button = QNButton::create("transparent_button_bg.png", "transparent_button_bg.png");
    // Packs stand 150 apart, so buttons 124 wide leave 26 units between neighbours and their tap
    // areas do not meet.
    button->setContentSize(kBuyButtonSize);
    button->setPosition(below(coinLabelsPositions[pack], kCoinsDrop));
    addChild(button, kBuyButtonZOrder);
    dialogs::onTouchEnded(button, [this, pack] { buy(pack); });
    return button;
}

eng::Label* InAppDialog::createMoneyLabelForIndex(int pack) {
    eng::Label* label = elements::makeLabel(
        moneyValues[pack], elements::kMediumFont, kPriceTextSize, eng::TextHAlignment::Center,
        eng::Vec2(0.5f, 1), below(coinLabelsPositions[pack], kPriceDrop), kPriceColour);
    addChild(label);
    return label;
}

eng::Sprite* InAppDialog::createCoinImageSprite() {
    return elements::makeSprite("final_coins_icon@2x.png", elements::kRetinaScale, eng::Vec2(0, 0));
}

// Starts one purchase and returns; the outcome arrives later in the completion. The shop must
// already be on a parent, since the overlay is added there.
void InAppDialog::buy(int pack) {
    const std::string productId = productIds[pack];
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    // Pausing comes before the purchase starts, so a second tap cannot begin another one
    // meanwhile. The true extends the pause to the shop's children, which include the buy and
    // close buttons.
    dispatcher.pauseEventListenersForTarget(this, true);
    ProgressDialog* overlay = ProgressDialog::create();
    // As a sibling of the shop, the overlay does not go away with it. Either can vanish first,
    // which is why the completion holds a separate watch for each.
    getParent()->addChild(overlay);
    overlay->showDialog();

    // The completion may come after the shop or the overlay is gone: it acts on each only
    // while it exists.
    IAPManager::buyProduct(
        productId, storePrice(moneyValues[pack]),
        [shop = this, shopWatch = presence_.watch(), overlay, overlayWatch = overlay->watch(),
         productId](const std::string& /*purchaseData*/, bool validated) {
            if (!shopWatch.expired()) {
                eng::Director::instance().getEventDispatcher().resumeEventListenersForTarget(shop,
                                                                                             true);
            }
            if (!overlayWatch.expired())
                overlay->hideDialog();
            // Stands outside both checks and uses no member of the shop, so the credit works
            // without it; keep it that way. The coin count is asked for again here, not taken from
            // the label.
            if (validated) {
                User::currentUser()->updateBalance(IAPManager::getPackCoinsCount(productId),
                                                   BalanceUpdateType::InAppPurchase);
            }
        });
}

void InAppDialog::close() {
    const std::function<void()> completion = completion_;  // the shop is gone after hiding
    // After this call no member may be touched, so whatever is needed later has to be copied to a
    // local first.
    hideDialog();
    dialogs::callIfSet(completion);
}
