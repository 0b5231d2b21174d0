// The sub-level purchase dialog: its layout, the city pictures, Play and close.
#include "controller/Dialogs/BuyLevelDialog.h"

#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "model/RoadmapPoint.h"
#include "model/World.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

const float kTextSize = 30;

}  // namespace

BuyLevelDialog* BuyLevelDialog::create(RoadmapPoint* point, int subLevelIndex) {
    return eng::createAutoreleasedWith<BuyLevelDialog>([&](BuyLevelDialog& dialog) {
        // The point and the index are set before init() runs, because init() reads the price, the
        // name and the picture through them.
        dialog.setRoadmapPoint(point);
        dialog.subLevelIndex_ = subLevelIndex;
        return dialog.init();
    });
}

// The background and the dim go to the base here. The content waits for init(), as the constructor
// has no point to read yet.
BuyLevelDialog::BuyLevelDialog() : BaseDialogLayer(kBackground, kDefaultDimOpacity) {}

BuyLevelDialog::~BuyLevelDialog() {
    // Passing null gives back the reference that setRoadmapPoint() retained, so the point is not
    // kept alive by a destroyed dialog.
    setRoadmapPoint(nullptr);
}

void BuyLevelDialog::setRoadmapPoint(RoadmapPoint* point) {
    dialogs::holdRetained(point_, point);
}

std::string BuyLevelDialog::getSpriteFileName() const {
    const int level = point_->getLevel();
    // The check comes first so that the city table is not asked about a level outside its range.
    return world::isCity(level) ? world::city(level).buyPicture : "";
}

bool BuyLevelDialog::init() {
    // The price is read once, while the dialog is built. A later change of the sub-level's price
    // does not reach the label.
    const int price = point_->getSubLevels()->at(static_cast<std::size_t>(subLevelIndex_))->price;

    QNButton* play =
        dialogs::makeWideButton("Play", 90, 5, eng::Vec2(0, -210), elements::kMediumFont);
    QNButton* close = dialogs::makeMenuCloseButton("", eng::Vec2(240, 170));
    titleLabel_ = dialogs::makeCentredText(point_->getName(), kTextSize, eng::Vec2(0, 175));
    const eng::Vec2 coinAt(-10, -70);
    // Its left edge starts 10 units left of the coin's centre, over the coin.
    priceLabel_ = dialogs::makePriceLabel(coinAt, price);

    addChild(dialogs::makeRule(150));
    addChild(dialogs::makeRule(-125));
    addChild(play);
    addChild(close);
    addChild(elements::makeSprite(getSpriteFileName(), elements::kRetinaScale, eng::Vec2(0, 20)));
    addChild(
        elements::makeSprite("buy_dialog/initial_money@2x.png", elements::kRetinaScale, coinAt));
    addChild(titleLabel_);
    addChild(priceLabel_);

    // Both listeners read callback_ at the press, not now, so a callback set after create() is
    // still the one that is called.
    dialogs::onTouchEnded(play, [this] { dialogs::callIfSet(callback_, true); });
    dialogs::onTouchEnded(close, [this] { dialogs::callIfSet(callback_, false); });
    return BaseDialogLayer::init();
}
