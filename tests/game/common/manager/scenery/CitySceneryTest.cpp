// What each city puts on the play layer: its pictures and frames with their z orders and the
// places they start from, built from the generated art without a missing name; and what stays in
// the sprite-frame cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SceneryTest.h"
#include "common/utils/CommonUtils.h"
#include "engine/base/RefVector.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

namespace scenery_test {
namespace {

using eng::Vec2;

// One sprite of a city: a picture file, a frame (shown one frame after building) or nothing
// (a frame animation that has not begun); and, where the city places it at a fixed spot, how it
// stands before its actions have run.
struct Element {
    // Decides how describe words an element and how its name is used: a Picture's file goes
    // through pathOf, a Frame's name is looked up in the sprite-frame cache, and an Empty has
    // none.
    enum class Kind { Picture, Frame, Empty };
    Kind kind = Kind::Empty;
    std::string name;
    int z = 0;
    // Set by at() alone. While it is false, position, anchor, scale, rotation and opacity are not
    // compared, because expectedPlacements keeps what was seen.
    bool placed = false;
    Vec2 position;
    Vec2 anchorPoint{0.5f, 0.5f};
    // Half size is the usual scale of the city sprites, so rows name a scale just where it
    // differs.
    float scale = 0.5f;
    float rotation = 0;
    int opacity = 255;

    // Returns a changed copy like the other setters, so calls can be chained: at(w,
    // 100).anchor({1, 0}) leaves the original alone and keeps placed true.
    Element at(float x, float y) const {
        Element placedCopy = with(&Element::position, Vec2(x, y));
        placedCopy.placed = true;
        return placedCopy;
    }
    Element anchor(const Vec2& point) const { return with(&Element::anchorPoint, point); }
    Element scaled(float factor) const { return with(&Element::scale, factor); }
    Element turned(float degrees) const { return with(&Element::rotation, degrees); }
    Element withOpacity(int value) const { return with(&Element::opacity, value); }

