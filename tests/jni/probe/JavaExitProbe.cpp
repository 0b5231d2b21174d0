// A process that embeds a Java machine, calls the bridge from a task-queue worker and shuts the
// machine down, so that a test can watch the process end (or hang).
//
// Usage: java_exit_probe destroy|exit
//   destroy: DestroyJavaVM on the main thread, as a launcher does when Java's main returns, then
//            return 0.
//   exit:    Java's System.exit(kJavaExitStatus) on the main thread.
// Other statuses: JavaExitProbe.h.
#include "JavaExitProbe.h"

#include <jni.h>

#include <cstdio>
#include <cstring>
#include <future>
#include <string>

#include "dispatch/queue.h"
#include "jni/vexa/utils/DeviceUtilsAndroid.h"

namespace {

using java_exit_probe::kJavaExitStatus;
using java_exit_probe::kUsage;
using java_exit_probe::kWrongAnswer;

constexpr long kWorkerPriority = 5;

JNIEnv* startMachine(JavaVM** vm) {
    std::string classPath = std::string("-Djava.class.path=") + PLATFORM_JAVA_CLASSES;
    std::string noSignals = "-Xrs";
    std::string heap = "-Xmx64m";
    std::string collector = "-XX:+UseSerialGC";
    std::string noPerfData = "-XX:-UsePerfData";
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {noSignals.data(), nullptr},
                              {heap.data(), nullptr},
                              {collector.data(), nullptr},
                              {noPerfData.data(), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    arguments.options = options;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
        return nullptr;
    return env;
}

// Loads the game library from Java and fills the bridge cache, as the platform does at launch.
bool launchPlatform(JNIEnv* env) {
    jclass platform = env->FindClass("com/vexa/standin/Platform");
    jclass session = env->FindClass("com/vexa/facebook/Session");
    jclass stringClass = env->FindClass("java/lang/String");
    if (!platform || !session || !stringClass)
        return false;
    env->CallStaticVoidMethod(
        platform, env->GetStaticMethodID(platform, "loadGameLibrary", "(Ljava/lang/String;)V"),
        env->NewStringUTF(GAME_LIBRARY_PATH));
    env->CallStaticVoidMethod(
        session,
        env->GetStaticMethodID(session, "nativeInit", "(ILjava/lang/String;[Ljava/lang/String;)V"),
        1, env->NewStringUTF("probe-app"), env->NewObjectArray(0, stringClass, nullptr));
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        return false;
    }
    return true;
}

// One bridge call on a worker thread that stays alive afterwards, as the pool's workers do.
std::string deviceIdFromWorker() {
    std::promise<std::string> answer;
    dispatch::queue(kWorkerPriority).async([&answer] {
        answer.set_value(DeviceUtilsAndroid::deviceID());
    });
    return answer.get_future().get();
}

void javaSystemExit(JNIEnv* env, int status) {
    jclass system = env->FindClass("java/lang/System");
    env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "exit", "(I)V"), status);
}

}  // namespace

int main(int argc, char** argv) {
    const bool destroy = argc == 2 && std::strcmp(argv[1], "destroy") == 0;
    const bool exit = argc == 2 && std::strcmp(argv[1], "exit") == 0;
    if (!destroy && !exit)
        return kUsage;
    JavaVM* vm = nullptr;
    JNIEnv* env = startMachine(&vm);
    if (!env || !launchPlatform(env))
        return kUsage;

    const std::string id = deviceIdFromWorker();
    std::printf("device id from a worker: %s\n", id.c_str());
    std::fflush(stdout);
    if (id != "stand-in-device")
        return kWrongAnswer;

    if (exit)
        javaSystemExit(env, kJavaExitStatus);  // does not return
    vm->DestroyJavaVM();
    return 0;
}
