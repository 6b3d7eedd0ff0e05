// Reading sound clips from WAV files: the formats the game's clips come in, and broken files that must give a
// clear error (and never a read past the end of the bytes).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace qm {
namespace {

void put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct WavLayout {
  // A constructor, not an aggregate: GCC 12 at -O2 takes the clean-up of a brace-initialised table of aggregates
  // holding vectors for reads of uninitialised members (a false -Wmaybe-uninitialized).
  WavLayout(unsigned format_, unsigned channels_, unsigned bits_, std::uint32_t rate_, std::vector<std::uint8_t> data_)
      : format(format_), channels(channels_), bits(bits_), rate(rate_), data(std::move(data_)) {}

  unsigned format;  // 1 PCM, 3 float, 0xFFFE extensible (PCM sub-format)
  unsigned channels;
  unsigned bits;
  std::uint32_t rate;
  std::vector<std::uint8_t> data;  // raw sample bytes
};

// A WAV file as common writers make it: RIFF header, a "LIST" chunk the reader must skip, fmt, data.
std::vector<std::uint8_t> wavFile(const WavLayout& s) {
  std::vector<std::uint8_t> b;
  putTag(b, "RIFF");
  put32(b, 0);  // patched below
  putTag(b, "WAVE");
  putTag(b, "LIST");
  put32(b, 3);  // odd size: followed by a pad byte
  for (char c : {'a', 'b', 'c', '\0'}) b.push_back(static_cast<std::uint8_t>(c));
  const bool ext = s.format == 0xFFFE;
  putTag(b, "fmt ");
  put32(b, ext ? 40 : 16);
  put16(b, s.format);
  put16(b, s.channels);
  put32(b, s.rate);
  put32(b, s.rate * s.channels * s.bits / 8);
  put16(b, s.channels * s.bits / 8);
  put16(b, s.bits);
  if (ext) {
    put16(b, 22);
    put16(b, s.bits);
    put32(b, 4);
    put16(b, 1);  // KSDATAFORMAT_SUBTYPE_PCM starts with the PCM tag
    for (unsigned v : {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71})
      b.push_back(static_cast<std::uint8_t>(v));
  }
  putTag(b, "data");
  put32(b, static_cast<std::uint32_t>(s.data.size()));
  for (std::uint8_t v : s.data) b.push_back(v);
  const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  return b;
}

std::vector<std::uint8_t> samples16(std::initializer_list<int> values) {
  std::vector<std::uint8_t> b;
  for (int v : values) put16(b, static_cast<unsigned>(v) & 0xFFFF);
  return b;
}

bool logged(const std::string& fragment) {
  for (const std::string& line : log::recent(20))
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(AudioClipTest, ReadsEachPcmLayoutIntoSigned16BitInterleavedSamples) {
  struct Case {
    const char* what;
    WavLayout layout;
    int channels;
    int frequency;
    std::vector<std::int16_t> samples;
  };
  const Case cases[] = {
      // 8-bit samples are unsigned around 128: 0 is the most negative, 255 the most positive.
      {"8-bit mono", {1, 1, 8, 11025, {0, 128, 255}}, 1, 11025, {-32768, 0, 32512}},
      // Little-endian 16-bit, left then right.
      {"16-bit stereo",
       {1, 2, 16, 44100, samples16({1000, -1000, 32767, -32768})},
       2,
       44100,
       {1000, -1000, 32767, -32768}},
      // What OpenAL's wave writer and some editors write.
      {"extensible 16-bit mono", {0xFFFE, 1, 16, 22050, samples16({-5, 7})}, 1, 22050, {-5, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto clip = AudioClip::fromWav(wavFile(c.layout), "x", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->samples(), c.samples);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), static_cast<double>(c.samples.size() / c.channels) / c.frequency);
  }
}

TEST(AudioClipTest, LoadsTheGamesOwnClipFromTheDataFolder) {
  AudioClip::setAssetsRoot(QM_DEFAULT_ASSETS);
  auto clip = AudioClip::load("touchdown_thump");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_NEAR(clip->length(), 0.45f, 0.01f);
  EXPECT_EQ(AudioClip::load("touchdown_thump.wav"), clip);  // cached, with or without the extension
}

TEST(AudioClipTest, BrokenFilesGiveOneClearLogLineAndNoClip) {
  const WavLayout good{1, 1, 16, 22050, samples16({1, 2, 3, 4})};
  auto patched = [&](std::size_t at, std::uint32_t value) {
    auto b = wavFile(good);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return b;
  };
  const std::size_t fmtSizeAt = 12 + 12 + 4;  // after RIFF header and the padded LIST chunk
  const std::size_t dataSizeAt = fmtSizeAt + 4 + 16 + 4;
  struct Case {
    const char* address;
    std::vector<std::uint8_t> bytes;  // empty: no file at all
    const char* expected;             // in the log line
  };
  std::vector<std::uint8_t> truncated = wavFile(good);
  truncated.resize(truncated.size() - 3);
  std::vector<std::uint8_t> riffOnly = wavFile(good);
  riffOnly.resize(12);
  const std::string garbage = "this is not a sound at all";
  const Case cases[] = {
      {"missing", {}, "not found"},
      {"garbage", {garbage.begin(), garbage.end()}, "not a RIFF/WAVE file"},
      // The download was cut in the middle of the samples.
      {"truncated", truncated, "data chunk declares 8 bytes but only 5 remain"},
      // A size near 4 GiB must not wrap around the bounds check.
      {"huge_fmt", patched(fmtSizeAt, 0xFFFFFFF0u), "'fmt ' chunk declares 4294967280 bytes"},
      {"huge_data", patched(dataSizeAt, 0xFFFFFFFFu), "data chunk declares 4294967295 bytes"},
      {"header_only", riffOnly, "no fmt chunk"},
      {"short_fmt", patched(fmtSizeAt, 8), "fmt chunk is 8 bytes"},
      {"float", wavFile({3, 1, 32, 22050, {0, 0, 0, 0}}), "not integer PCM"},
      {"24bit", wavFile({1, 1, 24, 22050, {0, 0, 0}}), "24-bit samples"},
      {"surround", wavFile({1, 6, 16, 22050, std::vector<std::uint8_t>(12)}), "6 channels"},
      {"no_rate", wavFile({1, 1, 16, 0, samples16({1})}), "sample rate 0 Hz"},
      {"half_frame", wavFile({1, 2, 16, 22050, {1, 2, 3, 4, 5, 6}}), "not a whole number of 4-byte frames"},
      {"silent", wavFile({1, 1, 16, 22050, {}}), "holds no samples"},
  };
  test::TempDir dir;
  for (const Case& c : cases)
    if (!c.bytes.empty())
      dir.write(std::string("sounds/") + c.address + ".wav", std::string(c.bytes.begin(), c.bytes.end()));
  AudioClip::setAssetsRoot(dir.str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    log::clear();
    EXPECT_EQ(AudioClip::load(c.address), nullptr);
    EXPECT_TRUE(logged(c.expected)) << "log: " << (log::recent(1).empty() ? "" : log::recent(1).back());
    EXPECT_TRUE(logged(c.address));  // the line names the file
    log::clear();
    EXPECT_EQ(AudioClip::load(c.address), nullptr);
    EXPECT_TRUE(log::recent(5).empty()) << "a known bad clip is logged once";
  }
}

TEST(AudioClipTest, EveryCutOfAValidFileIsRefusedWithoutReadingPastTheEnd) {
  const auto full = wavFile({1, 2, 16, 8000, samples16({1, 2, 3, 4, 5, 6})});
  for (std::size_t n = 0; n < full.size(); ++n) {
    std::string error;
    EXPECT_EQ(AudioClip::fromWav(std::span(full.data(), n), "cut", error), nullptr) << n << " bytes";
    EXPECT_FALSE(error.empty()) << n << " bytes";
  }
  std::string error;
  EXPECT_NE(AudioClip::fromWav(full, "whole", error), nullptr) << error;
}

TEST(AudioClipTest, AddressesOutsideTheSoundsFolderAreRefused) {
  test::TempDir dir;
  const auto valid = wavFile({1, 1, 16, 22050, samples16({1, 2})});
  dir.write("secret.wav", std::string(valid.begin(), valid.end()));
  AudioClip::setAssetsRoot(dir.str());
  log::clear();
  EXPECT_EQ(AudioClip::load("../secret"), nullptr);
  EXPECT_TRUE(logged("not a clip address"));
}

}  // namespace
}  // namespace qm
