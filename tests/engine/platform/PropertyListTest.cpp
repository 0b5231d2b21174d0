// Property lists: round trips of every kind, the standard layout, and malformed files.
#include "engine/platform/PropertyList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/platform/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using eng::PropertyList;
using eng::Variant;
using eng::VariantList;
using eng::VariantMap;
using eng::VariantType;
using testing_support::LogCapture;
using testing_support::TempDir;

// Sends nested maps to text or to a file and back, comparing whole VariantMaps, and feeds the
// reader hand-written documents, good and bad. serialise and parse work in memory, where parse
// reports failure by its result, an emptied map and a reason. write and read work on files and
// report failure with a single log line. The map built here is the common sample for the file
// tests.
VariantMap profileCache() {
    // The strings are ones that XML handling could alter: markup characters, nothing but blanks,
    // carriage returns that a parser may turn into line feeds, and text outside ASCII.
    VariantMap profile{{"id", Variant("1001")},
                       {"name", Variant("Ann <&> \"Lee\"")},
                       {"installed", Variant(true)},
                       {"score", Variant("500")},
                       {"blank", Variant("  \t ")},
                       {"lines", Variant("a\r\nb\rc\n")},
                       {"unicode", Variant("Zürich 東京")}};
    // The numbers include both ends of the int range, and the nested entries include an empty map
    // and an empty list, which must come back as such and not vanish.
    return VariantMap{
        {"__profiles__", Variant(VariantMap{{"1001", Variant(profile)}})},
        {"__user_id__", Variant("1001")},
        {"empty", Variant("")},
        {"counts",
         Variant(VariantList{Variant(0), Variant(-7), Variant(INT_MAX), Variant(INT_MIN)})},
        {"reals", Variant(VariantList{Variant(0.1), Variant(-1e300), Variant(2.5)})},
        {"flags", Variant(VariantList{Variant(true), Variant(false)})},
        {"nested", Variant(VariantList{Variant(VariantMap{{"deep", Variant(VariantList{})}}),
                                       Variant(VariantMap{}), Variant(VariantList{Variant("x")})})},
    };
}

TEST(PropertyList, NestedMapsAndArraysRoundTripThroughAFile) {
    TempDir dir;
    const VariantMap original = profileCache();
    ASSERT_TRUE(PropertyList::write(original, dir.file("facebook.plist")));
    const VariantMap back = PropertyList::read(dir.file("facebook.plist"));
    EXPECT_EQ(back, original);
    // The kinds are checked as well as the values. The user id looks like a number but has to come
    // back as a String.
    EXPECT_EQ(back.at("counts").asList()[1].type(), VariantType::Integer);
    EXPECT_EQ(back.at("reals").asList()[0].type(), VariantType::Double);
    EXPECT_EQ(back.at("flags").asList()[0].type(), VariantType::Boolean);
    EXPECT_EQ(back.at("__user_id__").type(), VariantType::String);
}

TEST(PropertyList, KindsWithoutTheirOwnElementAreWrittenAsTheNearestOne) {
    // A byte comes back as an Integer and a float as a Double; 0.5 is exact in both, so the
    // comparison holds. An entry without a value is left out, and the number key 3 becomes the
    // text key "3".
    const VariantMap written{{"byte", Variant(std::uint8_t{9})},
                             {"float", Variant(0.5f)},
                             {"gone", Variant()},
                             {"byNumber", Variant(eng::VariantIntMap{{3, Variant("c")}})}};
    VariantMap back;
    ASSERT_TRUE(PropertyList::parse(PropertyList::serialise(written), back));
    const VariantMap expected{{"byte", Variant(9)},
                              {"float", Variant(0.5)},
                              {"byNumber", Variant(VariantMap{{"3", Variant("c")}})}};
    EXPECT_EQ(back, expected);
}

TEST(PropertyList, WritesTheStandardLayout) {
    const std::string text =
        PropertyList::serialise(VariantMap{{"a", Variant(1)}, {"b", Variant(true)}});
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << text;
    EXPECT_NE(text.find("<!DOCTYPE plist PUBLIC"), std::string::npos);
    // The match is exact, down to the tabs and the blank in the true element, so any change to the
    // indentation fails here.
    EXPECT_NE(
        text.find("<plist version=\"1.0\">\n\t<dict>\n\t\t<key>a</key>\n\t\t<integer>1</integer>\n"
                  "\t\t<key>b</key>\n\t\t<true />\n\t</dict>\n</plist>"),
        std::string::npos)
        << text;
}

