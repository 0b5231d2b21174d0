// The play layer's construction and dealing on a real game scene: the deal choice, the city's
// theme, the dealing animation and its sounds, replays and the drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/ShuffleManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Layer.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Shuffle.h"
#include "model/Stage.h"
#include "support/GameSceneTest.h"
#include "view/CardView.h"

namespace {

using testing_support::codeOf;
using testing_support::dealPattern;

// Column tops 2C, 3D, 4S, 5H, 6C, 7D, 8S; the stock draws 9H 9C 9D first.
const std::string kPlainDeal =
    dealPattern({{{"2C"}, {"3D"}, {"4S"}, {"5H"}, {"6C"}, {"7D"}, {"8S"}}}, {"9H", "9C", "9D"});

// The length is checked first because the sizes are unsigned: with a shorter text the subtraction
// would wrap round and compare() would throw. An empty `end` matches every text.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The cities' backs differ in folder and prefix but share this ending, so one test recognises them
// all. The view must already have a texture.
bool showsBack(const CardView& view) {
    return endsWith(view.getTexture()->getPath(), "card_bg_filled@2x.png");
}

// Asks for the effects running now; the engine's history would still list the loop after it had
// stopped.
bool shufflePlaying() {
    for (const eng::AudioEngine::Effect& effect : eng::AudioEngine::instance().activeEffects()) {
        if (effect.path == "shuffle.mp4")
            return true;
    }
    return false;
}

using GameLayerDealingTest = testing_support::GameSceneTest;

TEST_F(GameLayerDealingTest, EveryCardShowsItsBackUntilTheSevenTopsHaveTurnedOneAfterAnother) {
    useOnlyDeal(kPlainDeal);
    openGame(5, 0);
    step();
    // A top's card is face up in the model from the start, while its view goes on showing the back
    // until its flip. The tops are therefore found through the model and watched through the
    // texture. Dummy cards have views too and are passed over.
    std::vector<CardView*> tops;
    for (CardView* view : layer->getCardViews()) {
        if (!view->getCard()->isDummy() && view->getCard()->getFaceState() == kFaceUp)
            tops.push_back(view);
    }
    ASSERT_EQ(tops.size(), 7u);
    ASSERT_EQ(eng::AudioEngine::instance().history().size(), 2u);  // the track and the loop
    EXPECT_EQ(eng::AudioEngine::instance().history()[0].path, "shuffle.mp4");
    EXPECT_TRUE(eng::AudioEngine::instance().history()[0].loop);

    // Holds for each top the first frame in which its front was seen, and -1 until then.
    std::vector<int> turnedAtFrame(tops.size(), -1);
    int frame = 0;
    bool shuffleBeforeLastFrame = false;
    // The last top turns last, so its flag ends the loop. The limit of 200 frames keeps a deal
    // that never finishes from hanging the test; seven flips of 9 frames need about 63.
    while (tops.back()->revealPending && frame < 200) {
        // Read before the step, so after the loop it tells whether the sound was still playing in
        // the last frame in which the final top was pending.
        shuffleBeforeLastFrame = shufflePlaying();
        for (CardView* view : layer->getCardViews()) {
            const Card& card = *view->getCard();
            if (!card.isDummy() && card.getFaceState() == kFaceDown) {
                ASSERT_TRUE(showsBack(*view)) << codeOf(*view) << " at frame " << frame;
            }
        }
        for (std::size_t i = 0; i < tops.size(); ++i) {
            if (turnedAtFrame[i] < 0 && !showsBack(*tops[i]))
                turnedAtFrame[i] = frame;
        }
        step();
        ++frame;
    }
    for (std::size_t i = 0; i < tops.size(); ++i) {
        // The last top is looked at only while its flag is set, so it must show its front for at
        // least one frame before the flag clears.
        ASSERT_GE(turnedAtFrame[i], 0) << codeOf(*tops[i]);
        if (i > 0) {  // the flips follow one another, 0.15 s (9 frames) each
            // If the first top shows its front at frame 5, the second may not do so before frame
            // 14.
            EXPECT_GE(turnedAtFrame[i] - turnedAtFrame[i - 1], 9) << codeOf(*tops[i]);
        }
    }
    EXPECT_EQ(codeOf(*tops.front()), "2C");
    EXPECT_TRUE(shuffleBeforeLastFrame) << "the loop plays until the last top has turned";
    EXPECT_FALSE(shufflePlaying());
    for (const CardView* view : layer->getCardViews())
        EXPECT_FALSE(view->revealPending);
}

TEST_F(GameLayerDealingTest, EachCityHasItsCardBacksColourAndTracks) {
    struct Case {
        int point;
        const char* back;
        eng::Rgba colour;
        const char* trackPrefix;
        int tracks;
    };
    // The first three points share one set of tracks, and two of them even share a colour, so only
    // the back's file tells those two apart.
    const Case cases[] = {
        {0, "cards/greece/athens_card_bg_filled@2x.png", eng::Rgba(176, 199, 91, 255),
         "sound/game_sounds/greece/greece_sound_", 6},
        {2, "cards/greece/thebes_card_bg_filled@2x.png", eng::Rgba(84, 121, 181, 255),
         "sound/game_sounds/greece/greece_sound_", 6},
        {3, "cards/greece/colossus_card_bg_filled@2x.png", eng::Rgba(84, 121, 181, 255),
         "sound/game_sounds/greece/greece_sound_", 6},
        {7, "cards/uk/manchester_card_bg_filled@2x.png", eng::Rgba(14, 113, 173, 255),
         "sound/game_sounds/uk/uk_sound_", 6},
        {12, "cards/india/bhopal_card_bg_filled@2x.png", eng::Rgba(214, 105, 153, 255),
         "sound/game_sounds/india/india_sound_", 7},
        {19, "cards/japan/fuji_card_bg_filled@2x.png", eng::Rgba(163, 184, 214, 255),
         "sound/game_sounds/japan/japan_sound_", 7},
        {24, "cards/kenya/watamu_marines_card_bg_filled@2x.png", eng::Rgba(10, 142, 192, 255),
         "sound/game_sounds/kenya/kenya_sound_", 6},
    };
    useOnlyDeal(kPlainDeal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        startGame(c.point, 0);
        EXPECT_EQ(layer->backgroundColorForCurrentPoint(), c.colour);
        // The colour layer has to be the first child, with the lowest z order, or the scenery
        // would be hidden behind it.
        const auto* background = dynamic_cast<eng::ColorLayer*>(layer->getChildren().front());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getLocalZOrder(), -3);
        EXPECT_EQ(background->getScale(), 2.0f);
        EXPECT_EQ(background->getColor(), c.colour.rgb());
        int scenery = 0;  // the city's animated background, between the colour and the cards
        for (const eng::Node* child : layer->getChildren()) {
            // Whatever is neither the colour layer nor a card counts as scenery, so any other
            // child added to the layer must also lie below z 0 to pass.
            if (child != background && dynamic_cast<const CardView*>(child) == nullptr) {
                EXPECT_LT(child->getLocalZOrder(), 0);
                ++scenery;
            }
        }
        EXPECT_GT(scenery, 0);
        const CardView* faceDown = viewOf(codeOf(*layer->getCardViews().front()));
        EXPECT_TRUE(endsWith(faceDown->getTexture()->getPath(), c.back));

        const std::string& track = eng::AudioEngine::instance().getBackgroundMusicPath();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. It must hold before the number is cut out behind the prefix.
        ASSERT_EQ(track.rfind(c.trackPrefix, 0), 0u) << track;
        // stoi stops at the first character that is not a digit, so "greece_sound_4.mp4" gives 4.
        // Any number within the city's range is accepted, since no particular track is promised.
        const int number = std::stoi(track.substr(std::string(c.trackPrefix).size()));
        EXPECT_GE(number, 1);
        EXPECT_LE(number, c.tracks);
        // Rules out text between the number and the extension: "4b.mp4" also parses as 4 but does
        // not end in "4.mp4".
        EXPECT_TRUE(endsWith(track, std::to_string(number) + ".mp4"));
        EXPECT_TRUE(eng::AudioEngine::instance().isBackgroundMusicLooping());
        // Each round pops its game, so the next one starts from the fixture's own scene again.
        eng::Director::instance().popScene();
        step();
    }
}

