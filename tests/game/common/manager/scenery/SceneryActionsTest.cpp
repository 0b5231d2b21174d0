// The scenery on the virtual clock: what runs once ends where the city says, what runs forever
// still runs after its period, and the random placements stay in their ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "SceneryTest.h"
#include "engine/base/Random.h"
#include "engine/base/RefVector.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace scenery_test {
namespace {

using eng::Vec2;

constexpr float kTolerance = 0.01f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

class SceneryActionsTest : public SceneryTest {
  protected:
    eng::Sprite* showing(const std::string& picture, int nth = 0) {
        eng::Sprite* sprite = spriteShowing(picture, nth);
        EXPECT_NE(sprite, nullptr) << picture << " #" << nth;
        return sprite;
    }

    // The child at `index` in drawing order, as a sprite.
    eng::Sprite* child(std::size_t index) {
        return static_cast<eng::Sprite*>(layer_->getChildren().at(index));
    }

    eng::SpriteFrame* frameNamed(const std::string& name) {
        return eng::SpriteFrameCache::instance().getSpriteFrameByName(name);
    }
};

TEST_F(SceneryActionsTest, AfterLongPlayOnlyTheForeverActionsStillRun) {
    struct Case {
        int level;
        std::size_t stillMoving;  // built sprites with actions after 130 s
    };
    const Case cases[] = {
        {0, 0},  {1, 4},  {2, 1},  {3, 5},  {4, 3},  {5, 0},  {6, 4},  {7, 1},  {8, 2},
        {9, 3},  {10, 9}, {11, 9}, {12, 9}, {13, 9}, {14, 9}, {15, 0}, {16, 0}, {17, 0},
        {18, 0}, {19, 0}, {20, 2}, {21, 0}, {22, 0}, {23, 2}, {24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        clearLayerAndCaches();
        preload(c.level);
        build(c.level);
        eng::RefVector<eng::Node> built;
        for (eng::Node* sprite : layer_->getChildren()) {
            built.pushBack(sprite);
        }
        // Past every wait of every city (the longest pause between two plays is 120 s).
        run(130, 0.05);
        std::size_t moving = 0;
        for (eng::Node* sprite : built) {
            EXPECT_EQ(sprite->getParent(), layer_);
            moving += sprite->getNumberOfRunningActions() > 0 ? 1 : 0;
        }
        EXPECT_EQ(moving, c.stillMoving);
        // Only the Indian cities keep the layer itself busy, making clouds.
        const bool india = c.level >= 10 && c.level <= 14;
        EXPECT_EQ(layer_->getNumberOfRunningActions(), india ? 1u : 0u);
    }
}

TEST_F(SceneryActionsTest, OnceActionsLeaveTheirSpritesWhereTheyEnd) {
    struct Case {
        int level;
        const char* picture;
        int nth;
        Vec2 position;
        float rotation;
        int opacity;
        std::size_t actionsLeft;
    };
    const float w = kWidth;
    const Case cases[] = {
        {0, "greece/greece_sun@2x.png", 0, {w / 2 + 250, 300}, 0, 255, 0},
        {0, "greece_cloud@2x.png", 0, {w / 2 + 200, 300}, 0, 255, 0},
        {1, "greece/greece_moon@2x.png", 0, {w / 2 + 150, 300}, 0, 255, 0},
        // The moon's starting x plus 60.
        {1, "greece_cloud@2x.png", 0, {w / 2 + 210, 300}, 0, 255, 0},
        {2, "greece/greece_moon@2x.png", 0, {290, 400}, 0, 255, 0},
        {2, "greece_cloud@2x.png", 1, {580, 290}, 0, 0, 0},
        // The boat rocks forever, level again every 4 s.
        {3, "greece/santorini/santorini_boat@2x.png", 0, {w / 2 + 130, 145}, 0, 255, 1},
        {3, "greece/greece_moon@2x.png", 0, {400, 300}, 0, 255, 0},
        {3, "greece_cloud@2x.png", 0, {450, 300}, 0, 255, 0},
        {4, "greece/santorini/santorini_boat@2x.png", 0, {w / 2 + 200, 100}, 0, 255, 0},
        {4, "greece_cloud@2x.png", 0, {270, 300}, 0, 0, 0},
        {4, "greece/greece_sun@2x.png", 0, {240, 300}, 0, 255, 0},
        {5, "uk/london/red_bus@2x.png", 0, {-100, 102}, 0, 255, 0},
        // The sticks spin back along their curves to where they began.
        {6, "uk/liverpool/liverpool_stick@2x.png", 0, {300, 295}, 50, 255, 0},
        {6, "uk/liverpool/liverpool_stick@2x.png", 1, {420, 295}, -230, 255, 0},
        {15, "japan/japan_sun@2x.png", 0, {w / 2, 170}, 0, 255, 0},
        {16, "greece/greece_moon@2x.png", 0, {w / 2 - 102, 290}, 0, 255, 0},
        {16, "japan/japan_cloud@2x.png", 0, {w / 2 + 150, 270}, 0, 0, 0},
        {17, "japan/japan_sun@2x.png", 0, {w / 2 - 100, 290}, 0, 255, 0},
        {17, "japan/japan_cloud@2x.png", 0, {w / 2 - 50, 290}, 0, 255, 0},
        {18, "japan/japan_sun@2x.png", 0, {w / 2, 270}, 0, 255, 0},
        {18, "japan/japan_cloud@2x.png", 0, {w / 2 - 30, 270}, 0, 255, 0},
        {19, "japan/japan_sun@2x.png", 0, {w / 2 - 70, 270}, 0, 255, 0},
        {21, "kenya/masai_mara/masai_mara_sun@2x.png", 0, {850, 0}, 0, 255, 0},
        {23, "kenya/gede_ruins/gede_ruines_bush@2x.png", 0, {365, 130}, 35, 0, 0},
        {24, "kenya/watamu_marine/turtle@2x.png", 0, {900, 160}, 0, 0, 0},
        // Turned to -45 and swung by 90 twice, 250 further each time.
        {24, "kenya/watamu_marine/watamu_marine_fish@2x.png", 0, {650, 150}, 45, 255, 0},
    };
    int builtLevel = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.picture);
        if (c.level != builtLevel) {
            clearLayerAndCaches();
            build(c.level);
            run(16, 0.05);
            builtLevel = c.level;
        }
        eng::Sprite* sprite = showing(c.picture, c.nth);
        ASSERT_NE(sprite, nullptr);
        expectNear(sprite->getPosition(), c.position);
        EXPECT_NEAR(sprite->getRotation(), c.rotation, kTolerance);
        EXPECT_EQ(sprite->getOpacity(), c.opacity);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), c.actionsLeft);
    }
}

