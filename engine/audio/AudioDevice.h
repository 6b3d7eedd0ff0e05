#pragma once
// Where the audio system's voices are heard: the OpenAL output, or a recorder in tests. The system keeps every
// voice's state (playing, paused, time, end of clip) itself; once per frame it hands the device the voices as they
// should sound now, and the device makes its output match. With no device at all (the null device) nothing is
// heard and the same state runs on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace qm {

class AudioClip;

/// One voice as it should sound after this frame.
struct AudioVoiceOutput {
  std::uint64_t id = 0;  ///< the same while this voice lives; a new play is a new id
  std::shared_ptr<const AudioClip> clip;
  std::uint32_t generation = 0;  ///< changes when the voice is seeked: restart at `time`
  double time = 0.0;             ///< s into the clip, where a (re)started output begins
  bool loop = false;
  bool sounding = true;              ///< false: held (the source is paused, or all sound is paused)
  float gain = 1.0f;                 ///< 0..1, volume with distance rolloff and mute applied
  float pitch = 1.0f;                ///< playback rate
  bool spatial = false;              ///< false: centred, not panned
  Vec3 direction = Vec3::forward();  ///< unit, in listener space (x right, y up, z ahead); when spatial
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// The output's name for the log.
  virtual std::string name() const = 0;
  /// Called once per frame, after the game code ran: starts voices it has not seen, restarts seeked ones, holds
  /// or resumes them, updates gain, pitch and panning, and silences every voice that is not in the list.
  virtual void render(const std::vector<AudioVoiceOutput>& voices) = 0;
  /// s of sound the output has produced since it opened (0 when it cannot tell).
  virtual double outputSeconds() const { return 0.0; }
};

/// Opens the default OpenAL output; nullptr with `error` when none opens.
std::unique_ptr<AudioDevice> openOpenAlDevice(std::string& error);

}  // namespace qm
