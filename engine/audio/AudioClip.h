#pragma once
// A sound clip: PCM samples held in memory, loaded from a WAV file in the data folder ("sounds/<address>.wav") or
// made in code. WAV files may be 8- or 16-bit PCM, mono or stereo, at any sample rate; samples are kept as 16-bit.
// Clips are shared: every source playing one holds it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qm {

class AudioClip {
 public:
  /// Loads (and caches) "sounds/<address>.wav" under the data folder ("rotor_loop"; a trailing ".wav" is accepted).
  /// A missing or malformed file gives one log line naming the file and the fault, and nullptr; the failure is
  /// cached too, so it is logged once per address (until releaseAll or setAssetsRoot).
  static std::shared_ptr<AudioClip> load(const std::string& address);
  /// Reads a WAV file's bytes; nullptr with `error` saying what is wrong (never reads past `bytes`).
  static std::shared_ptr<AudioClip> fromWav(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
  /// A clip from interleaved 16-bit samples (channels 1 or 2, frequency in Hz > 0); nullptr when the arguments
  /// do not make a clip (no whole frame, bad channel count or rate).
  static std::shared_ptr<AudioClip> fromSamples(std::vector<std::int16_t> samples, int channels, int frequency,
                                                std::string name);
  /// The data folder clips are loaded from (set by the app); forgets cached clips.
  static void setAssetsRoot(std::string root);
  /// Forgets cached clips (sources still playing keep theirs).
  static void releaseAll();

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  ///< Hz
  /// Sample frames (one sample per channel each).
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  /// s at pitch 1
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(frames()) / frequency_; }
  /// Interleaved samples (left, right for stereo).
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  AudioClip() = default;
  std::string name_;
  int channels_ = 1;
  int frequency_ = 22050;
  std::vector<std::int16_t> samples_;
};

}  // namespace qm
