// Enumerations and small records shared by the rules model, and its list helper.
#pragma once

#include <vector>

// Suits; odd values are red, even values black. Placeholders carry kSuitNone.
enum CardSuit : int { kSuitNone = -1, kClubs = 0, kDiamonds = 1, kSpades = 2, kHearts = 3 };

// Values from the ace (0) to the king (12). Placeholders carry kValueNone.
enum CardValue : int {
    kValueNone = -1,
    kAce = 0,
    kTwo,
    kThree,
    kFour,
    kFive,
    kSix,
    kSeven,
    kEight,
    kNine,
    kTen,
    kJack,
    kQueen,
    kKing
};

// In the waste, face down marks a card covered by a newer group of three.
enum CardFaceState : int { kFaceUp = 0, kFaceDown = 1 };

// The kind of pile a card lies in.
enum CardLocation : int {
    kLocationNone = 0,
    kLocationStock = 1,
    kLocationWaste = 2,
    kLocationFoundation = 3,
    kLocationTableau = 4
};

// The slot of a card within its pile: tableau (column, row), foundations (pile, height),
// stock (index from the bottom, 0), waste (index within its group, group number from 1).
// Placeholders sit at row -1 (the stock's at (-1, -1)).
struct Position {
    int x;
    int y;
};

inline bool operator==(Position a, Position b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(Position a, Position b) {
    return !(a == b);
}

// One element of a parsed deal.
struct CardSuitAndValue {
    CardSuit suit;
    CardValue value;
};

inline bool operator==(CardSuitAndValue a, CardSuitAndValue b) {
    return a.suit == b.suit && a.value == b.value;
}
inline bool operator!=(CardSuitAndValue a, CardSuitAndValue b) {
    return !(a == b);
}

// A new list holding a's elements, then b's.
template <class T>
std::vector<T> concateVectors(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> joined;
    joined.reserve(a.size() + b.size());
    joined.insert(joined.end(), a.begin(), a.end());
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}
