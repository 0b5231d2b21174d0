// The unit of work of the task-queue library.
#pragma once

#include <functional>

namespace dispatch {

// A callable without arguments or result.
using task = std::function<void()>;

}  // namespace dispatch
