// Building a card view, its face states, waste looks and the flip.
#include "view/CardView.h"

#include <new>

#include "common/utils/CommonUtils.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "model/Card.h"
#include "vendor/spriteFlipper/FlipActions.h"
#include "view/CardArt.h"
#include "view/ScreenElements.h"

namespace {

// Builds a card's child nodes once, in the constructor, and afterwards redraws them only by
// changing pictures, positions, visibility and opacity. The frame name found for the card decides
// between a full face and a placeholder. From then on a null pictureSprite_ marks the placeholder,
// and the state changes and the flip test it before touching the face children. The theme is
// static and shared by every view: the strip colour is read once at construction, the card-back
// prefix each time a back is drawn.
const char kFacePicture[] = "card_bg@2x.png";
const char kBackPicture[] = "card_bg_filled@2x.png";
const char kPlaceholderPicture[] = "opac_back@2x.png";
constexpr float kValueFontSize = 54;

// The size of the card pictures, kept by a view whose picture is missing.
const eng::Size kCardPictureSize(200, 280);

// Each half of the flip and the suit icon's turn share one duration.
constexpr float kTurnDuration = 0.05f;
constexpr float kValueFadeDuration = 0.05f;

const eng::Rgba kRedValueColour(232, 64, 55, 255);
const eng::Rgba kBlackValueColour(21, 20, 19, 255);

// Odd suit numbers are red: 1 and 3 give true, 0 and 2 false. In C++ -1 % 2 is -1, so a suit of -1
// does not count as red.
bool isRed(CardSuit suit) {
    return suit % 2 == 1;
}

}  // namespace

// Created in this order by the file's static initialisation.
CardMapStuff CardView::mapStuff;
std::string CardView::cardsRootPath;
std::string CardView::cornerCardsPath;
eng::Rgba CardView::cornerColor(0, 0, 0, 255);

CardView* CardView::create(Card& card) {
    auto* view = new (std::nothrow) CardView(card);
    if (view != nullptr) {
        // The caller must retain the view or add it to a parent, or it goes when the autorelease
        // pool drains.
        view->autorelease();
    }
    return view;
}

CardView::CardView(Card& card) : card_(&card) {
    Sprite::init();
    const std::string frameName = mapStuff.getCardString(card.getSuit(), card.getValue());
    // Both strips must exist before the face is built, because buildFace calls
    // updateCardViewToNormalState, which writes to rightCorner_.
    topCorner_ = eng::ColorLayer::create(cornerColor);
    rightCorner_ = eng::ColorLayer::create(cornerColor);
    if (!frameName.empty()) {
        buildFace(frameName);
    } else {
        buildPlaceholder();
    }
    setScale(0.5f);
    // Runs after the picture has given the view its content size, from which the strips take their
    // width and height.
    buildCorners();
    setAnchorPoint(eng::Vec2(0, 1));
    updateCardFaceState();
    if (frameName.empty() && card.getLocationType() == kLocationFoundation) {
        topCorner_->setOpacity(0);
    }
}

CardView::~CardView() = default;

