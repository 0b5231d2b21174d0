// The program-stopping check.
#include "common/utils/ProgramCheck.h"

#include <cstdlib>

#include "engine/base/Log.h"

// Logs first, because abort() does not return and runs no destructors or exit handlers.
void failProgramCheck(const char* expression, const char* source, const char* function, int line) {
    eng::log("%s:%d: %s: Assertion `%s' failed.", source, line, function, expression);
    std::abort();
}
