// Keeps the Java machine and attaches threads to it on demand.
#include "engine/platform/JavaMachine.h"

#include <atomic>

#include "engine/base/Log.h"

namespace eng {
namespace {

// JNI 1.6 is the oldest version that every Java machine we load into offers.
constexpr jint kJniVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> machine{nullptr};

// Detaches, when its thread ends, a thread that currentEnv() attached: a Java machine must not
// be left with attached threads that no longer exist.
struct DetachAtThreadEnd {
    JavaVM* vm = nullptr;
    ~DetachAtThreadEnd() {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local DetachAtThreadEnd detachAtThreadEnd;

// The calling thread's environment; `attached` is set when this call had to attach the thread.
JNIEnv* environment(JavaVM* vm, bool& attached) {
    attached = false;
    if (!vm)
        return nullptr;
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, kJniVersion);
    if (status == JNI_OK)
        return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        log("JavaMachine - unsupported JNI version (%d)", static_cast<int>(status));
        return nullptr;
    }
    // As a daemon: a Java machine shuts down only when its last non-daemon thread has gone,
    // and our threads (task-queue workers among them) may live until static destruction.
    JNIEnv* attachedEnv = nullptr;
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attachedEnv), nullptr) !=
        JNI_OK) {
        log("JavaMachine - could not attach the thread");
        return nullptr;
    }
    attached = true;
    return attachedEnv;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    machine.store(vm);
}

JavaVM* getJavaVM() {
    return machine.load();
}

JNIEnv* currentEnv() {
    JavaVM* vm = getJavaVM();
    bool attached = false;
    JNIEnv* env = environment(vm, attached);
    if (attached)
        detachAtThreadEnd.vm = vm;
    return env;
}

ScopedJavaThread::ScopedJavaThread() {
    JavaVM* vm = getJavaVM();
    bool attached = false;
    env_ = environment(vm, attached);
    if (attached)
        attachedTo_ = vm;
}

ScopedJavaThread::~ScopedJavaThread() {
    if (attachedTo_)
        attachedTo_->DetachCurrentThread();
}

}  // namespace eng
