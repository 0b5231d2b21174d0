// The main menu: layout, the reveal along the dot trails, and the buttons' screens.
#include "controller/Scenes/MainMenuLayer.h"

#include <array>

#include "controller/Dialogs/DialogElements.h"
#include "controller/Scenes/ContactLayer.h"
#include "controller/Scenes/MenuScreenElements.h"
#include "controller/Scenes/SettingsLayer.h"
#include "controller/Scenes/SouvenirsLayer.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

// Builds the menu screen and runs its reveal as a chain of engine actions instead of a loop.
// init() makes the buttons and captions from one table, hides them and starts button 1. From then
// on the end of one action starts the next step: a button's pop-in ends by starting its trail,
// each dot ends by asking for the next, and the last dot pops in the following button. The chain
// stops at button 5, which has no trail. Buttons and trails are numbered from 1 while the tables
// count from 0, hence the index - 1 in the lookups.
constexpr int kRevealCount = 5;
const float kMenuCentreDepth = 180;
// Twice the size seen in the end: the pop-in leaves a caption at scale 0.5, so 60 shows as 30.
const float kCaptionSize = 60;
const float kPopSeconds = 0.2f;
const float kPopMidScale = 0.7f;
const float kDotFadeSeconds = 0.01f;
const int kDotStepX = 11;
const float kWheelStepSeconds = 0.1f;
const float kWheelStepDegrees = -5;  // against the engine's clockwise turn

// A menu button of the reveal: its picture, its place from the menu's centre and its caption,
// which hangs `captionDrop` under the button.
struct MenuEntry {
    const char* picture;
    eng::Vec2 offset;
    const char* caption;
    float captionDrop;
};

// The order here is the order of the reveal, and init() hands the buttons to the named members by
// position in this table.
const std::array<MenuEntry, kRevealCount> kEntries = {{
    {"settings@2x.png", eng::Vec2(-360, 0), "Settings", 75},
    {"souvenir_icon@2x.png", eng::Vec2(-180, -200), "Souvenirs", 65},
    {"network@2x.png", eng::Vec2(0, 0), "Network", 75},
    {"leaderboard@2x.png", eng::Vec2(180, -200), "Leaderboard", 65},
    {"contact@2x.png", eng::Vec2(360, 0), "Contact", 75},
}};

// The trail from button i to button i + 1: where it starts from button i, and its vertical
// step and dot count. The trails go down, up, down, up along the W.
struct Trail {
    eng::Vec2 start;
    int dy;
    int count;
};

// Dot k of a trail stands at start + k * (kDotStepX, dy). Trail 1 leaves settings at (-360, 0):
// its first dot is at (-334, -45) and its twelfth at (-213, -155), just short of souvenirs at
// (-180, -200). Moving a button in kEntries therefore means fitting the trails on both sides of it
// again.
const std::array<Trail, kRevealCount - 1> kTrails = {{
    {eng::Vec2(15, -35), -10, 12},
    {eng::Vec2(20, 35), 10, 13},
    {eng::Vec2(20, -40), -10, 12},
    {eng::Vec2(15, 30), 10, 12},
}};

// Guards the table lookups: indices 1 to 4 map to kTrails[0] to kTrails[3]. Button 5 fails the
// test, and that is what ends the reveal.
bool isTrail(int index) {
    return index >= 1 && index < kRevealCount;
}

QNButton* makeMenuButton(const MenuEntry& entry, eng::Vec2 centre) {
    // No selected picture: the button keeps its normal one while pressed.
    QNButton* button = QNButton::create(entry.picture, "");
    button->setPosition(centre + entry.offset);
    // So that the button's picture follows the button's own fading.
    button->setCascadeOpacityEnabled(true);
    return button;
}

// Takes its place from the button, so the button must already be positioned.
eng::Label* makeCaption(const MenuEntry& entry, const QNButton* button) {
    eng::Label* caption = elements::makeLabel(
        entry.caption, elements::kMediumFont, kCaptionSize, eng::TextHAlignment::Center,
        eng::Vec2(0.5f, 0.5f), button->getPosition() - eng::Vec2(0, entry.captionDrop),
        eng::Rgba(eng::Rgb::white(), 255));
    caption->setOpacity(0);
    return caption;
}

eng::Sprite* makeWheel(float height) {
    eng::Sprite* wheel = elements::makeSprite("main_menu_wheel@2x.png", elements::kRetinaScale,
                                              eng::Vec2(300, height - 50));
    // -5 degrees every 0.1 s is 50 degrees a second, one full turn in 7.2 s.
    wheel->runAction(
        eng::RepeatForever::create(eng::RotateBy::create(kWheelStepSeconds, kWheelStepDegrees)));
    return wheel;
}

// Pushes a new scene holding the screen `layer`.
void pushScreen(eng::Layer* layer) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    eng::Director::instance().pushScene(scene);
}

}  // namespace

MainMenuLayer* MainMenuLayer::create() {
    return eng::createAutoreleased<MainMenuLayer>();
}