TEST_F(SceneryActionsTest, MovesFadesAndTurnsTakeTheTimesOfTheirCity) {
    struct Case {
        int level;
        const char* picture;
        float seconds;  // mostly half the time the city gives the move or the fade
        Vec2 position;
        int opacity;
        float rotation;
    };
    const float w = kWidth;
    const Case cases[] = {
        {0, "greece/greece_sun@2x.png", 1.25f, {w / 2 + 250, 140}, 255, 0},
        {0, "greece_cloud@2x.png", 1.25f, {(150 + w / 2 + 200) / 2, 300}, 255, 0},
        {1, "greece/greece_moon@2x.png", 1.0f, {w / 2 + 150, 225}, 255, 0},
        {1, "greece_cloud@2x.png", 1.0f, {(150 + w / 2 + 210) / 2, 290}, 255, 0},
        // The first Thebes cloud fades in over 2 s.
        {2, "greece_cloud@2x.png", 1.0f, {360, 380}, 128, 0},
        {2, "greece/greece_moon@2x.png", 1.25f, {290, 275}, 255, 0},
        // Rocked up by 2.5 degrees in 1 s, then half way back.
        {3,
         "greece/santorini/santorini_boat@2x.png",
         1.5f,
         {(w + w / 2 + 130) / 2, 145},
         255,
         1.25f},
        {3, "greece/greece_moon@2x.png", 0.75f, {275, 300}, 255, 0},
        {3, "greece_cloud@2x.png", 0.75f, {525, 300}, 255, 0},
        {4, "greece/santorini/santorini_boat@2x.png", 1.5f, {(w + w / 2 + 200) / 2, 100}, 255, 0},
        // 1.5 s of waiting, then half of a 1.5 s fade.
        {4, "greece_cloud@2x.png", 2.25f, {270, 300}, 128, 0},
        {4, "greece/greece_sun@2x.png", 0.75f, {240, 175}, 255, 0},
        {5, "uk/london/red_bus@2x.png", 2.5f, {(w - 100) / 2, 102}, 255, 0},
        {7, "uk/manchester/manchester_wheel@2x.png", 1.0f, {w / 2 - 5, 165}, 255, 30},
        {15, "japan/japan_sun@2x.png", 1.0f, {w / 2, 85}, 255, 0},
        {16, "greece/greece_moon@2x.png", 1.0f, {w / 2 - 102, 185}, 255, 0},
        // Half of a 2 s move, and 0.5 s into a 1.5 s fade that began after 0.5 s.
        {16, "japan/japan_cloud@2x.png", 1.0f, {w / 2 - 25, 270}, 170, 0},
        {17, "japan/japan_sun@2x.png", 1.0f, {w / 2 - 100, 185}, 255, 0},
        {17, "japan/japan_cloud@2x.png", 1.0f, {w / 2 - 150, 290}, 255, 0},
        {18, "japan/japan_sun@2x.png", 1.0f, {w / 2, 220}, 255, 0},
        {18, "japan/japan_cloud@2x.png", 1.0f, {w / 2 - 115, 270}, 255, 0},
        {19, "japan/japan_sun@2x.png", 0.75f, {w / 2 - 70, 160}, 255, 0},
        // The middle of the curve from (200, 200) through (300, 350) and (850, 350) to (850, 0).
        {21, "kenya/masai_mara/masai_mara_sun@2x.png", 2.5f, {562.5f, 287.5f}, 255, 0},
        // Half of a 5 s swim, and 0.4 s into a 0.8 s fade that began after 2.6 s.
        {24, "kenya/watamu_marine/turtle@2x.png", 2.5f, {445, 160}, 255, 0},
        {24, "kenya/watamu_marine/turtle@2x.png", 3.0f, {536, 160}, 128, 0},
        // Turned to -45 degrees, then a quarter of the first 2 s swing along its curve.
        {24,
         "kenya/watamu_marine/watamu_marine_fish@2x.png",
         0.5f,
         {215.78f, 245.63f},
         255,
         -22.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.picture + " at " +
                     std::to_string(c.seconds));
        clearLayerAndCaches();
        build(c.level);
        eng::Sprite* sprite = showing(c.picture);
        ASSERT_NE(sprite, nullptr);
        run(c.seconds, 0.25);
        EXPECT_NEAR(sprite->getPositionX(), c.position.x, 0.5f);
        EXPECT_NEAR(sprite->getPositionY(), c.position.y, 0.5f);
        EXPECT_NEAR(sprite->getOpacity(), c.opacity, 2);
        EXPECT_NEAR(sprite->getRotation(), c.rotation, kTolerance);
    }
}

