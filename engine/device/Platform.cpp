/*
 * Stores the platform switches in one process-wide state object that the static setters write and
 * the getters read back. Setters only record a value, so a change takes effect when a reader next
 * asks for it.
 */
#include "engine/device/Platform.h"

#include <algorithm>

namespace qm {
namespace {
struct PlatformState {
  bool neverSleep = false;
  int targetFrameRate = 60;
  int qualityLevel = 1;
  bool audioPaused = false;
  bool backgroundLow = false;
};
PlatformState& state() {
  static PlatformState s;
  return s;
}
}  // namespace

void Platform::setNeverSleep(bool on) { state().neverSleep = on; }
bool Platform::neverSleep() { return state().neverSleep; }
void Platform::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }
int Platform::targetFrameRate() { return state().targetFrameRate; }
// Out-of-range levels are pulled to the nearest end: 5 is stored as 2, -1 as 0.
void Platform::setQualityLevel(int level, bool) { state().qualityLevel = std::clamp(level, 0, 2); }
int Platform::qualityLevel() { return state().qualityLevel; }
void Platform::setAudioPaused(bool paused) { state().audioPaused = paused; }
bool Platform::audioPaused() { return state().audioPaused; }
void Platform::setBackgroundLoadingLow(bool low) { state().backgroundLow = low; }
bool Platform::backgroundLoadingLow() { return state().backgroundLow; }

}  // namespace qm
