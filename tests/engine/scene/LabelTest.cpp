// TTF labels: real glyph metrics, wrapping, line ends, alignment and missing fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextLayout.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using eng::Label;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;

// Measures labels against a real font file, so the expected widths are worked out from the font's
// own glyph units. Labels come from make() or createWithTTF(), and make() finds its font through
// the search path that SetUp adds. The tests then change text, size or width and read lines and
// content size back at once, without stepping a frame. The last test needs no label: it covers the
// UTF-8 conversions alone.
const std::string kFont = "Dosis-Medium.otf";

// Finds the fonts through the search paths, as the game does.
class LabelTest : public testing_support::EngineTest {
  protected:
    // The old search paths are saved before the font folder is added, so that TearDown can put
    // back exactly the list found here.
    void SetUp() override {
        EngineTest::SetUp();
        savedPaths_ = eng::Files::instance().searchPaths();
        eng::Files::instance().addSearchPath("/usr/share/fonts/opentype/dosis/");
    }
    // Files is a shared instance that outlives the test, so an added path left in place would
    // change which files later tests find.
    void TearDown() override {
        eng::Files::instance().setSearchPaths(savedPaths_);
        EngineTest::TearDown();
    }
    // The default size of 100 turns font units into tenths: a glyph 813 units wide measures 81.3.
    Label* make(const std::string& text, float size = 100) {
        return Label::createWithTTF(text, kFont, size);
    }

  private:
    std::vector<std::string> savedPaths_;
};

// Dosis Medium: 1000 units per em; "A" 550, "V" 549, "W" 813 units wide; the pair "AV" kerns by
// -39; line height 1264, ascender 1027.
TEST_F(LabelTest, SizeComesFromTheFontsGlyphMetrics) {
    Label* label = make("W");
    // Stops here without the real font, since an estimated size would make every number below
    // meaningless.
    ASSERT_TRUE(label->hasRealFont());
    EXPECT_NEAR(label->getContentSize().width, 81.3f, 0.01f);
    EXPECT_NEAR(label->getContentSize().height, 126.4f, 0.01f);
    label->setString("AV");
    // Kerning counts towards the width: 550 + 549 - 39 = 1060 units, or 106.0 at size 100.
    EXPECT_NEAR(label->getContentSize().width, 55.0f + 54.9f - 3.9f, 0.02f);
    // Also rescales a label made from a font file: at half the size, 106.0 becomes 53.0 and 126.4
    // becomes 63.2.
    label->setSystemFontSize(50);
    EXPECT_NEAR(label->getContentSize().width, (55.0f + 54.9f - 3.9f) / 2, 0.02f);
    EXPECT_NEAR(label->getContentSize().height, 63.2f, 0.01f);
}

TEST_F(LabelTest, GrowsWithItsText) {
    Label* label = make("Hello", 24);
    float shortWidth = label->getContentSize().width;
    label->setString("Hello world");
    EXPECT_GT(label->getContentSize().width, shortWidth);
    EXPECT_EQ(label->getLineCount(), 1u);
}

TEST_F(LabelTest, WrapsAtSpacesWithinItsLineWidth) {
    Label* label = make("Hello world", 24);
    float oneLine = label->getContentSize().width;
    // One unit too narrow for the whole text, which forces a break at the space. That space then
    // belongs to neither line.
    label->setWidth(oneLine - 1);
    ASSERT_EQ(label->getLineCount(), 2u);
    EXPECT_EQ(label->getLines()[0].text, "Hello");
    EXPECT_EQ(label->getLines()[1].text, "world");
    // Once a width is set, the content takes that width, not the width of its longest line.
    EXPECT_EQ(label->getContentSize().width, oneLine - 1);
    EXPECT_NEAR(label->getContentSize().height, 2 * label->getLineHeight(), 0.001f);

    // A line that fits exactly is not broken, so the limit itself still counts as fitting.
    label->setWidth(oneLine);
    EXPECT_EQ(label->getLineCount(), 1u);
}

TEST_F(LabelTest, FillsEachLineBeforeBreaking) {
    Label* label = make("There are no more possible moves", 25);
    label->setWidth(220);
    std::string joined;
    for (const Label::Line& line : label->getLines()) {
        EXPECT_LE(line.width, 220);
        // Puts back the one space each break took out, so the comparison below shows that no word
        // was lost, doubled or moved.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, "There are no more possible moves");
    // Each line would overflow with the next line's first word added.
    const auto& lines = label->getLines();
    // Written as i + 1 < size() because the last line has no follower, and because size() - 1
    // would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // When the next line is a single word, find() returns npos and substr() takes all of it.
        // The probe has no width set, so it measures the text unwrapped.
        Label* probe = make(
            lines[i].text + " " + lines[i + 1].text.substr(0, lines[i + 1].text.find(' ')), 25);
        EXPECT_GT(probe->getContentSize().width, 220);
    }
}

