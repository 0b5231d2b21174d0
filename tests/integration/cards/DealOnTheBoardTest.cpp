// A packaged deal dealt through card views made from the generated card sheet: the reveal, then
// draws and moves, each view standing at its slot once the animations have run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "common/manager/ui/CardViewMoveManager.h"
#include "common/manager/ui/HintManager.h"
#include "engine/base/MainThread.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Move.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"
#include "model/State.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"
#include "support/AssetTree.h"
#include "support/EngineTest.h"
#include "view/CardView.h"
#include "view/PositionAdapter.h"

namespace {

// The first deal of the packaged catalogue.
std::string packagedPattern() {
    // Stays empty when the database cannot be opened, the query fails or there is no row; the size
    // check in SetUp then fails the test.
    std::string pattern;
    sqlite3* db = nullptr;
    const std::string path = testing_support::assetRoot() + "assets/db.sqlite";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT pattern FROM shuffle ORDER BY id LIMIT 1", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into the string before the
            // statement is finalized.
            pattern = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // SQLite usually hands back a handle even when opening fails, so the close stands outside the
    // check; closing null does nothing.
    sqlite3_close(db);
    return pattern;
}

// A London game's board, set up as the play layer sets it up.
class DealOnTheBoardTest : public testing_support::EngineTest {
  protected:
    // The order matters: the card paths and the sheet are set before any view is created, the
    // adapter needs the size of a finished view, and the manager works on the stage, the views and
    // the adapter together.
    void SetUp() override {
        EngineTest::SetUp();
        CardView::setCardsRootPath("cards/uk/");
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("cards/uk/uk_cards.plist");
        CardView::setCornerCardsPath("cards/uk/london_");
        CardView::setCornerColor(eng::Rgba(121, 172, 211, 255));

        eng::Scene* scene = runScene();
        layer = eng::Layer::create();
        scene->addChild(layer);
        const std::string pattern = packagedPattern();
        // Fatal, so that an empty or cut pattern never reaches the parser.
        ASSERT_EQ(pattern.size(), 104u);
        stage = std::make_unique<Stage>(ShuffleAdapter::parseShuffleString(pattern.c_str()));
        for (Card* card : stage->getAllCards()) {
            views.push_back(CardView::create(*card));
        }
        adapter = std::make_unique<PositionAdapter>(views.front()->getBoundingBox().size, *stage);
        manager = std::make_unique<CardViewMoveManager>(*stage, views, *adapter);
        for (CardView* view : views) {
            // Set before the redraw below, so the board starts as not yet revealed. The callback
            // given to openWithAnimation clears it.
            view->revealPending = true;
            view->setPosition(manager->originForCardView(*view));
            layer->addChild(view);
        }
        redraw();
    }
    // The layer leaves the scene first, while the cards its views refer to still exist, and the
    // manager goes before the stage it was built on. The caches are emptied and the main thread's
    // queue drained before the base class tears down the engine.
    void TearDown() override {
        layer->removeFromParent();
        manager.reset();
        stage.reset();
        eng::SpriteFrameCache::destroyInstance();
        eng::TextureCache::destroyInstance();
        eng::MainThread::drain();
        // This path is shared by all card views, so it is cleared to keep it from reaching the
        // next test.
        CardView::setCornerCardsPath("");
        EngineTest::TearDown();
    }

    // The play layer's drawing order and looks after a change of the model.
    void redraw() {
        for (CardView* view : views) {
            const Card& card = *view->getCard();
            const Position at = card.getPosition();
            switch (card.getLocationType()) {
                case kLocationWaste:
                    // Rows of three: with x from 0 to 2, a later row always lies over an earlier
                    // one. A card at x 2, y 1 gets 15, and one at x 0, y 2 gets 16.
                    view->setLocalZOrder(at.y * 3 + at.x + 10);
                    break;
                case kLocationStock:
                    view->setLocalZOrder(at.x + 10);
                    break;
                default:
                    view->setLocalZOrder(at.y + 10);
            }
            view->updateCardFaceState();
            // Among the face-up waste cards, only one with nothing above it gets the normal look;
            // the covered ones get the look prepared for the pile.
            if (card.getLocationType() == kLocationWaste && card.getFaceState() == kFaceUp) {
                if (card.getCardAbove() != nullptr) {
                    view->prepareCardViewForTTP();
                } else {
                    view->updateCardViewToNormalState();
                }
            }
        }
    }

    // Lists suit/value of each view that is away from its slot. Comparing the result with an empty
    // string makes a failure name the cards.
    std::string misplacedViews() const {
        std::string found;
        for (CardView* view : views) {
            const eng::Vec2 slot = manager->originForCardView(*view);
            if (!(view->getPosition() == slot)) {
                found += std::to_string(view->getCard()->getSuit()) + "/" +
                         std::to_string(view->getCard()->getValue()) + " ";
            }
        }
        return found;
    }

