// The game's native entry point, run once when the platform loads the library.
#pragma once

#include <jni.h>

// Writes "game_native_init" to the platform log under the tag "main" and creates the one
// application delegate. Called by the library's load hook with the loading thread's environment.
void game_native_init(JNIEnv* env);