bool MainMenuLayer::init() {
    if (!BaseMenuLayer::init())
        return false;
    const eng::Size& window = eng::Director::instance().getWinSize();
    // In a window of 1024 by 768 this is (512, 588), which puts settings at (152, 588) and
    // souvenirs at (332, 388).
    const eng::Vec2 centre(window.width / 2, window.height - kMenuCentreDepth);

    // The dragon hangs on its bottom-left corner; the compass hangs on the middle of its right
    // edge, 90 units beyond the window's right side, so part of it is cut off.
    eng::Sprite* dragon = screens::makePicture("dragon@2x.png", eng::Vec2(0, 0), {20, 30});
    eng::Sprite* compass =
        screens::makePicture("compass@2x.png", eng::Vec2(1, 0.5f), {window.width + 90, 60});
    backButton = elements::makeButton("back_btn_normal@2x.png", "back_btn_selected@2x.png",
                                      elements::kRetinaScale, eng::Vec2(0, 1),
                                      eng::Vec2(15, window.height - 15));
    std::array<QNButton*, kRevealCount> buttons{};
    std::array<eng::Label*, kRevealCount> captions{};
    for (int i = 0; i < kRevealCount; ++i) {
        buttons[i] = makeMenuButton(kEntries[i], centre);
        captions[i] = makeCaption(kEntries[i], buttons[i]);
    }
    // revealButton() and revealLabel() list these members in the same order again. A change of
    // order in kEntries has to be made here and there as well, or trails and captions go to the
    // wrong buttons.
    settingsButton = buttons[0];
    souvenirsButton = buttons[1];
    networkButton = buttons[2];
    leaderboardButton = buttons[3];
    contactButton = buttons[4];
    settingsLabel = captions[0];
    souvenirsLabel = captions[1];
    networkLabel = captions[2];
    leaderboardLabel = captions[3];
    contactLabel = captions[4];

    addChild(makeWheel(window.height), 0);
    addChild(dragon, 0);
    addChild(compass, 0);
    addChild(backButton, 0);
    for (QNButton* button : buttons)
        addChild(button, 0);
    for (eng::Label* caption : captions)
        addChild(caption, 0);
    for (QNButton* button : buttons)
        button->setOpacity(0);

    // Comes after the members are set and the nodes added, because popIn() finds its button and
    // caption through those members.
    showButtonsWithAnimation();
    addTouchEventListeners();
    return true;
}

void MainMenuLayer::showButtonsWithAnimation() {
    popIn(1);
}

// Only builds the action; the lambda does the work when the pop-in before it has finished. The
// index is tested inside the lambda, so popIn() can append this action to every button, the last
// one included.
eng::CallFunc* MainMenuLayer::callBackForButtonAnimation(int index) {
    return eng::CallFunc::create([this, index] {
        if (!isTrail(index))
            return;
        const Trail& trail = kTrails[index - 1];
        showDotsFromPosition(revealButton(index)->getPosition() + trail.start, kDotStepX, trail.dy,
                             trail.count, index);
    });
}

// Each call draws one dot and leaves the rest to that dot's own action, so the calls follow one
// another in time and do not nest. With a count of 12 the first call places a dot one step beyond
// `position` and passes on 11; the call that receives 0 draws nothing and ends the trail.
void MainMenuLayer::showDotsFromPosition(eng::Vec2 position, int dx, int dy, int count, int index) {
    if (count == 0) {
        callBackForDots(index);
        return;
    }
    const eng::Vec2 next = position + eng::Vec2(static_cast<float>(dx), static_cast<float>(dy));
    eng::Sprite* dot = elements::makeSprite("dot@2x.png", elements::kRetinaScale, next);
    dot->setOpacity(0);
    addChild(dot, 0);
    eng::CallFunc* nextDot = eng::CallFunc::create([this, next, dx, dy, count, index] {
        showDotsFromPosition(next, dx, dy, count - 1, index);
    });
    dot->runAction(eng::Sequence::create({eng::FadeIn::create(kDotFadeSeconds), nextDot}));
}

void MainMenuLayer::callBackForDots(int index) {
    if (!isTrail(index))
        return;
    revealLabel(index + 1)->setOpacity(255);
    // isTrail() has limited index to 1 to 4, so this asks for buttons 2 to 5 and never meets a
    // null from revealButton().
    popIn(index + 1);
}

eng::Sequence* MainMenuLayer::popupSequence() {
    return eng::Sequence::create({eng::FadeIn::create(0),
                                  eng::ScaleTo::create(kPopSeconds, kPopMidScale),
                                  eng::ScaleTo::create(kPopSeconds, elements::kRetinaScale)});
}

void MainMenuLayer::addTouchEventListeners() {
    dialogs::onTouchEnded(backButton, [] { eng::Director::instance().popScene(); });
    dialogs::onTouchEnded(settingsButton, [] { pushScreen(SettingsLayer::create()); });
    dialogs::onTouchEnded(souvenirsButton, [] { pushScreen(SouvenirsLayer::create()); });
    networkButton->addClickListener(nullptr);
    leaderboardButton->addClickListener(nullptr);
    dialogs::onTouchEnded(contactButton, [] { pushScreen(ContactLayer::create()); });
}

QNButton* MainMenuLayer::revealButton(int index) const {
    const std::array<QNButton*, kRevealCount> buttons = {
        settingsButton, souvenirsButton, networkButton, leaderboardButton, contactButton};
    return index >= 1 && index <= kRevealCount ? buttons[index - 1] : nullptr;
}

eng::Label* MainMenuLayer::revealLabel(int index) const {
    const std::array<eng::Label*, kRevealCount> labels = {
        settingsLabel, souvenirsLabel, networkLabel, leaderboardLabel, contactLabel};
    return index >= 1 && index <= kRevealCount ? labels[index - 1] : nullptr;
}

// Expects an index of 1 to 5, since the lookups' null is not tested here. Button and caption each
// get a sequence of their own, as a running action drives one node; only the button's sequence
// carries the follow-up call, so the trail starts once, after 0.4 s of scaling.
void MainMenuLayer::popIn(int index) {
    revealButton(index)->runAction(
        eng::Sequence::create({popupSequence(), callBackForButtonAnimation(index)}));
    revealLabel(index)->runAction(popupSequence());
}
