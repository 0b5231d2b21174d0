// The application delegate: display set-up, search paths and the splash screen at launch, pause
// and resume around the background.
#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"

class AppDelegate : private eng::Application {
  public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The 25 resource search paths that launching registers, in their order.
const std::vector<std::string>& resourceSearchPaths();

// Called at the end of launching; it does nothing.
void test();

// Creates the one application delegate, which lives until the process ends; the native entry
// point calls it when the library is loaded. Later calls do nothing.
void createApplicationDelegate();
