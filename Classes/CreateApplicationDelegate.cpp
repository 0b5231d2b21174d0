// PLACEHOLDER (application delegate): a temporary definition until the delegate exists; its
// definition replaces this file.
#include "CreateApplicationDelegate.h"

void createApplicationDelegate() {}
