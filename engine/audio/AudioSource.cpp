/*
 * Keeps the play state of one sound source: a main clip, which can be delayed or looped, and a
 * list of one-shots over it. Starting a sound asks the AudioSystem for room and registers the
 * source through track(); advance() then moves the times on and drops what has ended. No output is
 * driven from here: a new voice id marks a start and a raised generation_ marks a seek. Pausing
 * holds the main clip and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"

namespace qm {

QM_COMPONENT(AudioSource, Component) {
  type.field("clip", &AudioSource::clip);
  type.field("loop", &AudioSource::loop);
  type.field("volume", &AudioSource::volume);
  type.field("pitch", &AudioSource::pitch);
  type.field("playOnAwake", &AudioSource::playOnAwake);
  type.field("mute", &AudioSource::mute);
  type.field("spatialBlend", &AudioSource::spatialBlend);
  type.field("minDistance", &AudioSource::minDistance);
  type.field("maxDistance", &AudioSource::maxDistance);
  type.op("play", &AudioSource::play);
  type.op("stop", &AudioSource::stop);
  type.op("pause", &AudioSource::pause);
  type.op("unPause", &AudioSource::unPause);
}

namespace {

// Voice ids are unique in the process and increase with each start, so they also give the voices' age.
std::uint64_t nextVoiceId() {
  // Atomic, so sources on different threads cannot draw the same id. The first id is 1.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Needed before clamping, since a NaN would pass through a clamp unchanged.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// Callers test for null: without a system, sounds start with no voice limit and no tracking.
AudioSystem* AudioSource::system() const { return gameObject().world().system<AudioSystem>(); }

bool AudioSource::canPlay() {
  if (isActiveAndEnabled()) return true;
  if (!warnedInactive_)
    log::warning("AudioSource on '" + gameObject().name() + "' is inactive or disabled and cannot play");
  warnedInactive_ = true;
  return false;
}

std::shared_ptr<AudioClip> AudioSource::audioClip() {
  // Comparing addresses catches a change to clip made without setClip(). resolved_ tells "not
  // looked up yet" from "looked up and found nothing", so a bad address is not loaded again on
  // each call.
  if (!resolved_ || resolvedAddress_ != clip) {
    resolvedAddress_ = clip;
    resolved_ = true;
    clip_ = clip.empty() ? nullptr : AudioClip::load(clip);
  }
  return clip_;
}

void AudioSource::setClip(const std::string& address) {
  if (address == clip) return;
  // One-shots play on. The new clip is loaded only when audioClip() is next called.
  stopMain();
  clip = address;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
  if (c != clip_ || !resolved_) stopMain();
  clip_ = std::move(c);
  clip = clip_ ? clip_->name() : std::string{};
  // Recording the name as resolved makes audioClip() return this very clip instead of loading a
  // file by that name.
  resolvedAddress_ = clip;
  resolved_ = true;
}

// Limited to 0..kMaxPitch, so time never runs backwards; at 0 the source stays Playing but stands
// still.
float AudioSource::effectivePitch() const { return math::clamp(finiteOr(pitch, 1.0f), 0.0f, kMaxPitch); }

float AudioSource::gainAt(const Vec3& listenerPosition) const {
  if (mute) return 0.0f;
  float gain = math::clamp01(finiteOr(volume, 0.0f));
  const float blend = math::clamp01(finiteOr(spatialBlend, 0.0f));
  if (blend > 0.0f) {
    const float d = Vec3::distance(transform().position(), listenerPosition);
    const float near = std::max(0.0f, minDistance);
    float rolloff = 1.0f;
    // Linear from 1 at near to 0 at maxDistance: with 2 and 10, a distance of 4 gives 0.75, and a
    // blend of 0.5 makes that 0.875. Testing maxDistance first keeps the divisor above 0 even when
    // maxDistance is not above near.
    if (d > near) rolloff = d >= maxDistance ? 0.0f : 1.0f - (d - near) / (maxDistance - near);
    gain *= math::lerp(1.0f, rolloff, blend);
  }
  return gain;
}

// Everything that can refuse comes before the first state change, so a failed start leaves the
// current sound as it was.
void AudioSource::start(float delaySeconds) {
  if (!canPlay()) return;
  std::shared_ptr<AudioClip> c = audioClip();
  if (!c) return;
  AudioSystem* sys = system();
  // Only a stopped source asks for room; a restart takes over the main voice it already has.
  if (state_ == State::Stopped && sys && !sys->makeRoom(*this, false, 1.0f)) return;
  // A position set by setTime() is used once, clamped again because the clip may be a different
  // one by now.
  time_ = seekPending_ ? std::clamp(time_, 0.0, c->lengthSeconds()) : 0.0;
  seekPending_ = false;
  playing_ = std::move(c);
  paused_ = false;
  mainId_ = nextVoiceId();
  const float delay = finiteOr(delaySeconds, 0.0f);
  state_ = delay > 0.0f ? State::Delayed : State::Playing;
  delay_ = delay > 0.0f ? delay : 0.0;
  if (sys) sys->track(*this);
}

void AudioSource::play() { start(0.0f); }

void AudioSource::playDelayed(float seconds) { start(seconds); }

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c || !canPlay()) return;
  const float scale = std::max(0.0f, finiteOr(volumeScale, 0.0f));
  AudioSystem* sys = system();
  if (sys && !sys->makeRoom(*this, true, scale)) return;
  // paused_ is left alone, so a one-shot added to a paused source waits for unPause().
  oneShots_.push_back({nextVoiceId(), c, 0.0, scale});
  if (sys) sys->track(*this);
}

void AudioSource::playOneShot(const std::string& address, float volumeScale) {
  if (address.empty()) return;
  playOneShot(AudioClip::load(address), volumeScale);
}

void AudioSource::pause() {
  // With nothing to hold this does nothing, so a sound started later is not held by an old pause.
  if (state_ != State::Stopped || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

// Leaves the one-shots and paused_ untouched; stop() clears those too.
void AudioSource::stopMain() {
  state_ = State::Stopped;
  playing_.reset();
  delay_ = 0.0;
  time_ = 0.0;
  seekPending_ = false;
}

void AudioSource::stop() {
  stopMain();
  oneShots_.clear();
  paused_ = false;
}

bool AudioSource::isPlaying() const { return !paused_ && (state_ != State::Stopped || !oneShots_.empty()); }

void AudioSource::setTime(float seconds) {
  // While a sound runs, playing_ is the clip heard, even if clip already names another.
  const std::shared_ptr<AudioClip> c = state_ != State::Stopped ? playing_ : audioClip();
  const double length = c ? c->lengthSeconds() : 0.0;
  time_ = std::clamp(static_cast<double>(finiteOr(seconds, 0.0f)), 0.0, length);
  if (state_ == State::Playing) ++generation_;  // the output restarts at the new position
  seekPending_ = true;
}

int AudioSource::voiceCount() const { return (state_ != State::Stopped ? 1 : 0) + static_cast<int>(oneShots_.size()); }

void AudioSource::advance(double dt) {
  if (paused_) return;
  if (state_ != State::Stopped) seekPending_ = false;  // the seek is played past: a later play() starts over
  const double rate = effectivePitch();
  if (state_ == State::Delayed) {
    // With 0.01 s left, a step of 0.03 and pitch 2, delay_ becomes -0.02 and the clip starts 0.04
    // s in.
    delay_ -= dt;
    if (delay_ <= 0.0) {
      state_ = State::Playing;
      time_ += -delay_ * rate;  // the part of the frame after the delay ran out
      delay_ = 0.0;
    }
  } else if (state_ == State::Playing) {
    time_ += dt * rate;
  }
  // Tested apart from the branch above, so a clip whose delay has just run out can also end in
  // this step.
  if (state_ == State::Playing) {
    const double length = playing_->lengthSeconds();
    if (time_ >= length) {
      // fmod() copes with steps longer than the clip: 3.2 s into a 1.5 s loop gives 0.2.
      if (loop)
        time_ = std::fmod(time_, length);
      else
        stopMain();
    }
  }
  // One-shots follow the source's current pitch but ignore loop.
  for (OneShot& o : oneShots_) o.time += dt * rate;
  std::erase_if(oneShots_, [](const OneShot& o) { return o.time >= o.clip->lengthSeconds(); });
}

void AudioSource::onEnable() {
  // Runs on each enable, and since onDisable() stops everything, the clip begins again from the
  // start.
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace qm
