// Finds one useful move on the board and shows it by flying the card there and back.
#pragma once

#include <vector>

class Card;
class CardView;
class CardViewMoveManager;
class Location;

// Made per deal by the play layer, both to show a hint and to test whether any move is left.
// The model is never changed by it.
class HintManager {
  public:
    explicit HintManager(CardViewMoveManager& moveManager);

    // Looks for a move among `views` (the play layer's list: stock cards in reverse draw order,
    // so the newest waste card is the first waste view) and shows it unless `checkOnly`. Returns
    // whether one was found. The first of these that exists is taken:
    // 1. the waste's top card onto a foundation, else onto a tableau top;
    // 2. a movable tableau card (with its run) onto a tableau top when that uncovers a face-down
    //    card or frees a column (not a king already at the bottom), or, whatever it uncovers,
    //    onto a foundation;
    // 3. a foundation top onto a tableau top, only when the waste's top card, or an open tableau
    //    card resting on a face-down card, could then follow it.
    bool hintForCards(const std::vector<CardView*>& views, bool checkOnly);
    // Flies `from` (and the cards lying on it, one row lower each) onto `to`, waits 0.3 s and
    // brings them home, raised above the other cards meanwhile. A covered waste card under a
    // flying waste top shows its normal look until the top is back.
    void animateHint(CardView* from, CardView* to);

  private:
    // A card of the board and its view; the pile kind is found once per search.
    struct Entry {
        CardView* view;
        const Card* card;
    };
    struct Board {
        std::vector<Entry> waste;
        std::vector<Entry> foundations;  // placeholders included
        std::vector<Entry> tableau;      // placeholders included
    };
    struct Hint {
        CardView* from = nullptr;
        CardView* to = nullptr;
    };

    static Board splitByPile(const std::vector<CardView*>& views);
    static Hint wasteMove(const Board& board);
    static Hint tableauMove(const Board& board);
    static Hint foundationMove(const Board& board);
    // The first top card of `piles` whose pile takes `moving` on it, or null.
    static const Entry* firstTopTaking(const std::vector<Entry>& piles, const Card& moving);
    // Whether the waste's top card, or an open tableau card resting on a face-down one, could
    // follow `card` once it lay on `tableau`.
    static bool somethingFollows(const Board& board, const Location& tableau, const Card& card);

    CardViewMoveManager* moveManager_;
};