TEST_F(GameLayerDealingTest, APointOutsideTheVoyageGetsTheDefaultColourNoBackAndNoTrack) {
    useOnlyDeal(kPlainDeal);
    startGame(-1, 0);
    EXPECT_EQ(layer->backgroundColorForCurrentPoint(), eng::Rgba(32, 189, 196, 255));
    // The path belongs to the class and not to a view, so one left over from an earlier game would
    // show up here.
    EXPECT_EQ(CardView::getCornerCardsPath(), "");
    EXPECT_EQ(eng::AudioEngine::instance().getBackgroundMusicPath(), "");
    // The missing theme does not stop the deal: the full set of views, dummies included, is still
    // made.
    EXPECT_EQ(layer->getCardViews().size(), 64u);
}

TEST_F(GameLayerDealingTest, AReplayDealsTheSameCardsIntoTheSamePlacesWithAFreshScore) {
    // The id 41 is given so that the replay can be shown to use the same deal and not just an
    // equal layout.
    useOnlyDeal(kPlainDeal, 41);
    startGame(0, 1);
    const std::vector<std::string> dealt = boardOf();
    tapOn(*stockView());
    tapOn(*stockView());
    // Without a changed board the comparison after the replay would prove nothing. The taps on the
    // stock also start the clock, which the replay has to set back to 0.
    ASSERT_NE(boardOf(), dealt);
    EXPECT_GT(score->getStartTime(), 0);

    layer->prepareGameToPlay(GameType::Replay);
    EXPECT_EQ(boardOf(), dealt);
    EXPECT_EQ(layer->getShuffle()->getId(), 41);
    EXPECT_EQ(score->getStartTime(), 0);
    EXPECT_EQ(score->getMoveCount(), 0);
    EXPECT_EQ(layer->getCardViews().size(), 64u);
    // The layer's children are counted as well as its own list: views dropped from the list but
    // left on the layer would still be drawn, and would make 128 here.
    int viewsOnTheLayer = 0;
    for (const eng::Node* child : layer->getChildren())
        viewsOnTheLayer += dynamic_cast<const CardView*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(viewsOnTheLayer, 64) << "the old views are gone";
}

