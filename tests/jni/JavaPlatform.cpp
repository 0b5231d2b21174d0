// Starting the Java machine with the stand-in, and reaching the stand-in with plain JNI.
#include "JavaPlatform.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <regex>

#include "engine/base/Log.h"
#include "engine/platform/JavaMachine.h"
#include "vexa/facebook/Session.h"

namespace jni_testing {
namespace {

// Everything the Java machine writes, split into lines.
struct MachineOutput {
    // The machine calls the output hook on whichever thread is printing, possibly while a test
    // reads the lines.
    std::mutex mutex;
    // Text after the last newline. The machine may write one line in several pieces, and only
    // whole lines move on to `lines`.
    std::string partial;
    std::vector<std::string> lines;
};

MachineOutput& machineOutputStore() {
    static MachineOutput output;
    return output;
}

// Takes the place of vfprintf for the machine, so it returns the length as vfprintf would, and
// passes zero or a negative result on without storing anything.
jint JNICALL captureMachineOutput(FILE* /*stream*/, const char* format, va_list arguments) {
    // A va_list can be walked only once: the copy measures the text, the original then writes it.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return length;
    // vsnprintf also writes a closing null, which the resize below cuts off again: three
    // characters need a buffer of four.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    std::fputs(text.c_str(), stderr);

    MachineOutput& output = machineOutputStore();
    std::lock_guard<std::mutex> lock(output.mutex);
    output.partial += text;
    // Moves out each complete line. With "a\nb\nc" pending, "a" and "b" are stored and "c" waits
    // for the next call.
    for (std::size_t end; (end = output.partial.find('\n')) != std::string::npos;) {
        output.lines.push_back(output.partial.substr(0, end));
        output.partial.erase(0, end + 1);
    }
    return length;
}

// The Java machine's report that the SIGPIPE handler it installed was replaced, with its table
// of handlers. The loopback backend's HTTP library ignores SIGPIPE when a server is made, and the
// machine's own handler ignores it too, so nothing changes for either.
bool isSigpipeNotice(const std::string& line) {
    const char* const starts[] = {
        "Warning: SIGPIPE handler modified!", "Signal Handlers:", "  chained to: ",
        "  *** Handler was modified!",        "  *** Expected: ", "Consider using jsig library."};
    for (const char* start : starts) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (line.rfind(start, 0) == 0)
            return true;
    }
    // A row of the table: "   SIGSEGV: javaSignalHandler in libjvm.so, ...".
    static const std::regex row("^ *SIG[A-Z0-9]+: .*");
    return std::regex_match(line, row);
}

// Aborts instead of failing one test, because nothing can run without the machine, its classes or
// its methods. Callers therefore use their results unchecked.
void startupFailure(const char* what) {
    std::fprintf(stderr, "JavaPlatform: %s\n", what);
    std::abort();
}

}  // namespace

// The arguments go through C varargs, where nothing converts them to what the descriptor names.
// Callers must cast to the exact JNI type, such as jlong for J, or Java reads wrong values.
template <class... Args>
void JavaPlatform::callStaticVoid(const char* path, const char* name, const char* descriptor,
                                  Args... args) {
    jclass cls = findClass(path);
    env_->CallStaticVoidMethod(cls, staticMethod(cls, name, descriptor), args...);
    expectNoException(name);
    env_->DeleteLocalRef(cls);
}

// The first call starts the machine, and env_ belongs to the thread that makes it. One static
// object serves the whole process, which can hold only one machine.
JavaPlatform& JavaPlatform::instance() {
    static JavaPlatform platform;
    return platform;
}

