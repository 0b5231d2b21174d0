// The Open Graph share's action.
#include "vexa/facebook/OpenGraphActionShareDialogParams.h"

namespace vexa::facebook {

OpenGraphAction* OpenGraphActionShareDialogParams::getAction() const {
    return getProperty<OpenGraphAction>("action");
}

}  // namespace vexa::facebook
