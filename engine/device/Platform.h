#pragma once
// Switches the game sets on the platform: screen sleep, frame rate, graphics quality level, the pause of all sound,
// background loading priority. The app, the renderer and the audio system read them.

namespace qm {

class Platform {
 public:
  /// Keeps the screen from dimming while the game runs.
  static void setNeverSleep(bool on);
  static bool neverSleep();
  /// Frames per second the main loop aims at (windowed); 0 or less: as fast as the display allows.
  static void setTargetFrameRate(int fps);
  static int targetFrameRate();
  /// Graphics quality level 0..2 (fast, normal, high); `applyExpensive` also rebuilds costly settings.
  static void setQualityLevel(int level, bool applyExpensive = true);
  static int qualityLevel();
  /// Pauses (true) or resumes all sound output at once.
  static void setAudioPaused(bool paused);
  static bool audioPaused();
  /// Background loads yield to the game (a hint; loads are small).
  static void setBackgroundLoadingLow(bool low);
  static bool backgroundLoadingLow();
};

}  // namespace qm
