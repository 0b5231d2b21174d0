// Card test art, hand-laid boards and view boards.
#include "game/view/CardTestSupport.h"

#include <cmath>

#include "engine/platform/Files.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/model/ModelTestSupport.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"
#include "view/CardMapStuff.h"
#include "view/CardView.h"

namespace card_test {

const char kCornerPath[] = "cards/test/city_";

namespace {

const char kSheet[] = "cards/test/test_cards.plist";

}  // namespace

// The base comes first because it makes the folder that the art is written to, and the sheet must
// be on disk before it is added to the cache. Paths and colour belong to the class, not to a view,
// so they are set for each test; otherwise one test's theme would reach the next.
void CardArtTest::SetUp() {
    PictureFolderTest::SetUp();
    eng::Files::instance().setSearchPaths({GAME_DOSIS_FONT_DIR});
    writeCardPictures();
    writeCardSheet();
    CardView::setCardsRootPath("cards/test/");
    CardView::setCornerCardsPath(kCornerPath);
    CardView::setCornerColor(eng::Rgba(0, 0, 0, 255));
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
}

void CardArtTest::writeCardPictures() {
    for (const char* picture : {"card_bg@2x.png", "card_bg_filled@2x.png", "opac_back@2x.png"}) {
        writePng(picture, 200, 280);
    }
    writePng(std::string(kCornerPath) + "card_bg_filled@2x.png", 200, 280);
    for (const char* suit : {"clubs", "diamonds", "spades", "hearts"}) {
        writePng(std::string("suit/") + suit + "_big@2x.png", 40, 40);
        writePng(std::string("suit/") + suit + "_small@2x.png", 28, 28);
    }
}

void CardArtTest::writeCardSheet() {
    CardMapStuff words;
    FrameRects frames;
    for (int suit = kClubs; suit <= kHearts; ++suit) {
        for (int value = kAce; value <= kKing; ++value) {
            std::string name =
                words.getCardString(static_cast<CardSuit>(suit), static_cast<CardValue>(value));
            // One row per suit and one column per value. The sheet is 260 x 88, so a frame lies
            // inside it only while the value is at most 12 and the suit at most 3.
            frames[name] = {value * kFrameWidth, suit * kFrameHeight, kFrameWidth, kFrameHeight};
        }
    }
    writePng("cards/test/test_cards.png", 13 * kFrameWidth, 4 * kFrameHeight);
    writeSheet(kSheet, frames, "test_cards.png");
}

void CardBoardTest::SetUp() {
    CardArtTest::SetUp();
    eng::Scene* scene = runScene();
    layer = eng::Layer::create();
    scene->addChild(layer);
}

void CardBoardTest::TearDown() {
    layer->removeFromParent();  // the views go before the cards they show
    CardArtTest::TearDown();
}

// Relies on getAllCards() listing the waste last: it cuts that many entries off the end and
// appends the same cards reversed. A waste of A, B, C therefore ends the list as C, B, A. The
// stage itself is not changed.
std::vector<Card*> playOrder(const Stage& stage) {
    std::vector<Card*> order = stage.getAllCards();
    const std::vector<Card*> waste = stage.getThreeTuplePile()->getCards();
    order.erase(order.end() - static_cast<long>(waste.size()), order.end());
    order.insert(order.end(), waste.rbegin(), waste.rend());
    return order;
}

// The steps depend on each other: the adapter takes the card size from the first view, the manager
// needs the views and the adapter, and only the manager can tell each slot. `order` must not be
// empty, because the size is read from views.front().
ViewBoard::ViewBoard(Stage& stage, eng::Node& parent, const std::vector<Card*>& order) {
    for (Card* card : order) {
        views.push_back(CardView::create(*card));
    }
    adapter = std::make_unique<PositionAdapter>(views.front()->getBoundingBox().size, stage);
    manager = std::make_unique<CardViewMoveManager>(stage, views, *adapter);
    for (CardView* view : views) {
        view->setPosition(manager->originForCardView(*view));
        parent.addChild(view);
    }
}

// Compares each axis with a tolerance of 0.001, so rounding left by a finished move is not
// reported. Each misplaced card adds one line with its actual place and its slot.
std::string ViewBoard::misplacedViews() const {
    std::string found;
    for (CardView* view : views) {
        const eng::Vec2 slot = manager->originForCardView(*view);
        const eng::Vec2& at = view->getPosition();
        if (std::abs(at.x - slot.x) > 1e-3f || std::abs(at.y - slot.y) > 1e-3f) {
            found += model_test::codeOf(*view->getCard()) + " at (" + std::to_string(at.x) + ", " +
                     std::to_string(at.y) + ") instead of (" + std::to_string(slot.x) + ", " +
                     std::to_string(slot.y) + ")\n";
        }
    }
    return found;
}

}  // namespace card_test
