// Buttons: which touches they take and report, swallowing, modality, looks and the title.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/PictureFolderTest.h"

namespace {

using eng::Vec2;
using eng::ui::Button;
using Phase = eng::HeadlessLoop::Phase;
using Type = eng::ui::Widget::TouchEventType;
using Types = std::vector<Type>;

// A 100 x 50 button centred at (200, 300) of the scene: x 150 to 250, y 275 to 325.
class ButtonTest : public testing_support::EngineTest {
  protected:
    // Puts a plain node between the scene and the button, so that tests can hide or pause an
    // ancestor of the button without affecting the scene. The listener notes each event in `heard`
    // in order of arrival, which is what the tests compare.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        holder = eng::Node::create();
        scene->addChild(holder);
        button = Button::create();
        button->setContentSize(eng::Size(100, 50));
        button->setPosition(200, 300);
        holder->addChild(button);
        button->addTouchEventListener([this](eng::Object* sender, Type type) {
            EXPECT_EQ(sender, button);
            heard.push_back(type);
        });
    }
    // Touches at scene points, delivered on the next frame.
    void touch(Phase phase, Vec2 scenePoint) {
        // The loop takes points in UI coordinates, so the scene point is converted first. Stepping
        // after each touch gives every phase a frame of its own.
        loop.queueTouch(phase, 0, eng::Director::instance().convertToUI(scenePoint));
        step();
    }
    void tap(Vec2 scenePoint) {
        touch(Phase::Began, scenePoint);
        touch(Phase::Ended, scenePoint);
    }
    // Listens behind the button, on the scene, for touches nobody swallowed.
    void listenBehind() {
        auto* listener = eng::TouchOneByOneListener::create();
        // Returning true claims the touch. Began alone is counted, so one tap adds one to
        // `behind`.
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++behind;
            return true;
        };
        // Ranked by the scene's place in the graph, which puts this listener after the button
        // drawn above it. It hears a touch only if the button has not swallowed it.
        eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, scene);
    }

    eng::Scene* scene = nullptr;
    eng::Node* holder = nullptr;
    Button* button = nullptr;
    Types heard;
    int behind = 0;
};

