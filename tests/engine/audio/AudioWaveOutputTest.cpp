// The real OpenAL Soft output, through its wave-file writer instead of a sound card: a clip played for a few
// frames must come out in the file as sound, not silence.
//
// OpenAL reads its configuration once per process, at its first call, so the output is opened in a child
// process (a re-executed copy of this test program) with the configuration in its environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

namespace qm {
namespace {

constexpr const char* kDirVariable = "QM_AUDIO_WAVE_TEST_DIR";

// In the child: play a looping 440 Hz tone until the output has mixed 0.3 s of sound, then close the output
// (which finishes the file) and leave without running the parent's test teardown.
[[noreturn]] void playIntoWaveFile(const std::string& dir) {
  const std::string conf = dir + "/alsoft.conf";
  std::ofstream(conf) << "[general]\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile=" << dir
                      << "/out.wav\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  {
    std::vector<std::int16_t> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i)
      tone[i] = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 22050));
    World world;
    AudioSystem& audio = world.addSystem(std::make_unique<AudioSystem>(AudioOutput::Device));
    if (!audio.hasDevice()) {
      std::fputs("the wave output did not open\n", stderr);
      std::_Exit(2);
    }
    AudioSource& s = world.createObject("Speaker").addComponent<AudioSource>();
    s.setClip(AudioClip::fromSamples(std::move(tone), 1, 22050, "tone"));
    s.loop = true;
    s.play();
    // Waits on what the output reports, not on the clock; the deadline only keeps a broken output from hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (audio.outputSeconds() < 0.3 && std::chrono::steady_clock::now() < deadline) {
      world.frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (audio.outputSeconds() < 0.3) {
      std::fputs("the output never mixed 0.3 s\n", stderr);
      std::_Exit(3);
    }
  }
  std::_Exit(0);
}

TEST(AudioWaveOutputTest, APlayingClipReachesTheOutputAsSound) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child re-runs this test from the top: it finds the parent's folder in the environment.
  std::optional<test::TempDir> own;
  const char* inherited = std::getenv(kDirVariable);
  if (!inherited) own.emplace();
  const std::string dir = inherited ? std::string(inherited) : own->str();
  setenv(kDirVariable, dir.c_str(), 1);
  EXPECT_EXIT(playIntoWaveFile(dir), testing::ExitedWithCode(0), "");
  unsetenv(kDirVariable);

  std::ifstream in(dir + "/out.wav", std::ios::binary);
  ASSERT_TRUE(in) << "no wave file was written";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto written = AudioClip::fromWav(bytes, "out", error);
  ASSERT_NE(written, nullptr) << error;
  EXPECT_GE(written->length(), 0.25f);
  int peak = 0;
  for (std::int16_t v : written->samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_GT(peak, 3000) << "the file holds silence";
}

}  // namespace
}  // namespace qm
