// The sprite of one card of the rules model: face, back, placeholder, waste looks and the flip.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Colour.h"
#include "engine/scene/Sprite.h"
#include "view/CardMapStuff.h"

class Card;

namespace eng {
class ColorLayer;
class Label;
}  // namespace eng

// A real card shows "card_bg@2x.png" with its value in capitals, its suit icon and its picture
// (the frame "<value>_<suit>@2x.png" of the country's sheet, loaded into the sprite-frame cache
// before views are made); face down it shows the city's card back. A placeholder (a card of suit
// and value -1) shows "opac_back@2x.png" and never changes. Views are drawn at scale 0.5, with
// their anchor at the top-left corner: a 200 x 280 picture makes a 100 x 140 view.
//
// The class-wide theme (card-back prefix, strip colour) applies to views made after it is set.
//
// Missing art never stops a view from being made, and each missing name is logged once:
// - without "card_bg@2x.png", "opac_back@2x.png" or a card back the view shows no texture but
//   keeps the 200 x 280 size, so geometry and touches work; a missing city back falls back to
//   the plain "card_bg_filled@2x.png" first;
// - without the card's frame the face still reads by its value label and suit icon;
// - without the suit icon the value label carries the suit's initial too ("QH", "10D").
class CardView : public eng::Sprite {
  public:
    using Callback = std::function<void()>;

    // A new autoreleased view of `card` (not owned: the rules model owns its cards); null only
    // when memory runs out.
    static CardView* create(Card& card);
    ~CardView() override;

    Card* getCard() const { return card_; }

    // Redraws the view for its card's face state and pile and `revealPending`: hidden (face
    // down, or reveal pending) it shows the card back, or nothing at all in the waste; shown, the
    // face. Placeholder views are left as they are.
    void updateCardFaceState();
    // The flip: the card turns edge-on, its face turns in, the value fades in (0.15 s), then
    // `callback` runs (when set). Placeholder views call it at once. The face state and
    // `revealPending` are not touched.
    void openCardWithAnimation(Callback callback);
    // The compact look of a waste card covered by the next card of its group: small suit icon
    // under the value, picture hidden, right strip opaque. Real cards only.
    void prepareCardViewForTTP();
    // The normal look: big suit icon beside the value, picture shown, right strip transparent.
    // Real cards only.
    void updateCardViewToNormalState();
    // Both strips transparent (a card is being dragged over this one).
    void hideCorners();
    // The top strip opaque again; the right strip keeps its opacity.
    void showCorners();

    // The children; the card's picture, value label and suit icon are null on a placeholder.
    eng::Sprite* pictureSprite() const { return pictureSprite_; }
    eng::Label* valueLabel() const { return valueLabel_; }
    eng::Sprite* suitSprite() const { return suitSprite_; }
    eng::ColorLayer* topCorner() const { return topCorner_; }
    eng::ColorLayer* rightCorner() const { return rightCorner_; }

    // While true the card is drawn face down whatever its face state (the deal's opening
    // animation); the flip shows the face regardless.
    bool revealPending = false;

    // The class-wide theme. The cards root path (for example "cards/uk/") is only kept; setting
    // it also lets missing art be looked up again, since the theme brings a new sheet. The corner
    // path prefixes "card_bg_filled@2x.png" for the card back (for example "cards/uk/london_");
    // the corner colour fills both strips.
    static void setCardsRootPath(const std::string& path);
    static const std::string& getCardsRootPath();
    static void setCornerCardsPath(const std::string& path);
    static const std::string& getCornerCardsPath();
    static void setCornerColor(const eng::Rgba& colour);

  private:
    explicit CardView(Card& card);
    void buildFace(const std::string& frameName);
    void buildPlaceholder();
    void buildCorners();
    void showFace();
    void showBack();
    void setFaceChildrenVisible(bool visible);
    void placeSuitIcon(float dx, float dy, const char* size);
    void flipEdgeOn(const Callback& callback);

    Card* card_;
    eng::Sprite* pictureSprite_ = nullptr;
    eng::Label* valueLabel_ = nullptr;
    eng::Sprite* suitSprite_ = nullptr;
    eng::ColorLayer* topCorner_ = nullptr;
    eng::ColorLayer* rightCorner_ = nullptr;

    static CardMapStuff mapStuff;
    static std::string cardsRootPath;
    static std::string cornerCardsPath;
    static eng::Rgba cornerColor;
};