TEST_F(ButtonTest, ReportsEndedOnlyForATouchReleasedInside) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        Types expected;
    };
    const Case cases[] = {
        {"tap", {}, Vec2(210, 305), {Type::Began, Type::Ended}},
        {"slide within", {Vec2(240, 280)}, Vec2(240, 280), {Type::Began, Type::Moved, Type::Ended}},
        {"leave", {Vec2(300, 305)}, Vec2(300, 305), {Type::Began, Type::Moved, Type::Cancelled}},
        {"leave and come back",
         {Vec2(300, 305), Vec2(200, 300)},
         Vec2(200, 300),
         {Type::Began, Type::Moved, Type::Moved, Type::Ended}},
    };
    for (const Case& c : cases) {
        // The same button serves all cases, so what the previous one reported has to go first.
        heard.clear();
        touch(Phase::Began, Vec2(200, 300));
        for (Vec2 move : c.moves)
            touch(Phase::Moved, move);
        // A release at x 300 lies beyond the right edge at 250 and is reported as Cancelled, not
        // Ended. What counts is where the finger is lifted, so leaving and coming back still ends
        // normally.
        touch(Phase::Ended, c.release);
        EXPECT_EQ(heard, c.expected) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(ButtonTest, ShowsThePressedLookOnlyWhileTheFingerIsInside) {
    touch(Phase::Began, Vec2(160, 280));
    EXPECT_EQ(button->getLook(), Button::Look::Pressed);
    // 10 units past the right edge. The look changes back but the button keeps the touch, as the
    // next move shows by pressing it again.
    touch(Phase::Moved, Vec2(260, 280));
    EXPECT_EQ(button->getLook(), Button::Look::Normal);
    touch(Phase::Moved, Vec2(240, 280));
    EXPECT_EQ(button->getLook(), Button::Look::Pressed);
    touch(Phase::Cancelled, Vec2(240, 280));
    EXPECT_EQ(button->getLook(), Button::Look::Normal);
    EXPECT_EQ(heard, Types({Type::Began, Type::Moved, Type::Moved, Type::Cancelled}));
}

TEST_F(ButtonTest, SwallowsTheTouchesItTakesOnly) {
    listenBehind();
    tap(Vec2(200, 300));
    EXPECT_EQ(behind, 0);
    tap(Vec2(100, 300));  // beside the button
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(heard, Types({Type::Began, Type::Ended}));
}

TEST_F(ButtonTest, TakesNothingWhileDisabledHiddenOrNotTouchEnabled) {
    // Four separate ways to block a touch; the last hides the parent and leaves the button's own
    // flags alone.
    const std::vector<std::function<void()>> blockers = {
        [this] { button->setEnabled(false); },
        [this] { button->setTouchEnabled(false); },
        [this] { button->setVisible(false); },
        [this] { holder->setVisible(false); },
    };
    listenBehind();
    for (std::size_t i = 0; i < blockers.size(); ++i) {
        blockers[i]();
        tap(Vec2(200, 300));
        EXPECT_TRUE(heard.empty()) << "blocker " << i;
        // Every blocker tried so far has let one touch through to the listener behind, so the
        // total is i + 1.
        EXPECT_EQ(behind, static_cast<int>(i) + 1) << "the touch goes on behind, blocker " << i;
        // Undoes all four blockers whichever was used, so that the next round tests its own
        // blocker alone.
        button->setEnabled(true);
        button->setTouchEnabled(true);
        button->setVisible(true);
        holder->setVisible(true);
    }
    tap(Vec2(200, 300));
    EXPECT_EQ(heard, Types({Type::Began, Type::Ended}));
}

TEST_F(ButtonTest, ReportsNothingMoreOnceDisabledDuringATouch) {
    touch(Phase::Began, Vec2(200, 300));
    button->setEnabled(false);
    touch(Phase::Moved, Vec2(205, 300));
    touch(Phase::Ended, Vec2(205, 300));
    // Disabling the button cuts the touch off without a closing event: not even Cancelled arrives,
    // so a listener cannot count on one.
    EXPECT_EQ(heard, Types({Type::Began}));
}

TEST_F(ButtonTest, APausedSubtreeGivesNothingUntilResumed) {
    auto& dispatcher = eng::Director::instance().getEventDispatcher();
    // The holder is the target named, yet the button below it falls silent too, as the pause
    // covers the subtree.
    dispatcher.pauseEventListenersForTarget(holder, true);
    tap(Vec2(200, 300));
    EXPECT_TRUE(heard.empty());
    dispatcher.resumeEventListenersForTarget(holder, true);
    tap(Vec2(200, 300));
    EXPECT_EQ(heard, Types({Type::Began, Type::Ended}));
}

TEST_F(ButtonTest, TheListenerMayRemoveTheButton) {
    const long before = eng::Object::liveCount();
    // Takes the place of the listener set in SetUp: if both were called, every event would stand
    // in `heard` twice.
    button->addTouchEventListener([this](eng::Object*, Type type) {
        heard.push_back(type);
        // Removes the button from inside its own touch callback. The `button` pointer may dangle
        // from here on, so the checks below look at the holder and the object count.
        if (type == Type::Ended)
            button->removeFromParent();
    });
    tap(Vec2(200, 300));
    EXPECT_EQ(heard, Types({Type::Began, Type::Ended}));
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_LT(eng::Object::liveCount(), before);  // the button and its children are gone
}

TEST_F(ButtonTest, LooksFollowTheEnabledAndBrightFlags) {
    EXPECT_EQ(button->getLook(), Button::Look::Normal);
    button->setBright(false);
    EXPECT_EQ(button->getLook(), Button::Look::Disabled);
    button->setBright(true);
    button->setEnabled(false);
    EXPECT_EQ(button->getLook(), Button::Look::Disabled);
    // Disabling changes the look but leaves the bright flag as it was, so the two can be set
    // independently.
    EXPECT_TRUE(button->isBright());
}

TEST_F(ButtonTest, TheTitleSitsOnItsOwnCentredLabel) {
    button->setTitleText("Play");
    button->setTitleFontName("Dosis-SemiBold.otf");
    button->setTitleFontSize(37);
    button->setTitleColor(eng::Rgb(0, 0, 0));
    eng::Label* title = button->getTitleLabel();
    EXPECT_EQ(title->getParent(), button);
    EXPECT_EQ(title->getString(), "Play");
    EXPECT_EQ(title->getSystemFontName(), "Dosis-SemiBold.otf");
    EXPECT_EQ(title->getSystemFontSize(), 37);
    EXPECT_EQ(button->getTitleColor(), eng::Rgb(0, 0, 0));
    EXPECT_EQ(title->getPosition(), Vec2(50, 25));
    button->setContentSize(eng::Size(60, 40));
    // The title is placed again when the button is resized: half of 60 x 40 is (30, 20).
    EXPECT_EQ(title->getPosition(), Vec2(30, 20));
}

// Buttons over real pictures: n.png 120 x 40, s.png 110 x 30, d.png 100 x 20.
class ButtonPictureTest : public testing_support::PictureFolderTest {
  protected:
    // Every picture has a size of its own, so a content size tells which picture it was taken
    // from.
    void SetUp() override {
        PictureFolderTest::SetUp();
        writePng("n.png", 120, 40);
        writePng("s.png", 110, 30);
        writePng("d.png", 100, 20);
        writePng("n2.png", 80, 80);
        scene = runScene();
    }
    Button* place(Button* button) {
        button->setPosition(480, 320);
        scene->addChild(button);
        return button;
    }
    // The full path of the texture on show, to be compared with what file() gives for a picture's
    // name.
    std::string shown(Button* button) const {
        return button->getPictureSprite()->getTexture()->getPath();
    }
    void press() {
        // No conversion is needed: in a view 640 high, y 320 is the same counted from the top or
        // the bottom.
        loop.queueTouch(Phase::Began, 0, Vec2(480, 320));
        step();
    }
    eng::Scene* scene = nullptr;
};

TEST_F(ButtonPictureTest, ShowsThePictureOfEachLookSizedByTheNormalOne) {
    Button* button = place(Button::create("n.png", "s.png", "d.png"));
    // The normal picture sets the size, and the smaller pressed and disabled ones do not change
    // it.
    EXPECT_EQ(button->getContentSize(), eng::Size(120, 40));
    EXPECT_EQ(button->getPictureSprite()->getPosition(), Vec2(60, 20));
    EXPECT_EQ(shown(button), file("n.png"));
    press();
    EXPECT_EQ(shown(button), file("s.png"));
    // Still pressed at this point, so the disabled look takes precedence over the pressed one.
    button->setEnabled(false);
    EXPECT_EQ(shown(button), file("d.png"));
    button->setEnabled(true);
    button->setBright(false);
    EXPECT_EQ(shown(button), file("d.png"));
}

TEST_F(ButtonPictureTest, ALookWithoutAPictureShowsTheNormalOne) {
    // Must come before the button is created, since the missing picture is logged while it loads.
    testing_support::LogCapture log;
    Button* button = place(Button::create("n.png", "missing.png"));
    EXPECT_EQ(log.lines().size(), 1u);
    // The name asked for is kept although nothing could be loaded for it; just the picture shown
    // falls back to the normal one.
    EXPECT_EQ(button->getPictureFile(Button::Look::Pressed), "missing.png");
    press();
    EXPECT_EQ(shown(button), file("n.png"));
    button->setBright(false);
    EXPECT_EQ(shown(button), file("n.png"));

    // New pictures: the size follows the new normal one, the disabled look has none.
    button->loadTextures("n2.png", "s.png");
    EXPECT_EQ(button->getContentSize(), eng::Size(80, 80));
    // The button is still not bright here, so this is the disabled look falling back to the new
    // normal picture.
    EXPECT_EQ(shown(button), file("n2.png"));
    EXPECT_EQ(button->getPictureFile(Button::Look::Disabled), "");
}

}  // namespace
