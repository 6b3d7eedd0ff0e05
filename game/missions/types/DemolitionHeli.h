#pragma once
// The road-clearing mission's controller (type 30, on "Mission"). Objects block a road; after the intro shot the
// player destroys them with the rocket pod (WeaponSystem), fired by the second button. Each object hit bursts into
// its parts and counts once (DemolitionHeliOne calls touchObject). The end pad accepts a landing from the start:
// landing on it ends the mission, rated by the objects destroyed (common rule: catalogue star3 / star2).
//
// The second button (type 30) reaches SecondBT through PlayerMoveCopter2::myDemolitionMain, set at creation.
//
// Engine calls: awake (creation: partners, registration with the player), start (first active: texts, the
// intro), update (each frame: the intro timer).

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class AudioSource;
}

class CameraMove;
class WeaponSystem;

class DemolitionHeli : public MissionController, public SecondButtonTarget {
 public:
  static constexpr MissionIntro kIntro{12.0f};   ///< the intro shot ends by itself after 12 s
  static constexpr float kHitSoundDelay = 1.0f;  ///< s from a hit to audioOk

  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<MissionControls> myGui;      ///< on "GuiControl"
  qm::Ref<CameraMove> myCameraMove;           ///< on "Main Camera"
  bool isFinnished = false;                   ///< rated on the pad
  qm::Ref<qm::AudioSource> audioOk;           ///< played after each hit
  qm::Ref<qm::GameObject> myBeacon;           ///< the beacon the HUD arrow points at
  qm::Ref<WeaponSystem> myRockets;            ///< the rocket pod
  qm::Ref<qm::GameObject> CameraFirstPos;     ///< the intro shot's camera
  qm::Ref<qm::GameObject> CameraFirstPosEnd;  ///< what the intro shot looks at (2 m above it)
  bool StepIntro = true;                      ///< the intro shot runs
  float count = 0.0f;                         ///< s of intro
  bool JustRoad = false;                      ///< the instruction that speaks of the road only

  /// An object was destroyed: one more to the score, the hit sound after 1 s.
  void touchObject();
  /// Fires the rocket pod.
  void SecondBT() override;
  /// The pad's rating: stars by the objects destroyed.
  void MissionOK() override;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void endIntro();
};
