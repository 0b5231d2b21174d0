// Finds one useful move on the board and shows it by flying the card there and back.
#pragma once

#include <vector>

class CardView;
class CardViewMoveManager;

// Made per deal by the play layer to show hints; the search itself is the rules' own
// (findUsefulMove in model/DealRules.h). The model is never changed by it.
class HintManager {
  public:
    explicit HintManager(CardViewMoveManager& moveManager);

    // Looks for a move among `views` (the play layer's list: stock cards in reverse draw order,
    // so the newest waste card is the first waste view), searched by findUsefulMove in the
    // views' order, and shows it unless `checkOnly`. Returns whether one was found.
    bool hintForCards(const std::vector<CardView*>& views, bool checkOnly);
    // Flies `from` (and the cards lying on it, one row lower each) onto `to`, waits 0.3 s and
    // brings them home, raised above the other cards meanwhile. A covered waste card under a
    // flying waste top shows its normal look until the top is back.
    void animateHint(CardView* from, CardView* to);

  private:
    CardViewMoveManager* moveManager_;
};