JavaPlatform::JavaPlatform() {
    // The options take writable char pointers, so each text is a named string that lives until
    // JNI_CreateJavaVM has returned.
    std::string classPath = std::string("-Djava.class.path=") + PLATFORM_JAVA_CLASSES;
    // Makes the machine print a warning on JNI misuse. Those lines reach captureMachineOutput, and
    // JniTestScope turns them into test failures.
    std::string checks = "-Xcheck:jni";
    std::string noSignals = "-Xrs";  // leaves SIGINT, SIGTERM and SIGQUIT to the test runner
    std::string heap = "-Xmx128m";
    std::string collector = "-XX:+UseSerialGC";
    std::string noPerfData = "-XX:-UsePerfData";
    std::string output = "vfprintf";
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {checks.data(), nullptr},
        {noSignals.data(), nullptr},
        {heap.data(), nullptr},
        {collector.data(), nullptr},
        {noPerfData.data(), nullptr},
        {output.data(), reinterpret_cast<void*>(&captureMachineOutput)},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    arguments.options = options;
    // An option the machine does not know makes the start fail instead of being dropped silently.
    arguments.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env_), &arguments) != JNI_OK)
        startupFailure("the Java machine did not start");

    // Keeps what is logged while the library loads and the first session is made. The earlier sink
    // returns before the constructor ends.
    eng::LogSink previous =
        eng::setLogSink([this](const std::string& tag, const std::string& line) {
            startupLines_.push_back({tag, line});
        });
    jstring path = env_->NewStringUTF(GAME_LIBRARY_PATH);
    callStaticVoid("com/vexa/standin/Platform", "loadGameLibrary", "(Ljava/lang/String;)V", path);
    env_->DeleteLocalRef(path);
    initSession();
    eng::setLogSink(std::move(previous));
}

// Returns a copy made under the lock, since other threads may add lines while the caller reads.
std::vector<std::string> JavaPlatform::machineOutput() const {
    MachineOutput& output = machineOutputStore();
    std::lock_guard<std::mutex> lock(output.mutex);
    return output.lines;
}

void JavaPlatform::initSession() {
    initSession(1, "stand-in-app", {"public_profile"});
}

void JavaPlatform::initSession(int state, const std::string& appId,
                               const std::vector<std::string>& permissions) {
    jstring javaAppId = env_->NewStringUTF(appId.c_str());
    jobjectArray javaPermissions = stringArray(permissions);
    callStaticVoid("com/vexa/facebook/Session", "nativeInit",
                   "(ILjava/lang/String;[Ljava/lang/String;)V", static_cast<jint>(state), javaAppId,
                   javaPermissions);
    // Local references are freed by themselves only on return to Java, and this code was not
    // called from Java. Each helper therefore deletes its own.
    env_->DeleteLocalRef(javaPermissions);
    env_->DeleteLocalRef(javaAppId);
}

void JavaPlatform::reportSessionState(int state, const std::vector<std::string>& permissions) {
    jobjectArray javaPermissions = stringArray(permissions);
    callStaticVoid("com/vexa/facebook/Session", "reportState", "(I[Ljava/lang/String;)V",
                   static_cast<jint>(state), javaPermissions);
    env_->DeleteLocalRef(javaPermissions);
}

void JavaPlatform::answerRequest(std::int64_t code, int error, const std::string& resultJson) {
    // NewStringUTF reads modified UTF-8, which equals plain UTF-8 for text such as "Zoë" but
    // differs for characters beyond U+FFFF.
    jstring json = env_->NewStringUTF(resultJson.c_str());
    callStaticVoid("com/vexa/facebook/Request", "answer", "(JILjava/lang/String;)V",
                   static_cast<jlong>(code), static_cast<jint>(error), json);
    env_->DeleteLocalRef(json);
}

std::vector<std::string> JavaPlatform::recordedCalls() {
    jclass recorder = findClass("com/vexa/standin/Recorder");
    auto calls = static_cast<jobjectArray>(env_->CallStaticObjectMethod(
        recorder, staticMethod(recorder, "calls", "()[Ljava/lang/String;")));
    expectNoException("Recorder.calls");
    std::vector<std::string> result;
    // After an exception the array is null. The failure is already recorded above, and the result
    // stays empty.
    for (jsize i = 0; calls && i < env_->GetArrayLength(calls); ++i) {
        auto call = static_cast<jstring>(env_->GetObjectArrayElement(calls, i));
        const char* chars = env_->GetStringUTFChars(call, nullptr);
        result.emplace_back(chars);
        env_->ReleaseStringUTFChars(call, chars);
        // Deleted in each round, so a long list of calls does not pile up local references.
        env_->DeleteLocalRef(call);
    }
    env_->DeleteLocalRef(calls);
    env_->DeleteLocalRef(recorder);
    return result;
}

