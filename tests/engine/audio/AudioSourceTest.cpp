// The audio system's state machine on the null device (what every headless run and test relies on), and what it
// hands an output device: gains with distance rolloff, panning, holds, seeks and the voice limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/device/Platform.h"

namespace qm {
namespace {

// Steps small worlds by hand in 0.1 s frames and checks what audio sources report and which voices
// reach the output. The state-machine cases run on the null output, where a source's time advances
// with the frame step alone, so an expected time can be worked out by counting frames. The output
// tests put a RecordingDevice in its place and read the voice list that the latest frame left, so
// a frame has to run before a change shows there. The pause of all sound is a static setting of
// Platform, not of a world, so whoever sets it must clear it before the next case.
constexpr float kDt = 0.1f;  // s per frame

// A clip of `seconds` at 1 kHz (the rate only sets the length here).
std::shared_ptr<AudioClip> clipOf(double seconds, const char* name) {
  // The parentheses pick the constructor that takes a count and a value: 0.5 s gives 500 samples,
  // each 1000. Braces would mean a list of elements instead.
  return AudioClip::fromSamples(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 1000), 1, 1000,
                                name);
}

const std::shared_ptr<AudioClip>& oneSecond() {
  // Built on the first call and shared by later ones, so a test can compare the clip a voice
  // carries with this one by pointer.
  static const auto c = clipOf(1.0, "one_second");
  return c;
}
const std::shared_ptr<AudioClip>& halfSecond() {
  // Five frames long at pitch 1, or two and a half at pitch 2.
  static const auto c = clipOf(0.5, "half_second");
  return c;
}

void run(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.frame(kDt);
}

AudioSource& speaker(World& world, const char* name = "Speaker") {
  // The component is enabled inside addComponent, before it has a clip, so the tests start
  // playback themselves.
  auto& s = world.createObject(name).addComponent<AudioSource>();
  s.setClip(oneSecond());
  return s;
}

// Keeps what the system last handed to the output.
class RecordingDevice final : public AudioDevice {
 public:
  explicit RecordingDevice(std::vector<AudioVoiceOutput>& out) : out_(out) {}
  std::string name() const override { return "recorder"; }
  // Replaces the list instead of appending to it, so a voice that has ended is gone after the next
  // frame and an empty list empties it.
  void render(const std::vector<AudioVoiceOutput>& voices) override { out_ = voices; }

