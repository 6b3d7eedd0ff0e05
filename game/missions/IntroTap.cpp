/*
 * Asks for the mouse button first, then looks for any touch that began this frame.
 */
#include "game/missions/IntroTap.h"

#include "engine/input/Input.h"

bool introTapped() {
  if (qm::Input::getMouseButtonDown(0)) return true;
  for (const qm::Touch& t : qm::Input::touches())
    if (t.phase == qm::TouchPhase::Began) return true;
  return false;
}
