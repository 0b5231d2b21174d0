// An Open Graph action as a Graph object: the tags it carries.
#pragma once

#include <string>
#include <vector>

#include "vexa/facebook/GraphObject.h"

namespace vexa::facebook {

// A Graph object whose map holds "tags", an array of texts.
class OpenGraphAction : public GraphObject {
  public:
    // Stores the tags as an array of texts at "tags", in order, replacing the earlier ones.
    void setTags(const std::vector<std::string>& tags);
    // The text form of each element of "tags"; empty when it is not an array.
    std::vector<std::string> getTags() const;
};

}  // namespace vexa::facebook
