// The application: the game's hook for launch and for going to and from the background.
#pragma once

namespace eng {

// Exactly one application object exists at a time; the game derives its delegate from this
// class. The host calls run() once, then the background handlers as the platform reports.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // On the real clock opens the audio device first (headless without one); then reports that
    // launching has finished and returns its result.
    bool run();
};

// The engine's scripting support: none is used, but the delegate's destructor tears it down.
class ScriptEngineManager {
  public:
    static void destroyInstance();
};

}  // namespace eng
