// A stored deal: the backend's id, its 104-character deal pattern and its difficulty.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "model/CardTypes.h"

class DatabaseRow;

// Autoreleased record; the pattern is the record's own copy.
class Shuffle : public eng::Object {
  public:
    // Copies the pattern (null is kept as "").
    static Shuffle* create(int id, const char* pattern, int complexity);
    // From the row's columns "id", "pattern" and "complexity"; null for a null row.
    static Shuffle* create(DatabaseRow* row);

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    const char* getPattern() const { return pattern_.c_str(); }
    // Copies the text, so the caller keeps ownership of its own.
    void setPattern(const char* pattern) { pattern_ = pattern != nullptr ? pattern : ""; }
    int getComplexity() const { return complexity_; }
    void setComplexity(int complexity) { complexity_ = complexity; }

    // The 52 cards of the deal as ShuffleAdapter::parseShuffleString reads the pattern; empty
    // for a pattern that is too short.
    std::vector<CardSuitAndValue> getParsedPattern() const;
    // Whether the pattern deals 52 cards, each of a known suit and value (duplicates are not
    // looked for): a short pattern or an unknown letter makes a deal nobody can play.
    bool isPlayable() const;

    Shuffle() = default;
    bool init() { return true; }

  private:
    int id_ = 0;
    std::string pattern_;
    int complexity_ = 0;
};
