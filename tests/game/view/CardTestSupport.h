// Helpers for card view tests: test art in a temporary folder, boards laid by hand, and the views
// of a board set up as the play layer sets them up.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/manager/ui/CardViewMoveManager.h"
#include "game/model/ModelTestSupport.h"
#include "model/Stage.h"
#include "support/PictureFolderTest.h"
#include "view/PositionAdapter.h"

class Card;
class CardView;
class Location;

namespace eng {
class Layer;
class Node;
}  // namespace eng

namespace card_test {

// The theme prefix and colour that CardArtTest sets.
extern const char kCornerPath[];
// The size of every frame of the test sheet (the real sheets' frames are 200 x 216).
constexpr int kFrameWidth = 20;
constexpr int kFrameHeight = 22;

// A picture-folder fixture holding what card views load: "card_bg@2x.png" (200 x 280), the
// plain and the themed card backs, "opac_back@2x.png", the eight suit icons and the sheet
// "cards/test/test_cards.plist" with all 52 card frames, added to the sprite-frame cache. The
// class-wide theme is set afresh ("cards/test/", kCornerPath, black).
class CardArtTest : public testing_support::PictureFolderTest {
  protected:
    void SetUp() override;
    // Writes the art (without the sheet) so that a test can leave some of it out.
    void writeCardPictures();
    void writeCardSheet();
};

// CardArtTest with a running scene holding one layer for the views.
class CardBoardTest : public CardArtTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    eng::Layer* layer = nullptr;
};

// `stage.getAllCards()` with the waste newest first, as the play layer's list has it (its list
// keeps the deal's order, in which the stock was listed bottom first).
std::vector<Card*> playOrder(const Stage& stage);

// One view per card of `order` under `parent`, each at its slot, with the geometry and the
// card-move manager made as the play layer makes them.
class ViewBoard {
  public:
    ViewBoard(Stage& stage, eng::Node& parent, const std::vector<Card*>& order);

    CardView& viewOf(const Card& card) const { return *manager->cardViewForCard(card); }
    // Every view whose position differs from its slot, described; empty when all stand there.
    std::string misplacedViews() const;

    std::vector<CardView*> views;
    std::unique_ptr<PositionAdapter> adapter;
    std::unique_ptr<CardViewMoveManager> manager;
};

}  // namespace card_test