void JavaPlatform::reset() {
    callStaticVoid("com/vexa/standin/Platform", "reset", "()V");
}

void JavaPlatform::failNextCall(const std::string& message) {
    jstring text = env_->NewStringUTF(message.c_str());
    callStaticVoid("com/vexa/standin/Recorder", "failNextCall", "(Ljava/lang/String;)V", text);
    env_->DeleteLocalRef(text);
}

void JavaPlatform::setDeviceID(const char* id) {
    // A null id crosses as a Java null, which is distinct from an empty string.
    jstring text = id ? env_->NewStringUTF(id) : nullptr;
    callStaticVoid("com/vexa/utils/DeviceUtils", "setDeviceID", "(Ljava/lang/String;)V", text);
    env_->DeleteLocalRef(text);
}

void JavaPlatform::setVideoAvailable(bool available) {
    callStaticVoid("com/vexa/admob/AdMobManager", "setVideoAvailable", "(Z)V",
                   static_cast<jboolean>(available));
}

void JavaPlatform::setCanPresentShareDialog(bool answer) {
    callStaticVoid("com/vexa/facebook/Dialog", "setCanPresentShareDialog", "(Z)V",
                   static_cast<jboolean>(answer));
}

void JavaPlatform::answerWebDialog(std::int64_t code, int error, const std::string& resultJson) {
    jstring json = env_->NewStringUTF(resultJson.c_str());
    callStaticVoid("com/vexa/facebook/WebDialog", "answer", "(JILjava/lang/String;)V",
                   static_cast<jlong>(code), static_cast<jint>(error), json);
    env_->DeleteLocalRef(json);
}

void JavaPlatform::answerShareDialog(std::int64_t code, bool didCancel,
                                     const std::string& completionGesture,
                                     const std::string& postId, int error) {
    jstring gesture = env_->NewStringUTF(completionGesture.c_str());
    jstring post = env_->NewStringUTF(postId.c_str());
    // The lookup checks this descriptor against the Java method, but nothing checks the arguments
    // against it, so their order and types must be kept in step by hand.
    callStaticVoid("com/vexa/facebook/Dialog", "answer",
                   "(JZLjava/lang/String;Ljava/lang/String;I)V", static_cast<jlong>(code),
                   static_cast<jboolean>(didCancel), gesture, post, static_cast<jint>(error));
    env_->DeleteLocalRef(post);
    env_->DeleteLocalRef(gesture);
}

void JavaPlatform::reportVideo(int result) {
    callStaticVoid("com/vexa/admob/AdMobManager", "rewardedVideoCallback", "(I)V",
                   static_cast<jint>(result));
}

void JavaPlatform::settlePurchase(const char* purchaseData, int error) {
    // As with the device id, null stays null on the Java side instead of turning into empty text.
    jstring data = purchaseData ? env_->NewStringUTF(purchaseData) : nullptr;
    callStaticVoid("com/vexa/inapp/IAPManager", "settlePurchase", "(Ljava/lang/String;I)V", data,
                   static_cast<jint>(error));
    env_->DeleteLocalRef(data);
}

void JavaPlatform::answerTweet(int result) {
    callStaticVoid("com/vexa/twitter/Twitter", "answerTweet", "(I)V", static_cast<jint>(result));
}

void JavaPlatform::answerLogin(const std::string& name, const std::string& id, int result) {
    jstring javaName = env_->NewStringUTF(name.c_str());
    jstring javaId = env_->NewStringUTF(id.c_str());
    callStaticVoid("com/vexa/twitter/Twitter", "answerLogin",
                   "(Ljava/lang/String;Ljava/lang/String;I)V", javaName, javaId,
                   static_cast<jint>(result));
    env_->DeleteLocalRef(javaId);
    env_->DeleteLocalRef(javaName);
}

