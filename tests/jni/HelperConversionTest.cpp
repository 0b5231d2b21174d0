// The bridge cache's converters, checked on the Java side of the crossing.
#include <gtest/gtest.h>

#include <string>

#include "JavaPlatform.h"
#include "jni/vexa/facebook/Helper.h"

namespace {

using eng::Variant;
using eng::VariantList;
using eng::VariantMap;
using jni_testing::JniTest;
using vexa::jni::Helper;

// The printed form alone cannot tell a String[] from an Object[], since both appear as a bracketed
// list. These helpers therefore ask through JNI for the class Java sees.
class HelperConversionTest : public JniTest {
  protected:
    bool isInstance(jobject object, const char* classPath) {
        jclass cls = env()->FindClass(classPath);
        // JNI counts a null object as an instance of every class, so a true result does not prove
        // that there is an object.
        const bool result = env()->IsInstanceOf(object, cls) != JNI_FALSE;
        env()->DeleteLocalRef(cls);
        return result;
    }

    // The Bundle's value at `key` as getStringArray gives it.
    jobject stringArrayAt(jobject bundle, const char* key) {
        jclass bundleClass = env()->GetObjectClass(bundle);
        jmethodID get = env()->GetMethodID(bundleClass, "getStringArray",
                                           "(Ljava/lang/String;)[Ljava/lang/String;");
        jstring jKey = env()->NewStringUTF(key);
        jobject array = env()->CallObjectMethod(bundle, get, jKey);
        // Few JNI calls are allowed while an exception is pending, so it is checked before the
        // references are deleted.
        EXPECT_FALSE(env()->ExceptionCheck());
        env()->DeleteLocalRef(jKey);
        env()->DeleteLocalRef(bundleClass);
        // A local reference, which the caller owns.
        return array;
    }
};

struct BundleCase {
    const char* name;
    VariantMap map;
    // The expected text lists keys in sorted order, not in the order the map was written: "none"
    // is given last but stands between "enabled" and "off".
    std::string bundle;
};

TEST_F(HelperConversionTest, ValueMapsBecomeBundles) {
    // Floats are written with 7 decimals and doubles with 16, so 0.5f gives "0.5000000" and 0.25
    // gives "0.2500000000000000"; a null value gives an empty text. A map directly under a key
    // becomes a nested Bundle, but inside an array it becomes "", as does a nested list, because
    // the array holds only strings. Such elements keep their place: five values in, five texts
    // out.
    const BundleCase cases[] = {
        {"one text",
         {{"fields", Variant("id,name,picture")}},
         R"(Bundle{fields="id,name,picture"})"},
        {"scalars as their text forms",
         {{"count", Variant(5)},
          {"enabled", Variant(true)},
          {"off", Variant(false)},
          {"ratio", Variant(0.5f)},
          {"score", Variant(0.25)},
          {"none", Variant()}},
         R"(Bundle{count="5", enabled="true", none="", off="false", ratio="0.5000000", )"
         R"(score="0.2500000000000000"})"},
        {"nested maps",
         {{"outer", Variant(VariantMap{{"inner", Variant("x")},
                                       {"deeper", Variant(VariantMap{{"k", Variant(1)}})}})}},
         R"(Bundle{outer=Bundle{deeper=Bundle{k="1"}, inner="x"}})"},
        {"arrays of texts",
         {{"to", Variant(VariantList{Variant("a"), Variant("b")})},
          {"empty", Variant(VariantList{})}},
         R"(Bundle{empty=[], to=["a", "b"]})"},
        {"arrays of other values as texts",
         {{"mixed",
           Variant(VariantList{Variant(7), Variant(true), Variant(VariantMap{{"k", Variant("v")}}),
                               Variant(VariantList{Variant("n")}), Variant()})}},
         R"(Bundle{mixed=["7", "true", "", "", ""]})"},
        {"integer-keyed map as empty text",
         {{"ids", Variant(eng::VariantIntMap{{1, Variant("a")}})}},
         R"(Bundle{ids=""})"},
        {"empty map", {}, "Bundle{}"},
    };
    for (const BundleCase& c : cases) {
        jobject bundle = Helper::valueMap2jBundle(env(), c.map);
        ASSERT_NE(bundle, nullptr) << c.name;
        EXPECT_TRUE(isInstance(bundle, "android/os/Bundle")) << c.name;
        EXPECT_EQ(platform().format(bundle), c.bundle) << c.name;
        env()->DeleteLocalRef(bundle);
    }
}

TEST_F(HelperConversionTest, BundleArraysAreStringArrays) {
    // The number is included because a string array cannot hold it as it is: it must arrive as
    // "2".
    jobject bundle =
        Helper::valueMap2jBundle(env(), {{"to", Variant(VariantList{Variant("a"), Variant(2)})}});
    jobject array = stringArrayAt(bundle, "to");
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(isInstance(array, "[Ljava/lang/String;"));
    EXPECT_EQ(platform().format(array), R"(["a", "2"])");
}

TEST_F(HelperConversionTest, StringListsCrossBothWaysInOrder) {
    // The empty list must give an array of length 0, not null, and an empty string must stay an
    // element instead of being dropped.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"user_friends"},
        {"public_profile", "email", "publish_actions"},
        {"", "after an empty one"},
        {"Zürich", "日本", "quote \" and backslash \\"},
    };
    for (const std::vector<std::string>& list : cases) {
        jobjectArray array = Helper::stringList2jStringArray(env(), list);
        ASSERT_NE(array, nullptr);
        EXPECT_TRUE(isInstance(array, "[Ljava/lang/String;"));
        EXPECT_EQ(env()->GetArrayLength(array), static_cast<jsize>(list.size()));
        EXPECT_EQ(Helper::jStringArray2StringList(env(), array), list);
        env()->DeleteLocalRef(array);

        // Reads an array that the converter under test did not build. In the round trip above, a
        // mistake made the same way in both directions would cancel out.
        jobjectArray fromJava = platform().stringArray(list);
        EXPECT_EQ(Helper::jStringArray2StringList(env(), fromJava), list);
        env()->DeleteLocalRef(fromJava);
    }
    EXPECT_EQ(platform().format(Helper::stringList2jStringArray(env(), {"a", ""})), R"(["a", ""])");
}

