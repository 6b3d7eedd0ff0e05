#pragma once
// The firefighting mission's controller (type 35, on "Mission"). Fires burn under "AllFire"; the helicopter carries
// a water bucket on a rope. After the intro shot the player dips the bucket in water to fill it, flies over a fire
// and pours with the second button: a fire under the pouring bucket dies after its rated pouring time. Once every
// fire is out the pad is armed; the stars are the pickups taken (common rule). A water gauge at the top right shows
// the bucket's fill. The text variant (village, car accident, forest) is the template's.
//
// Config::currentScore2 is the above-a-fire flag while the mission runs: 1 while the bucket is inside a fire that
// still burns, else 0.
//
// The second button (type 35) reaches SecondBT through PlayerMoveCopter2::myCanadairMain, set at creation.
//
// Engine calls: awake (creation: partners, fires, registration with the player), start (first active: the intro,
// the gauge layout), update (each frame: intro, filling, pouring, the recount), onGui (the water gauge).

#include <memory>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Rect.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class AudioSource;
class ParticleSystem;
class Texture;
}  // namespace qm
class Bucket;
class CameraMove;
class CanadairFire;
class HelicopterController;
class Write;

class CanadairMain : public MissionController, public SecondButtonTarget {
 public:
  static constexpr MissionIntro kIntro{10.0f};   ///< the intro shot ends by itself after 10 s
  static constexpr float kFillRate = 0.14f;      ///< bucket fractions per s while in water (full in about 7.1 s)
  static constexpr float kPourRate = 0.04f;      ///< bucket fractions per s while pouring (a full bucket: 25 s)
  static constexpr float kPourVolume = 0.65f;    ///< the pouring sound's volume
  static constexpr float kProgressFirst = 5.0f;  ///< s from the first water to the first progress line
  static constexpr float kProgressEvery = 1.0f;  ///< s between progress lines

  qm::PartnerRef<MissionWriter> myWrite;  ///< on "Main Camera"
  qm::PartnerRef<MissionControls> myGui;  ///< on "GuiControl"
  qm::Ref<CameraMove> myCameraMove;       ///< on "Main Camera"
  qm::Ref<HelicopterController> myHeli;   ///< on "Player"
  qm::PartnerRef<EndPadBlinker> myWarn;   ///< on "EndMission"

  bool isFinnished = false;                        ///< every fire is out
  std::vector<qm::Ref<CanadairFire>> allChildren;  ///< the fires under "AllFire"; the first is the intro's subject
  qm::Ref<Bucket> myBucket;                        ///< the water bucket
  float FillwaterCL = 0.0f;                        ///< the water in the bucket, 0..1
  bool isVidange = false;                          ///< the bucket is pouring
  qm::Ref<qm::ParticleSystem> WaterFall;           ///< the falling water, emitting only while pouring
  qm::Ref<qm::AudioSource> audioWaterfall;         ///< the pouring sound
  int nbFireExtinguish = 0;                        ///< fires out, recounted each frame
  bool SlowMode = false;                           ///< the slow zone is in force
  float initSpeedHeli = 0.0f;                      ///< m/s, the helicopter's speed cap at start
  bool StepIntro = true;                           ///< the intro shot runs
  float count = 0.0f;                              ///< s of intro
  bool invokeOnce = false;                         ///< the progress line has been armed
  qm::Ref<qm::GameObject> myBeacon;                ///< the beacon over the fires
  qm::Ref<qm::GameObject> CameraFirstPos;          ///< the intro shot's camera
  bool isFireInVillage = false;                    ///< text variant: a fire in a village
  bool isCarAccident = false;                      ///< text variant: a car accident (neither: a forest fire)
  qm::TextureAddress JaugeWater = qm::TextureAddress("ui/water_gauge");  ///< the gauge's frame
  qm::TextureAddress JaugeFill = qm::TextureAddress("ui/water_fill");    ///< the gauge's fill
  qm::Rect rectTexture;                                                  ///< px, the gauge's frame
  qm::Rect rectTextureFill;                                              ///< px, its fill
  float fillwaterMin = 0.0f;  ///< px from the screen's right edge to the full fill's right end
  float fillwaterMax = 0.0f;  ///< px, the full fill's width

  /// Starts or stops pouring (nothing with an empty bucket).
  void SecondBT() override;
  /// The slow zone was entered / left (SlowModeCanadair).
  void EnterSlowMode();
  void ExitSlowMode();
  /// The progress line: fires out of all.
  void writeFire();
  /// Every fire is out: the way to the pad.
  void missionPREOK();
  /// The pad's rating: stars by the pickups taken.
  void MissionOK() override;
  /// A star pickup was taken, or a fire put out (the controller's own sound).
  void getStar();
  /// The controller's sound, as a fire goes out.
  void playMissionSound();

  /// Stops pouring: the stream, its sound and the button picture.
  void stopPouring();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onGui() override;

 private:
  void endIntro();
  qm::Ref<Write> writer_;  // on "Main Camera": the objective line's anchor, under which the gauge sits
  std::shared_ptr<qm::Texture> frameTexture_, fillTexture_;
};
