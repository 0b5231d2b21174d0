// The board player's strategy and its touches.
#include "autoplay/BoardPlayer.h"

#include <algorithm>
#include <vector>

#include "autoplay/WindowTouches.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Dialogs/NoMovesDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Stage.h"
#include "view/CardView.h"
#include "view/QNButton.h"

namespace autoplay {
namespace {

constexpr int kDealtCards = 52;
constexpr int kFramesForADialog = 120;
constexpr int kFramesForTheDeal = 600;
// Design units below a card's top edge where a finger takes it: a card lying on it starts 30
// units lower.
constexpr float kGrabFromTop = 15;

// Matches by the card's address, not its value and suit. Null when no view shows the card;
// describe and perform dereference the result, so a chosen card needs a view.
CardView* viewOf(const GameLayer& layer, const Card* card) {
    for (CardView* view : layer.getCardViews()) {
        if (view->getCard() == card)
            return view;
    }
    return nullptr;
}

// A dummy card is named by its column. For others the value must be 0 to 12 and the suit 0 to 3,
// as both index the tables: value 11 with suit 3 gives "QH".
std::string nameOf(const CardView* view) {
    const Card& card = *view->getCard();
    if (card.isDummy())
        return "column " + std::to_string(card.getPosition().x);
    static const char* const kValues = "A23456789TJQK";
    static const char* const kSuits = "CDSH";
    return std::string(1, kValues[card.getValue()]) + kSuits[card.getSuit()];
}

// Needs a running scene; the pointer is not checked.
eng::Scene& runningScene() {
    return *eng::Director::instance().getRunningScene();
}

bool resultShown() {
    return findNode<CompleteGameDialog>(runningScene()) != nullptr;
}

// Taps the dialog's "Map" and waits for the result dialog; false when it does not come.
bool answerWithMap(eng::Node* dialog, eng::HeadlessLoop& loop) {
    // A missing dialog and a dialog without the button end the same way, so callers can pass what
    // findNode returned.
    QNButton* map = dialog != nullptr ? findButtonTitled(*dialog, "Map") : nullptr;
    if (map == nullptr)
        return false;
    tap(loop, windowPointOf(*map));
    return loop.runUntil(resultShown, kFramesForADialog);
}

bool allCardsUp(const GameLayer& layer) {
    if (layer.getStage() == nullptr)
        return false;
    return layer.getStage()->getFoundation()->getCards().size() == kDealtCards;
}

}  // namespace

bool isDealt(const GameLayer& layer) {
    // none_of is true for an empty list, so a layer without views yet has to be ruled out first.
    const std::vector<CardView*>& views = layer.getCardViews();
    return !views.empty() && std::none_of(views.begin(), views.end(),
                                          [](const CardView* view) { return view->revealPending; });
}

std::string describe(const Play& play) {
    switch (play.kind) {
        case Play::Kind::ToFoundation:
            return nameOf(play.card) + " up";
        case Play::Kind::Drag:
            return nameOf(play.card) + " onto " + nameOf(play.target);
        case Play::Kind::Draw:
            return "draw";
        case Play::Kind::Redeal:
            return "redeal";
    }
    return "";
}

eng::Vec2 grabPointOf(const CardView& view) {
    const eng::Size& size = view.getContentSize();
    // The point is given in the view's own units, so the distance is divided by the scale: at a
    // scale of 0.5 the 15 design units become 30.
    const float stripFromTop = kGrabFromTop / view.getScaleY();
    return windowPointOf(view, eng::Vec2(size.width / 2, size.height - stripFromTop));
}

// Turns a play on the model's cards into one on their views, without touching anything.
std::optional<Play> BoardPlayer::choosePlay() const {
    const Stage* stage = layer_.getStage();
    if (stage == nullptr)
        return std::nullopt;
    // The qualified name is needed, since the member function hides the free one.
    const std::optional<StagePlay> play = autoplay::choosePlay(*stage, idleRedeals_);
    if (!play)
        return std::nullopt;
    switch (play->kind) {
        case Play::Kind::ToFoundation:
            return Play{play->kind, viewOf(layer_, play->card)};
        case Play::Kind::Drag:
            return Play{play->kind, viewOf(layer_, play->card), viewOf(layer_, play->target)};
        case Play::Kind::Draw:
        case Play::Kind::Redeal:
            break;
    }
    // Draw and redeal are the same touch, on the deck's first dummy card; that list must not be
    // empty.
    return Play{play->kind, viewOf(layer_, stage->getDeck()->getDummyCards().front())};
}

void BoardPlayer::perform(const Play& play, eng::HeadlessLoop& loop) {
    // Worked out once, before any touch, so both taps of a move to the foundation land on the same
    // spot even if the card has begun to move.
    const eng::Vec2 at = windowPointOf(*play.card);
    switch (play.kind) {
        case Play::Kind::ToFoundation:
            tap(loop, at);
            tap(loop, at);
            idleRedeals_ = 0;
            break;
        case Play::Kind::Drag:
            // Taken and dropped at the same spot of both cards, so it lands squarely on the
            // target.
            drag(loop, grabPointOf(*play.card), grabPointOf(*play.target));
            idleRedeals_ = 0;
            break;
        case Play::Kind::Draw:
            tap(loop, at);
            break;
        case Play::Kind::Redeal:
            tap(loop, at);
            // Counts redeals since the last card was moved, for the next choice. Redeal, draw,
            // redeal makes 2, as a draw leaves the count alone; a drag or a move up sets it back
            // to 0.
            ++idleRedeals_;
            break;
    }
    // The game runs on here so that the next choice starts from a settled board.
    loop.runFor(kSettleSeconds);
}

GameResult playToEnd(GameLayer& layer, eng::HeadlessLoop& loop, int maxPlays,
                     const PlayObserver& observer) {
    // The outcome keeps its initial value on every way out except the one where the result dialog
    // is shown.
    GameResult result;
    loop.runUntil([&layer] { return isDealt(layer); }, kFramesForTheDeal);
    BoardPlayer player(layer);
    while (result.plays < maxPlays) {
        if (resultShown()) {
            // The result dialog comes up for a lost game too, so the 52 cards on the foundation
            // decide which it was.
            result.outcome = allCardsUp(layer) ? Outcome::Won : Outcome::Lost;
            return result;
        }
        eng::Scene& scene = runningScene();
        if (NoMovesDialog* noMoves = findNode<NoMovesDialog>(scene)) {
            if (!answerWithMap(noMoves, loop))
                return result;
            // Back to the top, where the result dialog now showing ends the game. Giving up does
            // not count as a play.
            continue;
        }
        const std::optional<Play> play = player.choosePlay();
        if (!play) {
            layer.openMenu();
            // One frame runs before the menu dialog is looked for in the scene.
            loop.step();
            if (!answerWithMap(findNode<GameMenuDialog>(scene), loop))
                return result;
            continue;
        }
        player.perform(*play, loop);
        ++result.plays;
        // Called after the play has been carried out and counted, so the first call gets 1.
        if (observer)
            observer(*play, result.plays);
    }
    return result;
}

}  // namespace autoplay
