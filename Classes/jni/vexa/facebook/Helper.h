// The bridge cache: global references to the platform classes, their method ids, converters.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace vexa {
namespace jni {

// Every Android bridge calls the platform side through these cached classes and method ids.
// The cache is filled once, by `initialize`, when the platform calls the session's nativeInit;
// until then every field is null. All members are static and nothing makes an instance.
//
// Every converter that returns a Java object returns a new local reference: the caller deletes
// it once its call into Java is done.
class Helper {
  public:
    virtual ~Helper();

    // Fills the cache: looks up the fourteen classes, keeps a global reference to each, then
    // the four Bundle method ids and the seventeen static method ids. A second call asserts
    // "Try to init twice ???" and fills the cache again. A class or method the platform lacks
    // is logged and stays null; the bridges then skip their calls to it.
    static void initialize(JNIEnv* env);

    // The Java string as UTF-8 (characters beyond U+FFFF included); a null string gives the
    // empty text, and half of a surrogate pair without its other half U+FFFD.
    static std::string jString2String(JNIEnv* env, jstring text);
    // A Java string of the UTF-8 text, all of it (a zero byte included); a malformed byte
    // sequence becomes U+FFFD.
    static jstring string2jString(JNIEnv* env, const std::string& text);
    // A Java String[] of the texts in list order; an empty list gives an array of length 0.
    static jobjectArray stringList2jStringArray(JNIEnv* env, const std::vector<std::string>& list);
    // The array's texts in order; a null array gives an empty list.
    static std::vector<std::string> jStringArray2StringList(JNIEnv* env, jobjectArray array);
    // A new android.os.Bundle: an array value becomes a String[] of its elements' text forms, a
    // string-keyed map a nested Bundle, anything else a String of its text form
    // (eng::Variant::asString: "5", "true", "" for null and integer-keyed maps).
    static jobject valueMap2jBundle(JNIEnv* env, const eng::VariantMap& map);
    // Each element's text form, in order (arrays and maps inside give empty texts).
    static std::vector<std::string> valueVector2StringList(const eng::VariantList& vector);
    // A java.lang.Object[] of the elements: an array becomes a nested Object[], a string-keyed
    // map a Bundle, anything else a String of its text form.
    static jobjectArray valueVector2jObjectArray(JNIEnv* env, const eng::VariantList& vector);

    static bool _initialized;

    static jclass jObjectClassID;
    static jclass jBundleClassID;
    static jclass jSessionClassID;
    static jclass jRequestClassID;
    static jclass jWebDialogClassID;
    static jclass jStringClassID;
    static jclass jDialogClassID;
    static jclass jTwitterClassID;
    static jclass jIAPClassID;
    static jclass jDeviceUtilsClassID;
    static jclass jNotificationUtilsClassID;
    static jclass jAdMobManagerClassID;
    static jclass jAppsFlyerManagerClassID;
    static jclass jRateManagerClassID;

    static jmethodID jBundleConstructor;
    static jmethodID jBundlePutStringMethodID;
    static jmethodID jBundlePutBundleMethodID;
    static jmethodID jBundlePutStringArrayMethodID;
    static jmethodID jRequestRequestMethodID;
    static jmethodID jWebDialogShowMethodID;
    static jmethodID jDialogCanPresentShareDialogMethodID;
    static jmethodID jDialogCanPresentShareActionDialogMethodID;
    static jmethodID jDialogPresentShareDialogMethodID;
    static jmethodID jDialogPresentShareActionDialogMethodID;
    static jmethodID jTwitterTweetMethodID;
    static jmethodID jTwitterLoginMethodID;
    static jmethodID jIAPBuyMethodID;
    static jmethodID jDeviceUtilsIDMethodID;
    static jmethodID jNotificationUtilsIDMethodID;
    static jmethodID jAdMobManagerLoadVideoMethodID;
    static jmethodID jAdMobManagerIsVideoAvailableMethodID;
    static jmethodID jAdMobManagerShowRewardedVideoMethodID;
    static jmethodID jAppsFlyerManagerSendRewardedVideoStatisticsMethodID;
    static jmethodID jAppsFlyerManagerSendLevelCompleteStatisticsMethodID;
    static jmethodID jRateManagerRateMethodID;
};

}  // namespace jni
}  // namespace vexa