 private:
  // The test owns this list and it must outlive the device, which the world holds through its
  // audio system. That is why the tests declare the list before the World: locals are destroyed in
  // reverse order.
  std::vector<AudioVoiceOutput>& out_;
};

class AudioSourceTest : public testing::Test {
 protected:
  // The flag is static and outlives the fixture's world. Left set, it would hold the time in later
  // tests of the same process.
  void TearDown() override { Platform::setAudioPaused(false); }
  World world;
  AudioSystem& audio = world.addSystem(std::make_unique<AudioSystem>(AudioOutput::Null));
};

// Frames that a setup runs itself come before the count in its row. A source that stopped or
// reached its end reports time 0, while a paused one keeps its time, so the last two columns
// together tell the two apart.
TEST(AudioStateMachine, PlaybackTimeAndPlayingFlagFollowTheCalls) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture and are handed the world and the
    // source.
    void (*setup)(World&, AudioSource&);
    int frames;  // run after setup
    bool playing;
    float time;
  };
  const Case cases[] = {
      {"play advances with the frame time", [](World&, AudioSource& s) { s.play(); }, 3, true, 0.3f},
      {"a clip that does not loop stops at its end", [](World&, AudioSource& s) { s.play(); }, 11, false, 0.0f},
      {"a loop wraps around",
       [](World&, AudioSource& s) {
         // Twelve frames make 1.2 s. The part past the 1.0 s end carries over into the next round,
         // so the time reads 0.2.
         s.loop = true;
         s.play();
       },
       12, true, 0.2f},
      {"pitch 2 plays twice as fast",
       [](World&, AudioSource& s) {
         // Clip time advances by the frame time multiplied by pitch: 3 x 0.1 x 2 = 0.6.
         s.pitch = 2.0f;
         s.play();
       },
       3, true, 0.6f},
      {"pitch 2 ends the clip in half the time",
       [](World&, AudioSource& s) {
         // Six frames cover 1.2 s of clip. Five would land exactly on the end, where rounding
         // could decide the result.
         s.pitch = 2.0f;
         s.play();
       },
       6, false, 0.0f},
      {"pitch 0.7 (the rotor's lowest) plays slower",
       [](World&, AudioSource& s) {
         // 4 x 0.1 x 0.7 = 0.28.
         s.pitch = 0.7f;
         s.loop = true;
         s.play();
       },
       4, true, 0.28f},
      {"muted, time still runs",
       [](World&, AudioSource& s) {
         s.mute = true;
         s.play();
       },
       3, true, 0.3f},
      {"play on a playing clip starts it over",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 5);
         // The 0.5 s played so far is dropped, leaving just the one frame that follows the setup.
         s.play();
       },
       1, true, 0.1f},
      {"stop ends it and rewinds",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 3);
         s.stop();
       },
       2, false, 0.0f},
      {"pause holds the time",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 2);
         // A paused source reports that it is not playing, unlike one held by the pause of all
         // sound further down. The time stays at 0.2 in both.
         s.pause();
       },
       3, false, 0.2f},
      {"unPause resumes where it was held",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 2);
         s.pause();
         run(w, 3);
         // Goes on from 0.2, so one more frame gives 0.3; the three paused frames count for
         // nothing.
         s.unPause();
       },
       1, true, 0.3f},
      {"a seek while playing moves the time",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 1);
         s.setTime(0.7f);
       },
       2, true, 0.9f},
      {"a seek before play is where play starts (the stored music position)",
       [](World&, AudioSource& s) {
         // With nothing playing, the position is kept for the next play: 0.4 plus one frame is
         // 0.5.
         s.setTime(0.4f);
         s.play();
       },
       1, true, 0.5f},
      {"a seek then play on a playing clip starts at the seek",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 3);
         // No frame runs between the seek and play, so the seek is still pending and play takes
         // 0.6 as its start instead of 0.
         s.setTime(0.6f);
         s.play();
       },
       1, true, 0.7f},
      {"a seek that was played past is forgotten by the next play",
       [](World& w, AudioSource& s) {
         s.play();
         s.setTime(0.6f);
         // This frame uses the seek up. The play after it starts from 0 and ends at 0.1, not at
         // 0.7.
         run(w, 1);
         s.play();
       },
       1, true, 0.1f},
      {"a seek past the end is clamped, so the clip ends at once",
       [](World&, AudioSource& s) {
         // The position becomes the clip's 1.0 s end, and without a loop the first frame finishes
         // it.
         s.setTime(5.0f);
         s.play();
       },
       1, false, 0.0f},
      {"playDelayed waits, counting as playing", [](World&, AudioSource& s) { s.playDelayed(0.25f); }, 2, true, 0.0f},
      {"playDelayed then plays from the start", [](World&, AudioSource& s) { s.playDelayed(0.25f); }, 4, true, 0.15f},
      {"a pause holds a delayed start's countdown",
       [](World& w, AudioSource& s) {
         s.playDelayed(0.25f);
         // Five held frames leave the countdown at 0.25 s. The four after unPause make 0.4 s, and
         // what the delay does not use is played: 0.4 - 0.25 = 0.15.
         s.pause();
         run(w, 5);
         s.unPause();
       },
       4, true, 0.15f},
      {"a new clip stops the one playing",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 3);
         // No frame follows, so the old clip has to stop inside setClip itself.
         s.setClip(halfSecond());
       },
       0, false, 0.0f},
      {"a swapped-in loop plays looped (the winch)",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 3);
         // Seven frames on the 0.5 s clip wrap once: 0.7 - 0.5 = 0.2. With the length of the old
         // clip the time would read 0.7.
         s.setClip(halfSecond());
         s.loop = true;
         s.play();
       },
       7, true, 0.2f},
      {"the game's pause (time scale 0) does not hold sound",
       [](World& w, AudioSource& s) {
         // Scaled frame time is now 0, yet the clip still reaches 0.3, so playback has to follow
         // the unscaled time.
         w.time().timeScale = 0.0f;
         s.play();
       },
       3, true, 0.3f},
      {"all sound paused: still playing, time held",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 2);
         Platform::setAudioPaused(true);
       },
       3, true, 0.2f},
      {"all sound resumed: time runs on",
       [](World& w, AudioSource& s) {
         s.play();
         run(w, 2);
         Platform::setAudioPaused(true);
         run(w, 3);
         Platform::setAudioPaused(false);
       },
       1, true, 0.3f},
      {"a clip that cannot be loaded does not play",
       [](World&, AudioSource& s) {
         // The failed load must also drop the one-second clip the speaker came with; were it kept,
         // play would start it.
         s.setClip("no_such_clip");
         s.play();
       },
       1, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    world.addSystem(std::make_unique<AudioSystem>(AudioOutput::Null));
    AudioSource& s = speaker(world);
    c.setup(world, s);
    run(world, c.frames);
    EXPECT_EQ(s.isPlaying(), c.playing);
    EXPECT_NEAR(s.time(), c.time, 1e-4f);
    // This test has no fixture to clear the pause. The checks above do not return on failure, so
    // this line is reached after a failed case too.
    Platform::setAudioPaused(false);
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheSameSourceAndEndOnTime) {
  AudioSource& s = speaker(world);
  s.loop = true;
  s.play();
  s.playOneShot(halfSecond(), 0.5f);  // the start clip
  run(world, 2);
  s.playOneShot(halfSecond());  // the crash clip over it
  // The count takes in the main loop as well as the two one-shots.
  EXPECT_EQ(s.voiceCount(), 3);
  run(world, 4);  // 0.6 s: the first has ended, the second is at 0.4 s
  EXPECT_EQ(s.voiceCount(), 2);
  // Now at 0.8 s; the second one-shot began at 0.2 s and so was over at 0.7 s.
  run(world, 2);
  EXPECT_EQ(s.voiceCount(), 1);
  EXPECT_TRUE(s.isPlaying());  // the main loop runs on
  EXPECT_NEAR(s.time(), 0.8f, 1e-4f);

  // Ends the main loop, so the checks that follow see one-shots alone.
  s.stop();
  s.playOneShot(halfSecond());
  EXPECT_TRUE(s.isPlaying()) << "a one-shot alone counts as playing";
  s.pause();
  // Twice the one-shot's length: had the pause not held it, it would be gone.
  run(world, 10);
  EXPECT_EQ(s.voiceCount(), 1) << "pause holds one-shots too";
  s.unPause();
  // Set while the one-shot is under way, so pitch has to act on voices already started. At pitch 1
  // these three frames would cover 0.3 s and leave it playing.
  s.pitch = 2.0f;
  run(world, 3);  // 0.6 s of clip at pitch 2
  EXPECT_FALSE(s.isPlaying());
  s.playOneShot(halfSecond());
  s.playOneShot(halfSecond());
  s.stop();
  EXPECT_EQ(s.voiceCount(), 0) << "stop ends the one-shots";
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStopsAndPlayOnAwakeStartsAgain) {
  AudioSource& s = speaker(world);
  s.loop = true;
  s.play();
  run(world, 3);
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
  s.play();
  EXPECT_FALSE(s.isPlaying()) << "an inactive source cannot play";
  run(world, 1);
  EXPECT_EQ(audio.voiceCount(), 0);

  s.gameObject().setActive(true);  // playOnAwake (the default) with a clip set
  // Checked before a frame runs: activation starts the clip within the call, and from 0, not from
  // the 0.3 s reached earlier.
  EXPECT_TRUE(s.isPlaying());
  run(world, 1);
  EXPECT_NEAR(s.time(), 0.1f, 1e-4f);

  s.playOneShot(halfSecond());
  s.setEnabled(false);
  EXPECT_EQ(s.voiceCount(), 0);
  // Cleared before enabling, which would otherwise start the clip again as the activation above
  // did.
  s.playOnAwake = false;
  s.setEnabled(true);
  EXPECT_FALSE(s.isPlaying());

  s.play();
  AudioSource& other = speaker(world, "Other");
  other.play();
  EXPECT_EQ(audio.voiceCount(), 2);
  // Destruction is deferred, so a frame runs before the count is read. The other source is 0.1 s
  // into its one-second clip and keeps its voice.
  world.destroy(&s.gameObject());
  run(world, 1);
  EXPECT_EQ(audio.voiceCount(), 1);
}

