// The audio engine's music and effect state on the virtual clock, its bounded history, and what
// it tells its backend.
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"

namespace {

using eng::AudioEngine;

// Time moves only when a test advances the clock, so effect lengths are checked exactly and
// without waiting. The engine is one shared instance, and destroying it after each test keeps
// volumes, ids and history from leaking into the next.
class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Clock::useVirtual(1700000000LL * 1000000); }
    void TearDown() override {
        AudioEngine::destroyInstance();
        eng::Clock::useReal();
    }

    // Valid only until destroyInstance; a test that destroys the engine itself has to call
    // instance() again.
    AudioEngine& audio = AudioEngine::instance();
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("menu.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicPath(), "menu.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicLooping());

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    // Ten minutes pass during the pause, and the music must still be there to resume.
    eng::Clock::advance(600);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // music has no length headless

    // Starting another piece replaces the current one with no stop in between, and its loop flag
    // replaces the old one.
    audio.playBackgroundMusic("game.mp3", false);
    EXPECT_EQ(audio.getBackgroundMusicPath(), "game.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicLooping());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicPath(), "");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused());  // nothing to pause
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    // Each pair holds the volume asked for and the volume kept.
    const float cases[][2] = {{0.2f, 0.2f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        audio.setBackgroundMusicVolume(c[0]);
        audio.setEffectsVolume(c[0]);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c[1]);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c[1]);
    }
}

TEST_F(AudioEngineTest, EffectsAreListedUntilStopped) {
    // The last argument is the effect's own gain, as the check of active[0].gain below shows.
    unsigned click = audio.playEffect("click.mp4", false, 1.0f, 0.0f, 0.5f);
    unsigned waves = audio.playEffect("waves.mp4", true);
    unsigned coins = audio.playEffect("coins.mp4");
    EXPECT_NE(click, 0u);
    EXPECT_NE(click, waves);
    // An id of 0 means that nothing was started, so the list below still holds three effects.
    EXPECT_EQ(audio.playEffect(""), 0u);

    std::vector<AudioEngine::Effect> active = audio.activeEffects();
    ASSERT_EQ(active.size(), 3u);
    // Effects are listed in the order they were started.
    EXPECT_EQ(active[0].id, click);
    EXPECT_EQ(active[0].path, "click.mp4");
    EXPECT_FLOAT_EQ(active[0].gain, 0.5f);
    EXPECT_EQ(active[1].path, "waves.mp4");
    EXPECT_TRUE(active[1].loop);

    audio.stopEffect(click);
    EXPECT_FALSE(audio.isEffectActive(click));
    EXPECT_TRUE(audio.isEffectActive(coins));
    audio.stopAllEffects();
    EXPECT_TRUE(audio.activeEffects().empty());
}

TEST_F(AudioEngineTest, ANonLoopingEffectEndsByItselfAndALoopingOneDoesNot) {
    unsigned once = audio.playEffect("click.mp4", false);
    unsigned looping = audio.playEffect("waves.mp4", true);
    // The effect lives on at 0.9 of its length and is gone at 0.9 + 0.2 = 1.1 of it. The looping
    // one outlasts a whole hour.
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.9);
    EXPECT_TRUE(audio.isEffectActive(once));
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.2);
    EXPECT_FALSE(audio.isEffectActive(once));
    eng::Clock::advance(3600);
    EXPECT_TRUE(audio.isEffectActive(looping));
}

TEST_F(AudioEngineTest, PausingAllEffectsStopsTheirTime) {
    unsigned once = audio.playEffect("click.mp4", false);
    unsigned looping = audio.playEffect("waves.mp4", true);
    // Only unpaused time counts. Half the length passes here, the 60 seconds of the pause add
    // nothing, and 0.4 more makes 0.9, so the effect still plays. The final 0.2 brings it to 1.1
    // and ends it.
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.5);
    audio.pauseAllEffects();
    for (const AudioEngine::Effect& effect : audio.activeEffects()) {
        EXPECT_TRUE(effect.paused);
    }

    eng::Clock::advance(60);  // in the background
    EXPECT_TRUE(audio.isEffectActive(once));
    audio.resumeAllEffects();
    for (const AudioEngine::Effect& effect : audio.activeEffects()) {
        EXPECT_FALSE(effect.paused);
    }
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.4);
    EXPECT_TRUE(audio.isEffectActive(once));
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.2);
    EXPECT_FALSE(audio.isEffectActive(once));
    EXPECT_TRUE(audio.isEffectActive(looping));
}

