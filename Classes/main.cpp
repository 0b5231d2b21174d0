// The library's load hook: keeps the Java machine and runs the game's native entry point.
#include "main.h"

#include "AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaMachine.h"

void game_native_init(JNIEnv* /*env*/) {
    eng::logTagged("main", "%s", __func__);
    createApplicationDelegate();
}

// Run by the Java machine when System.load brings the library in.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::setJavaVM(vm);
    JNIEnv* env = eng::currentEnv();
    if (!env)
        return JNI_ERR;
    game_native_init(env);
    return JNI_VERSION_1_6;
}
