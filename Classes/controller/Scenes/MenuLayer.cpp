// The top bar's layout, its buttons and its every-frame refresh.
#include "controller/Scenes/MenuLayer.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/manager/ui/ScoreManager.h"
#include "common/utils/CommonUtils.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

// Lays out the top bar and keeps its labels current. The constructor schedules updateTimer()
// before there are any labels or a score manager, so the refresh tests for both and idles until
// init() and initializeComponents() have run. Each element's place is worked out from its
// neighbour's, which fixes the order in which the layout is built. The buttons look for the play
// layer at the moment of the tap, so it can be linked after the listeners are attached.
const char* const kUpdateTimerKey = "updateTimer";
const eng::Vec2 kLeftMiddle(0, 0.5f);
const eng::Vec2 kRightMiddle(1, 0.5f);
const eng::Vec2 kMenuPosition(15, 15);
const float kRightMargin = 15;
const eng::Rect kPanelCapInsets(50, 0, 50, 0);
const float kCoinsPanelWidth = 250;
const float kClockPanelWidth = 360;
const float kHintPanelWidth = 365;
const float kBuyTitleSize = 45;
const float kSmallTitleSize = 19;
const float kLabelSize = 23;

// Keeps y, so a chain of these calls stays on the bar's one middle line.
eng::Vec2 rightOf(eng::Vec2 point, float dx) {
    return eng::Vec2(point.x + dx, point.y);
}

// A titled button of the bar, anchored at its left middle, with a white title colour.
QNButton* makeBarButton(const std::string& picture, float scale, const std::string& title,
                        const char* font, float size) {
    QNButton* button = elements::makeTitledButton(picture, picture, scale, title, font, size, 0);
    button->setAnchorPoint(kLeftMiddle);
    button->setTitleColor(eng::Rgb::white());
    return button;
}

// A transparent button that shows only its title.
QNButton* makeTextButton(const std::string& title) {
    return makeBarButton("transparent_button_bg.png", 1, title, elements::kMediumFont,
                         kSmallTitleSize);
}

eng::NineSliceSprite* makePanel(float width, float height, eng::Vec2 anchor, eng::Vec2 position) {
    eng::NineSliceSprite* panel = eng::NineSliceSprite::create("menu_bg@2x.png", kPanelCapInsets);
    panel->setAnchorPoint(anchor);
    panel->setScale(elements::kRetinaScale);
    panel->setContentSize(eng::Size(width, height));
    panel->setPosition(position);
    return panel;
}

// The left-middle anchor makes `position` the icon's left edge, so the offsets between neighbours
// do not depend on the pictures' widths.
eng::Sprite* makeIcon(const std::string& file, eng::Vec2 position) {
    eng::Sprite* icon = elements::makeSprite(file, elements::kRetinaScale, position);
    icon->setAnchorPoint(kLeftMiddle);
    return icon;
}

eng::Label* makeCounter(const std::string& text, eng::Vec2 position) {
    return elements::makeLabel(text, elements::kMediumFont, kLabelSize, eng::TextHAlignment::Left,
                               kLeftMiddle, position, eng::Rgba(eng::Rgb::white(), 255));
}

}  // namespace

MenuLayer* MenuLayer::create(ScoreManager* score) {
    return eng::createAutoreleasedWith<MenuLayer>(
        [score](MenuLayer& bar) { return bar.init(score); });
}

MenuLayer::MenuLayer() {
    // The key has to match the one the destructor passes to unschedule(), because the callback
    // holds a bare `this`.
    schedule([this](float dt) { updateTimer(dt); }, kUpdateTimerKey);
}

MenuLayer::~MenuLayer() {
    // Gives back the reference taken by setScoreManager(). In a destructor the virtual call
    // resolves to this class's own version, even for a derived bar.
    setScoreManager(nullptr);
    unschedule(kUpdateTimerKey);
}

bool MenuLayer::init(ScoreManager* score) {
    setScoreManager(score);
    return Layer::init();
}

void MenuLayer::setScoreManager(ScoreManager* score) {
    if (score == scoreManager_)
        return;
    // The new manager is retained before the old one is released, so it survives even if the old
    // one held the last other reference to it.
    if (score != nullptr)
        score->retain();
    eng::releaseIfSet(scoreManager_);
    scoreManager_ = score;
}

