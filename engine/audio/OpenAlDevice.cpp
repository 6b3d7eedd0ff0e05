// The OpenAL Soft output. The audio system decides what plays and where each voice is in its clip; this only makes
// OpenAL follow. Every source is listener-relative and OpenAL's own distance attenuation is off (the system has
// already applied the rolloff to the gain), so OpenAL does the mixing, resampling (pitch) and panning.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace qm {
namespace {

constexpr int kMaxSources = 64;

class OpenAlDevice final : public AudioDevice {
 public:
  OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alDistanceModel(AL_NONE);
    const char* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = n ? n : "OpenAL";
    if (alcIsExtensionPresent(device_, "ALC_SOFT_device_clock"))
      clock_ = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
  }

  ~OpenAlDevice() override {
    for (auto& [id, v] : voices_) release(v.source);
    if (!pool_.empty()) alDeleteSources(static_cast<ALsizei>(pool_.size()), pool_.data());
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string name() const override { return name_; }

  double outputSeconds() const override {
    if (!clock_) return 0.0;
    ALCint64SOFT ns = 0;
    clock_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
    return static_cast<double>(ns) * 1e-9;
  }

  void render(const std::vector<AudioVoiceOutput>& voices) override {
    std::unordered_set<std::uint64_t> seen;
    for (const AudioVoiceOutput& v : voices) {
      seen.insert(v.id);
      auto it = voices_.find(v.id);
      if (it == voices_.end()) {
        const ALuint source = acquire();
        if (!source) continue;  // out of OpenAL sources: this voice is silent, its state runs on
        it = voices_.emplace(v.id, Voice{source, v.generation, false, false}).first;
        start(it->second, v);
      } else if (it->second.generation != v.generation) {
        it->second.generation = v.generation;
        start(it->second, v);
      }
      update(it->second, v);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (seen.count(it->first)) {
        ++it;
        continue;
      }
      release(it->second.source);
      it = voices_.erase(it);
    }
    dropUnusedBuffers();
  }

 private:
  struct Voice {
    ALuint source = 0;
    std::uint32_t generation = 0;
    bool started = false;    // the offset was applied and play was called at least once
    bool commanded = false;  // our last command was play (a source that then stopped on its own ended its clip)
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  ALuint acquire() {
    if (!free_.empty()) {
      const ALuint s = free_.back();
      free_.pop_back();
      return s;
    }
    if (static_cast<int>(pool_.size()) >= kMaxSources) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
      if (!warnedSources_) log::warning("OpenAL has no more sources; further sounds are silent");
      warnedSources_ = true;
      return 0;
    }
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    pool_.push_back(s);
    return s;
  }

  void release(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    free_.push_back(source);
  }

  ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
      if (!it->second.clip.expired()) return it->second.buffer;
      alDeleteBuffers(1, &it->second.buffer);  // a dead clip's address was reused
      buffers_.erase(it);
    }
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    const auto& s = clip->samples();
    alBufferData(b, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 static_cast<ALsizei>(s.size() * sizeof(std::int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      log::error("OpenAL refused the samples of sound clip '" + clip->name() + "'");
      alDeleteBuffers(1, &b);
      return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, b});
    return b;
  }

  void dropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A new or seeked voice: rewind onto its clip; the offset is applied by the play in update().
  void start(Voice& voice, const AudioVoiceOutput& v) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(v.clip ? bufferFor(v.clip) : 0));
    voice.started = false;
    voice.commanded = false;
  }

  void update(Voice& voice, const AudioVoiceOutput& v) {
    const ALuint s = voice.source;
    alSourcef(s, AL_GAIN, v.gain);
    alSourcef(s, AL_PITCH, v.pitch > 0.0f ? v.pitch : 1e-3f);
    alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // OpenAL's frame is right-handed with the listener looking down -z; ours looks down +z.
    if (v.spatial)
      alSource3f(s, AL_POSITION, v.direction.x, v.direction.y, -v.direction.z);
    else
      alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (v.sounding && !voice.commanded) {
      if (!voice.started) {
        // An offset at or past the end is refused by OpenAL (it would start over at 0).
        const double last = v.clip ? v.clip->lengthSeconds() - 1.0 / v.clip->frequency() : 0.0;
        alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(v.time, 0.0, std::max(0.0, last))));
        voice.started = true;
      }
      alSourcePlay(s);
      voice.commanded = true;
    } else if (!v.sounding && voice.commanded) {
      alSourcePause(s);
      voice.commanded = false;
    }
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::string name_;
  LPALCGETINTEGER64VSOFT clock_ = nullptr;
  std::vector<ALuint> pool_;
  std::vector<ALuint> free_;
  std::unordered_map<std::uint64_t, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  bool warnedSources_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> openOpenAlDevice(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no OpenAL output device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "OpenAL could not create a context on its output device";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlDevice>(device, context);
}

}  // namespace qm