TEST_F(SceneryActionsTest, NotesAndStarsBlinkAfterAWaitOfTheirOwnEveryRound) {
    // Each sprite waits r (drawn once for it), then runs its fades; every round repeats both.
    struct Case {
        int level;
        std::size_t firstChild;  // in drawing order
        int count;
        double fadesTime;  // the fades of one round
        double sinceWait;  // when to look, after the round's wait
        int opacity;
    };
    const Case cases[] = {
        // Liverpool's notes (drawn first): out in 0.4 s, 0.2 s away, back in 0.4 s.
        {6, 0, 4, 1.0, 0.5, 0},
        // The Indian stars, behind the landscape: down to 30 in 1 s, up again in 1 s.
        {10, 1, 9, 2.0, 1.0, 30},
    };
    const std::uint32_t seed = 11;
    for (const Case& c : cases) {
        eng::random::seed(seed);
        std::vector<double> waits;
        for (int i = 0; i < c.count; ++i) {
            waits.push_back(eng::random::uniform01());
        }
        for (int i = 0; i < c.count; ++i) {
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(std::to_string(c.level) + " sprite " + std::to_string(i) + " round " +
                             std::to_string(round));
                eng::random::seed(seed);
                clearLayerAndCaches();
                build(c.level);
                const eng::Sprite* sprite = child(c.firstChild + static_cast<std::size_t>(i));
                const double wait = waits[static_cast<std::size_t>(i)];
                run((round + 1) * wait + round * c.fadesTime + c.sinceWait);
                EXPECT_NEAR(sprite->getOpacity(), c.opacity, 5);
            }
        }
    }
}