TEST_F(AudioEngineTest, HistoryKeepsEveryStartWithItsVolume) {
    audio.setBackgroundMusicVolume(0.2f);
    audio.playBackgroundMusic("map.mp3", true);
    audio.setEffectsVolume(0.3f);
    unsigned loading = audio.playEffect("loading.mp4", true);
    audio.setEffectsVolume(1.0f);  // the shared volume: the loading sound is louder now
    unsigned click = audio.playEffect("click.mp4", false, 1.0f, 0.0f, 0.5f);
    // Stopping the effects clears the active list but not the history, which still holds all three
    // starts below.
    audio.stopAllEffects();

    const std::deque<AudioEngine::Start>& history = audio.history();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].kind, AudioEngine::Start::Kind::Music);
    EXPECT_EQ(history[0].path, "map.mp3");
    EXPECT_FLOAT_EQ(history[0].volume, 0.2f);
    EXPECT_EQ(history[1].effectId, loading);
    EXPECT_TRUE(history[1].loop);
    // The volume is the one at the start, so raising the shared volume to 1.0 afterwards does not
    // alter this entry.
    EXPECT_FLOAT_EQ(history[1].volume, 0.3f);
    EXPECT_EQ(history[2].effectId, click);
    // The shared volume times the gain: 1.0 * 0.5.
    EXPECT_FLOAT_EQ(history[2].volume, 0.5f);

    audio.clearHistory();
    EXPECT_TRUE(audio.history().empty());
}

TEST_F(AudioEngineTest, HistoryKeepsOnlyTheLatestStarts) {
    const std::size_t extra = 10;
    // Ten more effects than fit, plus the music, make eleven starts too many. The oldest eleven,
    // effect0 to effect10, are dropped, so the front is effect11, written as extra + 1.
    for (std::size_t i = 0; i < AudioEngine::kHistoryLimit + extra; ++i) {
        audio.playEffect("effect" + std::to_string(i) + ".wav");
    }
    audio.playBackgroundMusic("map.wav", true);

    const std::deque<AudioEngine::Start>& history = audio.history();
    ASSERT_EQ(history.size(), AudioEngine::kHistoryLimit);
    EXPECT_EQ(history.front().path, "effect" + std::to_string(extra + 1) + ".wav");
    // The music takes the last place, so the last effect started is second from the end.
    EXPECT_EQ(history[history.size() - 2].path,
              "effect" + std::to_string(AudioEngine::kHistoryLimit + extra - 1) + ".wav");
    EXPECT_EQ(history.back().kind, AudioEngine::Start::Kind::Music);
}

