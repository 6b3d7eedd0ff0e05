#pragma once
// The helicopter's light bar: two emergency beacons and the siren, switched together (the radar missions turn them
// on for the chase). On the helicopter. When first active it applies isActive; SetForceGyro also shows the brake
// picture of the second button as the opposite of the lights (the GUI layout on "GuiControl", when there is one).

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"

class Gyrophare;

class GyroManage : public qm::Behaviour {
 public:
  qm::Ref<Gyrophare> gyro1;             ///< first beacon
  qm::Ref<Gyrophare> gyro2;             ///< second beacon, optional
  qm::Ref<qm::GameObject> audioSiren;   ///< the object with the siren, optional
  qm::PartnerRef<SirenSwitch> siren;    ///< the siren on audioSiren, found when first switched
  qm::PartnerRef<ControlLayout> myGui;  ///< the GUI layout on "GuiControl", found at creation when it exists
  bool isActive = false;                ///< lights and siren on

  /// Lights and siren on or off, and the brake picture to the opposite.
  void SetForceGyro(bool onoff);
  /// Toggles the lights and the siren; returns the new state.
  bool SetGyro();

 protected:
  void awake() override;
  void start() override;

 private:
  void switchAll(bool on);
};
