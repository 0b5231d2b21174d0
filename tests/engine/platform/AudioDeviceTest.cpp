// The audio engine heard on a device (SDL's file-writing driver): effects and music start,
// loop, pause, resume, stop and change volume as the engine records it, and a missing or
// undecodable file is one log line and silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/WavWriter.h"
#include "engine/app/Application.h"
#include "engine/base/Clock.h"
#include "engine/platform/AudioEngine.h"
#include "support/DiskAudio.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using eng::AudioEngine;
using testing_support::DiskAudio;
using testing_support::HeardSound;

constexpr double kToneSeconds = 0.2;
constexpr int kAudible = 1000;  // of 32767; the tone peaks near 16000

class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The virtual clock stands still unless advanced, so effects do not run out in the
        // engine's records while the device plays in real time.
        eng::Clock::useVirtual(1700000000LL * 1000000);
        writeTone(tone);
        ASSERT_TRUE(device.attach());
    }
    void TearDown() override {
        // The next test gets a fresh engine this way. The reference audio is dead from here on.
        AudioEngine::destroyInstance();
        eng::Clock::useReal();
    }

    static void writeTone(const std::string& path) {
        assetgen::PcmClip clip;
        const auto count = static_cast<std::size_t>(kToneSeconds * clip.sampleRate);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / clip.sampleRate;
            // 440 periods a second for 0.2 seconds are 88 whole periods, so the tone ends where it
            // began and loops without a jump.
            clip.samples.push_back(static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 440 * t)));
        }
        assetgen::writeWav(clip, path);
    }

    // Makes the change, then listens for `seconds`.
    DiskAudio::Change changeAndListen(const std::function<void()>& change, double seconds) {
        // A change is known by two frame positions, before and from. Sound up to before belongs to
        // the old state and sound after from to the new one; the stretch between them can hold
        // either, so the tests leave it out when they expect silence.
        const DiskAudio::Change heard = device.change(change);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(device.waitUntilMixed(heard.from + DiskAudio::framesIn(seconds)));
        return heard;
    }

    // Plays the tone once, then looping, then stops it; what is heard must follow.
    void expectOnceThenLoopingThenStopped(const std::function<void(bool loop)>& play,
                                          const std::function<void()>& stop) {
        // Each playing phase lasts three tone lengths, long enough to tell a tone that ended from
        // one that repeats.
        const auto once = changeAndListen([&] { play(false); }, 3 * kToneSeconds);
        const auto looping = changeAndListen([&] { play(true); }, 3 * kToneSeconds);
        const auto stopped = changeAndListen(stop, kToneSeconds);
        const HeardSound heard = device.finish();

        const std::uint64_t toneFrames = DiskAudio::framesIn(kToneSeconds);
        // The window opens at before, since the tone may already start ahead of from.
        EXPECT_GT(heard.peak(once.before, once.from + toneFrames), kAudible);
        EXPECT_EQ(heard.peak(once.from + toneFrames, looping.before), 0) << "played once";
        // Skipping two tone lengths leaves a stretch where a tone played once would long be over,
        // so sound here proves the loop.
        EXPECT_GT(heard.peak(looping.from + 2 * toneFrames, stopped.before), kAudible);
        EXPECT_EQ(heard.peak(stopped.from, heard.frames()), 0);
    }

    AudioEngine& audio = AudioEngine::instance();
    testing_support::TempDir folder;
    // Members are initialised in the order of declaration, so folder has to stand above tone.
    // Destruction runs the other way, so the device goes before the folder.
    const std::string tone = folder.file("tone.wav");
    DiskAudio device;
};

TEST_F(AudioDeviceTest, AnEffectPlaysOnceOrLoopsUntilStopped) {
    unsigned id = 0;
    // The second play overwrites id, so the stop reaches the looping effect; the first one has run
    // out by then.
    expectOnceThenLoopingThenStopped([&](bool loop) { id = audio.playEffect(tone, loop); },
                                     [&] { audio.stopEffect(id); });
}

TEST_F(AudioDeviceTest, MusicPlaysOnceOrLoopsUntilStopped) {
    expectOnceThenLoopingThenStopped([&](bool loop) { audio.playBackgroundMusic(tone, loop); },
                                     [&] { audio.stopBackgroundMusic(); });
}

TEST_F(AudioDeviceTest, PausedMusicAndEffectsAreSilentUntilResumed) {
    const auto playing = changeAndListen(
        [&] {
            // Both loop because the tone is shorter than the time listened to. They sound
            // together, so if either one missed the pause, the silent stretch would show it.
            audio.playBackgroundMusic(tone, true);
            audio.playEffect(tone, true);
        },
        kToneSeconds);
    const auto paused = changeAndListen(
        [&] {
            audio.pauseBackgroundMusic();
            audio.pauseAllEffects();
        },
        2 * kToneSeconds);
    const auto resumed = changeAndListen(
        [&] {
            audio.resumeBackgroundMusic();
            audio.resumeAllEffects();
        },
        kToneSeconds);
    const HeardSound heard = device.finish();

    EXPECT_GT(heard.peak(playing.from, paused.before), kAudible);
    EXPECT_EQ(heard.peak(paused.from, resumed.before), 0);
    EXPECT_GT(heard.peak(resumed.from, heard.frames()), kAudible);
}