  private:
    // One helper for the setters, working through a pointer to member. T is deduced from both
    // arguments, so the value must have exactly the field's type, for instance float for scale and
    // int for opacity.
    template <typename T>
    Element with(T Element::*field, T value) const {
        Element copy = *this;
        copy.*field = value;
        return copy;
    }
};

Element element(Element::Kind kind, const std::string& name, int z) {
    Element made;
    made.kind = kind;
    made.name = name;
    made.z = z;
    return made;
}
Element picture(const std::string& file, int z) {
    return element(Element::Kind::Picture, file, z);
}
Element frame(const std::string& name, int z) {
    return element(Element::Kind::Frame, name, z);
}
Element empty(int z) {
    return element(Element::Kind::Empty, "", z);
}
// For sprites a city adds several times over with the same name and z order. They are left without
// a place, as their positions are random.
std::vector<Element> times(int count, const Element& element) {
    return std::vector<Element>(static_cast<std::size_t>(count), element);
}

// One row of expectations. The landscape's anchor and position stand apart from its Element, which
// is not marked as placed, and are checked through spriteShowing.
struct City {
    // Equal to the row's index in cities(), which the Indian test relies on when it looks up a row
    // by level.
    int level;
    Vec2 landscapeAnchor;
    Vec2 landscapePosition;
    // In the order the city adds them, the landscape first.
    std::vector<Element> elements;
};

// Lets a row mix single elements with repeated ones while keeping the order of adding.
std::vector<Element> concat(std::vector<std::vector<Element>> parts) {
    std::vector<Element> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const char* const kGreekCloud = "greece_cloud@2x.png";
const char* const kGreekSun = "greece/greece_sun@2x.png";
const char* const kGreekMoon = "greece/greece_moon@2x.png";
const char* const kWave = "greece/greece_wave@2x.png";
const char* const kBoat = "greece/santorini/santorini_boat@2x.png";
const char* const kJapanSun = "japan/japan_sun@2x.png";
const char* const kJapanCloud = "japan/japan_cloud@2x.png";
const Vec2 kLowerLeft(0, 0);
const Vec2 kBottomMiddle(0.5f, 0);
// Where the landscape stands in most cities that anchor it at its bottom middle; the others give
// their own spot.
const Vec2 kMiddle(kWidth / 2, 50);

// One landscape, nine stars and three zigzags, 13 children in that order. Stars and zigzags carry
// no place here; TheIndianCitiesDifferOnlyInTheirLandscape checks the ranges they may fall in.
City india(int level, const char* landscape) {
    return {level, kBottomMiddle, kMiddle,
            concat({{picture(landscape, -3)},
                    times(9, frame("india_star@2x.png", -3)),
                    times(3, frame("india_zigzag@2x.png", -3))})};
}

// The table of expectations for levels 0 to 24, in level order and built once on the first call.
// Within a row the order matters: among sprites of equal z order it decides which is drawn first,
// so a new element belongs where the city adds it.
const std::vector<City>& cities() {
    const float w = kWidth;
    // Two of this city's waves are placed relative to the same value, so moving the moon moves
    // them along.
    const float m = w / 2 + 150;  // Thessaloniki's moon
    // Anchor shared by Liverpool's two sticks, a fifth of the way along and halfway up, the point
    // about which they are turned.
    const Vec2 stick(0.2f, 0.5f);
    static const std::vector<City> all = {
        {0,
         kLowerLeft,
         {0, 50},
         {picture("greece/athens/acropolis@2x.png", -2),
          frame("acropolis_trees_0@2x.png", -3).at(175, 50).anchor(kLowerLeft),
          picture(kGreekSun, -3).at(w / 2 + 250, -20), picture(kGreekCloud, -3).at(150, 300)}},
        {1,
         kLowerLeft,
         {0, 50},
         {picture("greece/thessaloniki/thessaloniki@2x.png", -2),
          picture(kGreekMoon, -3).at(m, 150), picture(kGreekCloud, -3).at(150, 280),
          picture(kWave, -2).at(m - 20, 125), picture(kWave, -2).at(m + 190, 100).scaled(0.4f),
          picture(kWave, -2).at(m + 240, 70).scaled(0.25f),
          picture(kWave, -2).at(100, 135).scaled(0.25f)}},
        {2,
         kLowerLeft,
         {0, 50},
         {picture("greece/thebes/thebes@2x.png", -2),
          frame("thebes_horse_0@2x.png", -2).at(200, 80).anchor(kLowerLeft),
          picture(kGreekMoon, -3).at(290, 150),
          picture(kGreekCloud, -3).at(360, 380).scaled(0.3f).withOpacity(0),
          picture(kGreekCloud, -3).at(580, 290).scaled(0.4f).withOpacity(0),
          picture(kGreekCloud, -3).at(770, 385).scaled(0.25f).withOpacity(0)}},
        {3,
         kLowerLeft,
         {0, 50},
         {picture("greece/colossus/colossus@2x.png", -3), picture(kBoat, -2).at(w, 145),
          picture(kGreekMoon, -3).at(150, 300), picture(kGreekCloud, -2).at(600, 300),
          picture(kWave, -2).at(90, 100).scaled(0.25f),
          picture(kWave, -2).at(220, 105).scaled(0.25f),
          picture(kWave, -2).at(500, 95).scaled(0.25f),
          picture(kWave, -2).at(720, 110).scaled(0.25f)}},
        {4,
         kLowerLeft,
         {0, 50},
         {picture("greece/santorini/santorini@2x.png", -2),
          picture(kBoat, -1).at(w, 100).anchor({1, 0}),
          picture(kGreekCloud, -2).at(270, 300).scaled(0.3f), picture(kGreekSun, -3).at(240, 50),
          picture(kWave, -2).at(800, 70), picture(kWave, -2).at(860, 130).scaled(0.3f),
          picture(kWave, -2).at(80, 120).scaled(0.4f)}},
        {5,
         kLowerLeft,
         {0, 50},
         {picture("uk/london/tower_bridge@2x.png", -2),
          picture("uk/london/red_bus@2x.png", -3).at(w, 102).anchor({1, 0})}},
        {6,
         kBottomMiddle,
         {kWidth / 2 - 10, 55},
         {picture("uk/liverpool/liverpool@2x.png", -2),
          picture("uk/liverpool/note_1@2x.png", -3).at(w / 2 + 150, 230),
          picture("uk/liverpool/note_2@2x.png", -3).at(w / 2 + 60, 320),
          picture("uk/liverpool/note_2@2x.png", -3).at(w / 2 - 20, 270),
          picture("uk/liverpool/note_1@2x.png", -3).at(w / 2 - 100, 345),
          picture("uk/liverpool/liverpool_stick@2x.png", -3).at(300, 295).anchor(stick).turned(50),
          picture("uk/liverpool/liverpool_stick@2x.png", -3)
              .at(420, 295)
              .anchor(stick)
              .turned(-230)}},
        // The two drifting clouds start at random; SceneryActionsTest follows their draws.
        {7, kBottomMiddle, kMiddle,
         concat({{picture("uk/manchester/manchester@2x.png", -3),
                  picture("uk/manchester/manchester_wheel@2x.png", -2).at(w / 2 - 5, 165),
                  picture("uk/manchester/manchester_cloud@2x.png", -3)
                      .at(w / 2 + 120, kHeight / 2)
                      .withOpacity(70)},
                 times(2, picture("uk/manchester/manchester_cloud@2x.png", -3))})},
        {8,
         kBottomMiddle,
         kMiddle,
         {picture("uk/edinburgh/edinburgh@2x.png", -3), frame("uk_cloud_0@2x.png", -3).at(300, 220),
          empty(-3).at(600, 290)}},
        {9,
         kBottomMiddle,
         kMiddle,
         {picture("uk/north_angle/north_angle@2x.png", -3),
          frame("north_angle_animation_0@2x.png", -3).at(150, 70).anchor(kLowerLeft),
          frame("uk_cloud_0@2x.png", -3).at(260, 330), empty(-3).at(630, 210)}},
        india(10, "india/delhi/delhi@2x.png"),
        india(11, "india/agra/agra@2x.png"),
        india(12, "india/bhopal/bhopal@2x.png"),
        india(13, "india/bangalore/bangalore@2x.png"),
        india(14, "india/mumbai/mumbai@2x.png"),
        {15,
         kBottomMiddle,
         kMiddle,
         {picture("japan/tokyo/tokyo@2x.png", -2), picture(kJapanSun, -3).at(w / 2, 0)}},
        {16,
         kBottomMiddle,
         kMiddle,
         {picture("japan/kamakura/kamakura@2x.png", -2),
          picture(kGreekMoon, -3).at(w / 2 - 102, 80),
          picture(kJapanCloud, -3).at(w / 2 - 200, 270)}},
        {17,
         kBottomMiddle,
         kMiddle,
         {picture("japan/kyoto/kyoto@2x.png", -2), picture(kJapanSun, -3).at(w / 2 - 100, 80),
          picture(kJapanCloud, -3).at(w / 2 - 250, 290)}},
        {18,
         kBottomMiddle,
         {kWidth / 2, 70},
         {picture("japan/hiroshima/hiroshima@2x.png", -2), picture(kJapanSun, -3).at(w / 2, 170),
          picture(kJapanCloud, -3).at(w / 2 - 200, 270)}},
        {19,
         kBottomMiddle,
         kMiddle,
         {picture("japan/fuji/fuji@2x.png", -2), picture(kJapanSun, -3).at(w / 2 - 70, 50)}},
        {20,
         kBottomMiddle,
         {kWidth / 2 + 75, 50},
         {picture("kenya/nairobi/nairobi@2x.png", -2),
          frame("nairobi_giraffe_0@2x.png", -3).at(115, 45).anchor(kLowerLeft),
          frame("nairobi_leaves_0@2x.png", -2).at(w / 2, 45).anchor(kBottomMiddle)}},
        {21,
         kBottomMiddle,
         kMiddle,
         {picture("kenya/masai_mara/masai_mara@2x.png", -2),
          picture("kenya/masai_mara/masai_mara_sun@2x.png", -3).at(200, 200)}},
        {22,
         kBottomMiddle,
         kMiddle,
         {picture("kenya/lake_nakuru/lake_nakuru@2x.png", -3),
          frame("flamingo_1_0@2x.png", -2).at(350, 100).anchor(kBottomMiddle),
          frame("flamingo_2_0@2x.png", -2).at(650, 90).anchor(kBottomMiddle),
          frame("flamingo_3_0@2x.png", -2).at(490, 130).anchor(kBottomMiddle)}},
        // The clouds take their places as their first action.
        {23,
         kBottomMiddle,
         kMiddle,
         {picture("kenya/gede_ruins/gede_ruins@2x.png", -2),
          picture("kenya/gede_ruins/gede_ruines_bush@2x.png", -3)
              .at(365, 130)
              .anchor(kBottomMiddle)
              .scaled(0.05f)
              .turned(35),
          picture("kenya/gede_ruins/gede_ruines_bush@2x.png", -3)
              .at(530, 310)
              .anchor(kBottomMiddle)
              .scaled(0.05f),
          picture("kenya/gede_ruins/gede_ruines_bush@2x.png", -2)
              .at(620, 45)
              .anchor(kBottomMiddle)
              .scaled(0.05f),
          picture("kenya/gede_ruins/gede_ruines_leftcloud@2x.png", -3),
          picture("kenya/gede_ruins/gede_ruines_rightcloud@2x.png", -3)}},
        {24,
         kBottomMiddle,
         kMiddle,
         {picture("kenya/watamu_marine/watamu_marine@2x.png", -2),
          picture("kenya/watamu_marine/turtle@2x.png", -3).at(-10, 160).anchor(kLowerLeft),
          picture("kenya/watamu_marine/watamu_marine_fish@2x.png", -3).at(150, 150)}},
    };
    return all;
}

// Compares a built city with its row as lists of text, so that a failure prints what differs. The
// order of work is fixed: preload the art, rememberFrames, build, take the placements, step once,
// then describe the children.
class CitySceneryTest : public SceneryTest {
  protected:
    // The frames the city shows, taken from the cache before the city may drop them.
    void rememberFrames(const City& city) {
        for (const Element& element : city.elements) {
            if (element.kind == Element::Kind::Frame) {
                eng::SpriteFrame* shown =
                    eng::SpriteFrameCache::instance().getSpriteFrameByName(element.name);
                // On a missing frame this leaves just the helper; the test goes on and reports
                // further differences.
                ASSERT_NE(shown, nullptr) << element.name;
                // The map below has bare pointers as keys, so the frame is held here too:
                // otherwise its address could become meaningless once the city drops its sheet
                // from the cache.
                frames_.pushBack(shown);
                // A frame used several times, such as the nine stars, simply writes the same entry
                // again.
                frameNames_[shown] = element.name;
            }
        }
    }

    // Words an expected element just as the overload for nodes words a built one; the two must
    // stay in step. A Picture with z -3 gives "-3 picture " and its name.
    std::string describe(const Element& element) const {
        switch (element.kind) {
            case Element::Kind::Picture:
                return std::to_string(element.z) + " picture " + element.name;
            case Element::Kind::Frame:
                return std::to_string(element.z) + " frame " + element.name;
            case Element::Kind::Empty:
                break;
        }
        return std::to_string(element.z) + " empty";
    }

    std::string describe(const eng::Node* node) const {
        const std::string z = std::to_string(node->getLocalZOrder());
        // A child of another type gets a text that no element produces, so it shows up as a
        // difference instead of being skipped.
        const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        if (sprite == nullptr) {
            return z + " not a sprite";
        }
        // The frame is asked about before the texture, so a sprite that has both is reported by
        // its frame and not as a picture file.
        if (sprite->getSpriteFrame() != nullptr) {
            const auto known = frameNames_.find(sprite->getSpriteFrame());
            // A frame that rememberFrames did not meet has no known name; the placeholder makes
            // the comparison fail.
            return z + " frame " + (known != frameNames_.end() ? known->second : "(another)");
        }
        if (sprite->getTexture() != nullptr) {
            return z + " picture " + sprite->getTexture()->getPath();
        }
        // Neither frame nor texture: an animation whose first frame has not been shown yet, which
        // a row writes as empty(z).
        return z + " empty";
    }

    // How each child stands, in drawing order; only the children that the city places at a
    // fixed spot are described, as "at x,y anchor x,y scale s turned r opacity o".
    std::vector<std::string> describePlacements() const {
        std::vector<std::string> all;
        const auto& children = layer_->getChildren();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const eng::Node* child = children[i];
            // A child that is not a sprite gets opacity -1, a value no row uses.
            all.push_back(placement(child->getPosition(), child->getAnchorPoint(),
                                    child->getScale(), child->getRotation(),
                                    dynamic_cast<const eng::Sprite*>(child) != nullptr
                                        ? static_cast<const eng::Sprite*>(child)->getOpacity()
                                        : -1));
        }
        return all;
    }

    // The placements the elements give, in place of those seen; an element placed at random or
    // by its first action keeps what was seen.
    static std::vector<std::string> expectedPlacements(std::vector<std::string> seen,
                                                       const std::vector<Element>& expected) {
        // Stops at the shorter list, so a wrong number of children cannot run past the end; the
        // comparison of got and want reports the number.
        for (std::size_t i = 0; i < expected.size() && i < seen.size(); ++i) {
            const Element& element = expected[i];
            if (element.placed) {
                // Overwriting the seen text means that just these entries can differ when the
                // caller compares the two lists.
                seen[i] = placement(element.position, element.anchorPoint, element.scale,
                                    element.rotation, element.opacity);
            }
        }
        return seen;
    }

    static std::string placement(const Vec2& at, const Vec2& anchor, float scale, float rotation,
                                 int opacity) {
        // Two decimals hide float noise while still telling 0.25 from 0.3. The trees of Athens
        // read "at 175.00,50.00 anchor 0.00,0.00 scale 0.50 turned 0.00 opacity 255".
        return string_format("at %.2f,%.2f anchor %.2f,%.2f scale %.2f turned %.2f opacity %d",
                             at.x, at.y, anchor.x, anchor.y, scale, rotation, opacity);
    }

    eng::RefVector<eng::SpriteFrame> frames_;
    // Names by frame address, filled afresh for each city, because a sprite gives back its frame
    // but the rows know it by name.
    std::map<const eng::SpriteFrame*, std::string> frameNames_;
};

TEST_F(CitySceneryTest, EachCityBuildsTheElementsOfItsRowFromExistingArt) {
    // Guards the loop below: a row lost from the table would otherwise go unnoticed.
    ASSERT_EQ(cities().size(), 25u);
    for (const City& city : cities()) {
        SCOPED_TRACE("level " + std::to_string(city.level));
        // The frames held for the previous city are let go before the caches are cleared, so that
        // each city starts afresh.
        frames_.clear();
        frameNames_.clear();
        clearLayerAndCaches();
        // Done first because rememberFrames needs the sheets in the cache; Lake Nakuru's
        // flamingos, for one, stay empty without it.
        preload(city.level);
        // Must stand between preload and build: some cities take their sheets out of the cache
        // while being built, and the names could then no longer be looked up.
        rememberFrames(city);
        // Starts after the preloading, so the empty log demanded below speaks for the building and
        // the first step.
        testing_support::LogCapture log;
        build(city.level);
        // Taken before step(), since that lets the actions run and they may move, fade or turn the
        // sprites.
        const std::vector<std::string> placements = describePlacements();
        step();

        // Drawing order is z order, then the order of adding.
        std::vector<Element> expected = city.elements;
        // The sort has to be stable to keep the order of adding among equal z orders. Athens adds
        // z -2, -3, -3, -3 and is drawn as trees, sun, cloud, then the acropolis.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Element& a, const Element& b) { return a.z < b.z; });
        EXPECT_EQ(placements, expectedPlacements(placements, expected));
        std::vector<std::string> want;
        for (Element& element : expected) {
            if (element.kind == Element::Kind::Picture) {
                // A texture reports its path, so the file name in the row is brought to the same
                // form before comparing.
                element.name = pathOf(element.name);
            }
            want.push_back(describe(element));
        }
        std::vector<std::string> got;
        for (const eng::Node* child : layer_->getChildren()) {
            got.push_back(describe(child));
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(log.lines(), std::vector<std::string>());

        // Looked up by the name in city.elements, which still has the order of adding; expected
        // has been sorted and its front may be another sprite.
        const eng::Sprite* landscape = spriteShowing(city.elements.front().name);
        ASSERT_NE(landscape, nullptr);
        EXPECT_EQ(landscape->getAnchorPoint(), city.landscapeAnchor);
        EXPECT_EQ(landscape->getPosition(), city.landscapePosition);
        EXPECT_EQ(landscape->getScale(), 0.5f);
    }
}

TEST_F(CitySceneryTest, TheIndianCitiesDifferOnlyInTheirLandscape) {
    for (int level = 10; level <= 14; ++level) {
        SCOPED_TRACE(level);
        clearLayerAndCaches();
        build(level);
        const auto& children = layer_->getChildren();
        // Fatal, because the lines below index up to child 12.
        ASSERT_EQ(children.size(), 13u);
        // The landscape shares z -3 with the rest, so the order of adding keeps it in front: child
        // 0, then stars 1 to 9, then zigzags 10 to 12.
        EXPECT_EQ(spriteShowing(cities().at(static_cast<std::size_t>(level)).elements[0].name),
                  children.front());
        for (std::size_t i = 1; i < children.size(); ++i) {
            const Vec2 at = children[i]->getPosition();
            const bool star = i <= 9;
            EXPECT_EQ(children[i]->getScale(), 0.5f);
            // Positions are drawn at random, so only ranges can be checked. Lower ends are
            // included and upper ends are not: stars have x from 240 to below 720 and y from 200
            // to below 400, zigzags below 640 and from 180 to below 370.
            EXPECT_GE(at.x, 240);
            EXPECT_LT(at.x, star ? 720 : 640);
            EXPECT_GE(at.y, star ? 200 : 180);
            EXPECT_LT(at.y, star ? 400 : 370);
        }
        // Stars twinkle forever, zigzags stand still, and the layer makes the clouds.
        EXPECT_EQ(children[1]->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(children[12]->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(layer_->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(CitySceneryTest, AnimationSheetsLeaveTheCacheWhereTheCitySaysSo) {
    struct Case {
        int level;
        // Sheets that must be out of the cache as soon as build returns. With keptSheets it shows
        // that dropping is decided per city: the Indian sheet stays.
        std::vector<std::string> goneSheets;
        std::vector<std::string> keptSheets;
    };
    const Case cases[] = {
        {0, {"greece/athens/athens_trees@2x.plist"}, {}},
        {8, {"uk/cloud/uk_cloud@2x.plist"}, {}},
        {9,
         {"uk/north_angle/animation/north_angle_animation_0@2x.plist",
          "uk/north_angle/animation/north_angle_animation_1@2x.plist",
          "uk/cloud/uk_cloud@2x.plist"},
         {}},
        {10, {}, {"india/common_images/india_common_images.plist"}},
        {20,
         {"kenya/nairobi/giraffe_animation/nairobi_giraffe_0@2x.plist",
          "kenya/nairobi/giraffe_animation/nairobi_giraffe_1@2x.plist",
          "kenya/nairobi/leaves_animation/nairobi_leaves_0@2x.plist",
          "kenya/nairobi/leaves_animation/nairobi_leaves_3@2x.plist"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        clearLayerAndCaches();
        build(c.level);
        for (const std::string& sheet : c.goneSheets) {
            EXPECT_FALSE(eng::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
        }
        for (const std::string& sheet : c.keptSheets) {
            EXPECT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
        }
        // The animations hold their frames and play them all the same.
        step();
        const auto& children = layer_->getChildren();
        // One sprite with a frame is enough to show that the dropped sheet did not take the
        // animation with it. The static_cast relies on the children of these cities being sprites.
        EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const eng::Node* child) {
            return static_cast<const eng::Sprite*>(child)->getSpriteFrame() != nullptr;
        }));
    }
}

TEST_F(CitySceneryTest, LakeNakuruFlamingosStayEmptyWithoutTheirPreloadedSheets) {
    testing_support::LogCapture log;
    build(22);
    step();
    // The count is exact: 82 + 128 + 83 makes 293 lookups that found nothing, so adding or
    // dropping an animation frame means changing a number here.
    EXPECT_EQ(log.count("no sprite frame named"), 82 + 128 + 83);
    ASSERT_EQ(layer_->getChildrenCount(), 4u);
    // Child 0 is the landscape, drawn first because its z order -3 is below the flamingos' -2.
    for (std::size_t i = 1; i < 4; ++i) {
        const auto* flamingo = dynamic_cast<const eng::Sprite*>(layer_->getChildren()[i]);
        ASSERT_NE(flamingo, nullptr);
        // The sprites are still added and anchored but show nothing, so missing frames cost the
        // picture and not the rest of the city.
        EXPECT_EQ(flamingo->getTexture(), nullptr);
        EXPECT_EQ(flamingo->getAnchorPoint(), Vec2(0.5f, 0));
    }
}

TEST_F(CitySceneryTest, LevelsOutsideTheMapBuildNothing) {
    // -1 and 25 lie just outside the valid levels 0 to 24, and 100 lies far beyond. The layer is
    // not cleared between them, so something left by one would also show for the next.
    for (int level : {-1, 25, 100}) {
        build(level);
        EXPECT_EQ(layer_->getChildrenCount(), 0u) << level;
        EXPECT_EQ(layer_->getNumberOfRunningActions(), 0u) << level;
    }
}

}  // namespace
}  // namespace scenery_test
