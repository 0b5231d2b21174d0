// The Java machine the game library was loaded into, and the JNI environment of each thread.
#pragma once

#include <jni.h>

namespace eng {

// Keeps `vm` for every later call; the library's load hook sets it once. Null forgets it (tests).
void setJavaVM(JavaVM* vm);
// The machine set last, or null when the library runs outside a Java process (host, tests).
JavaVM* getJavaVM();

// The JNI environment of the calling thread. A thread that is not attached yet is attached to
// the machine as a daemon thread, so that it never holds up DestroyJavaVM, and stays attached
// until it ends, when it is detached again (JNI requires that of every thread it attached).
// Null when no machine is set or attaching fails. Never cache the result across threads: an
// environment belongs to one thread. A thread that ends while the machine exits (System.exit
// runs the process's static destructors) blocks in that detach: threads that may end then call
// through ScopedJavaThread instead.
JNIEnv* currentEnv();

// Attaches the calling thread for the guard's lifetime, as a daemon thread: a thread that was
// detached at construction is detached again at destruction; an attached one is left as it
// was. For calls into Java from threads the Java side did not start (task-queue workers), which
// then hold nothing of the machine between calls, so either way of shutting it down finds no
// thread of ours to wait for.
class ScopedJavaThread {
  public:
    ScopedJavaThread();
    ~ScopedJavaThread();
    ScopedJavaThread(const ScopedJavaThread&) = delete;
    ScopedJavaThread& operator=(const ScopedJavaThread&) = delete;

    // The thread's environment, null when no machine is set or attaching failed.
    JNIEnv* env() const { return env_; }

  private:
    JNIEnv* env_ = nullptr;
    JavaVM* attachedTo_ = nullptr;  // set only when this guard attached the thread
};

}  // namespace eng
