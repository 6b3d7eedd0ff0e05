// The rotor loop's pitch and playback follow the flight model through the (silent) sound system.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/flight/HelicopterController.h"
#include "tests/game/flight/FlightWorld.h"

namespace flighttest {
namespace {

class RotorSoundTest : public FlightWorld {};

TEST_F(RotorSoundTest, TheRotorLoopStartsWithTheEngineAndItsPitchFollowsTheRotorAndTheClimbCommand) {
  slab(0.0f);
  HelicopterController& heli = spawnHeli({0, 1.2f, 0});
  ASSERT_TRUE(heli.SoundPale) << "the helicopter carries its rotor loop";
  qm::AudioSource& rotor = *heli.SoundPale;
  seconds(0.5f);
  EXPECT_FALSE(rotor.isPlaying()) << "engine off: silent";

  heli.forceAltitude = 0.3f;  // starts the engine
  seconds(0.1f);
  heli.forceAltitude = 0.0f;
  seconds(3.0f);  // spools up to idle on the ground, then the loop starts
  EXPECT_EQ(heli.EngineStatus, HelicopterController::Engine_READY);
  EXPECT_TRUE(rotor.isPlaying());
  EXPECT_FLOAT_EQ(rotor.pitch, std::clamp(heli.SpeedPale / heli.rotatePaleIdle, 0.7f, 1.4f));
  const float idlePitch = rotor.pitch;

  heli.forceAltitude = 1.0f;  // climb: the rotor speeds up and the sound rises
  seconds(3.0f);
  EXPECT_FALSE(heli.IsOnGround);
  EXPECT_GT(rotor.pitch, idlePitch);
  EXPECT_FLOAT_EQ(rotor.pitch, std::clamp(heli.SpeedPale / heli.rotatePaleIdle + 0.2f, 0.7f, 1.4f));
  EXPECT_LE(rotor.pitch, 1.4f);
  const float playedFor = rotor.time();
  seconds(1.0f);
  ASSERT_TRUE(rotor.audioClip());
  const float length = rotor.audioClip()->length();
  const float advanced = std::fmod(rotor.time() - playedFor + length, length);  // the loop wraps
  EXPECT_NEAR(advanced, rotor.pitch * 1.0f, 0.1f) << "playback runs at the pitch's rate";
}

}  // namespace
}  // namespace flighttest