TEST_F(LabelTest, BreaksAWordLongerThanTheLineWhereItMust) {
    Label* label = make("Supercalifragilistic", 24);
    label->setWidth(60);
    ASSERT_GT(label->getLineCount(), 2u);
    std::string joined;
    for (const Label::Line& line : label->getLines()) {
        EXPECT_LE(line.width, 60);
        EXPECT_FALSE(line.text.empty());
        // Joined without a space: a break inside a word adds no character and drops none.
        joined += line.text;
    }
    EXPECT_EQ(joined, "Supercalifragilistic");

    // A line keeps at least one character, however narrow.
    label->setWidth(1);
    // No letter fits in a width of 1, so the 20 letters end up on 20 lines.
    EXPECT_EQ(label->getLineCount(), std::string("Supercalifragilistic").size());
}

TEST_F(LabelTest, LineEndsMakeLinesAlignedWithinTheWidestOne) {
    Label* label = make("CONGRATULATIONS!\nYOU WON!", 30);
    label->setHorizontalAlignment(TextHAlignment::Center);
    ASSERT_EQ(label->getLineCount(), 2u);
    // No width was set, so the two lines come from the line end alone and the wider one decides
    // the content width.
    std::vector<float> widths = label->getLineWidths();
    EXPECT_GT(widths[0], widths[1]);
    EXPECT_EQ(label->getContentSize().width, widths[0]);
    EXPECT_NEAR(label->getContentSize().height, 2 * label->getLineHeight(), 0.001f);
    EXPECT_EQ(label->getLines()[0].baselineOrigin.x, 0);
    // The shorter line moves right by half the difference, while the widest starts at 0.
    EXPECT_NEAR(label->getLines()[1].baselineOrigin.x, (widths[0] - widths[1]) / 2, 0.001f);

    // A line end at the close of the text opens an empty second line, whereas an empty text has no
    // line at all and so no height.
    label->setString("a\n");
    EXPECT_EQ(label->getLineCount(), 2u);
    label->setString("");
    EXPECT_EQ(label->getLineCount(), 0u);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, AlignmentsPlaceTheTextInsideItsDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float x;     // as a fraction of the free width
        float drop;  // top of the text below the top, as a fraction of the free height
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 1, 1},
        {TextHAlignment::Left, TextVAlignment::Bottom, 0, 1},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF("Hi", kFont, 24, Size(300, 200), c.h, c.v);
        ASSERT_EQ(label->getContentSize(), Size(300, 200));
        const Label::Line& line = label->getLines().at(0);
        float freeWidth = 300 - line.width;
        float freeHeight = 200 - label->getLineHeight();
        // The ascender's share of the line height: at size 24 the line is 30.336 high and the
        // ascender 24.648.
        float ascender = label->getLineHeight() * 1027.0f / 1264.0f;
        EXPECT_NEAR(line.baselineOrigin.x, c.x * freeWidth, 0.001f);
        // y counts upwards from the bottom edge. For Bottom the free height is 169.664, so the
        // baseline lies at 200 - 169.664 - 24.648 = 5.688, which leaves room for the descenders.
        EXPECT_NEAR(line.baselineOrigin.y, 200 - c.drop * freeHeight - ascender, 0.01f);
    }
}

TEST_F(LabelTest, AMissingFontLeavesAnEstimatedSizeAndOneLogLine) {
    // Must exist before the label does, as the message is expected from the label's creation.
    testing_support::LogCapture log;
    Label* label = Label::createWithTTF("Hello", "NoSuchFont.otf", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasRealFont());
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_GT(label->getContentSize().height, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("NoSuchFont.otf"));

    // The estimate is not final: naming a font that can be found gives the same label real
    // metrics.
    label->setSystemFontName(kFont);
    EXPECT_TRUE(label->hasRealFont());
}

TEST(TextUtf8Test, DecodesCharactersAndReplacesMalformedBytes) {
    EXPECT_EQ(eng::text::decodeUtf8("Z\xC3\xBCrich"), U"Z\u00FCrich");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(eng::text::decodeUtf8("a\xFF"
                                    "b"),
              U"a\uFFFDb");
    // The first two bytes of a three-byte character, cut short, give one replacement character and
    // not one per byte.
    EXPECT_EQ(eng::text::decodeUtf8("\xE2\x82"), U"\uFFFD");
    EXPECT_EQ(eng::text::encodeUtf8(U"\u00FC\u20AC\U0001F600"),
              "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
