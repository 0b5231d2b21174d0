// The single application object.
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace eng {
namespace {
// Tracks the one application object: the constructor registers it and the destructor clears it, so
// getInstance() returns null outside that lifetime. run() forwards to the derived class's launch
// hook.
Application* current = nullptr;
}

Application::Application() {
    ENG_ASSERT(current == nullptr, "only one application object may exist");
    current = this;
}

Application::~Application() {
    if (current == this)
        current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

bool Application::run() {
    return applicationDidFinishLaunching();
}

void ScriptEngineManager::destroyInstance() {}

}  // namespace eng
