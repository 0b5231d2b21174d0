// The parameters of a Facebook share: link, texts, picture and friends to tag.
#pragma once

#include <list>
#include <string>

#include "vexa/facebook/GraphObject.h"

namespace vexa::facebook {

// A Graph object whose map holds "link", "name", "caption", "description", "picture" (texts)
// and "friends" (an array of texts), each only once set.
class ShareDialogParams : public GraphObject {
  public:
    // A new autoreleased object holding an empty map.
    static ShareDialogParams* create();

    void setLink(const std::string& link);
    void setName(const std::string& name);
    void setCaption(const std::string& caption);
    void setDescription(const std::string& description);
    void setPicture(const std::string& picture);
    // "" when not set.
    std::string getLink() const;
    std::string getDescription() const;

    // Stores the ids as an array of texts at "friends", in order, replacing the earlier ones; an
    // empty list stores an empty array.
    void setFriends(const std::list<std::string>& friends);
    // The text form of each element of "friends"; empty when it is not an array.
    std::list<std::string> getFriends() const;
};

}  // namespace vexa::facebook