// Works from left to right, with each position read back from an element already placed. In a bar
// 1024 wide the coins panel starts at x 100, Buy at 240 and the clock panel at 565; the hint panel
// ends at 1009, and from there the hint icon stands at 834, Hint at 839, the undo icon at 919 and
// Undo at 934.
void MenuLayer::initializeComponents() {
    menuButton_ = elements::makeButton("menu_btn_normal@2x.png", "menu_btn_selected@2x.png",
                                       elements::kRetinaScale, kLeftMiddle, kMenuPosition);
    buyButton_ = makeBarButton("buy_btn@2x.png", elements::kRetinaScale, "Buy",
                               elements::kSemiBoldFont, kBuyTitleSize);
    hintButton_ = makeTextButton("Hint");
    undoButton_ = makeTextButton("Undo");
    addTouchEventListeners();

    const float y = kMenuPosition.y;
    // The menu button must exist by now, as its content height is used for the panels. Both are
    // drawn at kRetinaScale, so equal content heights look equal on screen.
    const float height = menuButton_->getContentSize().height;
    // Panel widths are in picture units: 250 at scale 0.5 covers 125 units of the bar, from x 100
    // to 225.
    eng::NineSliceSprite* coinsPanel =
        makePanel(kCoinsPanelWidth, height, kLeftMiddle, rightOf(kMenuPosition, 85));
    buyButton_->setPosition(rightOf(coinsPanel->getPosition(), 140));
    eng::NineSliceSprite* clockPanel =
        makePanel(kClockPanelWidth, height, kLeftMiddle, rightOf(buyButton_->getPosition(), 325));
    eng::NineSliceSprite* hintPanel = makePanel(
        kHintPanelWidth, height, kRightMiddle, eng::Vec2(getContentSize().width - kRightMargin, y));

    eng::Sprite* coinsIcon = makeIcon("coins_icon@2x.png", rightOf(coinsPanel->getPosition(), 10));
    eng::Sprite* clockIcon = makeIcon("clock_icon@2x.png", rightOf(clockPanel->getPosition(), 10));
    eng::Sprite* movesIcon = makeIcon("moves_icon@2x.png", rightOf(clockIcon->getPosition(), 100));
    eng::Sprite* hintIcon = makeIcon("hint_icon@2x.png", rightOf(hintPanel->getPosition(), -175));
    hintButton_->setPosition(rightOf(hintIcon->getPosition(), 5));
    eng::Sprite* undoIcon = makeIcon("undo_icon@2x.png", rightOf(hintButton_->getPosition(), 80));
    undoButton_->setPosition(rightOf(undoIcon->getPosition(), 15));

    const std::initializer_list<eng::Node*> children = {
        coinsPanel, clockPanel, hintPanel,  coinsIcon,   clockIcon,   movesIcon,
        hintIcon,   undoIcon,   buyButton_, undoButton_, hintButton_, menuButton_};
    for (eng::Node* child : children)
        addChild(child, 0);

    coinsLabel_ = makeCounter("0", rightOf(coinsIcon->getPosition(), 35));
    timeLabel_ = makeCounter("00:00", rightOf(clockIcon->getPosition(), 30));
    movesLabel_ = makeCounter("0", rightOf(movesIcon->getPosition(), 30));
    addChild(coinsLabel_, 0);
    addChild(timeLabel_, 0);
    addChild(movesLabel_, 0);
}

void MenuLayer::addTouchEventListeners() {
    // Wraps an action so that a tap does nothing while no play layer is linked. The test runs at
    // each tap, not at registration, and it covers Buy too, although the shop itself does not use
    // the play layer.
    const auto onceLinked = [this](QNButton* button, std::function<void()> action) {
        dialogs::onTouchEnded(button, [this, action = std::move(action)] {
            if (gameLayer_ != nullptr)
                action();
        });
    };
    onceLinked(menuButton_, [this] { gameLayer_->openMenu(); });
    onceLinked(undoButton_, [this] { gameLayer_->undo(); });
    onceLinked(hintButton_, [this] { gameLayer_->showHint(); });
    onceLinked(buyButton_, [this] { openShop(); });
}

void MenuLayer::openShop() {
    // No completion is passed: the coins label does not wait for one, since updateTimer() reads
    // the balance again every frame.
    dialogs::presentOnRunningScene(InAppDialog::createWithCompletion(nullptr));
}

void MenuLayer::updateTimer(float /*dt*/) {
    // timeLabel_ stands for all three labels, which initializeComponents() creates together.
    if (scoreManager_ == nullptr || timeLabel_ == nullptr)
        return;
    // Read once, so the clock shown and the score's penalty use the same second. The time comes
    // from the score manager and is not summed from dt, so uneven frames add no drift.
    const int elapsed = scoreManager_->timeElapsed();
    timeLabel_->setString(formatAsHourString(elapsed));
    scoreManager_->updateScore(static_cast<float>(elapsed));
    coinsLabel_->setString(int_to_string(User::currentUser()->getBalance()));
    movesLabel_->setString(int_to_string(scoreManager_->getMoveCount()));
}
