// Souvenirs: the list of 25, earned entries, the country shelves and the gift log upload.
#include "common/manager/core/GiftManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "model/Gift.h"
#include "model/SouvenirInfo.h"
#include "support/GameDataTest.h"

namespace {

using testing_support::countRows;
using testing_support::Reply;

// An earned souvenir is kept twice: as an entry in the "earned_souvenirs" text and as a row of the
// gift table waiting for upload. The tests check both, since the upload clears the rows and leaves
// the text.
class GiftManagerTest : public testing_support::GameDataTest {
  protected:
    // Builds the gift from the point's own label and picture. The id is -1 because the database
    // gives the real one when the row is inserted.
    static void earn(int point) {
        SouvenirInfo* info = GiftManager::getSouvenirInfo(point);
        GiftManager::getInstance()->addGift(
            Gift::create(point, info->getLabel(), info->getImageUrl(), -1));
    }

    // The key "currentLevel" holds a point from 0 to 24, not a deal number. The shelves follow it
    // at the next call.
    static void setCurrentPoint(int point) {
        eng::KeyValueStore::instance().setInt("currentLevel", point);
    }

    // The points of the shelf's slots that hold a souvenir, -1 for an empty slot.
    static std::vector<int> shelf(int country) {
        std::vector<int> points;
        for (Gift* gift : GiftManager::getInstance()->getGiftsForCountry(country)) {
            // Points start at 0, so -1 cannot be mistaken for a souvenir. The null check is needed
            // because an empty slot is a null pointer in the list.
            points.push_back(gift != nullptr ? gift->getLevel() : -1);
        }
        return points;
    }
};

TEST_F(GiftManagerTest, EachPointHasItsSouvenirAndItsPackagedPicture) {
    struct Case {
        int point;
        const char* label;
        const char* picture;
    };
    // Each country has five points in a row. Point 7 is 7 / 5 = country 1, the UK, and 7 % 5 + 1 =
    // 3 gives its third picture.
    const Case cases[] = {
        {0, "Ancient column", "gifts/gift_greece_1@2x.png"},
        {7, "Telephone box", "gifts/gift_uk_3@2x.png"},
        {13, "Jewelry box", "gifts/gift_india_4@2x.png"},
        {16, "Kokeshi doll", "gifts/gift_japan_2@2x.png"},
        {24, "Hunting spear", "gifts/gift_kenya_5@2x.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GiftManager::getSouvenirInfo(c.point)->getLabel(), c.label);
        EXPECT_EQ(GiftManager::getSouvenirInfo(c.point)->getImageUrl(), c.picture);
    }
    for (int point = 0; point < 25; ++point) {
        // An empty path means that the file was not found, so this loop catches a misspelt or
        // unpackaged picture among all 25.
        const std::string& picture = GiftManager::getSouvenirInfo(point)->getImageUrl();
        EXPECT_FALSE(eng::Files::instance().fullPathForFilename(picture).empty()) << picture;
    }
}

TEST_F(GiftManagerTest, APointOutsideTheVoyageStopsTheProgram) {
    // EXPECT_DEATH runs the call in a child process, so the abort does not end the test run. The
    // expected text is a regular expression, hence the escaped brackets.
    EXPECT_DEATH(GiftManager::getSouvenirInfo(25),
                 "Assertion `level >= 0 && level < this->_souvenirs.size\\(\\)' failed");
    EXPECT_DEATH(GiftManager::getSouvenirInfo(-1), "common/manager/core/GiftManager");
}

TEST_F(GiftManagerTest, NothingIsEarnedUntilAdded) {
    for (int point = 0; point < 25; ++point) {
        EXPECT_FALSE(GiftManager::getInstance()->isGiftEarned(point)) << point;
    }
}

TEST_F(GiftManagerTest, AnEarnedSouvenirIsAnEntryAndALoggedRow) {
    earn(7);
    eng::KeyValueStore::destroyInstance();  // flushed
    // An entry is a space, the country counted from 0, a dot and the city counted from 1. Point 7
    // is country 1 and city 3, so " 1.3".
    EXPECT_EQ(eng::KeyValueStore::instance().getString("earned_souvenirs"), " 1.3");
    EXPECT_TRUE(GiftManager::getInstance()->isGiftEarned(7));
    EXPECT_FALSE(GiftManager::getInstance()->isGiftEarned(2));  // looks for 0.3

    earn(20);
    // Point 20 is 20 / 5 = 4 and 20 % 5 + 1 = 1, so "4.1" is appended after the older entry and
    // nothing is rewritten.
    EXPECT_EQ(eng::KeyValueStore::instance().getString("earned_souvenirs"), " 1.3 4.1");
    std::vector<Gift*> logged = GiftManager::getInstance()->fetchGiftsFromDB();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]->getLevel(), 7);
    EXPECT_EQ(logged[0]->getLabel(), "Telephone box");
    EXPECT_EQ(logged[0]->getImageUrl(), "gifts/gift_uk_3@2x.png");
    EXPECT_GT(logged[0]->getID(), 0);
    // Ids rise in the order of earning, and the rows come back in that order.
    EXPECT_GT(logged[1]->getID(), logged[0]->getID());
    EXPECT_EQ(logged[1]->getLevel(), 20);
}

