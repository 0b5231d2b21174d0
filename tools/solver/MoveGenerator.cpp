// Candidate moves with their order.
#include "solver/MoveGenerator.h"

namespace solver {
namespace {

constexpr int kUp = 1000;
constexpr int kTalonUp = 900;
constexpr int kTurnsCard = 800;
constexpr int kUncoversUp = 700;
constexpr int kTalonDown = 600;
constexpr int kEmptiesColumn = 400;
constexpr int kForTwin = 300;
constexpr int kComesDown = 100;
constexpr int kRedealCost = 40;

std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// The candidates of one position.
class Generator {
  public:
    Generator(const Board& board, MoveList& list) : board_(board), list_(list) {
        reachCount_ = reachableTalon(board, reach_);
        locate();
    }

    void run() {
        addUpMoves();
        addTableauMoves();
        addTalonDownMoves();
        addComingDownMoves();
    }

  private:
    void locate();
    void addUpMoves();
    void addTableauMoves();
    // The run from `moving` up onto column `to`, when `moving` is face up elsewhere.
    void addRunMove(CardId moving, int to);
    void addTalonDownMoves();
    void addComingDownMoves();
    // Pairs `first` with each move that lays `client` on column `at` and gains something.
    void addWithClient(const Move& first, CardId client, int at, int score);

    // Whether column `to` takes `card`: on its top, or a king on the first empty column. When
    // both twins are tops, only the lower takes it: on the higher, the card could move across.
    bool takes(int to, CardId card) const {
        const CardId top = board_.topOf(to);
        if (top == kNoCard)
            return valueOf(card) == kKing && to == emptyColumn_;
        return fitsOn(card, top) && !hasLowerTwinTop(top);
    }
    bool hasLowerTwinTop(CardId top) const { return twinOf(top) < top && isTop_[twinOf(top)]; }
    int talonScore(int reachIndex) const {
        return (reach_[reachIndex].redeal ? kRedealCost : 0) + reachIndex;
    }

