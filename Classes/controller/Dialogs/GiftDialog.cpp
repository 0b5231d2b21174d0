// The souvenir dialog: congratulation, the city in a sentence, the bobbing souvenir, sparkles.
#include "controller/Dialogs/GiftDialog.h"

#include <string>

#include "common/manager/core/GiftManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/SparkleAnimation.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "model/SouvenirInfo.h"
#include "model/World.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

const eng::Rgba kWhite(eng::Rgb::white(), 255);
const float kSouvenirScale = 0.55f;
const eng::Vec2 kSouvenirLift(0, 20);  // over the country picture
const float kBobHeight = 20;
const float kBobSeconds = 1.2f;
const float kBobPause = 0.1f;
const unsigned kSparklePasses = 1;

// The anchor (0.5, 0.5) makes `position` the middle of the text, so a longer city name grows
// equally to both sides. Black is the default and serves the souvenir's name; the two title lines
// pass white.
eng::Label* makeText(const std::string& text, float size, eng::Vec2 position,
                     eng::Rgba colour = eng::Rgba(eng::Rgb::black(), 255)) {
    return elements::makeLabel(text, elements::kMediumFont, size, eng::TextHAlignment::Center,
                               eng::Vec2(0.5f, 0.5f), position, colour);
}

// Up and back down for ever, 2.6 s a cycle, ending where it began.
void bob(eng::Sprite* sprite) {
    // Both moves are relative: (0, 20) up and its reverse, (0, -20), down. They cancel out in each
    // cycle, so the endless repeat never drifts from where the sprite was placed.
    eng::MoveBy* up = eng::MoveBy::create(kBobSeconds, eng::Vec2(0, kBobHeight));
    auto* down = static_cast<eng::MoveBy*>(up->reverse());
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create({
        up,
        eng::DelayTime::create(kBobPause),
        down,
        eng::DelayTime::create(kBobPause),
    })));
}

}  // namespace

GiftDialog* GiftDialog::create(int cityIndex) {
    return eng::createAutoreleased<GiftDialog>(cityIndex);
}

// Only stores the index; the lookups that depend on it wait for build().
GiftDialog::GiftDialog(int cityIndex)
    : BaseDialogLayer(kTransparentBackground, kDefaultDimOpacity), cityIndex_(cityIndex) {}

GiftDialog::~GiftDialog() = default;

bool GiftDialog::init() {
    // A failed base leaves the dialog without content, and the city index is then never looked up.
    if (!BaseDialogLayer::init())
        return false;
    build();
    return true;
}

void GiftDialog::build() {
    // The title block keeps to the window's top, the pictures to its bottom.
    const eng::Size window = eng::Director::instance().getWinSize();
    // The origin lies in the window's middle, so half the height is the top edge and minus half
    // the bottom one. In a window 640 high the title stands at y = 250 and the country at y =
    // -120.
    const eng::Vec2 titleAt(0, window.height / 2 - 70);
    const eng::Vec2 countryAt(0, 200 - window.height / 2);
    // The one city index selects the souvenir, the city's name and, further down, the country
    // whose backdrop is shown.
    SouvenirInfo* souvenir = GiftManager::getSouvenirInfo(cityIndex_);
    const std::string city = LevelManager::getInstance()->getCityNameForIndex(cityIndex_);

    QNButton* close = dialogs::makeCornerCloseButton();
    // Made here but added only after the country's backdrop, so that it is drawn in front; the
    // pointer is kept for the bobbing.
    eng::Sprite* souvenirPicture =
        elements::makeSprite(souvenir->getImageUrl(), kSouvenirScale, countryAt + kSouvenirLift);
    addChild(close);
    addChild(makeText("Congratulations!", 45, titleAt, kWhite));
    addChild(makeText("You finished " + city + " and added one more souvenir to your ship", 28,
                      titleAt + eng::Vec2(0, -60), kWhite));
    addChild(elements::makeSprite(world::country(world::countryOf(cityIndex_)).souvenirBackdrop,
                                  elements::kRetinaScale, countryAt));
    addChild(souvenirPicture);
    // The name lies 120 units under the country's centre, at y = -240 in a window 640 high, and
    // moves with the bottom edge as the pictures do.
    addChild(makeText(souvenir->getLabel(), 37, eng::Vec2(0, 80 - window.height / 2)));
    addChild(dialogs::makeSparkles(countryAt + eng::Vec2(0, 150), kSparklePasses));

    // Started after the sprite has its final place, which becomes the lowest point of the bobbing.
    bob(souvenirPicture);
    // The handler reads callback_ when close is tapped, so setCallback() may be called after
    // init().
    dialogs::onTouchEnded(close, [this] { dialogs::answerThenHide(this, callback_); });
}
