#pragma once
// The world's sound: advances every playing AudioSource at the start of each frame and, at the end of it, hands
// what should be heard to the output device (OpenAL Soft). With no device (none opens, or a headless run) the
// null device is used: nothing is heard and everything else (times, ends of clips, pauses, one-shots, the voice
// limit) behaves exactly the same, so game logic and tests do not depend on a sound card.
//
// Add it to the world before the first scene loads, so that sources playing on awake are advanced from the first
// frame:   world.addSystem(std::make_unique<AudioSystem>(headless ? AudioOutput::Null : AudioOutput::Device));

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace qm {

class AudioSource;

enum class AudioOutput {
  Device,  ///< the default OpenAL output; the null device (logged) when it cannot be opened
  Null,    ///< no output
};

class AudioSystem final : public System {
 public:
  /// At most this many voices (main clips and one-shots of every source) at once. Beyond it the one-shots go
  /// first: the quietest, then the oldest; a new voice quieter than all candidates is not started.
  static constexpr int kMaxVoices = 64;

  explicit AudioSystem(AudioOutput output = AudioOutput::Device);
  /// Renders through `device` (tests); nullptr is the null device.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  const char* name() const override { return "audio"; }
  void beginFrame(World& world) override;
  void endFrame(World& world) override;

  /// True when sound reaches an output device (false: the null device).
  bool hasDevice() const { return device_ != nullptr; }
  /// The output device's name, or "null".
  std::string deviceName() const;
  /// s of sound the device has produced since it opened (0 for the null device).
  double outputSeconds() const;
  /// Voices held now by every source.
  int voiceCount() const;

 private:
  friend class AudioSource;
  struct Ear;
  /// Keeps `source` advanced and rendered while it holds voices.
  void track(AudioSource& source);
  /// Frees a voice, when all are taken, for a new one of `requester` (a one-shot at `volumeScale`, or its main
  /// clip); false when the new voice is the one to give way.
  bool makeRoom(AudioSource& requester, bool oneShot, float volumeScale);
  Ear ear(const World& world) const;

  std::unique_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<AudioVoiceOutput> outputs_;
};

}  // namespace qm