    const Board& board_;
    MoveList& list_;
    std::array<TalonReach, kTalonCount> reach_{};
    int reachCount_ = 0;
    int emptyColumn_ = -1;
    // Per card: its index in reach_, its column and run index when face up; -1 otherwise.
    std::array<std::int8_t, kCardCount> reachOf_{};
    std::array<std::int8_t, kCardCount> columnOf_{};
    std::array<std::int8_t, kCardCount> runIndexOf_{};
    std::array<bool, kCardCount> isTop_{};
};

void Generator::locate() {
    reachOf_.fill(-1);
    columnOf_.fill(-1);
    runIndexOf_.fill(-1);
    for (int i = 0; i < reachCount_; ++i) {
        reachOf_[board_.talonCard(reach_[i].wasteSize - 1)] = static_cast<std::int8_t>(i);
    }
    for (int column = 0; column < kColumnCount; ++column) {
        if (board_.runLength(column) == 0 && emptyColumn_ < 0)
            emptyColumn_ = column;
        for (int i = 0; i < board_.runLength(column); ++i) {
            columnOf_[board_.runCard(column, i)] = static_cast<std::int8_t>(column);
            runIndexOf_[board_.runCard(column, i)] = static_cast<std::int8_t>(i);
        }
        if (board_.runLength(column) > 0)
            isTop_[board_.topOf(column)] = true;
    }
}

void Generator::addUpMoves() {
    for (int column = 0; column < kColumnCount; ++column) {
        const CardId top = board_.topOf(column);
        if (top != kNoCard && board_.goesUp(top)) {
            const int turns = board_.runLength(column) == 1 ? board_.hiddenCount(column) : 0;
            list_.add({Move::Kind::TableauToFoundation, byte(column)}, kUp + 10 * turns);
        }
    }
    for (int i = 0; i < reachCount_; ++i) {
        if (board_.goesUp(board_.talonCard(reach_[i].wasteSize - 1)))
            list_.add({Move::Kind::TalonToFoundation, byte(reach_[i].wasteSize)},
                      kTalonUp - talonScore(i));
    }
}

// By target: only the two cards of the other colour one value lower fit on a top, and only
// kings on an empty column.
void Generator::addTableauMoves() {
    for (int to = 0; to < kColumnCount; ++to) {
        const CardId top = board_.topOf(to);
        if (top == kNoCard) {
            if (to != emptyColumn_)
                continue;
            for (int suit = 0; suit < kSuitCount; ++suit) {
                addRunMove(cardOf(suit, kKing), to);
            }
        } else if (valueOf(top) > 0 && !hasLowerTwinTop(top)) {
            const int value = valueOf(top) - 1;
            addRunMove(cardOf((suitOf(top) + 1) & 3, value), to);
            addRunMove(cardOf((suitOf(top) + 3) & 3, value), to);
        }
    }
}

void Generator::addRunMove(CardId moving, int to) {
    const int from = columnOf_[moving];
    if (from < 0 || from == to)
        return;
    const int index = runIndexOf_[moving];
    // A top card that could go up does better up: it frees the same card, and it can still
    // come back down onto the same target for a card to be laid on it.
    if (index == board_.runLength(from) - 1 && board_.goesUp(moving))
        return;
    const Move move{Move::Kind::TableauToTableau, byte(from), byte(index), byte(to)};
    if (index == 0 && board_.hiddenCount(from) > 0) {
        list_.add(move, kTurnsCard + 10 * board_.hiddenCount(from));
    } else if (index == 0) {
        // The column empties: worth it only for a king that can then come there.
        if (valueOf(moving) == kKing)
            return;
        for (int suit = 0; suit < kSuitCount; ++suit) {
            addWithClient(move, cardOf(suit, kKing), from, kEmptiesColumn);
        }
    } else {
        if (board_.goesUp(board_.runCard(from, index - 1)))
            list_.add(move, {Move::Kind::TableauToFoundation, byte(from)}, kUncoversUp);
        addWithClient(move, twinOf(moving), from, kForTwin);
    }
}

void Generator::addTalonDownMoves() {
    for (int i = 0; i < reachCount_; ++i) {
        const CardId card = board_.talonCard(reach_[i].wasteSize - 1);
        if (board_.goesUp(card))
            continue;
        for (int to = 0; to < kColumnCount; ++to) {
            if (takes(to, card))
                list_.add({Move::Kind::TalonToTableau, byte(reach_[i].wasteSize), 0, byte(to)},
                          kTalonDown - talonScore(i));
        }
    }
}

// A foundation card comes down only to take a card of the other colour one value lower; aces
// and twos never need to (only aces could lie on a two, and they go up).
void Generator::addComingDownMoves() {
    for (int suit = 0; suit < kSuitCount; ++suit) {
        const int height = board_.foundationHeight(suit);
        if (height < 3 || board_.isSafeUp(cardOf(suit, height - 1)))
            continue;
        const CardId card = cardOf(suit, height - 1);
        for (int to = 0; to < kColumnCount; ++to) {
            if (!takes(to, card))
                continue;
            const Move move{Move::Kind::FoundationToTableau, byte(suit), 0, byte(to)};
            const CardId client = cardOf((suit + 1) & 3, height - 2);
            addWithClient(move, client, to, kComesDown);
            addWithClient(move, twinOf(client), to, kComesDown);
        }
    }
}

// The client comes from the talon (within reach), from the tableau (with the cards on it), or
// from the top of its foundation pile when it is not safe up.
void Generator::addWithClient(const Move& first, CardId client, int at, int score) {
    if (reachOf_[client] >= 0) {
        const int i = reachOf_[client];
        list_.add(first, {Move::Kind::TalonToTableau, byte(reach_[i].wasteSize), 0, byte(at)},
                  score - talonScore(i));
        return;
    }
    const int column = columnOf_[client];
    if (column >= 0 && column != at) {
        const int index = runIndexOf_[client];
        // A king already at the bottom of a column gains nothing by moving.
        const bool gains = valueOf(client) != kKing || board_.hiddenCount(column) > 0;
        if (gains)
            list_.add(first, {Move::Kind::TableauToTableau, byte(column), byte(index), byte(at)},
                      score);
        return;
    }
    const int suit = suitOf(client);
    if (column < 0 && board_.foundationHeight(suit) == valueOf(client) + 1 &&
        !board_.isSafeUp(client))
        list_.add(first, {Move::Kind::FoundationToTableau, byte(suit), 0, byte(at)}, score);
}

}  // namespace

void MoveList::add(const Move& move, int score) {
    items[size].steps[0] = move;
    items[size].count = 1;
    items[size].score = score;
    ++size;
}

void MoveList::add(const Move& first, const Move& second, int score) {
    items[size].steps = {first, second};
    items[size].count = 2;
    items[size].score = score;
    ++size;
}

void MoveList::sort() {
    // Insertion sort: the lists are short, and it keeps ties in order.
    for (int i = 1; i < size; ++i) {
        const Candidate candidate = items[i];
        int j = i;
        for (; j > 0 && items[j - 1].score < candidate.score; --j) {
            items[j] = items[j - 1];
        }
        items[j] = candidate;
    }
}

int reachableTalon(const Board& board, std::array<TalonReach, kTalonCount>& reach) {
    const int size = board.talonSize();
    const int waste = board.wasteSize();
    std::array<bool, kTalonCount + 1> seen{};
    int count = 0;
    auto add = [&](int wasteSize, bool redeal) {
        if (!seen[wasteSize]) {
            seen[wasteSize] = true;
            reach[count++] = {wasteSize, redeal};
        }
    };
    if (waste > 0)
        add(waste, false);
    for (int next = waste + kDrawCount; next < size; next += kDrawCount) {
        add(next, false);
    }
    if (waste < size)
        add(size, false);
    for (int next = kDrawCount; next < size; next += kDrawCount) {
        add(next, true);
    }
    if (size > 0)
        add(size, true);
    return count;
}

void generateMoves(const Board& board, MoveList& list) {
    list.size = 0;
    Generator(board, list).run();
    list.sort();
}

}  // namespace solver
