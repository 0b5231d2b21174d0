// A score entry of a Graph score request: the user who made it and the score.
#pragma once

#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/GraphUser.h"

namespace vexa::facebook {

// A Graph object holding {"user": a user map, "score": a number or its text}.
class GraphScore : public GraphObject {
  public:
    // A new autoreleased user of the value at "user"; null when there is none.
    GraphUser* getUser() const;
    // The leading digits of "score" (the text "1500" and the integer 1500 both give 1500); 0
    // when missing.
    long getScore() const;
};

}  // namespace vexa::facebook
