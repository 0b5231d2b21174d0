// The result dialog: its layout for a win or a loss, Next, and the shares of a win.
#include "controller/Dialogs/CompleteGameDialog.h"

#include "common/manager/core/SocialInfoManager.h"
#include "controller/Dialogs/DialogElements.h"
#include "controller/Dialogs/ShareTexts.h"
#include "controller/Dialogs/SparkleAnimation.h"
#include "engine/base/Log.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "vexa/facebook/Dialog.h"
#include "vexa/facebook/FeedDialogBuilder.h"
#include "vexa/facebook/ShareDialogParams.h"
#include "vexa/facebook/WebDialog.h"
#include "vexa/twitter/TwitterTools.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

const float kStarScale = 0.4f;
const float kIconsY = -25;
const float kValuesY = -90;
// Three columns 120 units apart. The value labels take their x from the icons, so moving an icon
// here moves its number with it.
const eng::Vec2 kMovesIconPosition(-120, kIconsY);
const eng::Vec2 kCoinsIconPosition(0, kIconsY);
const eng::Vec2 kClockIconPosition(120, kIconsY);
const eng::Vec2 kStarPositions[3] = {{-50, 70}, {0, 70}, {50, 70}};
const eng::Vec2 kSparklePosition(0, 100);
const unsigned kSparklePasses = 3;
const float kValueTextSize = 30;
const char* const kTwitterSharePicture = "twitter_share_image.png";

// Shows the whole of `file` on the sprite; a picture that cannot be had leaves it as it was.
void showPicture(eng::Sprite* sprite, const std::string& file) {
    // The texture belongs to the cache; this function neither retains nor releases it.
    eng::Texture* texture = eng::TextureCache::instance().addImage(file);
    if (texture == nullptr)
        return;
    sprite->setTexture(texture);
    // The rect is set along with the texture, because the sprite's old rect was made for another
    // picture and would crop or overrun one of a different size. The origin (0, 0) with the full
    // content size shows it whole.
    sprite->setTextureRect(eng::Rect(eng::Vec2(), texture->getContentSize()));
}

}  // namespace

CompleteGameDialog* CompleteGameDialog::create(std::string moves, std::string coins,
                                               std::string time, int stars, bool win) {
    return eng::createAutoreleasedWith<CompleteGameDialog>(
        [&](CompleteGameDialog& dialog) { return dialog.init(moves, coins, time, stars, win); });
}

CompleteGameDialog::CompleteGameDialog() : BaseDialogLayer("", kDefaultDimOpacity) {}

CompleteGameDialog::~CompleteGameDialog() = default;

bool CompleteGameDialog::init(const std::string& moves, const std::string& coins,
                              const std::string& time, int stars, bool win) {
    // Our engine's layer needs its own initialisation to be placed as a layer.
    if (!BaseDialogLayer::init())
        return false;
    // This must be set before addTouchEventListeners(), which uses it to decide whether the share
    // buttons exist.
    win_ = win;

    eng::Label* title = dialogs::makeCentredText(
        win ? "CONGRATULATIONS!\nYOU WON!" : "OOPS...\nYOU LOSE!", 30, eng::Vec2(0, 170));
    eng::Sprite* upperRule = dialogs::makeRule(125);
    eng::Sprite* lowerRule = dialogs::makeRule(-125);
    nextButton_ = dialogs::makeWideButton("Next", 90, 10, eng::Vec2(0, -210));
    eng::Sprite* movesIcon =
        elements::makeSprite("final_moves_icon@2x.png", elements::kRetinaScale, kMovesIconPosition);
    eng::Sprite* coinsIcon =
        elements::makeSprite("final_coins_icon@2x.png", elements::kRetinaScale, kCoinsIconPosition);
    eng::Sprite* clockIcon =
        elements::makeSprite("final_clock_icon@2x.png", elements::kRetinaScale, kClockIconPosition);
    // The stars all start gray and stay local until they are added below. A win recolours the
    // first ones in between, and a loss leaves them as they are.
    eng::Sprite* starSprites[3];
    for (int i = 0; i < 3; ++i)
        starSprites[i] = elements::makeSprite("star_gray.png", kStarScale, kStarPositions[i]);

    if (win)
        addCelebration(stars, starSprites);

    // Each number sits 65 units under its icon, from y -25 to y -90, and shares its x: moves at
    // -120, coins at 0, time at 120. The texts are shown as given, with no formatting here.
    movesLabel_ = dialogs::makeCentredText(moves, kValueTextSize,
                                           eng::Vec2(movesIcon->getPositionX(), kValuesY));
    coinsLabel_ = dialogs::makeCentredText(coins, kValueTextSize,
                                           eng::Vec2(coinsIcon->getPositionX(), kValuesY));
    timeLabel_ = dialogs::makeCentredText(time, kValueTextSize,
                                          eng::Vec2(clockIcon->getPositionX(), kValuesY));

    // On a win the sparkles and the share buttons are children already, so the title, the icons
    // and the stars come after them in the child order.
    addChild(title);
    addChild(upperRule);
    addChild(lowerRule);
    addChild(nextButton_);
    addChild(movesIcon);
    addChild(coinsIcon);
    addChild(clockIcon);
    for (eng::Sprite* star : starSprites)
        addChild(star);
    addChild(movesLabel_);
    addChild(coinsLabel_);
    addChild(timeLabel_);

    // The listeners go on last, when Next and, on a win, both share buttons have been created.
    addTouchEventListeners();
    return true;
}

