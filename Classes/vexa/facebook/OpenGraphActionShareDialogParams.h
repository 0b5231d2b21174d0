// The parameters of an Open Graph share: the action to share.
#pragma once

#include "vexa/facebook/GraphObject.h"
#include "vexa/facebook/OpenGraphAction.h"

namespace vexa::facebook {

// A Graph object whose map holds the action's map at "action".
class OpenGraphActionShareDialogParams : public GraphObject {
  public:
    // A new autoreleased action of the value at "action"; null when there is none.
    OpenGraphAction* getAction() const;
};

}  // namespace vexa::facebook
