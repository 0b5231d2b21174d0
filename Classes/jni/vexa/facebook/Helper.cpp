// Filling the bridge cache and converting texts, lists and value maps for the platform side.
#include "jni/vexa/facebook/Helper.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/TextLayout.h"
#include "jni/vexa/facebook/JavaCall.h"

namespace vexa {
namespace jni {

// Looks up the Java classes and methods the bridges call, and converts values between the engine
// and Java. `initialize` walks two tables, classes first, because a method lookup reads the class
// field filled just before. Texts cross as UTF-16, going through whole code points in both
// directions. The map and list converters call themselves for nested values and build on the text
// converter for the rest. They delete their temporary local references as they go and leave just
// the returned object to the caller.
bool Helper::_initialized = false;

jclass Helper::jObjectClassID = nullptr;
jclass Helper::jBundleClassID = nullptr;
jclass Helper::jSessionClassID = nullptr;
jclass Helper::jRequestClassID = nullptr;
jclass Helper::jWebDialogClassID = nullptr;
jclass Helper::jStringClassID = nullptr;
jclass Helper::jDialogClassID = nullptr;
jclass Helper::jTwitterClassID = nullptr;
jclass Helper::jIAPClassID = nullptr;
jclass Helper::jDeviceUtilsClassID = nullptr;
jclass Helper::jNotificationUtilsClassID = nullptr;
jclass Helper::jAdMobManagerClassID = nullptr;
jclass Helper::jAppsFlyerManagerClassID = nullptr;
jclass Helper::jRateManagerClassID = nullptr;

// Method ids are not references and need no release. They hold as long as their class stays
// loaded, which the global class references above ensure.
jmethodID Helper::jBundleConstructor = nullptr;
jmethodID Helper::jBundlePutStringMethodID = nullptr;
jmethodID Helper::jBundlePutBundleMethodID = nullptr;
jmethodID Helper::jBundlePutStringArrayMethodID = nullptr;
jmethodID Helper::jRequestRequestMethodID = nullptr;
jmethodID Helper::jWebDialogShowMethodID = nullptr;
jmethodID Helper::jDialogCanPresentShareDialogMethodID = nullptr;
jmethodID Helper::jDialogCanPresentShareActionDialogMethodID = nullptr;
jmethodID Helper::jDialogPresentShareDialogMethodID = nullptr;
jmethodID Helper::jDialogPresentShareActionDialogMethodID = nullptr;
jmethodID Helper::jTwitterTweetMethodID = nullptr;
jmethodID Helper::jTwitterLoginMethodID = nullptr;
jmethodID Helper::jIAPBuyMethodID = nullptr;
jmethodID Helper::jDeviceUtilsIDMethodID = nullptr;
jmethodID Helper::jNotificationUtilsIDMethodID = nullptr;
jmethodID Helper::jAdMobManagerLoadVideoMethodID = nullptr;
jmethodID Helper::jAdMobManagerIsVideoAvailableMethodID = nullptr;
jmethodID Helper::jAdMobManagerShowRewardedVideoMethodID = nullptr;
jmethodID Helper::jAppsFlyerManagerSendRewardedVideoStatisticsMethodID = nullptr;
jmethodID Helper::jAppsFlyerManagerSendLevelCompleteStatisticsMethodID = nullptr;
jmethodID Helper::jRateManagerRateMethodID = nullptr;

namespace {

const char* const kInitializeWhere = "vexa::jni::Helper::initialize";
const char* const kBundleWhere = "vexa::jni::Helper::valueMap2jBundle";

// Ties a cache field to the class it holds. The path is in the form FindClass expects, with
// slashes instead of dots.
struct ClassEntry {
    jclass* field;
    const char* path;
};

// In the order of lookup.
const ClassEntry kClasses[] = {
    {&Helper::jObjectClassID, "java/lang/Object"},
    {&Helper::jBundleClassID, "android/os/Bundle"},
    {&Helper::jSessionClassID, "com/vexa/facebook/Session"},
    {&Helper::jRequestClassID, "com/vexa/facebook/Request"},
    {&Helper::jWebDialogClassID, "com/vexa/facebook/WebDialog"},
    {&Helper::jStringClassID, "java/lang/String"},
    {&Helper::jDialogClassID, "com/vexa/facebook/Dialog"},
    {&Helper::jTwitterClassID, "com/vexa/twitter/Twitter"},
    {&Helper::jIAPClassID, "com/vexa/inapp/IAPManager"},
    {&Helper::jDeviceUtilsClassID, "com/vexa/utils/DeviceUtils"},
    {&Helper::jNotificationUtilsClassID, "com/vexa/utils/NotificationUtils"},
    {&Helper::jAdMobManagerClassID, "com/vexa/admob/AdMobManager"},
    {&Helper::jAppsFlyerManagerClassID, "com/vexa/appsflyer/AppsFlyerManager"},
    {&Helper::jRateManagerClassID, "com/vexa/rate/RateManager"},
};

// `owner` points to the class field instead of holding its value, because the fields are still
// null when the table is built; `storeMethod` reads the class through it later. In a descriptor
// the argument types stand in the brackets and the return type after them:
// "(JLandroid/os/Bundle;)V" takes a long and a Bundle and returns nothing.
struct MethodEntry {
    jmethodID* field;
    jclass* owner;
    const char* name;
    const char* descriptor;
    bool isStatic;
};

// In the order of lookup: the Bundle's constructor and instance methods, then the static ones.
const MethodEntry kMethods[] = {
    {&Helper::jBundleConstructor, &Helper::jBundleClassID, "<init>", "()V", false},
    {&Helper::jBundlePutStringMethodID, &Helper::jBundleClassID, "putString",
     "(Ljava/lang/String;Ljava/lang/String;)V", false},
    {&Helper::jBundlePutBundleMethodID, &Helper::jBundleClassID, "putBundle",
     "(Ljava/lang/String;Landroid/os/Bundle;)V", false},
    {&Helper::jBundlePutStringArrayMethodID, &Helper::jBundleClassID, "putStringArray",
     "(Ljava/lang/String;[Ljava/lang/String;)V", false},
    {&Helper::jRequestRequestMethodID, &Helper::jRequestClassID, "request",
     "(JLjava/lang/String;Landroid/os/Bundle;I)V", true},
    {&Helper::jWebDialogShowMethodID, &Helper::jWebDialogClassID, "show",
     "(JLjava/lang/String;Landroid/os/Bundle;)V", true},
    {&Helper::jDialogCanPresentShareDialogMethodID, &Helper::jDialogClassID,
     "canPresentShareDialog", "()Z", true},
    // The platform offers one check for both kinds of share dialog.
    {&Helper::jDialogCanPresentShareActionDialogMethodID, &Helper::jDialogClassID,
     "canPresentShareDialog", "()Z", true},
    {&Helper::jDialogPresentShareDialogMethodID, &Helper::jDialogClassID, "presentShareDialog",
     "(JLandroid/os/Bundle;)V", true},
    {&Helper::jDialogPresentShareActionDialogMethodID, &Helper::jDialogClassID,
     "presentShareOpenGraphActionDialog", "(JLandroid/os/Bundle;)V", true},
    {&Helper::jTwitterTweetMethodID, &Helper::jTwitterClassID, "tweet",
     "(Ljava/lang/String;Ljava/lang/String;)V", true},
    {&Helper::jTwitterLoginMethodID, &Helper::jTwitterClassID, "login", "()V", true},
    {&Helper::jIAPBuyMethodID, &Helper::jIAPClassID, "buyProduct",
     "(Ljava/lang/String;Ljava/lang/String;)V", true},
    {&Helper::jDeviceUtilsIDMethodID, &Helper::jDeviceUtilsClassID, "deviceID",
     "()Ljava/lang/String;", true},
    {&Helper::jNotificationUtilsIDMethodID, &Helper::jNotificationUtilsClassID,
     "scheduleNotification", "(Ljava/lang/String;Ljava/lang/String;)V", true},
    {&Helper::jAdMobManagerLoadVideoMethodID, &Helper::jAdMobManagerClassID, "loadRewardedVideo",
     "()V", true},
    {&Helper::jAdMobManagerIsVideoAvailableMethodID, &Helper::jAdMobManagerClassID,
     "isVideoAvailable", "()Z", true},
    {&Helper::jAdMobManagerShowRewardedVideoMethodID, &Helper::jAdMobManagerClassID,
     "showRewardedVideo", "()V", true},
    {&Helper::jAppsFlyerManagerSendRewardedVideoStatisticsMethodID,
     &Helper::jAppsFlyerManagerClassID, "sendRewardedVideoStatistics", "(Ljava/lang/String;)V",
     true},
    {&Helper::jAppsFlyerManagerSendLevelCompleteStatisticsMethodID,
     &Helper::jAppsFlyerManagerClassID, "sendLevelCompleteStatistics", "(Ljava/lang/String;)V",
     true},
    {&Helper::jRateManagerRateMethodID, &Helper::jRateManagerClassID, "rate", "()V", true},
};

// A global reference to the class at `path`, replacing the one of an earlier fill, which
// nothing holds any more.
void storeClass(JNIEnv* env, const ClassEntry& entry) {
    if (*entry.field) {
        env->DeleteGlobalRef(*entry.field);
        *entry.field = nullptr;
    }
    // FindClass uses the class loader of the Java method that called into native code. On a thread
    // attached from native code it would see the system classes but not the app's own, so the fill
    // has to run inside a call from the app's Java side.
    jclass local = env->FindClass(entry.path);
    if (!local) {
        // A failed FindClass leaves a Java exception pending, and the next lookup may not be made
        // until it is cleared.
        clearJavaException(env, kInitializeWhere);
        eng::log("%s - class not found: %s", kInitializeWhere, entry.path);
        return;
    }
    *entry.field = static_cast<jclass>(env->NewGlobalRef(local));
    // The local reference would end with the native call anyway; the global one is what keeps the
    // class usable in later calls.
    env->DeleteLocalRef(local);
}

// The field is set to null before anything else, so after a repeated fill it cannot keep an id
// that belongs to an earlier lookup.
void storeMethod(JNIEnv* env, const MethodEntry& entry) {
    *entry.field = nullptr;
    // Without its class the method cannot be looked up. Nothing is logged here, since `storeClass`
    // has already reported the missing class.
    if (!*entry.owner)
        return;
    *entry.field = entry.isStatic
                       ? env->GetStaticMethodID(*entry.owner, entry.name, entry.descriptor)
                       : env->GetMethodID(*entry.owner, entry.name, entry.descriptor);
    // As with classes, a failed lookup throws in Java, and the exception has to go before the loop
    // moves on to the next entry. The id stays null.
    if (!*entry.field) {
        clearJavaException(env, kInitializeWhere);
        eng::log("%s - method not found: %s %s", kInitializeWhere, entry.name, entry.descriptor);
    }
}

// Java strings are UTF-16 and the game's texts UTF-8. The JNI "UTF" calls use modified UTF-8
// instead, which splits a character beyond U+FFFF into two three-byte halves and writes the
// zero character as two bytes: emoji in names and share texts would not survive the crossing.
std::u16string utf16Of(const std::string& text) {
    std::u16string units;
    // The byte count is enough room for well-formed text: one to three bytes become one unit, four
    // bytes become two.
    units.reserve(text.size());
    for (char32_t c : eng::text::decodeUtf8(text)) {
        if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            // The 20 bits left after the subtraction are split into two halves of ten. For U+1F600
            // that leaves 0xF600: the upper bits 0x3D give 0xD83D and the lower bits 0x200 give
            // 0xDE00.
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return units;
}

// The first unit of a pair, carrying the upper ten bits. Its range does not overlap that of the
// second unit, so a single unit tells which half it is.
bool isHighSurrogate(jchar unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(jchar unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A half of a surrogate pair without its other half becomes U+FFFD.
std::string utf8Of(const jchar* units, jsize length) {
    std::u32string points;
    points.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        const jchar unit = units[i];
        // The bound is tested before the next unit is read, so a high half at the very end counts
        // as unpaired.
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            // Reverses the split in `utf16Of`: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The increment steps over the low half, which the next round would otherwise
            // take for an unpaired one.
            points.push_back(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            points.push_back(0xFFFD);
        } else {
            points.push_back(unit);
        }
    }
    return eng::text::encodeUtf8(points);
}

// Stores `element` at `index` and deletes its local reference.
void storeElement(JNIEnv* env, jobjectArray array, std::size_t index, jobject element) {
    env->SetObjectArrayElement(array, static_cast<jsize>(index), element);
    // The array keeps its own reference to the element. Deleting the local one each time keeps a
    // long list from filling the limited table of local references.
    env->DeleteLocalRef(element);
}

// Calls one of the Bundle's put methods with `key` and `value`, then deletes `value`.
void put(JNIEnv* env, jobject bundle, jmethodID method, jstring key, jobject value) {
    env->CallVoidMethod(bundle, method, key, value);
    // An exception from the put is cleared here, so one failing entry does not stop the entries
    // after it. `key` is left to the caller, which made it.
    clearJavaException(env, kBundleWhere);
    env->DeleteLocalRef(value);
}

}  // namespace

Helper::~Helper() = default;

// Must run before any bridge call or converter that uses a cached class. `_initialized` is set
// before the lookups and records that a fill was started, not that each class and method was
// found.
void Helper::initialize(JNIEnv* env) {
    ENG_ASSERT(!_initialized, "Try to init twice ???");
    eng::log("vexa::jni::Helper::initializing ...");
    _initialized = true;
    // Classes come before methods: `storeMethod` skips an entry whose class field is still null,
    // so the other order would leave the method ids empty.
    for (const ClassEntry& entry : kClasses)
        storeClass(env, entry);
    for (const MethodEntry& entry : kMethods)
        storeMethod(env, entry);
}

std::string Helper::jString2String(JNIEnv* env, jstring text) {
    if (!text)
        return std::string();
    // The characters need not end in a zero, so the length is asked for separately. A null result
    // means that Java could not provide them, and there is then nothing to release.
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units)
        return std::string();
    std::string result = utf8Of(units, env->GetStringLength(text));
    // `utf8Of` has already copied the text into `result`, so the units can go back to Java before
    // the return.
    env->ReleaseStringChars(text, units);
    return result;
}

jstring Helper::string2jString(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf16Of(text);
    // The length counts UTF-16 units, not bytes: an emoji of four UTF-8 bytes counts as 2. Passing
    // it explicitly is what lets a zero character inside the text through. The cast is between two
    // unsigned 16-bit types.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

jobjectArray Helper::stringList2jStringArray(JNIEnv* env, const std::vector<std::string>& list) {
    // Filled with empty texts first, so that no element is ever null.
    jstring empty = string2jString(env, "");
    jobjectArray array =
        env->NewObjectArray(static_cast<jsize>(list.size()), jStringClassID, empty);
    // The array refers to the empty text itself by now, so the local reference is no longer
    // needed.
    env->DeleteLocalRef(empty);
    for (std::size_t i = 0; i < list.size(); ++i)
        storeElement(env, array, i, string2jString(env, list[i]));
    return array;
}

std::vector<std::string> Helper::jStringArray2StringList(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> list;
    if (!array)
        return list;
    const jsize length = env->GetArrayLength(array);
    list.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // A null element becomes empty text instead of being left out, so the list keeps the
        // length and positions of the array.
        list.push_back(jString2String(env, element));
        env->DeleteLocalRef(element);
    }
    return list;
}

// Picks the put method by the type of each value. {"a": 5, "b": [1, 2], "c": {"d": true}} gives
// the String "5" at "a", a String[] of "1" and "2" at "b", and at "c" a nested Bundle with the
// String "true" at "d".
jobject Helper::valueMap2jBundle(JNIEnv* env, const eng::VariantMap& map) {
    jobject bundle = env->NewObject(jBundleClassID, jBundleConstructor);
    // A constructor that throws ends the conversion with null, so callers have to check the result
    // before passing it on.
    if (clearJavaException(env, kBundleWhere))
        return nullptr;
    for (const auto& [key, value] : map) {
        jstring jKey = string2jString(env, key);
        switch (value.type()) {
            case eng::VariantType::Array:
                put(env, bundle, jBundlePutStringArrayMethodID, jKey,
                    stringList2jStringArray(env, valueVector2StringList(value.asList())));
                break;
            case eng::VariantType::Map:
                put(env, bundle, jBundlePutBundleMethodID, jKey,
                    valueMap2jBundle(env, value.asMap()));
                break;
            default:
                put(env, bundle, jBundlePutStringMethodID, jKey,
                    string2jString(env, value.asString()));
                break;
        }
        // `put` deletes the value but not the key, so the key is released here, once per entry and
        // whatever the case taken.
        env->DeleteLocalRef(jKey);
    }
    return bundle;
}

std::vector<std::string> Helper::valueVector2StringList(const eng::VariantList& vector) {
    std::vector<std::string> list;
    list.reserve(vector.size());
    for (const eng::Variant& value : vector)
        list.push_back(value.asString());
    return list;
}

// Unlike the arrays inside a Bundle, nested lists keep their structure here: [[1], {"k": [1]}]
// gives an Object[] holding an Object[] with "1" and a Bundle with a String[] at "k".
jobjectArray Helper::valueVector2jObjectArray(JNIEnv* env, const eng::VariantList& vector) {
    // Object[] so that nested arrays and Bundles fit beside the texts.
    jobjectArray array =
        env->NewObjectArray(static_cast<jsize>(vector.size()), jObjectClassID, nullptr);
    for (std::size_t i = 0; i < vector.size(); ++i) {
        const eng::Variant& value = vector[i];
        jobject element = nullptr;
        switch (value.type()) {
            case eng::VariantType::Array:
                element = valueVector2jObjectArray(env, value.asList());
                break;
            case eng::VariantType::Map:
                // From here down the rules of the Bundle apply, so an array inside this map
                // becomes a String[] and no longer an Object[].
                element = valueMap2jBundle(env, value.asMap());
                break;
            default:
                element = string2jString(env, value.asString());
                break;
        }
        // Releases the element in the same step, so each level of nesting holds at most one
        // finished element at a time.
        storeElement(env, array, i, element);
    }
    return array;
}

}  // namespace jni
}  // namespace vexa
