#pragma once
// The herding mission's controller (type 19, on "Mission"): animals stand about a farm and the player flies close
// to drive them along their routes without touching them. The record's opt1 chooses the animals (WolfOne): 1 wolves,
// frightened off the property and rated by time; otherwise sheep, brought back to the farm and rated by how many
// were hurt; 2 also has each animal stop at every node of its route. Birds (BirdExtOne) may perch about the place:
// scared once, they count on the objective line too. The mission is won 3.5 s after the last animal is out.
//
// Rating: sheep 3 stars with at most star3 hurt, 2 with at most star2, else 1 (score: the hurt count); wolves
// t = the mission time in tenths of a second rounded half to even, 3 stars when t <= star2 and nobody was hurt, 2
// when t <= star2, else 1 (score: t with one decimal).
//
// Engine calls: start (first active: the score slots, the animals, the objective), update (each frame while flying:
// the nearest animal reacts or is set moving, the radar arrow, the clock).

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetAddress.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class WolfOne;

class BirdExt : public MissionController {
 public:
  static constexpr float kSetMoving = 10.0f;  ///< m (3D): an animal this close to the helicopter sets off
  static constexpr float kReact = 25.0f;      ///< m (3D): an animal this close reacts
  static constexpr float kWinDelay = 3.5f;    ///< s from the last animal out to the win

  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<MissionControls> myGui;      ///< on "GuiControl"
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  bool isFinished = false;                    ///< every animal is out: rated, the win is on its way
  float mytime = 0.0f;                        ///< s flown in the mission (not while the controls wait)
  std::vector<qm::Ref<WolfOne>> allChildren;  ///< every animal below "Mission", found at first activation
  qm::Ref<qm::GameObject> myHover;            ///< "Player"
  float refreshDist = 1.0f;                   ///< s, the radar arrow's refresh timer
  qm::Ref<qm::AudioSource> audioHurt;         ///< an animal hurt
  qm::Ref<qm::AudioSource> audioOk;           ///< an animal out, and the success jingle
  qm::SoundAddress clip1, clip2, clip3;       ///< wolf calls for the controller's own sound
  qm::SoundAddress succes;                    ///< the success jingle
  int nbWolfFind = 0;                         ///< animals (and birds) out

  /// The controller's own sound (wolf calls with opt1 2), every 7 to 11 s while flying.
  void PlayWolf();
  /// An animal was hit by the helicopter.
  void TouchObject();
  /// An animal (or a bird) is out; the last animal out rates the mission.
  void OneMore();
  /// The win, 3.5 s after the last animal is out, when still flying.
  void missionEnd();

  /// Stars for the wolves: `seconds` of mission time and `hurt` animals against the record's star2; `shown` gets
  /// the rounded time.
  static int wolfStars(float seconds, int hurt, float star2, float* shown = nullptr);
  /// Stars for the sheep: `hurt` against star3 and star2.
  static int sheepStars(int hurt, float star3, float star2);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  static bool flying();
  void writeCount();
};
