#pragma once
// A sound emitter on a game object: one main clip (play, playDelayed, pause, stop, seek) plus any number of
// overlapping one-shots (playOneShot), all following the object's position.
//
// Time: a playing clip advances by the frame time (unscaled: a time scale of 0 does not stop sound) times the
// pitch, at the start of each frame (so a clip started during a frame reads time 0 until the next one). A clip
// that does not loop stops at its end. While all sound is paused (Platform::setAudioPaused) nothing is heard and
// nothing advances; the sources keep their state. The audio system of the world (AudioSystem) does the advancing;
// in a world without one, sources keep their flags but time stands still.
//
// 3D: with spatialBlend 1 the gain falls linearly from 1 at minDistance to 0 at maxDistance from the listener
// (AudioListener), and the sound is panned by its direction; 0 is plain 2D (no rolloff, centred); values between
// mix the two. Stereo clips are never panned.
//
// Deactivating, disabling or destroying the source stops it; enabling it with playOnAwake set plays its clip.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace qm {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
 public:
  // --- fields (scene data) ---
  SoundAddress clip;           ///< address of the main clip under sounds/ ("rotor_loop"); used by the next play()
  bool loop = false;           ///< the main clip repeats; may change while it plays
  float volume = 1.0f;         ///< 0..1 (clamped when used)
  float pitch = 1.0f;          ///< playback rate, 0..3 (clamped when used); also speeds up the one-shots
  bool playOnAwake = true;     ///< play the clip each time the source becomes active and enabled
  bool mute = false;           ///< silent, but time runs on
  float spatialBlend = 0.0f;   ///< 0 = 2D, 1 = 3D
  float minDistance = 1.0f;    ///< m; full volume up to here (3D)
  float maxDistance = 500.0f;  ///< m; silent from here on (3D)

  static constexpr float kMaxPitch = 3.0f;

  /// Starts the main clip from the start, or from a position just set by setTime (`setTime(t); play();` starts
  /// at t, whether the clip was stopped or playing); restarts it when it already plays; clears a pause.
  /// Nothing happens (and a warning is logged once) on an inactive or disabled source, or when the clip is empty
  /// or cannot be loaded.
  void play();
  /// Like play, `seconds` of (unscaled) time from now; isPlaying is true while it waits.
  void playDelayed(float seconds);
  /// Plays `clip` once over whatever else this source plays, at volume × volumeScale; one-shots overlap, follow
  /// the source's volume, pitch and position, and end at their clip's end. nullptr does nothing.
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  /// The same with a clip address (loaded and cached).
  void playOneShot(const std::string& address, float volumeScale = 1.0f);
  /// Holds the main clip and the one-shots where they are (also a delayed start's countdown).
  void pause();
  /// Resumes after pause.
  void unPause();
  /// Stops the main clip and every one-shot; time goes back to 0.
  void stop();
  /// True while the main clip plays (or waits for its delayed start) or a one-shot sounds; false while paused.
  /// Stays true while all sound is paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// s into the main clip: the playing position, the held position while paused, else the position the next
  /// play starts from (0 unless set).
  float time() const { return static_cast<float>(time_); }
  /// Seeks the main clip (clamped to the clip); when stopped, the next play() starts there.
  void setTime(float seconds);
  /// Sets the main clip by address; a different clip stops the one playing (the caller then plays it).
  void setClip(const std::string& address);
  /// Sets a clip made in code (its name becomes the `clip` field, so a copy made by instantiate loads that
  /// address instead).
  void setClip(std::shared_ptr<AudioClip> clip);
  /// The main clip (loaded on first use), or nullptr.
  std::shared_ptr<AudioClip> audioClip();
  /// The gain this source is heard at by a listener at `listenerPosition`: volume, rolloff and mute.
  float gainAt(const Vec3& listenerPosition) const;
  /// Voices this source holds: the main clip (playing, paused or waiting) and each one-shot.
  int voiceCount() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Delayed, Playing };
  struct OneShot {
    std::uint64_t id;  // also its start order
    std::shared_ptr<AudioClip> clip;
    double time;
    float volumeScale;
  };

  void start(float delaySeconds);
  AudioSystem* system() const;
  bool canPlay();
  float effectivePitch() const;
  /// Advances by `dt` s of unscaled frame time (the audio system, once per frame).
  void advance(double dt);
  void stopMain();

  std::shared_ptr<AudioClip> clip_;  // resolved from `clip`
  std::string resolvedAddress_;
  bool resolved_ = false;
  bool seekPending_ = false;            // setTime not yet played past: play() starts there
  std::shared_ptr<AudioClip> playing_;  // the main voice's clip
  State state_ = State::Stopped;
  bool paused_ = false;
  double time_ = 0.0;
  double delay_ = 0.0;
  std::uint64_t mainId_ = 0;
  std::uint32_t generation_ = 0;
  std::vector<OneShot> oneShots_;
  bool tracked_ = false;
  bool warnedInactive_ = false;
};

}  // namespace qm