TEST_F(GiftManagerTest, ShelvesHaveASlotForEachCityReached) {
    earn(3);
    earn(11);
    struct Case {
        int currentPoint;
        std::vector<std::vector<int>> shelves;  // countries 0 to 4
    };
    // A country has as many slots as it has points below the current one, from none to five. At
    // point 12 India, points 10 to 14, has 12 - 10 = 2 slots, and souvenir 11 is in the second. At
    // points 0 and 4 souvenir 11 is earned but not shown, because its slot does not exist yet.
    const Case cases[] = {
        {12, {{-1, -1, -1, 3, -1}, {-1, -1, -1, -1, -1}, {-1, 11}, {}, {}}},
        {0, {{}, {}, {}, {}, {}}},
        {4, {{-1, -1, -1, 3}, {}, {}, {}, {}}},
        // After the last city the current point stays 24: Kenya shows four slots.
        {24,
         {{-1, -1, -1, 3, -1},
          {-1, -1, -1, -1, -1},
          {-1, 11, -1, -1, -1},
          {-1, -1, -1, -1, -1},
          {-1, -1, -1, -1}}},
    };
    for (const Case& c : cases) {
        setCurrentPoint(c.currentPoint);
        for (int country = 0; country < 5; ++country) {
            EXPECT_EQ(shelf(country), c.shelves[country])
                << "point " << c.currentPoint << ", country " << country;
        }
    }
    // A country outside 0 to 4 gives an empty shelf, whereas getSouvenirInfo stops the program on
    // a point outside its range.
    EXPECT_TRUE(shelf(5).empty());
    EXPECT_TRUE(shelf(-1).empty());
}

TEST_F(GiftManagerTest, GiftsListEveryPointBelowTheCurrentOneEarnedOrNot) {
    setCurrentPoint(3);
    earn(1);
    std::vector<Gift*> gifts = GiftManager::getInstance()->getGifts();
    ASSERT_EQ(gifts.size(), 3u);
    for (int point = 0; point < 3; ++point) {
        EXPECT_EQ(gifts[point]->getLevel(), point);
        // These gifts are built from the souvenir list and not read from the gift table, so they
        // carry no row id, not even for the earned point 1. Being in the list says nothing about
        // being earned; isGiftEarned answers that.
        EXPECT_EQ(gifts[point]->getID(), -1);
        EXPECT_EQ(gifts[point]->getLabel(), GiftManager::getSouvenirInfo(point)->getLabel());
    }
}

TEST_F(GiftManagerTest, TheLogIsUploadedWholeAndDeletedAfterAGoodReply) {
    startBackend();
    earn(7);
    earn(2);
    // The rows go out in the order of earning, 7 before 2, and without their ids. The texts are
    // compared whole, so the order of the keys counts too.
    const std::string body =
        R"([{"image_url":"gifts/gift_uk_3@2x.png","label":"Telephone box","level":7},)"
        R"({"image_url":"gifts/gift_greece_3@2x.png","label":"Ancient statue","level":2}])";

    // The HTTP status is good and only the body reports the failure. The rows must stay, or gifts
    // that were not accepted would be lost.
    backend.on("POST", "/save_gift_log", Reply::json(200, R"({"status":"FAILED"})"));
    GiftManager::getInstance()->dispatchGiftsToRemote(recordOutcome());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(countRows("gift"), 2);

    backend.on("POST", "/save_gift_log", Reply::json(200, R"({"status":"OK"})"));
    // Nothing was deleted after the failure, so this sends the same two gifts again; the loop
    // below expects equal bodies for both requests.
    GiftManager::getInstance()->dispatchGiftsToRemote(recordOutcome());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(countRows("gift"), 0);
    EXPECT_TRUE(GiftManager::getInstance()->isGiftEarned(7));  // the game's own record stays

    ASSERT_EQ(backend.requestCount(), 2u);
    for (const testing_support::RecordedRequest& request : backend.requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/save_gift_log");
        EXPECT_EQ(request.body, body);
    }

    // An empty log is still sent, as an empty array, and the callback still runs, so a caller
    // waiting for the outcome is not left hanging.
    GiftManager::getInstance()->dispatchGiftsToRemote(recordOutcome());
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(backend.requests().back().body, "[]");
}

}  // namespace
