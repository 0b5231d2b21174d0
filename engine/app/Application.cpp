// The single application object.
#include "engine/app/Application.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"

namespace eng {
namespace {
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
    // Sound is heard only in real time: a virtual clock keeps no speaker's pace.
    if (!Clock::isVirtual()) {
        AudioEngine::instance().openDevice();
    }
    return applicationDidFinishLaunching();
}

void ScriptEngineManager::destroyInstance() {}

}  // namespace eng
