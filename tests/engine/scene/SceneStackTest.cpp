// The director's scene stack: enter and exit order, and what leaving releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

// Records each scene's life cycle as lines of text, so that a test can compare the exact order of
// enter, exit, cleanup and release. The scenes write through this pointer, which the fixture aims
// at its own list for the length of a test and which is null otherwise. The director only notes a
// change of scene when asked and carries it out on the next step(). So the tests request a change,
// step, and then read the journal with take().
std::vector<std::string>* journal = nullptr;

// A scene that writes its life cycle into the journal.
class JournalScene : public eng::Scene {
  public:
    static JournalScene* create(const std::string& name) {
        JournalScene* scene = eng::createAutoreleased<JournalScene>();
        scene->name = name;
        return scene;
    }
    // Writes before calling the base, which enters the children, so a parent's line comes ahead of
    // theirs. onExit() does the reverse and cleanup() follows this order again.
    void onEnter() override {
        journal->push_back(name + " enter");
        eng::Scene::onEnter();
    }
    void onExit() override {
        eng::Scene::onExit();
        journal->push_back(name + " exit");
    }
    void cleanup() override {
        journal->push_back(name + " cleanup");
        eng::Scene::cleanup();
    }
    // The name is still intact here, since members are destroyed after the destructor's body.
    // Children are let go later still, so their release lines follow the parent's.
    ~JournalScene() override { journal->push_back(name + " released"); }
    std::string name;
};

class SceneStackTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &entries;
    }
    // The base goes first because scenes released during its tear-down still write to the journal;
    // with the pointer already null they would crash.
    void TearDown() override {
        EngineTest::TearDown();
        journal = nullptr;
    }
    // Empties the journal as it reads it, so each comparison covers just what happened since the
    // last call.
    std::vector<std::string> take() {
        std::vector<std::string> result;
        result.swap(entries);
        return result;
    }
    eng::Director& director = eng::Director::instance();
    std::vector<std::string> entries;
};

using Lines = std::vector<std::string>;

TEST_F(SceneStackTest, ChangesTakeEffectAtTheNextFrame) {
    director.runWithScene(JournalScene::create("A"));
    EXPECT_EQ(director.getRunningScene(), nullptr);
    step();
    EXPECT_EQ(take(), Lines({"A enter"}));
}

TEST_F(SceneStackTest, PushCoversWithoutCleanupAndPopUncovers) {
    director.runWithScene(JournalScene::create("A"));
    step();
    take();
    director.pushScene(JournalScene::create("B"));
    step();
    // A leaves the stage but stays on the stack, hence no cleanup or release line and a count of
    // 2.
    EXPECT_EQ(take(), Lines({"A exit", "B enter"}));
    EXPECT_EQ(director.getSceneCount(), 2u);

    director.popScene();
    step();
    // The popped scene is cleaned up and freed before the uncovered one enters.
    EXPECT_EQ(take(), Lines({"B exit", "B cleanup", "B released", "A enter"}));
    EXPECT_EQ(director.getSceneCount(), 1u);
}

TEST_F(SceneStackTest, ReplaceCleansUpAndReleasesTheLeavingScene) {
    director.runWithScene(JournalScene::create("A"));
    step();
    take();
    director.replaceScene(JournalScene::create("B"));
    step();
    EXPECT_EQ(take(), Lines({"A exit", "A cleanup", "A released", "B enter"}));
    EXPECT_EQ(director.getSceneCount(), 1u);
}

TEST_F(SceneStackTest, ReplacingACoveringSceneKeepsTheCoveredOne) {
    director.runWithScene(JournalScene::create("A"));
    step();
    director.pushScene(JournalScene::create("B"));
    step();
    // C takes the place of B alone, so popping C brings back A.
    director.replaceScene(JournalScene::create("C"));
    step();
    take();
    director.popScene();
    step();
    EXPECT_EQ(take(), Lines({"C exit", "C cleanup", "C released", "A enter"}));
}

// Two changes before one frame: only a scene that left the stack is cleaned up (one that never
// ran, at once), and a scene that ends up running again is left as it was.
TEST_F(SceneStackTest, TwoChangesInOneFrameCleanUpOnlyWhatLeftTheStack) {
    struct Case {
        const char* what;
        bool startCovered;  // A runs under B
        // A plain function pointer, so the lambdas cannot capture anything and get the director as
        // an argument.
        void (*change)(eng::Director& director);
        Lines expected;
        std::size_t scenes;
    };
    const Case cases[] = {
        {"push then pop",
         false,
         [](eng::Director& d) {
             // B never reached the stage, so it is cleaned up without an enter or exit line. A
             // ends up on top again and hears nothing.
             d.pushScene(JournalScene::create("B"));
             d.popScene();
         },
         {"B cleanup", "B released"},
         1},
        {"push then replace",
         false,
         [](eng::Director& d) {
             // B is cleaned up at once but released last, as the pool holds it until the frame
             // ends. A is now covered by C, so it exits without cleanup.
             d.pushScene(JournalScene::create("B"));
             d.replaceScene(JournalScene::create("C"));
         },
         {"B cleanup", "A exit", "C enter", "B released"},
         2},
        {"pop then push",
         true,
         [](eng::Director& d) {
             // The pop would uncover A, but C covers it again before the frame, so A neither
             // enters nor exits.
             d.popScene();
             d.pushScene(JournalScene::create("C"));
         },
         {"B exit", "B cleanup", "B released", "C enter"},
         2},
    };
    for (const Case& c : cases) {
        director.reset();
        director.runWithScene(JournalScene::create("A"));
        if (c.startCovered)
            director.pushScene(JournalScene::create("B"));
        step();
        take();
        c.change(director);
        step();
        EXPECT_EQ(take(), c.expected) << c.what;
        EXPECT_EQ(director.getSceneCount(), c.scenes) << c.what;
        // Resetting releases the scenes left over, and their lines are thrown away by take() so
        // that they do not turn up in the next case.
        director.reset();
        take();
    }
}

TEST_F(SceneStackTest, PoppingTheLastSceneEndsTheScenes) {
    director.runWithScene(JournalScene::create("A"));
    step();
    take();
    director.popScene();
    step();
    EXPECT_EQ(take(), Lines({"A exit", "A cleanup", "A released"}));
    EXPECT_FALSE(director.hasScenes());
}

TEST_F(SceneStackTest, ChildrenEnterAfterAndExitBeforeTheirParent) {
    JournalScene* parent = JournalScene::create("P");
    // A scene can also be a child like any other node, which lets both levels write to the same
    // journal.
    parent->addChild(JournalScene::create("child"));
    director.runWithScene(parent);
    step();
    director.replaceScene(JournalScene::create("Q"));
    step();
    EXPECT_EQ(take(), Lines({"P enter", "child enter", "child exit", "P exit", "P cleanup",
                             "child cleanup", "P released", "child released", "Q enter"}));
}

}  // namespace
