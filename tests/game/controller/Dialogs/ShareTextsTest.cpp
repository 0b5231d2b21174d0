// The result dialog's share texts: the first "country" becomes the current country's name.
#include "controller/Dialogs/ShareTexts.h"

#include <gtest/gtest.h>

#include "common/manager/ui/LevelManager.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

// Stores a current point, asks for the share text and compares the result. The country is not an
// argument of withCurrentCountryName, so the point has to be stored before each call.
class ShareTextsTest : public testing_support::WritableFolderTest {
  protected:
    static void setCurrentPoint(int point) {
        eng::KeyValueStore::instance().setInt(kCurrentLevelStorageKey, point);
    }
};

TEST_F(ShareTextsTest, TheFirstCountryIsReplacedAndTheRestLeftAlone) {
    struct Case {
        int point;
        const char* text;
        const char* shared;
    };
    // The search is case-sensitive and ignores word boundaries. A text without a match, the empty
    // one included, comes back unchanged.
    const Case cases[] = {
        {0, "I sailed around country!", "I sailed around Greece!"},
        {7, "country to country", "UK to country"},
        {24, "country", "Kenya"},
        {12, "My countryside trip", "My Indiaside trip"},  // the word inside a longer one
        {16, "Sailed around Country and COUNTRY", "Sailed around Country and COUNTRY"},
        {3, "Won a deal!", "Won a deal!"},
        {3, "", ""},
    };
    for (const Case& c : cases) {
        setCurrentPoint(c.point);
        EXPECT_EQ(dialogs::withCurrentCountryName(c.text), c.shared) << c.text;
    }
}

}  // namespace
