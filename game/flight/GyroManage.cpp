/*
 * Switches two beacons and a siren as one: SetForceGyro() and SetGyro() both go through
 * switchAll() and then store the new state in isActive. The first activation applies isActive by
 * the forced way, so the lights, the siren and the brake picture agree from the start.
 */
#include "game/flight/GyroManage.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/flight/Gyrophare.h"

QM_COMPONENT(GyroManage, qm::Behaviour) {
  type.field("gyro1", &GyroManage::gyro1);
  type.field("gyro2", &GyroManage::gyro2);
  type.field("audioSiren", &GyroManage::audioSiren);
  type.field("isActive", &GyroManage::isActive);
  type.op("SetForceGyro", &GyroManage::SetForceGyro);
  type.op("SetGyro", &GyroManage::SetGyro);
}

void GyroManage::awake() { myGui = world().findOptionalPartner<ControlLayout>("GuiControl"); }

void GyroManage::start() { SetForceGyro(isActive); }

void GyroManage::switchAll(bool on) {
  if (gyro1) gyro1->SetActive(on);
  if (gyro2) gyro2->SetActive(on);
  // The siren object may be given after creation.
  if (!siren) siren = qm::PartnerRef<SirenSwitch>::on(audioSiren.get());
  // The beacons are already switched here, so a helicopter without a siren still gets its lights;
  // the search is repeated at the next switch.
  if (!siren) return;
  if (on) {
    siren->Play();
  } else {
    siren->Stop();
  }
}

void GyroManage::SetForceGyro(bool onoff) {
  if (myGui) myGui->RefreshBreakTexture(!onoff);
  switchAll(onoff);
  isActive = onoff;
}

bool GyroManage::SetGyro() {
  // Leaves the brake picture as it is, unlike SetForceGyro().
  switchAll(!isActive);
  isActive = !isActive;
  return isActive;
}
