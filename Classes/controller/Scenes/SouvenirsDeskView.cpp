// A country's shelf: its pictures, its name and the souvenirs earned there.
#include "controller/Scenes/SouvenirsDeskView.h"

#include <string>
#include <vector>

#include "common/manager/core/GiftManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Scenes/MenuScreenElements.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "model/Gift.h"
#include "model/World.h"

namespace {

const float kRibbonY = 270;
const float kNameRise = 40;  // above the ribbon's anchor
const float kNameSize = 43;
const float kSlotStep = 140;
const float kSlotGap = 30;
const float kSouvenirY = 50;
const int kSouvenirZOrder = 1;

std::string countryName(int country) {
    // Keeps an index outside the known countries away from the level manager; the ribbon then
    // simply carries an empty text.
    if (country < 0 || country >= world::kCountryCount)
        return "";
    return LevelManager::getInstance()->getCountryNameByLevel(country);
}

}  // namespace

SouvenirsDeskView* SouvenirsDeskView::create(int country) {
    return eng::createAutoreleased<SouvenirsDeskView>(country);
}

SouvenirsDeskView::SouvenirsDeskView(int countryIndex) : country(countryIndex) {}

bool SouvenirsDeskView::init() {
    if (!eng::Sprite::init())
        return false;
    // Half the window's width is used as a coordinate inside this sprite, so the pictures are
    // centred on screen only while the shelf itself stands at x 0.
    const float centreX = eng::Director::instance().getWinSize().width / 2;
    eng::Sprite* shelf = screens::makePicture("shelve@2x.png", eng::Vec2(0.5f, 0), {centreX, 0});
    eng::Sprite* ribbon =
        screens::makePicture("ribbon_bg@2x.png", eng::Vec2(0.5f, 0), {centreX, kRibbonY});
    // The ribbon's anchor is at its bottom edge, so its top is its own height above 270. Until
    // this line has run, getHeight returns 0.
    height = ribbon->getContentSize().height + kRibbonY;
    eng::Label* name = dialogs::makeCentredText(countryName(country), kNameSize,
                                                ribbon->getPosition() + eng::Vec2(0, kNameRise));
    // Added before the shelf picture, yet shown in front of it, because the souvenirs use z order
    // 1 and the rest 0.
    addSouvenirs();
    addChild(shelf, 0);
    addChild(ribbon, 0);
    addChild(name, 0);
    return true;
}

void SouvenirsDeskView::addSouvenirs() {
    const std::vector<Gift*> slots = GiftManager::getInstance()->getGiftsForCountry(country);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A null entry is skipped but still counts as a slot, so the souvenirs after it keep their
        // places and a gap shows.
        if (slots[i] == nullptr)
            continue;
        const float slot = static_cast<float>(i);
        // Neighbouring slots are 170 apart: slots 0, 1 and 2 stand at x 140, 310 and 480. If slot
        // 1 is empty, slot 2 is still at 480.
        const eng::Vec2 position((slot + 1) * kSlotStep + slot * kSlotGap, kSouvenirY);
        addChild(screens::makePicture(slots[i]->getImageUrl(), eng::Vec2(0.5f, 0), position),
                 kSouvenirZOrder);
    }
}
