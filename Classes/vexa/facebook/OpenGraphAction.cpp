// The Open Graph action's tags.
#include "vexa/facebook/OpenGraphAction.h"

namespace vexa::facebook {
namespace {

const char* const kTagsKey = "tags";

}  // namespace

void OpenGraphAction::setTags(const std::vector<std::string>& tags) {
    setTexts(kTagsKey, tags);
}

std::vector<std::string> OpenGraphAction::getTags() const {
    return getTexts<std::vector<std::string>>(kTagsKey);
}

}  // namespace vexa::facebook