    // Carries out the first move found of a card that uncovers something or goes up, and slides
    // it home; false when there is none.
    bool playOneMove() {
        // The cards of the tableau and the foundations with nothing above them, the only ones
        // tried as targets. Dummy cards are not filtered out.
        std::vector<Card*> tops;
        for (Card* card : stage->getAllCards()) {
            const CardLocation pile = card->getLocationType();
            if ((pile == kLocationTableau || pile == kLocationFoundation) &&
                card->getCardAbove() == nullptr) {
                tops.push_back(card);
            }
        }
        std::vector<Card*> movers = stage->getTable()->getCards();
        std::vector<Card*> waste = stage->getThreeTuplePile()->getCards();
        if (!waste.empty()) {
            // Only the last waste card can be a mover, and it goes in front so that it is tried
            // before the tableau.
            movers.insert(movers.begin(), waste.back());
        }
        for (Card* moving : movers) {
            const Card* under = moving->getCardUnder();
            // A tableau card is worth moving if it lies directly on a real card that is face down.
            // Without this rule a card could go back and forth between two piles and use up the
            // actions. An 8 lying on a face-up 9 therefore stays, unless it can go to a
            // foundation.
            const bool worthIt =
                moving->getLocationType() == kLocationWaste ||
                (under != nullptr && !under->isDummy() && under->getFaceState() == kFaceDown);
            if (!moving->getLocation()->canMoveCard(*moving)) {
                continue;
            }
            for (Card* target : tops) {
                const bool goesUp = target->getLocationType() == kLocationFoundation;
                if ((worthIt || goesUp) &&
                    target->getLocation()->canCardLayOnCard(*moving, *target)) {
                    // Called for its change to the model; the object it returns is not needed
                    // here, so it is deleted at once.
                    delete target->getLocation()->handleCard(*moving, *target,
                                                             *takeSnapshot(*stage));
                    // Comes after the model has changed, so that the view slides to the card's new
                    // slot and not to its old one.
                    manager->moveCardWithAnimation(*manager->cardViewForCard(*moving), {});
                    return true;
                }
            }
        }
        return false;
    }

    eng::Layer* layer = nullptr;
    std::unique_ptr<Stage> stage;
    // One view for each card, in the order of getAllCards.
    std::vector<CardView*> views;
    std::unique_ptr<PositionAdapter> adapter;
    std::unique_ptr<CardViewMoveManager> manager;
    testing_support::ScopedAssetTree tree;
};

TEST_F(DealOnTheBoardTest, EveryViewShowsItsSheetFrameAndStandsAtItsSlot) {
    EXPECT_FLOAT_EQ(views.front()->getBoundingBox().size.width, 80);
    EXPECT_FLOAT_EQ(views.front()->getBoundingBox().size.height, 120);

    std::vector<CardView*> faceUp;
    for (CardView* view : views) {
        if (!view->getCard()->isDummy() && view->getCard()->getFaceState() == kFaceUp) {
            faceUp.push_back(view);
        }
    }
    ASSERT_EQ(faceUp.size(), 7u);
    int revealed = 0;
    // The callback is to run once, after the last flip. It clears revealPending on all the views,
    // not just the seven flipped, and then redraws them.
    manager->openWithAnimation(faceUp, [&] {
        ++revealed;
        for (CardView* view : views) {
            view->revealPending = false;
        }
        redraw();
    });
    loop.runFor(0.5);
    EXPECT_EQ(revealed, 0) << "seven flips of 0.15 s one after another";
    // Seven flips take 7 x 0.15 = 1.05 s. At 0.5 s the reveal is still running; at 0.5 + 0.6 = 1.1
    // s it is over.
    loop.runFor(0.6);
    EXPECT_EQ(revealed, 1);

    const CardMapStuff words;
    for (CardView* view : views) {
        const Card& card = *view->getCard();
        if (card.isDummy()) {
            continue;
        }
        const std::string name = words.getCardString(card.getSuit(), card.getValue());
        // The sheet's frames are looked up by the card's name, and the picture must hold that very
        // frame object, not merely one like it.
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(view->pictureSprite()->getSpriteFrame(), frame) << name;
        EXPECT_FLOAT_EQ(view->pictureSprite()->getContentSize().width, 160) << name;
        EXPECT_FLOAT_EQ(view->pictureSprite()->getContentSize().height, 176) << name;
        const std::string& shown = view->getTexture()->getPath();
        const std::string expected = card.getFaceState() == kFaceUp
                                         ? "gameboard/card_bg@2x.png"
                                         : "gameboard/cards/uk/london_card_bg_filled@2x.png";
        // Only the end of the path is compared, as what stands before it depends on where the
        // assets lie.
        EXPECT_EQ(shown.substr(shown.size() - expected.size()), expected) << name;
    }
    EXPECT_EQ(misplacedViews(), "");

    HintManager hints(*manager);
    int moves = 0;
    // Each action is one move or, when none is found, one turn of the stock: three cards are
    // drawn, or the waste is pulled back if the deck is empty.
    for (int action = 0; action < 40; ++action) {
        if (playOneMove()) {
            ++moves;
        } else {
            if (stage->getDeck()->getCards().empty()) {
                stage->getDeck()->pullFromThreeTuple();
            } else {
                stage->getDeck()->pushToThreeTuple(3);
            }
            // A turn of the stock can shift several cards, so all the views are sent to their
            // slots, where playOneMove slides just the card it moved.
            manager->moveCards();
        }
        redraw();
        // Gives the slides time to finish; a view still on its way would count as misplaced.
        loop.runFor(0.3);
        ASSERT_EQ(misplacedViews(), "") << "after action " << action;
    }
    // Without this the loop could pass on draws alone.
    EXPECT_GT(moves, 0);
    hints.hintForCards(views, false);  // a hint flies and comes home
    // The hint leaves the model as it was, so after its flight the views must be back at the same
    // slots.
    loop.runFor(0.6);
    EXPECT_EQ(misplacedViews(), "");
}

}  // namespace
