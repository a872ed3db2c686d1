// Sound through SDL2 audio: with SDL's dummy device the clips start and mix; without a device the game plays
// on silently after one log line.
#include "app/window/clip_tone.h"
#include "app/window/sound_player.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "tests/support/scratch_directory.h"

#include <memory>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using namespace mg;

namespace {

// The tests share a scratch directory as the player's clip directory and one Log for its
// complaints. SDL_AUDIODRIVER has to be set before a SoundPlayer is built, because silent() is
// asked right after construction. TearDown unsets it, so the next test starts without the driver
// chosen here.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<test_support::ScratchDirectory>("sound-test");
        dir = scratch->path();
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        scratch.reset();
    }
    static PlayedSound played(std::string clip, std::int64_t frame) { return {std::move(clip), "Level/Audio", frame, 0, false}; }

    // A mono 16-bit PCM WAV of `seconds` of a constant level.
    void writeWav(const std::string& name, int rate, double seconds) {
        // The product is cut to a whole number of samples: 22050 Hz for 0.5 s gives 11025 samples,
        // or 22050 bytes of data.
        const auto samples = static_cast<std::uint32_t>(rate * seconds);
        std::ofstream out(dir / (name + ".wav"), std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the fmt chunk
        // and 8 for the data header make 36, plus two bytes a sample.
        u32(36 + samples * 2);
        out.write("WAVEfmt ", 8);
        // The fmt fields must keep this order and width: body size 16, PCM, one channel, sample
        // rate, bytes per second, bytes per sample frame, bits per sample.
        u32(16);
        u16(1);
        u16(1);
        u32(static_cast<std::uint32_t>(rate));
        u32(static_cast<std::uint32_t>(rate) * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(samples * 2);
        for (std::uint32_t i = 0; i < samples; ++i) u16(8000);
    }

    std::unique_ptr<test_support::ScratchDirectory> scratch;
    std::filesystem::path dir;
    Log log;  // the player's problems, as the window's world log gets them
};

TEST_F(Sound, WithoutAnAudioDeviceTheGamePlaysOnSilentlyAfterOneLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem audio;
    SoundPlayer player(dir, log);
    EXPECT_TRUE(player.silent());
    for (int frame = 1; frame <= 3; ++frame) {
        audio.record(played("Click", frame));
        player.update(&audio);
    }
    EXPECT_EQ(player.startedCount(), 3u) << "the clips still count as started";
    EXPECT_EQ(log.count("sound: no sound device"), 1u);
}

TEST_F(Sound, NewLogEntriesStartVoicesOnceEachAndAClearedLogStartsOver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem audio;
    SoundPlayer player(dir, log);
    ASSERT_FALSE(player.silent()) << "SDL's dummy device plays nothing but takes samples";
    audio.record(played("Click", 1));
    audio.record(played("door", 1));
    player.update(&audio);
    // The second update sees the same two entries and must start nothing, so the count below stays
    // at 2 and not 4.
    player.update(&audio);
    EXPECT_EQ(player.startedCount(), 2u);
    // After clearing, the log holds one entry, fewer than the two already played. A player that
    // merely kept its old position would miss "coin".
    audio.clearLog();
    audio.record(played("coin", 5));
    player.update(&audio);
    EXPECT_EQ(player.startedCount(), 3u);
    EXPECT_EQ(player.samplesOf("door").size(), synthesizeTone("door", player.sampleRate()).size());
    // The device consumes the voices in real time; a 0.3 s beep at most is gone within a second.
    for (int i = 0; i < 100 && player.activeVoices() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(player.activeVoices(), 0u);
}

TEST_F(Sound, AClipsOwnWavFilePlaysInsteadOfTheBeepAndABadOneFallsBack) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeWav("door", 22050, 0.5);
    std::ofstream(dir / "broken.wav") << "not a wave file";
    SoundPlayer player(dir, log);
    ASSERT_FALSE(player.silent());
    const auto& door = player.samplesOf("door");
    // The 11025 samples in the file become about half the device rate. At 44100 Hz that is 22050,
    // with 441 samples of slack.
    EXPECT_NEAR(static_cast<double>(door.size()), 0.5 * player.sampleRate(), player.sampleRate() * 0.01) << "resampled to the device rate";
    // The file holds a constant 8000, about 0.244 once scaled to floats. The middle sample is
    // taken to stay clear of resampling effects at the ends.
    EXPECT_NEAR(door[door.size() / 2], 8000.0f / 32768.0f, 0.02f);
    EXPECT_EQ(player.samplesOf("broken"), synthesizeTone("broken", player.sampleRate()));
    EXPECT_TRUE(log.contains("cannot read"));
}

}  // namespace
