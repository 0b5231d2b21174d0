// Creation of the one application delegate, which lives until the process ends.
#pragma once

// Creates the application delegate; called once, by the native entry point.
void createApplicationDelegate();
