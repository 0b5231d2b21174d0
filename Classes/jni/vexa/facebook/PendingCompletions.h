// Completions that wait under request codes for the platform's answers.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace vexa {
namespace jni {

// The request-code convention of the bridges whose calls are answered by code (Graph requests,
// web dialogs, share dialogs): each bridge counts its own calls in `counter` (0 at load), so its
// first code is 1, and keeps each call's completion in `callbacks` under its code until the answer
// comes.

// A request code as the platform keeps it (a Java long): 64 bits on every target, so that a code
// the platform hands back is never cut to a shorter native long.
using RequestCode = std::int64_t;

template <class Completion>
using PendingCompletions = std::map<RequestCode, Completion>;

// Takes the next code and keeps `completion` under it unless it is empty, so an answer to a
// call made without a completion finds nothing. Returns the code for the platform.
template <class Completion>
RequestCode issueRequestCode(RequestCode& counter, PendingCompletions<Completion>& callbacks,
                             const Completion& completion) {
    ++counter;
    if (completion)
        callbacks[counter] = completion;
    return counter;
}

// Takes the completion waiting under `code` out of `callbacks`: empty when none waits (a code
// never issued, issued without a completion, or already answered). The entry is gone before
// the caller runs the completion, so each code completes at most once even when the completion
// leads to another answer.
template <class Completion>
Completion takeCompletion(PendingCompletions<Completion>& callbacks, RequestCode code) {
    const auto found = callbacks.find(code);
    if (found == callbacks.end())
        return Completion();
    Completion completion = std::move(found->second);
    callbacks.erase(found);
    return completion;
}

}  // namespace jni
}  // namespace vexa