// The expected gain is 0.8 x (1 - blend + blend x rolloff), where rolloff falls from 1 at 1 m to 0
// at 11 m. At 6 m it is 1 - 5/10 = 0.5, so a full blend gives 0.4; at 40 m with blend 0.5 the
// rolloff is 0 and the gain is again 0.4. The direction has length 1 and is still reported when
// the gain is 0.
TEST(AudioOutputTest, GainFallsLinearlyFromMinToMaxDistanceAndPanFollowsTheListener) {
  struct Case {
    const char* what;
    Vec3 listener;
    float listenerYaw;  // degrees
    Vec3 source;
    float blend;
    bool mute;
    float gain;
    bool spatial;
    Vec3 direction;  // listener space, when spatial
  };
  // Every source: volume 0.8, minDistance 1, maxDistance 11 (10 m of rolloff).
  const Case cases[] = {
      {"2D: distance does not matter", {}, 0, {0, 0, 100}, 0.0f, false, 0.8f, false, {}},
      {"3D inside minDistance: full", {}, 0, {0, 0, 0.5f}, 1.0f, false, 0.8f, true, {0, 0, 1}},
      {"3D halfway, to the right", {}, 0, {6, 0, 0}, 1.0f, false, 0.4f, true, {1, 0, 0}},
      {"3D at maxDistance: silent", {}, 0, {0, 11, 0}, 1.0f, false, 0.0f, true, {0, 1, 0}},
      {"3D beyond maxDistance: silent", {}, 0, {0, 0, -40}, 1.0f, false, 0.0f, true, {0, 0, -1}},
      {"half 3D far away: half the rolloff", {}, 0, {0, 0, 40}, 0.5f, false, 0.4f, true, {0, 0, 1}},
      {"the ear moved with the camera", {100, 0, 0}, 0, {106, 0, 0}, 1.0f, false, 0.4f, true, {1, 0, 0}},
      // Turned to face +x, the ear has +z on its left.
      {"the ear turned right", {}, 90, {0, 0, 6}, 1.0f, false, 0.4f, true, {-1, 0, 0}},
      {"muted", {}, 0, {0, 0, 0.5f}, 1.0f, true, 0.0f, true, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AudioVoiceOutput> out;
    World world;
    world.addSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingDevice>(out)));
    GameObject& camera = world.createObject("Main Camera");
    camera.addComponent<AudioListener>();
    // Distance and direction are taken from this pose: a listener at x = 100 and a source at x =
    // 106 are 6 m apart.
    camera.transform().setPositionAndRotation(c.listener, Quat::euler(0, c.listenerYaw, 0));
    AudioSource& s = speaker(world);
    s.transform().setPosition(c.source);
    s.volume = 0.8f;
    s.minDistance = 1.0f;
    s.maxDistance = 11.0f;
    s.spatialBlend = c.blend;
    s.mute = c.mute;
    s.play();
    run(world, 1);
    // Stops the test here on a wrong count, since the lines below index the list. A muted or
    // out-of-range voice is still handed over, with gain 0.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].gain, c.gain, 1e-4f);
    EXPECT_EQ(out[0].spatial, c.spatial);
    if (c.spatial) {
      EXPECT_NEAR(out[0].direction.x, c.direction.x, 1e-4f);
      EXPECT_NEAR(out[0].direction.y, c.direction.y, 1e-4f);
      EXPECT_NEAR(out[0].direction.z, c.direction.z, 1e-4f);
    }
  }
}