TEST(PropertyList, ReadsFilesOfOtherWritersLayout) {
    // Line ends, blanks between elements and the XML comment carry no meaning. Blanks around the
    // digits of an integer are accepted, and CDATA is taken literally.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n"
        "<plist version=\"1.0\"><!-- frames -->\r\n"
        "<dict>\r\n"
        "  <key>frames</key><dict><key>card.png</key><dict>\r\n"
        "    <key>frame</key><string>{{0,0},{200,280}}</string>\r\n"
        "    <key>rotated</key><false/>\r\n"
        "  </dict></dict>\r\n"
        "  <key>big</key><integer> 4294967296 </integer>\r\n"
        "  <key>scale</key><real>2</real>\r\n"
        "  <key>note</key><string><![CDATA[a < b]]></string>\r\n"
        "  <key>twice</key><string>first</string><key>twice</key><integer>2</integer>\r\n"
        "</dict>\r\n"
        "</plist>\r\n";
    VariantMap map;
    std::string error;
    ASSERT_TRUE(PropertyList::parse(text, map, &error)) << error;
    const VariantMap frame{{"frame", Variant("{{0,0},{200,280}}")}, {"rotated", Variant(false)}};
    // 4294967296 is 2 to the power of 32, too large for a 32-bit int, so it arrives as a Double. A
    // real written as 2 stays a Double, and of two equal keys the later one wins, kind included.
    const VariantMap expected{{"frames", Variant(VariantMap{{"card.png", Variant(frame)}})},
                              {"big", Variant(4294967296.0)},
                              {"scale", Variant(2.0)},
                              {"note", Variant("a < b")},
                              {"twice", Variant(2)}};
    EXPECT_EQ(map, expected);
}

TEST(PropertyList, MalformedTextGivesAnEmptyMapAndAReason) {
    // The root must be a plist holding exactly one dictionary, each key needs a value, and loose
    // text is refused between elements. Twenty nines are too many even for 64 bits and are
    // refused, unlike the large integer read above.
    const char* const cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>b</dict></plist>",
        "<dict><key>a</key><string>b</string></dict>",
        "<plist><array><string>a</string></array></plist>",
        "<plist></plist>",
        "<plist><dict/><dict/></plist>",
        "<plist>loose<dict/></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict>loose text<key>a</key><true/></dict></plist>",
        "<plist><dict><key>a</key><date>2020-01-01T00:00:00Z</date></dict></plist>",
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
        "<plist><dict><key>a</key><integer></integer></dict></plist>",
        "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>",
        "<plist><dict><key>a</key><real>one</real></dict></plist>",
        "<plist><dict><key>a</key><string><b/></string></dict></plist>",
        "<plist><dict><key>a</key><array><integer>1</integer>x</array></dict></plist>",
    };
    for (const char* text : cases) {
        // The map starts with an entry so that the test shows parse clearing it, not merely
        // leaving it alone.
        VariantMap map{{"stale", Variant(1)}};
        std::string error;
        EXPECT_FALSE(PropertyList::parse(text, map, &error)) << text;
        EXPECT_TRUE(map.empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PropertyList, MissingOrMalformedFileReadsEmptyWithOneLogLine) {
    TempDir dir;
    ASSERT_TRUE(eng::Files::instance().writeText(dir.file("bad.plist"), "<plist><dict><key>"));
    // Three ways to fail: no file, a file that breaks off, and a path that names a folder.
    for (const std::string& path : {dir.file("absent.plist"), dir.file("bad.plist"), dir.path()}) {
        // A new capture for each path keeps the counts apart, so each failure has to log exactly
        // one line of its own.
        LogCapture capture;
        EXPECT_TRUE(PropertyList::read(path).empty()) << path;
        EXPECT_EQ(capture.lines().size(), 1u) << path;
    }
}

TEST(PropertyList, FailedWriteIsReported) {
    TempDir dir;
    LogCapture capture;
    // The parent folder does not exist and write does not create it, so the call returns false and
    // logs once.
    EXPECT_FALSE(PropertyList::write(profileCache(), dir.file("missing-folder/x.plist")));
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
