// The Twitter user handed to a login completion.
#include "vexa/twitter/TwitterUser.h"

#include <new>

namespace {

// Building a std::string from a null pointer is undefined behaviour, so null is caught here before
// either member is initialised.
std::string textOrEmpty(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

TwitterUser* TwitterUser::createWithIdAndName(const char* id, const char* name) {
    auto* user = new (std::nothrow) TwitterUser(id, name);
    // The nothrow allocation can give null, on which autorelease must not be called.
    if (user != nullptr)
        user->autorelease();
    return user;
}

TwitterUser::TwitterUser(const char* userId, const char* userName)
    : name(textOrEmpty(userName)), id(textOrEmpty(userId)) {}

TwitterUser::~TwitterUser() = default;
