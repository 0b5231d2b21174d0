// The sub-level dialog: the five tiles with their numbers, prices, stars, play icon or lock.
#include "controller/Dialogs/LevelsDialog.h"

#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/DialogElements.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "model/RoadmapPoint.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

// The tiles: three on top, two below.
const eng::Vec2 kTilePositions[world::kDealsPerCity] = {
    {-140, 30}, {0, 30}, {140, 30}, {-75, -120}, {75, -120}};
const float kTileScale = 0.4f;
// The coin goes to the lower left of the tile's centre and the price, by kPriceOffset, to its
// right, so the two read as one line.
const eng::Vec2 kCoinOffset(-25, -25);
const eng::Vec2 kNumberOffset(0, 50);
const float kStateIconRise = 20;  // stars, play icon and lock stand above the tile's centre
const float kStarScale = 0.4f;
const float kLockScale = 0.38f;
const eng::Vec2 kPriceOffset(20, -10);
const float kUpperRuleY = 125;
const float kTitleGap = 15;  // between the upper rule and the title's lower edge

// The index counts from 0, and the loops below run over all kDealsPerCity entries without asking
// for the list's size, so the point must hold at least that many sub-levels.
RoadmapSubLevel* subLevelAt(const RoadmapPoint* point, int index) {
    return point->getSubLevels()->at(static_cast<std::size_t>(index));
}

}  // namespace

LevelsDialog* LevelsDialog::create(RoadmapPoint* point) {
    // init() takes the point, so it is called through this lambda, whose result tells whether the
    // dialog was made.
    return eng::createAutoreleasedWith<LevelsDialog>(
        [point](LevelsDialog& dialog) { return dialog.init(point); });
}

LevelsDialog::LevelsDialog() : BaseDialogLayer("", kDefaultDimOpacity) {}

LevelsDialog::~LevelsDialog() {
    // Swapping in null lets go of the point held since init(); if init() failed early, point_ was
    // never set to one.
    setRoadmapPoint(nullptr);
}

void LevelsDialog::setRoadmapPoint(RoadmapPoint* point) {
    // The point is read again on each tile tap, long after init() has returned, so the dialog
    // keeps its own hold on it.
    dialogs::holdRetained(point_, point);
}

bool LevelsDialog::init(RoadmapPoint* point) {
    // Our engine's layer needs its own initialisation to be placed as a layer.
    if (!BaseDialogLayer::init())
        return false;
    // Must come before updateDialogTitle() and initSubLevelsViews(), which both read point_.
    setRoadmapPoint(point);
    eng::Sprite* upperRule = dialogs::makeRule(kUpperRuleY);
    initButtons();
    eng::Sprite* coins[world::kDealsPerCity];
    for (int i = 0; i < world::kDealsPerCity; ++i)
        coins[i] = elements::makeSprite("sublevel_coins@2x.png", elements::kRetinaScale,
                                        kTilePositions[i] + kCoinOffset);
    // Starts empty because updateDialogTitle() writes into this label, so the label has to exist
    // first. The anchor's y of 0 puts the text's lower edge at 125 + 15 = 140.
    titleLabel_ = elements::makeLabel("", elements::kMediumFont, 31, eng::TextHAlignment::Center,
                                      eng::Vec2(0.5f, 0), eng::Vec2(0, kUpperRuleY + kTitleGap));
    updateDialogTitle();
    eng::Label* numbers[world::kDealsPerCity];
    for (int n = 1; n <= world::kDealsPerCity; ++n)
        numbers[n - 1] = createLevelTitleLabel(n);

    // The order of adding matters: tiles go in before the coins and numbers that lie on them, or
    // the tile pictures would cover them.
    addChild(titleLabel_);
    for (QNButton* button : subLevelButtons_)
        addChild(button);
    for (eng::Sprite* coin : coins)
        addChild(coin);
    for (eng::Label* number : numbers)
        addChild(number);
    addChild(upperRule);

    // Adds its icons and prices directly to the dialog, so it has to run after the tiles are in.
    initSubLevelsViews();
    addTouchListener();
    return true;
}

void LevelsDialog::initButtons() {
    for (int i = 0; i < world::kDealsPerCity; ++i) {
        subLevelButtons_[i] = createSubLevelButton(i);
        subLevelButtons_[i]->setPosition(kTilePositions[i]);
    }
}

QNButton* LevelsDialog::createSubLevelButton(int index) {
    QNButton* button = QNButton::create("sublevel_bg.png", "sublevel_bg.png");
    button->setScale(kTileScale);
    // The index is copied into each handler, so every tile reports its own sub-level.
    dialogs::onTouchEnded(button, [this, index] { subLevelButtonClicked(index); });
    return button;
}

