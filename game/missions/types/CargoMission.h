#pragma once
// What the two magnet transport controllers share (WreckMain, type 37; DockerBoat, type 39): the objects to carry
// (every CanMagnet under "AllMagnet"), the magnet, the intro shot towards the first object, the count of
// deliveries in Config::currentScore2 and of star pickups in Config::currentScore, and the second button, which
// lets the magnet go. When the last object is delivered the controller's missionPREOK arms the end pad.
//
// Engine calls: awake (creation: partners, the objects), update (each frame: the intro; subclasses call
// updateIntro).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionPartners.h"

class Aimant;
class CameraMove;
class CanMagnet;

class CargoMission : public MissionController, public SecondButtonTarget {
 public:
  static constexpr MissionIntro kIntro{12.0f};  ///< the intro shot ends by itself after 12 s

  bool isFinnished = false;                     ///< all delivered (or lost): deliveries count no more
  std::vector<qm::Ref<CanMagnet>> allChildren;  ///< what is to be carried; the first is the intro's subject
  qm::Ref<Aimant> myAimant;                     ///< the magnet
  qm::Ref<qm::GameObject> audioOk;              ///< its sound plays for each delivery
  qm::Ref<qm::GameObject> CameraFirstPos;       ///< the intro shot's camera
  bool StepIntro = true;                        ///< the intro is running
  float count = 0.0f;                           ///< s of intro

  qm::PartnerRef<MissionWriter> myWrite;  ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;      ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionControls> myGui;  ///< on "GuiControl"
  qm::Ref<CameraMove> myCameraMove;       ///< on "Main Camera"
  qm::PartnerRef<EndPadBlinker> myWarn;   ///< on "EndMission"

  /// One more object reached the delivery zone: the magnet lets go, and the last one arms the pad.
  void OneMoreTrash();
  /// A star pickup was taken.
  void getStar();
  /// The magnet lets go.
  void SecondBT() override;
  /// All delivered: the pad is armed.
  virtual void missionPREOK() = 0;

 protected:
  void awake() override;
  /// Resets the score slots and starts the intro shot; controls hidden.
  void beginIntro();
  /// Advances the intro; true on the frame it ends (the subclass then shows what it hid).
  bool updateIntro();
  /// The objective line, white or green, with the arrow on `target`.
  void objective(const std::string& msg, int color, qm::GameObject* target);
  static bool resultShown();
};