// Run on a win only, before the stars are added to the dialog. The parameter is a reference to an
// array of exactly three, so the compiler refuses an array of another length and the loop below
// can rely on the size.
void CompleteGameDialog::addCelebration(int stars, eng::Sprite* const (&starSprites)[3]) {
    addChild(dialogs::makeSparkles(kSparklePosition, kSparklePasses));

    // The share buttons stand 370 units to either side of the centre, level with it, Twitter on
    // the left and Facebook on the right.
    twitterButton_ =
        elements::makeButton("twitter_button_normal@2x.png", "twitter_button_selected@2x.png",
                             elements::kRetinaScale, eng::Vec2(0.5f, 0.5f), eng::Vec2(-370, 0));
    facebookButton_ =
        elements::makeButton("fb_button_normal@2x.png", "fb_button_selected@2x.png",
                             elements::kRetinaScale, eng::Vec2(0.5f, 0.5f), eng::Vec2(370, 0));
    addChild(twitterButton_);
    addChild(facebookButton_);

    for (int i = 0; i < 3; ++i) {
        // With stars = 2 the sprites 0 and 1 turn gold and sprite 2 stays gray. Zero or a negative
        // count changes none, and a count above 3 turns all three without reading past the array.
        if (stars > i)
            showPicture(starSprites[i], "star_icon.png");
    }
}

void CompleteGameDialog::addTouchEventListeners() {
    dialogs::onTouchEnded(nextButton_, [this] { onNext(); });
    // After a loss the two share buttons are still null, so nothing may be attached to them.
    if (!win_)
        return;
    dialogs::onTouchEnded(twitterButton_, [this] { shareTwitter(); });
    dialogs::onTouchEnded(facebookButton_, [this] { shareFacbook(); });
}

void CompleteGameDialog::onNext() {
    // This runs after a loss as well, although no sparkles were made by this dialog then.
    dialogs::unloadSparkleSheet();
    // Destroys the dialog: nothing of it is used afterwards.
    removeFromParentAndCleanup(true);
    // The director is reached through its own instance, so this call needs no member of the dialog
    // that has just been removed.
    eng::Director::instance().popScene();
}

// The completions below hold nothing of the dialog: an answer may come after Next destroyed it.

void CompleteGameDialog::shareTwitter() {
    // The text is fetched at each tap, so a share uses what SocialInfoManager holds at that
    // moment. No completion is passed, and the dialog does not learn how the tweet ended.
    const std::string text =
        dialogs::withCurrentCountryName(SocialInfoManager::getTwitterShareText());
    vexa::twitter::TwitterTools::tweet(text, kTwitterSharePicture, nullptr);
}

void CompleteGameDialog::shareFacbook() {
    vexa::facebook::ShareDialogParams* params = SocialInfoManager::getFacebookShareParams();
    // Without share parameters the tap does nothing, and neither the native dialog nor the web one
    // is tried.
    if (params == nullptr)
        return;
    // The native share dialog is preferred. When it cannot present these parameters, the web feed
    // dialog below takes over with the same link and description.
    if (vexa::facebook::Dialog::canPresent(params)) {
        // The native dialog takes the texts as the backend sent them.
        vexa::facebook::Dialog::present(params, [](vexa::facebook::GraphObject* result, int) {
            // The result may be null, so that is tested before it is read. A gesture other than
            // "post" counts as not shared, and the outcome goes no further than the log.
            if (result != nullptr && result->getString("completionGesture") == "post")
                eng::log("shared");
        });
        return;
    }
    eng::log("Cannot show share dialog, fallback to webview");
    vexa::facebook::FeedDialogBuilder builder;
    // The description goes through withCurrentCountryName() on this path only, as the tweet's text
    // does. The callback treats an empty post id as a share that was not made.
    builder.setLink(params->getLink())
        .setDescription(dialogs::withCurrentCountryName(params->getDescription()))
        .setCallback([](int, const std::string& postId) {
            if (!postId.empty())
                eng::log("shared");
        });
    // The dialog keeps itself while it is shown; the builder goes at the end of this scope.
    vexa::facebook::WebDialog* dialog = builder.build();
    // build() may give no dialog; the tap then ends without showing anything.
    if (dialog != nullptr)
        dialog->show();
}