TEST(AudioOutputTest, TheDeviceIsToldOfHoldsSeeksRestartsAndEnds) {
  std::vector<AudioVoiceOutput> out;
  World world;
  world.addSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingDevice>(out)));
  AudioSource& s = speaker(world);
  s.loop = true;
  s.pitch = 1.4f;
  s.play();
  run(world, 1);
  ASSERT_EQ(out.size(), 1u);
  // A copy, because the next frame overwrites the list.
  const AudioVoiceOutput first = out[0];
  EXPECT_TRUE(first.sounding);
  EXPECT_TRUE(first.loop);
  EXPECT_FLOAT_EQ(first.pitch, 1.4f);
  EXPECT_EQ(first.clip, oneSecond());

  Platform::setAudioPaused(true);
  run(world, 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].sounding) << "all sound paused";
  // Lifted before the source is paused, so the next silent frame can come from the source's own
  // pause alone.
  Platform::setAudioPaused(false);
  s.pause();
  run(world, 1);
  EXPECT_FALSE(out[0].sounding) << "source paused";
  s.unPause();
  run(world, 1);
  EXPECT_TRUE(out[0].sounding);
  EXPECT_EQ(out[0].id, first.id);
  EXPECT_EQ(out[0].generation, first.generation) << "no seek, so no restart of the output";

  s.setTime(0.25f);
  // A frame of zero length hands the voices over without moving them on, so the time must still be
  // the 0.25 that was set.
  world.frame(0.0f);
  // The generation changes on a seek while the voice lives on; it tells the device to restart its
  // output from the new time.
  EXPECT_NE(out[0].generation, first.generation);
  EXPECT_NEAR(out[0].time, 0.25, 1e-6);
  s.play();
  world.frame(0.0f);
  EXPECT_NE(out[0].id, first.id) << "a new play is a new voice";

  s.pitch = 9.0f;
  world.frame(0.0f);
  EXPECT_FLOAT_EQ(out[0].pitch, AudioSource::kMaxPitch);

  s.gameObject().setActive(false);
  world.frame(0.0f);
  EXPECT_TRUE(out.empty());
}