TEST_F(HelperConversionTest, StringsCrossBothWays) {
    struct Case {
        std::string text;
        // Held in UTF-16 units, so lengths differ from the native text: the emoji case has 12
        // bytes in UTF-8 but 10 units here, two of them for the one emoji.
        std::u16string java;  // the same text as Java holds it
    };
    const Case cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"Chest unlocked! Ship is waiting for you!", u"Chest unlocked! Ship is waiting for you!"},
        {"Zürich 日本", u"Zürich 日本"},
        // Beyond U+FFFF Java holds a surrogate pair, which must come back as one character.
        {"Ann \xF0\x9F\x98\x80 won", u"Ann \U0001F600 won"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        jstring java = Helper::string2jString(env(), c.text);
        const jchar* units = env()->GetStringChars(java, nullptr);
        // The units are not promised to end in a zero, and the last case has a zero in the middle,
        // so the end comes from GetStringLength: 3 for that case.
        EXPECT_EQ(std::u16string(units, units + env()->GetStringLength(java)), c.java) << c.text;
        env()->ReleaseStringChars(java, units);
        EXPECT_EQ(Helper::jString2String(env(), java), c.text);
        env()->DeleteLocalRef(java);

        // jchar and char16_t are both 16 bits wide, and the length passed is in units, not
        // characters.
        java = env()->NewString(reinterpret_cast<const jchar*>(c.java.data()),
                                static_cast<jsize>(c.java.size()));
        EXPECT_EQ(Helper::jString2String(env(), java), c.text);
        env()->DeleteLocalRef(java);
    }
}

TEST_F(HelperConversionTest, BrokenTextsCrossAsReplacementCharacters) {
    // These three bytes are U+FFFD in UTF-8. The "b" is kept in a separate literal because it is a
    // hex digit and would otherwise be read as part of the escape before it.
    const std::string replaced = std::string("a") + "\xEF\xBF\xBD" + "b";
    jstring java = Helper::string2jString(env(), std::string("a") + "\xFF" + "b");
    EXPECT_EQ(Helper::jString2String(env(), java), replaced);
    env()->DeleteLocalRef(java);

    // 0xD83D is the first half of a surrogate pair, followed here by an ordinary letter. Only the
    // half is replaced; the "b" after it must not be swallowed as its partner.
    const jchar loneHalf[] = {u'a', 0xD83D, u'b'};
    java = env()->NewString(loneHalf, 3);
    EXPECT_EQ(Helper::jString2String(env(), java), replaced);
    env()->DeleteLocalRef(java);
}

TEST_F(HelperConversionTest, NullJavaValuesGiveEmptyNativeOnes) {
    // After conversion, a null string or array can no longer be told from an empty one.
    EXPECT_EQ(Helper::jString2String(env(), nullptr), "");
    EXPECT_TRUE(Helper::jStringArray2StringList(env(), nullptr).empty());
}

TEST_F(HelperConversionTest, ValueVectorsGiveTheTextFormsInOrder) {
    // Maps, lists and null have no text form and give "", but they are not skipped: seven values
    // give seven texts, so positions still match.
    const VariantList vector = {Variant(1),   Variant("a"),          Variant(true),
                                Variant(1.5), Variant(VariantMap{}), Variant(VariantList{}),
                                Variant()};
    const std::vector<std::string> expected = {"1", "a", "true", "1.5000000000000000", "", "", ""};
    EXPECT_EQ(Helper::valueVector2StringList(vector), expected);
}

TEST_F(HelperConversionTest, ValueVectorsBecomeObjectArraysThatHoldNestedArraysAndBundles) {
    // Unlike arrays inside a Bundle, this conversion keeps structure at every depth: the inner
    // lists become arrays and the map a Bundle. Scalars still become text, so 5 arrives as "5".
    const VariantList vector = {
        Variant("a"), Variant(5),
        Variant(VariantList{Variant("b"), Variant(VariantList{Variant("c")})}),
        Variant(VariantMap{{"k", Variant("v")}})};
    jobjectArray array = Helper::valueVector2jObjectArray(env(), vector);
    EXPECT_EQ(platform().format(array), R"(["a", "5", ["b", ["c"]], Bundle{k="v"}])");
    EXPECT_TRUE(isInstance(array, "[Ljava/lang/Object;"));
    // A String[] could not store the nested array or the Bundle, so the element type has to be
    // Object.
    EXPECT_FALSE(isInstance(array, "[Ljava/lang/String;"));

    // Index 2 is the inner list; it needs the Object element type too, because it holds a further
    // array.
    jobject nested = env()->GetObjectArrayElement(array, 2);
    EXPECT_TRUE(isInstance(nested, "[Ljava/lang/Object;"));
    EXPECT_EQ(platform().format(Helper::valueVector2jObjectArray(env(), {})), "[]");
}

}  // namespace
