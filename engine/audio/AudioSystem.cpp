/*
 * Keeps a list of the sources that hold voices, advances them at the start of a frame and flattens
 * their state into voice outputs for the device at the end. A source enters through track and
 * leaves in beginFrame once it holds no voices; its tracked_ flag mirrors that membership, so the
 * two must change together. makeRoom picks the voice to drop by the same gains that endFrame
 * outputs.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Platform.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"

namespace qm {

struct AudioSystem::Ear {
  Vec3 position;
  Quat rotation;
};

AudioSystem::AudioSystem(AudioOutput output) {
  if (output == AudioOutput::Null) {
    log::info("sound: null device (silent)");
    return;
  }
  std::string error;
  device_ = openOpenAlDevice(error);
  if (device_)
    log::info("sound: output '" + device_->name() + "'");
  else
    log::warning("sound: " + error + "; the game runs silent");
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

// A source that outlives the system must not keep its flag, or a later track call would return
// early and never list it.
AudioSystem::~AudioSystem() {
  for (Ref<AudioSource>& r : sources_)
    if (r) r->tracked_ = false;
}

std::string AudioSystem::deviceName() const { return device_ ? device_->name() : std::string("null"); }

double AudioSystem::outputSeconds() const { return device_ ? device_->outputSeconds() : 0.0; }

int AudioSystem::voiceCount() const {
  int n = 0;
  for (const Ref<AudioSource>& r : sources_)
    if (r) n += r->voiceCount();
  return n;
}

void AudioSystem::track(AudioSource& source) {
  if (source.tracked_) return;
  source.tracked_ = true;
  sources_.emplace_back(&source);
}

AudioSystem::Ear AudioSystem::ear(const World& world) const {
  if (AudioListener* l = AudioListener::current(world)) return {l->transform().position(), l->transform().rotation()};
  return {Vec3::zero(), Quat::identity()};
}

// Removes one victim per pass until the count is below kMaxVoices. With all voices taken, a
// one-shot at source gain 0.8 and scale 0.5 comes in at 0.4: it replaces a held one-shot at 0.3,
// but is dropped when the held one-shots are all at 0.6.
bool AudioSystem::makeRoom(AudioSource& requester, bool oneShot, float volumeScale) {
  while (voiceCount() >= kMaxVoices) {
    const Vec3 at = ear(requester.world()).position;
    // The voice to give way sorts first: one-shots before main clips, then the quietest, then the oldest.
    struct Candidate {
      AudioSource* source = nullptr;
      std::size_t oneShot = 0;  // index, when not the main clip
      bool main = false;
      float gain = 0.0f;
      std::uint64_t id = 0;
      // Compared left to right with false before true, so a loud one-shot still gives way before a
      // silent main clip; ids decide only between equal gains.
      auto key() const { return std::tuple(main, gain, id); }
    };
    const float requesterGain = requester.gainAt(at);
    // The newcomer starts as the victim. Its largest possible id makes an equally loud held voice
    // of the same kind sort first and give way, and identifies the newcomer after the scan.
    Candidate victim{&requester, 0, !oneShot, oneShot ? math::clamp01(requesterGain * volumeScale) : requesterGain,
                     std::numeric_limits<std::uint64_t>::max()};
    const Candidate incoming = victim;
    for (Ref<AudioSource>& r : sources_) {
      AudioSource* s = r.get();
      if (!s) continue;
      const float gain = s->gainAt(at);
      if (s->state_ != AudioSource::State::Stopped) {
        const Candidate c{s, 0, true, gain, s->mainId_};
        if (c.key() < victim.key()) victim = c;
      }
      for (std::size_t i = 0; i < s->oneShots_.size(); ++i) {
        const Candidate c{s, i, false, math::clamp01(gain * s->oneShots_[i].volumeScale), s->oneShots_[i].id};
        if (c.key() < victim.key()) victim = c;
      }
    }
    if (victim.id == incoming.id) {
      log::debug("sound: all " + std::to_string(kMaxVoices) + " voices are busy; a sound on '" +
                 requester.gameObject().name() + "' is dropped");
      return false;
    }
    if (victim.main)
      victim.source->stopMain();
    else
      victim.source->oneShots_.erase(victim.source->oneShots_.begin() + static_cast<std::ptrdiff_t>(victim.oneShot));
  }
  return true;
}

void AudioSystem::beginFrame(World& world) {
  // Time scale 0 (the game's pause) keeps sound going; only the global switch holds it.
  if (!Platform::audioPaused()) {
    const double dt = world.time().unscaledDeltaTime;
    for (std::size_t i = 0; i < sources_.size(); ++i)
      if (AudioSource* s = sources_[i].get()) s->advance(dt);
  }
  // Clearing the flag as the entry goes lets the next track call list the source again.
  std::erase_if(sources_, [](const Ref<AudioSource>& r) {
    if (!r) return true;
    if (r->voiceCount() > 0) return false;
    r->tracked_ = false;
    return true;
  });
}

void AudioSystem::endFrame(World& world) {
  outputs_.clear();
  const bool held = Platform::audioPaused();
  const Ear e = ear(world);
  const Quat toEar = Quat::inverse(e.rotation);
  for (const Ref<AudioSource>& r : sources_) {
    AudioSource* s = r.get();
    if (!s || s->voiceCount() == 0) continue;
    AudioVoiceOutput v;
    // A paused voice is still output, only marked as not sounding, because the OpenAL device
    // releases any voice whose id is missing from the list.
    v.sounding = !held && !s->paused_;
    v.gain = s->gainAt(e.position);
    v.pitch = s->effectivePitch();
    const float blend = math::clamp01(s->spatialBlend);
    const Vec3 offset = toEar * (s->transform().position() - e.position);
    if (blend > 0.0f && offset.sqrLength() > 1e-8f) {
      // Part 3D: the pan swings from straight ahead (heard centred) towards the real direction.
      const Vec3 d = Vec3::lerp(Vec3::forward(), offset.normalized(), blend);
      // At blend 0.5 a source directly behind cancels out: halfway between forward and its
      // opposite is zero, which has no direction to normalize.
      v.spatial = d.sqrLength() > 1e-8f;
      v.direction = v.spatial ? d.normalized() : Vec3::forward();
    }
    // A delayed start counts as a voice but is not output until it plays.
    if (s->state_ == AudioSource::State::Playing) {
      AudioVoiceOutput main = v;
      main.id = s->mainId_;
      main.clip = s->playing_;
      main.generation = s->generation_;
      main.time = s->time_;
      main.loop = s->loop;
      outputs_.push_back(std::move(main));
    }
    for (const AudioSource::OneShot& o : s->oneShots_) {
      AudioVoiceOutput shot = v;
      shot.id = o.id;
      shot.clip = o.clip;
      shot.time = o.time;
      shot.gain = math::clamp01(v.gain * o.volumeScale);
      outputs_.push_back(std::move(shot));
    }
  }
  // An empty list is rendered too, so that the device can release voices that have ended.
  if (device_) device_->render(outputs_);
}

}  // namespace qm