// Every call the engine makes of its backend, as text.
class RecordingBackend : public eng::AudioBackend {
  public:
    // Keeps a reference to the list, which must therefore outlive the backend.
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}

    void playMusic(const std::string& path, bool loop, float volume) override {
        say("playMusic " + path + looping(loop) + level(volume));
    }
    void stopMusic() override { say("stopMusic"); }
    void pauseMusic() override { say("pauseMusic"); }
    void resumeMusic() override { say("resumeMusic"); }
    void setMusicVolume(float volume) override { say("setMusicVolume" + level(volume)); }
    void playEffect(unsigned id, const std::string& path, bool loop, float volume) override {
        say("playEffect " + std::to_string(id) + " " + path + looping(loop) + level(volume));
    }
    void stopEffect(unsigned id) override { say("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { say("stopAllEffects"); }
    void pauseEffect(unsigned id) override { say("pauseEffect " + std::to_string(id)); }
    void resumeEffect(unsigned id) override { say("resumeEffect " + std::to_string(id)); }
    void setEffectVolume(unsigned id, float volume) override {
        say("setEffectVolume " + std::to_string(id) + level(volume));
    }

  private:
    static std::string looping(bool loop) { return loop ? " loop" : " once"; }
    static std::string level(float volume) {
        // Room for a level such as " 1.00" with its closing zero; snprintf cuts off anything
        // longer instead of writing past the end. Two decimals hide float rounding, so 0.3f * 0.5f
        // reads "0.15".
        char text[16];
        std::snprintf(text, sizeof text, " %.2f", static_cast<double>(volume));
        return text;
    }
    void say(const std::string& call) { calls_.push_back(call); }
    std::vector<std::string>& calls_;
};

// The engine takes ownership of the backend, and TearDown destroys the engine while calls still
// exists, so the backend's reference stays valid for its whole life.
class AudioBackendMappingTest : public AudioEngineTest {
  protected:
    // Goes through instance() and not audio, because the table test below replaces the engine that
    // audio was bound to.
    void attach() { AudioEngine::instance().setBackend(std::make_unique<RecordingBackend>(calls)); }
    std::vector<std::string> calls;
};

TEST_F(AudioBackendMappingTest, TheBackendHearsWhatTheEngineRecords) {
    // Each case acts on a new engine and lists the exact calls the backend must get, in order; an
    // extra call fails it as much as a missing one.
    struct Case {
        const char* what;
        std::function<void(AudioEngine&)> act;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"music plays, pauses, resumes and stops",
         [](AudioEngine& a) {
             // The music volume is passed on even with no music playing, and is given again with
             // playMusic.
             a.setBackgroundMusicVolume(0.2f);
             a.playBackgroundMusic("map.wav", true);
             a.pauseBackgroundMusic();
             a.resumeBackgroundMusic();
             a.stopBackgroundMusic();
             a.pauseBackgroundMusic();  // no music: nothing to pause
         },
         {"setMusicVolume 0.20", "playMusic map.wav loop 0.20", "pauseMusic", "resumeMusic",
          "stopMusic"}},
        {"music once at a clamped volume",
         [](AudioEngine& a) {
             // The engine clamps the volume before passing it on, so the backend gets 1.00 and not
             // 1.50.
             a.setBackgroundMusicVolume(1.5f);
             a.playBackgroundMusic("ship.wav", false);
         },
         {"setMusicVolume 1.00", "playMusic ship.wav once 1.00"}},
        {"effects share one volume, times their gain",
         [](AudioEngine& a) {
             // No effect is playing yet, so this makes no call. The volume travels with each start
             // instead: 0.30, and 0.3 * 0.5 = 0.15 for the click. Raising it to 1.0 later sends
             // one call for each active effect, again times its gain.
             a.setEffectsVolume(0.3f);
             a.playEffect("loading.wav", true);
             a.playEffect("click.wav", false, 1.0f, 0.0f, 0.5f);
             a.setEffectsVolume(1.0f);
         },
         {"playEffect 1 loading.wav loop 0.30", "playEffect 2 click.wav once 0.15",
          "setEffectVolume 1 1.00", "setEffectVolume 2 0.50"}},
        {"pause and resume reach only the effects still playing",
         [](AudioEngine& a) {
             a.playEffect("ended.wav");
             // Effect 1 runs out on the engine's clock. The backend gets no stop for it, and the
             // pause below passes it over.
             eng::Clock::advance(AudioEngine::kEffectSeconds + 0.1);
             a.playEffect("loop.wav", true);
             a.pauseAllEffects();
             // Started after the pause, so this effect is not paused itself, and the resume is
             // sent for effect 2 alone.
             a.playEffect("click.wav");
             a.resumeAllEffects();
         },
         {"playEffect 1 ended.wav once 1.00", "playEffect 2 loop.wav loop 1.00", "pauseEffect 2",
          "playEffect 3 click.wav once 1.00", "resumeEffect 2"}},
        {"stop one, then all",
         [](AudioEngine& a) {
             a.playEffect("a.wav", true);
             // A new engine numbers its effects from 1, so the id can be written out.
             a.stopEffect(1);
             // Reaches the backend even though no effect is left to stop.
             a.stopAllEffects();
         },
         {"playEffect 1 a.wav loop 1.00", "stopEffect 1", "stopAllEffects"}},
        {"an empty path plays nothing", [](AudioEngine& a) { a.playEffect(""); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old engine goes first, so anything its backend might still say is cleared with
        // calls. The new one starts with full volumes, an empty effect list and ids from 1, which
        // the expected texts rely on. From here audio no longer refers to a living engine.
        AudioEngine::destroyInstance();
        calls.clear();
        attach();
        c.act(AudioEngine::instance());
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(AudioBackendMappingTest, ABackendAttachedLaterTakesUpTheCurrentMusic) {
    audio.playBackgroundMusic("map.wav", true);
    // A late backend must be brought to the paused state, so it hears playMusic followed by
    // pauseMusic.
    audio.pauseBackgroundMusic();
    // This looping effect is active when the backend arrives but is not handed over; only the
    // music is taken up.
    audio.playEffect("loop.wav", true);
    attach();
    EXPECT_EQ(calls, std::vector<std::string>({"playMusic map.wav loop 1.00", "pauseMusic"}));

    calls.clear();
    // Without a backend the engine goes on keeping its own state, so the resume is recorded though
    // no call is made.
    audio.setBackend(nullptr);  // headless again
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

}  // namespace
