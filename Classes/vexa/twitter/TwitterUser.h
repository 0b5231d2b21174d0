// The Twitter user that a login hands to its completion.
#pragma once

#include <string>

#include "engine/base/Object.h"

// A logged-in user's name and id, each the object's own copy of the text it was made with.
// Made only by `createWithIdAndName`, autoreleased: it lives until the autorelease pool drains
// after the login completion returned. Its reference count is its own business (the engine base
// is private), so a completion that needs the name or id later copies the text.
class TwitterUser : private eng::Object {
  public:
    // A new autoreleased user holding copies of both texts; a null text is taken as empty.
    // Null only when memory is exhausted.
    static TwitterUser* createWithIdAndName(const char* id, const char* name);

    std::string name;
    std::string id;

  private:
    TwitterUser(const char* userId, const char* userName);
    ~TwitterUser() override;
};