void CardView::buildFace(const std::string& frameName) {
    card_art::show(*this, kFacePicture, kCardPictureSize);

    // The sprite is made even when the frame is missing and then stays empty; a null here would
    // make the view pass for a placeholder.
    pictureSprite_ = eng::Sprite::create();
    if (eng::SpriteFrame* frame = card_art::frame(frameName)) {
        pictureSprite_->setSpriteFrame(frame);
    }
    pictureSprite_->setAnchorPoint(eng::Vec2(0, 0));
    pictureSprite_->setPosition(0, 0);

    const std::string suit = mapStuff.getCardSuitString(card_->getSuit());
    suitSprite_ = eng::Sprite::create();
    const bool hasSuitIcon = card_art::show(
        *suitSprite_, string_format("suit/%s_big@2x.png", suit.c_str()), eng::Size());
    suitSprite_->setAnchorPoint(eng::Vec2(0, 0.5f));

    valueLabel_ =
        eng::Label::createWithTTF("", elements::kMediumFont, kValueFontSize, eng::Size(0, 0),
                                  eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    valueLabel_->setAnchorPoint(eng::Vec2(0, 0.5f));
    std::string value = toUpper(mapStuff.getCardValueString(card_->getValue()));
    if (!hasSuitIcon) {
        value += toUpper(suit.substr(0, 1));  // the suit must still be readable
    }
    valueLabel_->setString(value);
    valueLabel_->setTextColor(isRed(card_->getSuit()) ? kRedValueColour : kBlackValueColour);
    // With a 280-high picture the label sits at (8, 254), its anchor at the middle of its left
    // edge.
    valueLabel_->setPosition(8, getContentSize().height - 26);

    // Must follow the label's setPosition, since the suit icon is placed relative to the label.
    updateCardViewToNormalState();
    addChild(valueLabel_, 2);
    addChild(pictureSprite_, 2);  // after the label: drawn above it
    addChild(suitSprite_);
}

// Leaves the picture, label and suit icon null. A placeholder in the waste gets no picture either.
void CardView::buildPlaceholder() {
    const CardLocation location = card_->getLocationType();
    if (location == kLocationTableau || location == kLocationStock ||
        location == kLocationFoundation) {
        card_art::show(*this, kPlaceholderPicture, kCardPictureSize);
    }
    if (location == kLocationFoundation) {
        setOpacity(128);
    }
}

void CardView::buildCorners() {
    const eng::Size& size = getContentSize();
    topCorner_->setAnchorPoint(eng::Vec2(0, 1));
    // Anchored by its top edge at 240 and 20 high, the strip covers heights 220 to 240 of the
    // unscaled card.
    topCorner_->setPosition(0, 240);
    topCorner_->setContentSize(eng::Size(size.width, 20));
    rightCorner_->setAnchorPoint(eng::Vec2(0, 0.5f));
    rightCorner_->setPosition(70, 0);
    rightCorner_->setContentSize(eng::Size(10, size.height));
    rightCorner_->setOpacity(0);
    addChild(topCorner_, -100);
    addChild(rightCorner_, 100);
}

void CardView::updateCardFaceState() {
    if (pictureSprite_ == nullptr) {
        return;
    }
    const bool hidden = card_->getFaceState() == kFaceDown || revealPending;
    if (!hidden) {
        setVisible(true);
        // This shows the picture again even on a card in the compact look, so
        // prepareCardViewForTTP has to be called afterwards to get that look back.
        setFaceChildrenVisible(true);
        showFace();
    } else if (card_->getLocationType() == kLocationWaste) {
        setVisible(false);  // covered by a newer group of three
    } else {
        // Drops any compact look before the card is turned down. It also makes the picture
        // visible, so the children must be hidden after it, not before.
        updateCardViewToNormalState();
        setFaceChildrenVisible(false);
        // A card that was hidden in the waste shows its back again once redealt to the stock.
        setVisible(true);
        showBack();
    }
}

void CardView::showFace() {
    card_art::show(*this, kFacePicture, kCardPictureSize);
}

void CardView::showBack() {
    // With an empty prefix the first name is already the plain back, so a second try would only
    // repeat the same lookup.
    if (!card_art::show(*this, cornerCardsPath + kBackPicture, kCardPictureSize) &&
        !cornerCardsPath.empty()) {
        card_art::show(*this, kBackPicture, kCardPictureSize);
    }
}

// Uses the three children without a null check, so callers must have ruled out a placeholder
// first.
void CardView::setFaceChildrenVisible(bool visible) {
    pictureSprite_->setVisible(visible);
    valueLabel_->setVisible(visible);
    suitSprite_->setVisible(visible);
}

void CardView::openCardWithAnimation(Callback callback) {
    if (pictureSprite_ == nullptr) {
        // Here the callback runs before this method returns, whereas on a real card it runs after
        // the animation; callers must cope with both.
        if (callback) {
            callback();
        }
        return;
    }
    runAction(
        eng::Sequence::create({FakeRotateY::create(kTurnDuration, 0, 90),
                               eng::CallFunc::create([this, callback] { flipEdgeOn(callback); })}));
}

// The card stands edge-on: the face goes on and turns in, then the value fades in.
void CardView::flipEdgeOn(const Callback& callback) {
    setFaceChildrenVisible(true);
    showFace();
    suitSprite_->runAction(FakeRotateY::create(kTurnDuration, -90, 0));
    // Made transparent before the turn starts, so the value stays out of sight until the fade
    // raises it.
    valueLabel_->setOpacity(0);
    // The callback is captured by value because the parameter is only a reference and these steps
    // run after flipEdgeOn has returned.
    auto fadeInValue = [this, callback] {
        valueLabel_->setCascadeOpacityEnabled(true);
        valueLabel_->runAction(eng::Sequence::create(
            {eng::FadeIn::create(kValueFadeDuration), eng::CallFunc::create([callback] {
                 if (callback) {
                     callback();
                 }
             })}));
    };
    // The card runs the turn and the label runs the fade, so the fade is started from a call at
    // the end of the turn instead of being a step of this sequence.
    runAction(eng::Sequence::create(
        {FakeRotateY::create(kTurnDuration, -90, 0), eng::CallFunc::create(fadeInValue)}));
}

// Offsets count from the label's position. With the label at (8, 254), the normal look (50, -4)
// puts the icon at (58, 250) and the compact look (4, -50) at (12, 204).
void CardView::placeSuitIcon(float dx, float dy, const char* size) {
    const eng::Vec2& value = valueLabel_->getPosition();
    suitSprite_->setPosition(value.x + dx, value.y + dy);
    const std::string suit = mapStuff.getCardSuitString(card_->getSuit());
    card_art::show(*suitSprite_, string_format("suit/%s_%s@2x.png", suit.c_str(), size),
                   eng::Size());
}

void CardView::prepareCardViewForTTP() {
    if (pictureSprite_ == nullptr) {
        return;
    }
    placeSuitIcon(4, -50, "small");
    pictureSprite_->setVisible(false);
    rightCorner_->setOpacity(255);
}

void CardView::updateCardViewToNormalState() {
    if (pictureSprite_ == nullptr) {
        return;
    }
    placeSuitIcon(50, -4, "big");
    pictureSprite_->setVisible(true);
    rightCorner_->setOpacity(0);
}

void CardView::hideCorners() {
    topCorner_->setOpacity(0);
    rightCorner_->setOpacity(0);
}

// The right strip belongs to the compact look alone. If hideCorners cleared it on a compact card,
// prepareCardViewForTTP is what brings it back.
void CardView::showCorners() {
    topCorner_->setOpacity(255);
}

void CardView::setCardsRootPath(const std::string& path) {
    cardsRootPath = path;
    card_art::forgetMissing();
}

const std::string& CardView::getCardsRootPath() {
    return cardsRootPath;
}

void CardView::setCornerCardsPath(const std::string& path) {
    cornerCardsPath = path;
}

const std::string& CardView::getCornerCardsPath() {
    return cornerCardsPath;
}

// Views copy the colour when their strips are made, so existing ones keep the old one.
void CardView::setCornerColor(const eng::Rgba& colour) {
    cornerColor = colour;
}
