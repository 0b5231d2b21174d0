// The user's id and name.
#include "vexa/facebook/GraphUser.h"

namespace vexa::facebook {

GraphUser* GraphUser::create(const eng::Variant& value) {
    return createAutoreleasedHolding<GraphUser>(value);
}

std::string GraphUser::getId() const {
    return getString(ID);
}

std::string GraphUser::getName() const {
    return getString(NAME);
}

}  // namespace vexa::facebook