TEST(AudioOutputTest, BeyondTheVoiceLimitTheQuietestOneShotsGiveWayFirst) {
  std::vector<AudioVoiceOutput> out;
  World world;
  AudioSystem& audio = world.addSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingDevice>(out)));
  AudioSource& shots = speaker(world, "Shots");
  // The shots count at once, without a frame. One of them, at index 10, is quieter than the rest.
  for (int i = 0; i < AudioSystem::kMaxVoices; ++i) shots.playOneShot(halfSecond(), i == 10 ? 0.1f : 0.5f);
  ASSERT_EQ(audio.voiceCount(), AudioSystem::kMaxVoices);
  // The zero-length frame refreshes the list without ageing a voice, so no one-shot can end
  // between the checks.
  auto quietest = [&] {
    world.frame(0.0f);
    float g = 1.0f;
    for (const AudioVoiceOutput& v : out) g = std::min(g, v.gain);
    return g;
  };
  EXPECT_FLOAT_EQ(quietest(), 0.1f);
  // The list is in starting order, so the front is the first shot, one of those at 0.5.
  const std::uint64_t oldest = out.front().id;

  shots.playOneShot(halfSecond(), 0.9f);
  EXPECT_EQ(audio.voiceCount(), AudioSystem::kMaxVoices);
  EXPECT_FLOAT_EQ(quietest(), 0.5f) << "the quiet one-shot made way";

  const std::uint64_t newest = out.back().id;
  shots.playOneShot(halfSecond(), 0.05f);
  EXPECT_EQ(audio.voiceCount(), AudioSystem::kMaxVoices);
  EXPECT_FLOAT_EQ(quietest(), 0.5f) << "a one-shot quieter than all others is not started";

  // A main clip takes the place of the oldest of the equally quiet one-shots, never of the loud new one.
  AudioSource& rotor = speaker(world, "Rotor");
  rotor.loop = true;
  // Quieter than every one-shot left, yet it must start: a main clip takes a place whatever its
  // gain.
  rotor.volume = 0.01f;
  rotor.play();
  EXPECT_TRUE(rotor.isPlaying());
  world.frame(0.0f);
  EXPECT_EQ(out.size(), static_cast<std::size_t>(AudioSystem::kMaxVoices));
  auto heard = [&](std::uint64_t id) {
    return std::any_of(out.begin(), out.end(), [&](const AudioVoiceOutput& v) { return v.id == id; });
  };
  EXPECT_TRUE(heard(newest));
  // Among equal gains the one started first goes.
  EXPECT_FALSE(heard(oldest));
}

}  // namespace
}  // namespace qm