TEST_F(SceneryActionsTest, GedeRuinsBushesGrowToHalfSizeWhileFading) {
    build(23);
    eng::Sprite* bush = showing("kenya/gede_ruins/gede_ruines_bush@2x.png");
    ASSERT_NE(bush, nullptr);
    EXPECT_FLOAT_EQ(bush->getScale(), 0.05f);
    EXPECT_EQ(bush->getAnchorPoint(), Vec2(0.5f, 0));
    run(1.5);
    EXPECT_FLOAT_EQ(bush->getScale(), 0.5f);
    EXPECT_EQ(bush->getOpacity(), 0);
}

TEST_F(SceneryActionsTest, ThebesHorseGallopsAgainAfterItsTwoMinutePause) {
    preload(2);
    eng::RefVector<eng::SpriteFrame> frames;
    frames.pushBack(frameNamed("thebes_horse_0@2x.png"));
    frames.pushBack(frameNamed("thebes_horse_65@2x.png"));
    build(2);
    eng::Sprite* horse = child(5);  // behind it the moon and clouds (z -3), then the landscape
    step();
    EXPECT_EQ(horse->getSpriteFrame(), frames.at(0));
    // 66 frames of 6/61 s take about 6.5 s, then it rests on its last frame.
    run(100, 0.05);
    EXPECT_EQ(horse->getSpriteFrame(), frames.at(1));
    run(27.0, 0.05);
    EXPECT_NE(horse->getSpriteFrame(), frames.at(1));
    EXPECT_NE(horse->getSpriteFrame(), nullptr);
}

TEST_F(SceneryActionsTest, EdinburghCloudsFormHideAndFormAgain) {
    build(8);
    eng::Sprite* first = child(1);
    eng::Sprite* second = child(2);
    run(1.0);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_NE(first->getSpriteFrame(), nullptr);
    EXPECT_EQ(second->getSpriteFrame(), nullptr);  // it waits 1.5 s
    run(1.0);
    EXPECT_EQ(first->getOpacity(), 0);  // 69 frames of 1/46 s: formed and gone after 1.5 s
    EXPECT_NE(second->getSpriteFrame(), nullptr);
    // 1.5 s of forming and a 55 s pause: forming again at 57 s.
    run(55.0, 0.05);
    EXPECT_EQ(first->getOpacity(), 255);
}

