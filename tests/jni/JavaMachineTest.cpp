// The engine's hold on the Java machine: environments per thread, attaching and detaching.
#include "engine/platform/JavaMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "JavaPlatform.h"
#include "vexa/utils/DeviceUtils.h"

namespace {

using jni_testing::JniTest;

// The helpers look at threads from Java's side and straight through the JavaVM, so a check does
// not depend on the engine functions under test.
class JavaMachineTest : public JniTest {
  protected:
    // The calling thread's java.lang.Thread, as a global reference.
    static jobject currentJavaThread(JNIEnv* env) {
        jclass threadClass = env->FindClass("java/lang/Thread");
        jmethodID current =
            env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jobject local = env->CallStaticObjectMethod(threadClass, current);
        EXPECT_FALSE(env->ExceptionCheck());
        // A local reference ends when its thread detaches. The global one survives the worker, and
        // the caller must delete it.
        jobject global = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
        env->DeleteLocalRef(threadClass);
        return global;
    }

    // Uses the main thread's environment, which is valid on that thread alone, so it is called
    // from the test body after the join.
    bool isAlive(jobject thread) {
        jclass threadClass = env()->FindClass("java/lang/Thread");
        jmethodID alive = env()->GetMethodID(threadClass, "isAlive", "()Z");
        const bool result = env()->CallBooleanMethod(thread, alive) != JNI_FALSE;
        EXPECT_FALSE(env()->ExceptionCheck());
        env()->DeleteLocalRef(threadClass);
        return result;
    }

    // Whether the thread of `env` is a daemon thread of the machine.
    static bool isDaemon(JNIEnv* env) {
        // A thread that failed to attach counts as no daemon, which fails the caller's check
        // instead of crashing.
        if (!env)
            return false;
        jobject thread = currentJavaThread(env);
        jclass threadClass = env->FindClass("java/lang/Thread");
        const bool daemon = env->CallBooleanMethod(thread, env->GetMethodID(threadClass, "isDaemon",
                                                                            "()Z")) != JNI_FALSE;
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(threadClass);
        env->DeleteGlobalRef(thread);
        return daemon;
    }

    // GetEnv only looks: JNI_OK for an attached thread, JNI_EDETACHED otherwise. Unlike
    // eng::currentEnv it attaches nothing, so asking does not change the answer.
    jint attachState() {
        void* ignored = nullptr;
        return platform().vm()->GetEnv(&ignored, JNI_VERSION_1_6);
    }
};

TEST_F(JavaMachineTest, MainThreadGetsItsOwnEnvironment) {
    EXPECT_EQ(eng::currentEnv(), env());
    eng::ScopedJavaThread guard;
    EXPECT_EQ(guard.env(), env());
}

TEST_F(JavaMachineTest, WorkerAttachedOnDemandIsDetachedWhenItEnds) {
    jobject javaThread = nullptr;
    std::thread worker([&] {
        JNIEnv* workerEnv = eng::currentEnv();
        // A failed ASSERT leaves only this lambda, which is why the test body checks javaThread
        // again after the join.
        ASSERT_NE(workerEnv, nullptr);
        EXPECT_NE(workerEnv, env());
        EXPECT_EQ(eng::currentEnv(), workerEnv);  // attached once, then found
        javaThread = currentJavaThread(workerEnv);
    });
    worker.join();
    ASSERT_NE(javaThread, nullptr);
    // A thread that ended without detaching would still count as alive.
    EXPECT_FALSE(isAlive(javaThread));
    env()->DeleteGlobalRef(javaThread);
}

TEST_F(JavaMachineTest, GuardDetachesOnlyWhatItAttached) {
    jint afterGuard = JNI_OK;
    std::thread worker([&] {
        {
            eng::ScopedJavaThread guard;
            EXPECT_NE(guard.env(), nullptr);
        }
        // Attachment belongs to the thread, so the worker must ask about itself.
        afterGuard = attachState();
    });
    worker.join();
    EXPECT_EQ(afterGuard, JNI_EDETACHED);

    { eng::ScopedJavaThread guard; }
    EXPECT_EQ(attachState(), JNI_OK);  // the main thread stays attached
}

// DestroyJavaVM waits for attached threads that are not daemons, so a long-lived worker attached
// as an ordinary thread would hold up the shutdown.
TEST_F(JavaMachineTest, ThreadsAttachedOnDemandAreDaemons) {
    struct Case {
        const char* name;
        std::function<bool()> attachAndAsk;  // whether the attached thread is a daemon
    };
    const Case cases[] = {
        {"environment", [] { return isDaemon(eng::currentEnv()); }},
        {"guard",
         [] {
             eng::ScopedJavaThread guard;
             return isDaemon(guard.env());
         }},
    };
    for (const Case& c : cases) {
        bool daemon = false;
        std::thread worker([&] { daemon = c.attachAndAsk(); });
        worker.join();
        EXPECT_TRUE(daemon) << c.name;
    }
}

TEST_F(JavaMachineTest, ABridgeCallOnAWorkerLeavesItDetached) {
    std::string id;
    jint afterCall = JNI_OK;
    std::thread worker([&] {
        id = DeviceUtils::deviceID();
        // Asked before the worker ends, because the detaching at thread end would hide a call that
        // left it attached.
        afterCall = attachState();
    });
    worker.join();
    EXPECT_EQ(id, "stand-in-device");
    EXPECT_EQ(afterCall, JNI_EDETACHED);
}

TEST_F(JavaMachineTest, NoMachineGivesNoEnvironment) {
    jni_testing::ScopedNoJavaMachine noMachine;
    EXPECT_EQ(eng::currentEnv(), nullptr);
    // The temporary guard is also destroyed without a machine, so its destructor has to cope with
    // having attached nothing.
    EXPECT_EQ(eng::ScopedJavaThread().env(), nullptr);
}

}  // namespace