TEST_F(GameLayerDealingTest, TheDealComesFromTheCatalogueOrFromItsNearestPlayableComplexity) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> catalogue;  // complexity and pattern
        int dealtId;                                         // 0: none
    };
    // Two patterns that cannot be dealt: one cut to its first 100 characters, the other of full
    // length with its first letter replaced by X.
    const std::string shortPattern = kPlainDeal.substr(0, 100);
    const std::string unknownLetter = "X" + kPlainDeal.substr(1);
    // With complexity 1 wanted, groups 4 and 6 lie 3 and 5 away, so group 4 is dealt. In the third
    // case the group at 1 matches exactly but holds only the short pattern, so the search goes on
    // to 3.
    const Case cases[] = {
        {"the wanted complexity", {{1, kPlainDeal}}, 101},
        {"the nearest complexity", {{4, kPlainDeal}, {6, kPlainDeal}}, 101},
        {"a short pattern is skipped", {{1, shortPattern}, {3, kPlainDeal}}, 102},
        {"an unknown letter is skipped", {{1, unknownLetter}, {2, kPlainDeal}}, 102},
        {"nothing playable", {{1, shortPattern}, {2, unknownLetter}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::VariantList groups;
        // Ids follow the catalogue's order from 101, so a dealt 102 means that the first entry was
        // passed over.
        int id = 100;
        for (const auto& [complexity, pattern] : c.catalogue) {
            const eng::VariantMap deal{{"id", ++id}, {"pattern", pattern}};
            groups.push_back(
                eng::VariantMap{{"complexity", complexity}, {"patterns", eng::VariantList{deal}}});
        }
        ShuffleManager::getInstance()->updateWithShuffles(groups, {});
        startGame(0, 0);  // complexity 1 is wanted: estimated level 1, minimum 1
        if (c.dealtId == 0) {
            EXPECT_EQ(layer->getShuffle(), nullptr);
            EXPECT_EQ(layer->getStage(), nullptr);
            EXPECT_TRUE(layer->getCardViews().empty());
            // An empty table must not count as a finished game, and the question has to be
            // answerable with no stage at all.
            EXPECT_FALSE(layer->checkIsGameOver());
        } else {
            ASSERT_NE(layer->getShuffle(), nullptr);
            EXPECT_EQ(layer->getShuffle()->getId(), c.dealtId);
            EXPECT_EQ(layer->getCardViews().size(), 64u);
        }
        eng::Director::instance().popScene();
        step();
    }
}

TEST_F(GameLayerDealingTest, NewerWasteGroupsAndHigherIndexesAreDrawnAbove) {
    useOnlyDeal(kPlainDeal);
    startGame(0, 1);
    tapOn(*stockView());
    tapOn(*stockView());
    std::vector<const CardView*> waste;  // oldest first
    for (const CardView* view : layer->getCardViews()) {
        if (view->getCard()->getLocationType() == kLocationWaste)
            waste.push_back(view);
    }
    ASSERT_EQ(waste.size(), 6u);
    // y is the draw a waste card came with and x its place within that draw, so this order runs
    // from the bottom of the pile to the top.
    std::sort(waste.begin(), waste.end(), [](const CardView* a, const CardView* b) {
        const Position pa = a->getCard()->getPosition(), pb = b->getCard()->getPosition();
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    for (std::size_t i = 0; i < waste.size(); ++i) {
        SCOPED_TRACE(codeOf(*waste[i]));
        // The z order is 3 * y + x + 10: the last card, at y = 2 and x = 2, gets 6 + 2 + 10 = 18,
        // which is 5 + 13.
        EXPECT_EQ(waste[i]->getLocalZOrder(), static_cast<int>(i) + 13);  // (1, 0) is 3 + 0 + 10
        // Each tap on the stock drew three cards, so indexes 3 to 5 are the second draw.
        const bool newestGroup = i >= 3;
        EXPECT_EQ(waste[i]->getCard()->getFaceState(), newestGroup ? kFaceUp : kFaceDown);
        if (newestGroup) {  // the covered cards of a group show their compact look
            EXPECT_EQ(waste[i]->pictureSprite()->isVisible(), i == 5);
        }
    }
    EXPECT_EQ(codeOf(*waste[2]), "9D") << "the first draw put its third card on top";
}

// A touch while the tops are still turning: on the card turning first, or on the stock.
struct TouchDuringTheDeal {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between the cases.
    const char* name;
    bool onTheStock;
};

class GameLayerTouchDuringTheDealTest : public GameLayerDealingTest,
                                        public ::testing::WithParamInterface<TouchDuringTheDeal> {};

TEST_P(GameLayerTouchDuringTheDealTest, IsIgnoredAndTheDealStillTurnsEveryTop) {
    useOnlyDeal(testing_support::kTouchDeal);
    openGame(0, 1);
    // Three frames are a third of one 9-frame flip, so the first top is caught in the middle of
    // its turn.
    step(3);
    CardView* turning = viewOf("AH");
    ASSERT_GT(turning->getNumberOfRunningActions(), 0u) << "the first top is turning";
    autoplay::tap(loop, autoplay::windowPointOf(GetParam().onTheStock ? *stockView() : *turning));
    // Seven flips of 0.15 s take 1.05 s, so two seconds leave room for the whole deal to finish
    // even though a touch came in between.
    loop.runFor(2);
    for (const CardView* view : layer->getCardViews())
        EXPECT_FALSE(view->revealPending) << codeOf(*view);
    EXPECT_FALSE(shufflePlaying());
    EXPECT_FALSE(showsBack(*turning));
    EXPECT_FALSE(showsBack(*viewOf("5D"))) << "the last top has turned too";
    // A tap that was let through could have moved the ace off its column.
    EXPECT_EQ(turning->getCard()->getLocationType(), kLocationTableau);
    // The seven columns take 1 + 2 + ... + 7 = 28 of the 52 cards, which leaves 24 in an untouched
    // stock.
    EXPECT_EQ(layer->getStage()->getDeck()->getCards().size(), 24u) << "nothing was drawn";
    EXPECT_EQ(score->getStartTime(), 0) << "the game's clock waits for a touch after the deal";
}

INSTANTIATE_TEST_SUITE_P(Deal, GameLayerTouchDuringTheDealTest,
                         ::testing::Values(TouchDuringTheDeal{"OnTheTurningCard", false},
                                           TouchDuringTheDeal{"OnTheStock", true}),
                         [](const ::testing::TestParamInfo<TouchDuringTheDeal>& touch) {
                             return std::string(touch.param.name);
                         });

}  // namespace
