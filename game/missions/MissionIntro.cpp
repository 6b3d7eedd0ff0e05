/*
 * Keeps the time of a mission's opening shot and restores the normal view at its end. The seconds
 * stay with the calling controller, so a shared constant MissionIntro can serve it.
 */
#include "game/missions/MissionIntro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/flight/CameraMove.h"
#include "game/missions/IntroTap.h"

bool MissionIntro::advance(float& elapsed) const {
  elapsed += qm::time().deltaTime;
  return endsAt(elapsed, introTapped());
}

void MissionIntro::finish(const qm::PartnerRef<MissionWriter>& write, const qm::Ref<CameraMove>& camera,
                          const qm::PartnerRef<MissionControls>& gui) {
  // Each partner is optional, and a missing one does not stop the others.
  if (write) write->EndInstruction();
  if (camera) camera->StopDecroche(true);
  showFlightControls(gui, true);
}

void showFlightControls(const qm::PartnerRef<MissionControls>& gui, bool show) {
  if (gui) gui->showAllControls(show);
}

void setShown(const qm::Ref<qm::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
