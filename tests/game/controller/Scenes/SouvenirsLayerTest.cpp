// The souvenir screen: the scroll view, the five shelves, the earned souvenirs and the title.
#include "controller/Scenes/SouvenirsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "controller/Scenes/SouvenirsDeskView.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

using eng::Vec2;
using screen_test::kH;
using screen_test::kW;

// The ribbon picture is 100 high at scale 1.
constexpr float kShelfHeight = 370;

// Fixture for the souvenir screen, which is inspected straight after create() without being
// pushed. Progress travels through the key-value store, so a test writes it before it creates the
// layer. The helpers then find shelves and souvenirs by child index, so a change in the order in
// which the screen adds its children must be followed here.
class SouvenirsLayerTest : public screen_test::ScreenTest {
  protected:
    // Entries in `earned` are written as a space, the country counted from 0, a dot and the
    // souvenir counted from 1: " 0.1 0.2" stands for the first two souvenirs of Greece.
    static void setProgress(int currentPoint, const std::string& earned) {
        eng::KeyValueStore::instance().setInt("currentLevel", currentPoint);
        eng::KeyValueStore::instance().setString("earned_souvenirs", earned);
    }

    static eng::ui::ScrollView* scrollViewOf(const SouvenirsLayer* layer) {
        const std::vector<eng::ui::ScrollView*> views = childrenOf<eng::ui::ScrollView>(layer);
        EXPECT_EQ(views.size(), 1u);
        return views.empty() ? nullptr : views[0];
    }

    // The shelf of a country: the inner container holds them from Kenya (first) to Greece.
    static SouvenirsDeskView* shelfOf(const SouvenirsLayer* layer, int country) {
        const std::vector<eng::Node*>& inner =
            scrollViewOf(layer)->getInnerContainer()->getChildren();
        // The order is reversed: country 0 (Greece) is child 4 and country 4 (Kenya) is child 0.
        // at() throws on an index outside the children, and the cast gives null for a child that
        // is not a shelf.
        return dynamic_cast<SouvenirsDeskView*>(inner.at(static_cast<std::size_t>(4 - country)));
    }

    // The souvenir pictures on a shelf, after its shelf, ribbon and name.
    static std::vector<eng::Node*> souvenirsOn(const SouvenirsDeskView* shelf) {
        const std::vector<eng::Node*>& children = shelf->getChildren();
        if (children.size() <= 3)
            return {};
        return std::vector<eng::Node*>(children.begin() + 3, children.end());
    }
};

TEST_F(SouvenirsLayerTest, TheScrollViewHoldsFiveShelvesUnderTheTitleAndTheDots) {
    SouvenirsLayer* layer = SouvenirsLayer::create();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildren().size(), 2u);
    eng::ui::ScrollView* view = scrollViewOf(layer);
    ASSERT_EQ(view, layer->getChildren()[0]);
    expectCloseButton(layer->getChildren()[1]);

    EXPECT_EQ(view->getBackGroundColor(), eng::Rgb(129, 199, 238));
    ASSERT_NE(view->getBackGroundImage(), nullptr);
    EXPECT_EQ(view->getBackGroundImage()->getContentSize(), eng::Size(1920, 1440));  // squares
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(view->getContentSize(), eng::Size(kW, kH));
    EXPECT_EQ(view->getPosition(), Vec2(0, 0));
    // 5 * 370 + 150 = 2000, so 150 are left above the shelves' own height for the title and the
    // dots.
    EXPECT_EQ(view->getInnerContainerSize(), eng::Size(kW, 5 * kShelfHeight + 150));

    const std::vector<eng::Node*>& inner = view->getInnerContainer()->getChildren();
    // Five shelves, then the title at index 5, then the 76 dots that expectDotRows takes from the
    // end.
    ASSERT_EQ(inner.size(), 5u + 1 + 76);
    const char* const names[] = {"Greece", "UK", "India", "Japan", "Kenya"};
    for (int country = 0; country < 5; ++country) {
        SCOPED_TRACE(names[country]);
        SouvenirsDeskView* shelf = shelfOf(layer, country);
        ASSERT_NE(shelf, nullptr);
        // 370 is the ribbon's y of 270 plus the 100 of its unscaled picture.
        EXPECT_EQ(shelf->getHeight(), kShelfHeight);
        // Kenya stands lowest at y 20 and Greece highest at 4 * 370 + 20 = 1500.
        EXPECT_EQ(shelf->getPosition(), Vec2(0, (4 - country) * kShelfHeight + 20));
        ASSERT_EQ(shelf->getChildren().size(), 3u);  // a fresh install has earned nothing
        expectPicture(shelf->getChildren()[0], "shelve@2x.png", Vec2(0.5f, 0), Vec2(kW / 2, 0));
        expectPicture(shelf->getChildren()[1], "ribbon_bg@2x.png", Vec2(0.5f, 0),
                      Vec2(kW / 2, 270));
        auto* name = dynamic_cast<eng::Label*>(shelf->getChildren()[2]);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), names[country]);
        EXPECT_EQ(name->getSystemFontName(), "Dosis-Medium.otf");
        EXPECT_EQ(name->getSystemFontSize(), 43);
        EXPECT_EQ(name->getTextColor(), eng::Rgba(0, 0, 0, 255));
        EXPECT_EQ(name->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(name->getPosition(), Vec2(kW / 2, 310));
    }
    // The title and the dots fit above the top shelf.
    const float titleY = 5 * kShelfHeight + 100;
    // The title hangs from y 1950, 50 below the container's top edge at 2000. The dot rows follow
    // at 1870 and 1840.
    expectHeading(inner[5], "Souvenirs", Vec2(kW / 2, titleY));
    expectDotRows(view->getInnerContainer(), titleY - 80);
}