TEST_F(SceneryActionsTest, WavesBobForever) {
    // Both cities on one layer: Thessaloniki's four waves come first among the waves.
    build(1);
    build(3);
    eng::Sprite* wave = showing("greece/greece_wave@2x.png");          // bob 10 from y 125
    eng::Sprite* downFirst = showing("greece/greece_wave@2x.png", 7);  // bob -5 from y 110
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(downFirst, nullptr);
    EXPECT_FLOAT_EQ(wave->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(downFirst->getScale(), 0.25f);
    const float heights[] = {135, 125, 135, 125};
    const float downHeights[] = {105, 110, 105, 110};
    for (int second = 0; second < 4; ++second) {
        run(1.0);
        EXPECT_NEAR(wave->getPositionY(), heights[second], 0.5f) << second;
        EXPECT_NEAR(downFirst->getPositionY(), downHeights[second], 0.5f) << second;
    }
}

TEST_F(SceneryActionsTest, GedeRuinsCloudsJumpBackAndDriftAgain) {
    build(23);
    eng::Sprite* left = showing("kenya/gede_ruins/gede_ruines_leftcloud@2x.png");
    eng::Sprite* right = showing("kenya/gede_ruins/gede_ruines_rightcloud@2x.png");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    run(3.0);
    expectNear(left->getPosition(), Vec2(710, 285));
    expectNear(right->getPosition(), Vec2(300, 250));
    EXPECT_EQ(left->getOpacity(), 0);
    // 2.5 s of drifting and 45 s of waiting: the next round starts at 47.5 s.
    run(44.0, 0.05);
    EXPECT_EQ(left->getOpacity(), 0);
    run(1.0);
    EXPECT_GT(left->getOpacity(), 0);
    EXPECT_NEAR(left->getPositionY(), 285, kTolerance);
    EXPECT_LT(left->getPositionX(), 560);
}

TEST_F(SceneryActionsTest, ManchesterCloudsStartWhereRandDrawsThemXFirst) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int draws[] = {std::rand(), std::rand(), std::rand(), std::rand()};
        const Vec2 left(100 - 10 * (draws[0] % 5), 300 + 10 * (draws[1] % 10));
        const Vec2 right(900 - 10 * (draws[2] % 5), 270 + 10 * (draws[3] % 10));
        std::srand(seed);
        clearLayerAndCaches();
        build(7);
        const char* cloud = "uk/manchester/manchester_cloud@2x.png";
        eng::Sprite* still = showing(cloud, 0);
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(still->getOpacity(), 70);
        expectNear(still->getPosition(), Vec2(kWidth / 2 + 120, kHeight / 2));
        expectNear(showing(cloud, 1)->getPosition(), left);
        expectNear(showing(cloud, 2)->getPosition(), right);
        EXPECT_GE(left.x, 60);
        EXPECT_LE(left.y, 390);
        EXPECT_GE(right.x, 860);
        EXPECT_LE(right.y, 360);
    }
}

TEST_F(SceneryActionsTest, IndianCloudsComeAtAFixedPaceAndGoSixToEightSecondsLater) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        eng::random::seed(seed);
        clearLayerAndCaches();
        build(12);
        const eng::SpriteFrame* cloudFrame = frameNamed("india_cloud@2x.png");
        ASSERT_NE(cloudFrame, nullptr);

        struct Seen {
            double madeAt;
            double goneAt;
        };
        eng::RefVector<eng::Node> clouds;  // held, so that none is mistaken for a later one
        std::map<const eng::Node*, Seen> seen;
        const double frame = 1.0 / 60;
        double now = 0;
        for (int i = 0; i < 60 * 60; ++i) {
            step();
            now += frame;
            for (eng::Node* node : layer_->getChildren()) {
                const auto* sprite = static_cast<const eng::Sprite*>(node);
                if (sprite->getSpriteFrame() == cloudFrame && seen.count(node) == 0) {
                    seen[node] = {now, -1};
                    clouds.pushBack(node);
                    const Vec2 at = node->getPosition();
                    EXPECT_GE(at.x, 250);
                    EXPECT_LE(at.x, 550);
                    EXPECT_GE(at.y, 200);
                    EXPECT_LE(at.y, 350);
                    EXPECT_EQ(node->getLocalZOrder(), -3);
                    EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
                }
            }
            for (eng::Node* cloud : clouds) {
                if (cloud->getParent() == nullptr && seen[cloud].goneAt < 0) {
                    seen[cloud].goneAt = now;
                }
            }
        }
        ASSERT_GE(seen.size(), 5u);  // one every 3 to 10 s for a minute
        std::vector<double> madeTimes;
        for (eng::Node* cloud : clouds) {
            const Seen& times = seen[cloud];
            madeTimes.push_back(times.madeAt);
            if (times.goneAt >= 0) {
                EXPECT_GE(times.goneAt - times.madeAt, 6.0 - 2 * frame);
                EXPECT_LE(times.goneAt - times.madeAt, 8.0 + 2 * frame);
            }
        }
        EXPECT_GE(madeTimes.front(), 3.0 - 2 * frame);
        const double pace = madeTimes[1] - madeTimes[0];
        EXPECT_NEAR(pace, std::round(pace), 2 * frame);
        for (std::size_t i = 1; i < madeTimes.size(); ++i) {
            EXPECT_NEAR(madeTimes[i] - madeTimes[i - 1], pace, 2 * frame);
        }
    }
}

}  // namespace
}  // namespace scenery_test