std::string JavaPlatform::format(jobject value) {
    jclass recorder = findClass("com/vexa/standin/Recorder");
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(
        recorder, staticMethod(recorder, "format", "(Ljava/lang/Object;)Ljava/lang/String;"),
        value));
    expectNoException("Recorder.format");
    const char* chars = env_->GetStringUTFChars(text, nullptr);
    std::string result(chars);
    env_->ReleaseStringUTFChars(text, chars);
    env_->DeleteLocalRef(text);
    env_->DeleteLocalRef(recorder);
    return result;
}

// The caller owns the returned local reference. An empty list gives an array of length 0, not
// null.
jobjectArray JavaPlatform::stringArray(const std::vector<std::string>& texts) {
    jclass stringClass = findClass("java/lang/String");
    jobjectArray array =
        env_->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        jstring text = env_->NewStringUTF(texts[i].c_str());
        // The array keeps its own hold on the element, so the local reference can go at once.
        env_->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        env_->DeleteLocalRef(text);
    }
    env_->DeleteLocalRef(stringClass);
    return array;
}

// Takes the path with slashes, and returns a local reference that the caller deletes.
jclass JavaPlatform::findClass(const char* path) {
    jclass cls = env_->FindClass(path);
    if (!cls)
        startupFailure(path);
    return cls;
}

jmethodID JavaPlatform::staticMethod(jclass cls, const char* name, const char* descriptor) {
    jmethodID method = env_->GetStaticMethodID(cls, name, descriptor);
    if (!method)
        startupFailure(name);
    return method;
}

void JavaPlatform::expectNoException(const char* what) {
    if (env_->ExceptionCheck()) {
        // Printed before clearing, since the trace is lost afterwards. Clearing is needed because
        // most JNI calls are not allowed while an exception is pending.
        env_->ExceptionDescribe();
        env_->ExceptionClear();
        ADD_FAILURE() << "Java exception in " << what;
    }
}

// Only the engine's pointer is taken away. The machine keeps running, and the destructor hands the
// same one back.
ScopedNoJavaMachine::ScopedNoJavaMachine() {
    eng::setJavaVM(nullptr);
}

ScopedNoJavaMachine::~ScopedNoJavaMachine() {
    eng::setJavaVM(JavaPlatform::instance().vm());
}

ScopedStartupSession::ScopedStartupSession() {
    JavaPlatform::instance();  // the start-up makes the session
    session_ = vexa::facebook::Session::_activeSession;
}

ScopedStartupSession::~ScopedStartupSession() {
    using vexa::facebook::Session;
    // Deletes only a session the test put in place; the remembered one must survive for later
    // tests.
    if (Session::_activeSession != session_)
        delete Session::_activeSession;
    Session::_activeSession = session_;
    // Removed before the update below, so a test's callback, which may refer to locals already
    // gone, does not hear of the change.
    session_->setStatusCallback(nullptr);
    session_->updateState(Session::CREATED, {"public_profile"}, nullptr);
}

// Remembers how many lines the machine had written, so the destructor blames this test only for
// what came later.
JniTestScope::JniTestScope() : machineOutputSeen_(platform().machineOutput().size()) {
    // Local references the test body leaves behind are collected in this frame and freed together
    // by the destructor.
    EXPECT_EQ(env()->PushLocalFrame(256), JNI_OK);
    platform().reset();
}

JniTestScope::~JniTestScope() {
    EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception is pending";
    // Keeps an exception this test left pending from carrying over into the next one.
    env()->ExceptionClear();
    env()->PopLocalFrame(nullptr);
    // Read after the frame is popped, so warnings from that clean-up count too.
    const std::vector<std::string> output = platform().machineOutput();
    std::vector<std::string> fresh;
    // The stored lines only grow, so the offset stays valid: with 12 seen at the start and 14 now,
    // the last two are judged.
    std::copy_if(output.begin() + static_cast<long>(machineOutputSeen_), output.end(),
                 std::back_inserter(fresh),
                 [](const std::string& line) { return !isSigpipeNotice(line); });
    EXPECT_EQ(fresh, std::vector<std::string>{}) << "the Java machine reported problems";
}

}  // namespace jni_testing
