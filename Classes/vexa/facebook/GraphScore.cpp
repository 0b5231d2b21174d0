// The score entry's user and score.
#include "vexa/facebook/GraphScore.h"

namespace vexa::facebook {

GraphUser* GraphScore::getUser() const {
    return getProperty<GraphUser>("user");
}

long GraphScore::getScore() const {
    return getLong("score");
}

}  // namespace vexa::facebook
