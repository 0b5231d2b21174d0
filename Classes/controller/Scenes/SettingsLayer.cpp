// The settings screen: layout, the two switches and their arrows.
#include "controller/Scenes/SettingsLayer.h"

#include "common/manager/core/SoundManager.h"
#include "controller/Scenes/MenuScreenElements.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Rotate.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "view/ToggleButton.h"

namespace {

using TouchEventType = eng::ui::Widget::TouchEventType;

// Lays out the settings screen and keeps each switch's toggles, its arrow and the state in
// SoundManager in step. The constructor works in a chain: arrows are placed from the captions,
// then initializeButtons places the toggles from the arrows. One handler serves all four toggles,
// and onSwitchTouched tells them apart by the sender, swaps the pressed states, stores the new
// state and calls twistArrow. Both switches share isArrowTurning, which holds back further taps
// until the turn ends.
const float kCaptionOffsetX = 200;  // either side of the centre
const float kBellDrop = 160;        // below the title
const float kArrowDrop = 135;       // below its caption
const float kToggleOffsetX = 120;   // either side of its arrow
const float kHalfTurn = 180;
const float kTurnSeconds = 0.5f;
const char* const kClickSound = "button_click.mp4";

eng::Sprite* makeArrow(const eng::Label* caption, bool switchedOn) {
    eng::Sprite* arrow = screens::makePicture("arrow@2x.png", eng::Vec2(0.5f, 0.5f),
                                              caption->getPosition() - eng::Vec2(0, kArrowDrop));
    // Only this starting angle depends on the state, since later turns are relative. A switch that
    // starts off at 180 reaches 360 when turned on, which looks the same as the 0 of one that
    // starts on.
    arrow->setRotation(switchedOn ? 0 : kHalfTurn);
    return arrow;
}

ToggleButton* makeToggle(const std::string& title, eng::Vec2 position) {
    ToggleButton* toggle = ToggleButton::create(title);
    toggle->setPosition(position);
    return toggle;
}

}  // namespace

SettingsLayer* SettingsLayer::create() {
    return eng::createAutoreleased<SettingsLayer>();
}

SettingsLayer::SettingsLayer() {
    const eng::Size& window = eng::Director::instance().getWinSize();
    const float centreX = window.width / 2;
    eng::Sprite* lighthouse =
        screens::makePicture("lighthouse@2x.png", eng::Vec2(1, 0), eng::Vec2(window.width, 0));
    eng::Sprite* anchor =
        screens::makePicture("anchor@2x.png", eng::Vec2(0, 1), eng::Vec2(-60, window.height + 40));
    eng::Label* title = screens::makeScreenTitle("Settings");
    eng::Label* musicCaption =
        screens::makeHeading("Music", {centreX - kCaptionOffsetX, window.height / 2});
    eng::Label* soundCaption =
        screens::makeHeading("Sound", {centreX + kCaptionOffsetX, window.height / 2});
    addTopDotLines();

    eng::Sprite* bell = screens::makePicture("bell@2x.png", eng::Vec2(0.5f, 1),
                                             title->getPosition() - eng::Vec2(0, kBellDrop));
    // Both arrows must be set before initializeButtons runs, because it reads their positions.
    musicArrow = makeArrow(musicCaption, SoundManager::isBackgroundEnabled());
    soundArrow = makeArrow(soundCaption, SoundManager::isSoundEnabled());

    addChild(lighthouse, 0);
    addChild(anchor, 0);
    addChild(title, 0);
    addChild(bell, 0);
    addChild(musicCaption, 0);
    addChild(soundCaption, 0);
    addChild(musicArrow, 0);
    addChild(soundArrow, 0);
    initializeButtons();
}

SettingsLayer::~SettingsLayer() = default;

void SettingsLayer::initializeButtons() {
    QNButton* closeButton = screens::makeCloseButton();
    // Measured from the window's centre, the toggles stand at -320 and -80 for music and at 80 and
    // 320 for sound: the caption's 200 to either side, then 120 to either side of the arrow.
    const eng::Vec2 toLeft(-kToggleOffsetX, 0), toRight(kToggleOffsetX, 0);
    musicOffButton = makeToggle("Off", musicArrow->getPosition() + toLeft);
    musicOnButton = makeToggle("On", musicArrow->getPosition() + toRight);
    soundOffButton = makeToggle("Off", soundArrow->getPosition() + toLeft);
    soundOnButton = makeToggle("On", soundArrow->getPosition() + toRight);

    const bool musicOn = SoundManager::isBackgroundEnabled();
    const bool soundOn = SoundManager::isSoundEnabled();
    // Exactly one toggle of each pair starts pressed. onSwitchTouched keeps it so by setting both
    // sides at every change.
    musicOnButton->setPressed(musicOn);
    musicOffButton->setPressed(!musicOn);
    soundOnButton->setPressed(soundOn);
    soundOffButton->setPressed(!soundOn);

    const auto handler = [this](eng::Object* sender, TouchEventType type) {
        onSwitchTouched(sender, type);
    };
    musicOffButton->addClickListener(handler);
    musicOnButton->addClickListener(handler);
    soundOnButton->addClickListener(handler);
    // Without the click: turning sound off stays silent.
    soundOffButton->addTouchEventListener(handler);

    addChild(closeButton, 0);
    addChild(musicOffButton, 0);
    addChild(musicOnButton, 0);
    addChild(soundOffButton, 0);
    addChild(soundOnButton, 0);
}

void SettingsLayer::onSwitchTouched(eng::Object* sender, TouchEventType type) {
    // A touch reports several stages and only its end counts as a tap. A tap made during a turn is
    // dropped, not kept for later.
    if (type != TouchEventType::Ended || isArrowTurning)
        return;
    if (sender == musicOffButton || sender == musicOnButton) {
        // The new state comes from which side was tapped, not from flipping the stored one, so the
        // toggles and SoundManager cannot drift apart.
        const bool enabled = sender == musicOnButton;
        (enabled ? musicOnButton : musicOffButton)->setPressed(true);
        (enabled ? musicOffButton : musicOnButton)->setPressed(false);
        SoundManager::setBackgroundEnabled(enabled);
        twistArrow(true);
    } else if (sender == soundOffButton || sender == soundOnButton) {
        const bool enabled = sender == soundOnButton;
        (enabled ? soundOnButton : soundOffButton)->setPressed(true);
        (enabled ? soundOffButton : soundOnButton)->setPressed(false);
        SoundManager::setSoundEnabled(enabled);
        twistArrow(false);
        // The tap's own click came while sound was still off.
        if (enabled)
            SoundManager::playEffect(kClickSound, false);
    }
}

void SettingsLayer::twistArrow(bool isMusic) {
    // Raised before the action starts and lowered by the last step of the sequence; nothing else
    // lowers it, so code that stops an arrow's actions midway must do that itself or the switches
    // stay deaf to taps. The flag is tested in onSwitchTouched, not here, so another caller has to
    // check it first to keep turns from overlapping.
    isArrowTurning = true;
    (isMusic ? musicArrow : soundArrow)
        ->runAction(
            eng::Sequence::create({eng::RotateBy::create(kTurnSeconds, kHalfTurn),
                                   eng::CallFunc::create([this] { isArrowTurning = false; })}));
}