TEST_F(SouvenirsLayerTest, AtPointTwelveTheShelvesHoldFiveFiveTwoAndNoSouvenirs) {
    setProgress(12, " 0.1 0.2 0.3 0.4 0.5 1.1 1.2 1.3 1.4 1.5 2.1 2.2");
    SouvenirsLayer* layer = SouvenirsLayer::create();
    const std::size_t expected[] = {5, 5, 2, 0, 0};
    // The slots are 170 apart and lie evenly around the window's middle at 480.
    const float slotX[] = {140, 310, 480, 650, 820};
    // Three names are enough: the shelves of countries 3 and 4 are expected empty, and the size
    // assertion below stops the test before a fourth name could be read.
    const std::string pictureNames[] = {"greece", "uk", "india"};
    for (int country = 0; country < 5; ++country) {
        SCOPED_TRACE(country);
        const std::vector<eng::Node*> souvenirs = souvenirsOn(shelfOf(layer, country));
        ASSERT_EQ(souvenirs.size(), expected[country]);
        for (std::size_t slot = 0; slot < souvenirs.size(); ++slot) {
            // Slots count from 0 but the picture files from 1, so slot 0 of the UK shelf shows
            // gift_uk_1.
            expectPicture(
                souvenirs[slot],
                "gifts/gift_" + pictureNames[country] + "_" + std::to_string(slot + 1) + "@2x.png",
                Vec2(0.5f, 0), Vec2(slotX[slot], 50));
            EXPECT_EQ(souvenirs[slot]->getLocalZOrder(), 1);
        }
    }
}

TEST_F(SouvenirsLayerTest, OnlyEarnedSouvenirsOfReachedCitiesShowInTheirOwnSlots) {
    struct Case {
        int currentPoint;
        const char* earned;
        int country;
        std::vector<float> slotXs;
    };
    // Counting five souvenirs to a country, " 1.4" is number 1 * 5 + 4 = 9 and still shows at
    // point 9, while " 2.3" is number 13 and stays hidden at point 12.
    const Case cases[] = {
        {2, " 0.1 0.2", 0, {140, 310}},  // point 2: slots 0 and 1 only
        {3, " 0.3", 0, {480}},           // earlier slots empty
        {9, " 1.2 1.4", 1, {310, 650}},  // gaps between earned ones
        {12, " 2.3 3.1", 2, {}},         // beyond the current point: not shown
        {12, " 2.3 3.1", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.currentPoint << c.earned << " country " << c.country);
        // Written before create(), so that the new layer is built from this case's progress and
        // not from the previous one's.
        setProgress(c.currentPoint, c.earned);
        SouvenirsLayer* layer = SouvenirsLayer::create();
        std::vector<float> xs;
        for (const eng::Node* souvenir : souvenirsOn(shelfOf(layer, c.country)))
            xs.push_back(souvenir->getPositionX());
        // Comparing the positions checks the number and the slots together: a lone " 0.3" must
        // give 480, not slide to 140.
        EXPECT_EQ(xs, c.slotXs);
    }
}

TEST_F(SouvenirsLayerTest, AShelfOutsideTheFiveCountriesIsEmptyAndNameless) {
    // 5 is the first index past the countries 0 to 4. The shelf still gets its board, ribbon and
    // label.
    SouvenirsDeskView* shelf = SouvenirsDeskView::create(5);
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->getChildren().size(), 3u);
    EXPECT_EQ(dynamic_cast<eng::Label*>(shelf->getChildren()[2])->getString(), "");
}

}  // namespace
