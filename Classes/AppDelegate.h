// The application delegate: display set-up and search paths at launch, pause and resume around
// the background.
#pragma once

#include "engine/platform/Application.h"

class AppDelegate : private eng::Application {
  public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// Called at the end of launching; it does nothing.
void test();