TEST_F(AudioDeviceTest, VolumesScaleWhatIsHeard) {
    // The first volume must be full, as the later peaks are divided by its peak. The ratio is then
    // independent of how loud the tone was written.
    const float volumes[] = {1.0f, 0.5f, 0.2f, 0.0f};
    for (const bool music : {false, true}) {
        SCOPED_TRACE(music ? "music" : "effects");
        const auto setVolume = [&](float volume) {
            music ? audio.setBackgroundMusicVolume(volume) : audio.setEffectsVolume(volume);
        };
        // The tone loops at full volume, then at each lower one.
        std::vector<DiskAudio::Change> changes;
        changes.push_back(changeAndListen(
            [&] {
                setVolume(volumes[0]);
                // playEffect returns an id, and the cast to void gives both branches of the
                // conditional the same type.
                music ? audio.playBackgroundMusic(tone, true) : (void)audio.playEffect(tone, true);
            },
            2 * kToneSeconds));
        for (std::size_t i = 1; i < 4; ++i) {
            changes.push_back(changeAndListen([&] { setVolume(volumes[i]); }, 2 * kToneSeconds));
        }
        // This fifth change closes the window of the last volume: for i = 3 the check below reads
        // changes[4].before.
        changes.push_back(device.change([&] {
            audio.stopBackgroundMusic();
            audio.stopAllEffects();
        }));
        const HeardSound heard = device.finish();

        const double full = heard.peak(changes[0].from, changes[1].before);
        EXPECT_GT(full, kAudible);
        for (std::size_t i = 1; i < 4; ++i) {
            // A peak ratio may be off by 0.02, so volume 0.2 passes between 0.18 and 0.22.
            EXPECT_NEAR(heard.peak(changes[i].from, changes[i + 1].before) / full, volumes[i], 0.02)
                << "at volume " << volumes[i];
        }
        // finish ended the recording, so the device is attached again for the pass with music.
        ASSERT_TRUE(device.attach());
    }
}

TEST_F(AudioDeviceTest, AMissingOrUndecodableFileIsOneLogLineAndSilence) {
    const std::string garbage = folder.file("garbage.wav");
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before it is played.
    std::ofstream(garbage) << "RIFF, but no sound at all";
    const std::string missing = folder.file("missing.wav");
    testing_support::LogCapture log;
    // Each file is tried four times, twice as an effect and twice as music, yet may log only one
    // line.
    for (int i = 0; i < 2; ++i) {
        audio.playEffect(missing);
        audio.playEffect(garbage, true);
        audio.playBackgroundMusic(missing, true);
        audio.playBackgroundMusic(garbage, true);
    }
    ASSERT_TRUE(device.waitFor(kToneSeconds));
    const HeardSound heard = device.finish();

    EXPECT_EQ(heard.peak(), 0);
    // Once, whether played as an effect or as music.
    EXPECT_EQ(log.count("missing.wav"), 1);
    EXPECT_EQ(log.count("garbage.wav"), 1);
    // Two effects in each of two rounds make four. The missing one does not loop, but it stays
    // listed because the virtual clock has not moved.
    EXPECT_EQ(audio.activeEffects().size(), 4u) << "still recorded as playing";
    EXPECT_EQ(audio.getBackgroundMusicPath(), garbage);
}

TEST_F(AudioDeviceTest, MusicRecordedBeforeTheDeviceOpenedIsHeard) {
    // SetUp attached the device, so it is finished first to let the music start with no device
    // listening.
    device.finish();
    audio.playBackgroundMusic(tone, true);
    ASSERT_TRUE(device.attach());
    ASSERT_TRUE(device.waitFor(kToneSeconds));
    EXPECT_GT(device.finish().peak(), kAudible);
}

// Launching on the real clock opens the device; on a virtual one the engine stays headless.
TEST(AudioDeviceAtLaunch, OpensOnlyOnTheRealClock) {
    // The smallest application that can be run; it reports a successful launch and does nothing
    // else.
    class Launched : public eng::Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    // Not attached by the test, so a backend can only come from the launch itself.
    DiskAudio device;
    for (const bool realClock : {false, true}) {
        SCOPED_TRACE(realClock ? "real clock" : "virtual clock");
        if (!realClock) {
            eng::Clock::useVirtual(1700000000LL * 1000000);
        }
        Launched application;
        EXPECT_TRUE(application.run());
        EXPECT_EQ(AudioEngine::instance().hasBackend(), realClock);
        // Drops the engine with its backend, so that one round cannot decide the result of the
        // next.
        AudioEngine::destroyInstance();
        eng::Clock::useReal();
    }
}

}  // namespace