eng::Label* LevelsDialog::createLevelTitleLabel(int number) {
    // The number counts from 1 and the positions from 0, so `number` must be 1 to 5. Number 1
    // reads "Level 1" and stands at (-140, 30) + (0, 50) = (-140, 80).
    return elements::makeLabel(string_format("Level %d", number), elements::kMediumFont, 27,
                               eng::TextHAlignment::Center, eng::Vec2(0.5f, 0),
                               kTilePositions[number - 1] + kNumberOffset);
}

void LevelsDialog::updateDialogTitle() {
    // The first Open sub-level in order names the title and ends the search. With Completed,
    // Completed, Open, Locked, Locked the match is at i = 2 and the title reads "LEVEL 3 IS
    // UNLOCKED".
    for (int i = 0; i < world::kDealsPerCity; ++i) {
        if (subLevelAt(point_, i)->type == SubLevelType::Open) {
            titleLabel_->setString(string_format("LEVEL %d IS UNLOCKED", i + 1));
            return;
        }
    }
    // Reached only when the loop found no Open sub-level.
    titleLabel_->setString("ALL LEVELS COMPLETED");
}

void LevelsDialog::initSubLevelsViews() {
    for (int i = 0; i < world::kDealsPerCity; ++i) {
        const RoadmapSubLevel* subLevel = subLevelAt(point_, i);
        // addStarToPosition() takes whole numbers. The tile positions and the rise are whole too,
        // so the casts lose nothing: the fourth tile at (-75, -120) gets its icon at (-75, -100).
        const int x = static_cast<int>(kTilePositions[i].x);
        const int y = static_cast<int>(kTilePositions[i].y + kStateIconRise);
        const eng::Vec2 iconAt(static_cast<float>(x), static_cast<float>(y));
        switch (subLevel->type) {
            case SubLevelType::Completed:
                // Any count but 1 or 2 shows all three.
                if (subLevel->stars == 1) {
                    addStarToPosition(x, y);
                } else if (subLevel->stars == 2) {
                    // Each row of stars is centred on the tile: two stand 40 apart, three 37
                    // apart. On the first tile, with x = -140 and y = 50, three stars stand at x =
                    // -177, -140 and -103.
                    addStarToPosition(x - 20, y);
                    addStarToPosition(x + 20, y);
                } else {
                    addStarToPosition(x - 37, y);
                    addStarToPosition(x, y);
                    addStarToPosition(x + 37, y);
                }
                break;
            case SubLevelType::Open:
                // Just a picture; the tap is answered by the tile's button underneath.
                addChild(elements::makeSprite("levels_icon@2x.png", 1, iconAt));
                break;
            case SubLevelType::Locked:
                addChild(elements::makeSprite("sublevel_locked.png", kLockScale, iconAt));
                break;
        }
        // Outside the switch, so every tile shows its price whatever its state. The anchor (0.5,
        // 1) hangs the text from its top middle, at (-120, 20) for the first tile.
        addChild(elements::makeLabel(dialogs::priceText(subLevel->price), elements::kMediumFont, 25,
                                     eng::TextHAlignment::Left, eng::Vec2(0.5f, 1),
                                     kTilePositions[i] + kPriceOffset));
    }
}

void LevelsDialog::addStarToPosition(int x, int y) {
    addChild(elements::makeSprite("star_icon.png", kStarScale,
                                  eng::Vec2(static_cast<float>(x), static_cast<float>(y))));
}

void LevelsDialog::addTouchListener() {
    eng::TouchAllAtOnceListener* listener = eng::TouchAllAtOnceListener::create();
    // Forwards to the method of the same name, which answers touches that no tile has taken.
    listener->onTouchesEnded = [this](const std::vector<eng::Touch*>& touches, eng::Event* event) {
        onTouchesEnded(touches, event);
    };
    // The priority follows the dialog's place in the scene graph, which lets the tiles on top of
    // it have a touch first.
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
}

void LevelsDialog::subLevelButtonClicked(int index) {
    // A locked tile stays silent, while Open and Completed ones both answer, so a finished level
    // can be chosen again. The callback gets the index from 0: the tile "Level 3" passes 2.
    // Nothing here hides the dialog; that is left to the callback.
    if (subLevelAt(point_, index)->type != SubLevelType::Locked)
        dialogs::callIfSet(callback_, point_, index);
}

// A touch beside the tiles calls the same callback with a null point and index 0. The callback
// must therefore check the point first, as index 0 alone would also fit the first tile. The cast
// gives the null the callback's pointer type.
void LevelsDialog::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    // Only the first touch counts; the tiles have taken the touches that began on them.
    if (!touches.empty())
        dialogs::callIfSet(callback_, static_cast<RoadmapPoint*>(nullptr), 0);
}
