// The music fader: fade out at one volume unit per second then stop, remember the position, resume from it.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/core/musicManager.h"

namespace {

// Starts from newly installed preferences and the null audio output. The test then runs through
// one fade out and one resume in order, each stage relying on the state left by the stage before.
TEST(MusicManagerTest, FadesOutStopsRemembersThePositionAndResumesFromIt) {
  qm::installPrefs(qm::SettingsStore());
  qm::AudioClip::setAssetsRoot(QM_DEFAULT_ASSETS);
  qm::World world;
  world.addSystem(std::make_unique<qm::AudioSystem>(qm::AudioOutput::Null));
  qm::GameObject& o = world.createObject("Music");
  o.setActive(false);
  auto& source = o.addComponent<qm::AudioSource>();
  source.clip = "menu_music_loop";
  source.loop = true;
  o.addComponent<musicManager>();
  o.setActive(true);
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f);  // 2 s of music
  ASSERT_TRUE(source.isPlaying());
  const float playedFor = source.time();
  EXPECT_NEAR(playedFor, 2.0f, 0.05f);

  musicManager::saveTimeMusicAndStop();
  EXPECT_TRUE(musicManager::volumeLow);
  EXPECT_NEAR(qm::prefs().getFloat("musicB", -1.0f), playedFor, 1e-4f);
  // 30 frames are 0.5 s, so the volume falls from 1 to 0.5; the 40 frames after that bring the
  // total to about 1.17 s, past the 1 s needed for silence.
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  EXPECT_NEAR(source.volume, 0.5f, 0.02f) << "one volume unit per second";
  EXPECT_TRUE(source.isPlaying());
  for (int i = 0; i < 40; ++i) world.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(source.volume, 0.0f);
  EXPECT_FALSE(source.isPlaying()) << "stopped once silent";

  musicManager::loadTimeMusicAndPlay();
  world.frame(1.0f / 60.0f);
  EXPECT_TRUE(source.isPlaying());
  // The music played on during the fade, so resuming from where it stopped, about a second later,
  // would miss this tolerance. The saved position is the one that counts.
  EXPECT_NEAR(source.time(), playedFor + 1.0f / 60.0f, 0.05f) << "resumes where it was";
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  EXPECT_NEAR(source.volume, 0.5f, 0.05f) << "fades back in";
}

}  // namespace
