#pragma once
// What the capture chases' controllers share (on "Mission": ChaseMission, ChaseMission1, RadarMission). The player
// fills a capture gauge (CaptureGauge, 0..100) by keeping after a target; at 100 the mission is won by itself,
// rated by the capture time (CaptureFinish). A marker (`targetUI`, kept over its object by `capture`) shows while
// the marked body (`bodyFix`) is on screen, the capturing label and its gauge bar while the gauge rises, and the
// chase camera frames the target while it rises (CameraMove's second target).
//
// Each kind keeps its gauge class-wide in its own `chasingProgress` (0..100) and `isCHASING` (the gauge is rising)
// and hands them to this base at construction; awake resets them.
//
// Units: m, s, gauge points (0..100).
// Counters: Config::currentScore (the capture time, s), Config::winScore (the running time, one decimal; the whole
// seconds once won).
// Engine calls: awake (creation: the partners, the gauge and the clock reset), update (each frame: the step rules,
// then chaseFrame; a kind with rules of its own overrides update and calls chaseFrame).

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class CameraMove;
class captureTargeto;

namespace qm {
class AudioSource;
class MeshRenderer;
class UIImage;
}  // namespace qm

class CaptureChase : public MissionController {
 public:
  static constexpr float kOkDelay = 1.0f;  ///< s from the capture to audioOk

  // --- partners ---
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": the failure reason
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  qm::Ref<qm::GameObject> playerCamera;       ///< "Main Camera"
  qm::Ref<CameraMove> camMove;                ///< its CameraMove
  qm::Ref<qm::GameObject> beacon;             ///< "Beacon": on the target, or at the place to search

  // --- scene data ---
  qm::Ref<qm::AudioSource> audioOk;       ///< plays kOkDelay s after the capture
  float speedAdd = 10.0f;                 ///< gauge points a second while it fills (it drains twice as fast)
  qm::Ref<qm::GameObject> targetUI;       ///< the marker
  qm::Ref<qm::GameObject> capturingText;  ///< the capturing label (optional)
  qm::Ref<qm::UIImage> gauge;             ///< the capture gauge's bar under the capturing label (optional)
  qm::Ref<captureTargeto> capture;        ///< keeps the marker over its object
  qm::Ref<qm::MeshRenderer> bodyFix;      ///< the marked body: the marker shows while it is on screen

  // --- state ---
  float mytime = 0.0f;       ///< s of chase
  float distance = 0.0f;     ///< m, camera to beacon, as last measured
  bool isFinnished = false;  ///< captured (or lost)
  bool isHide = false;       ///< the marked body was on screen last frame

  /// Rates the capture and ends the mission (CaptureFinish); the marker goes (unless its keeper sits on the
  /// controller's own object).
  void missionFin();

 protected:
  /// `progress` and `rising`: the kind's class-wide gauge (its chasingProgress and isCHASING).
  CaptureChase(float& progress, bool& rising) : progress_(progress), rising_(rising) {}

  void awake() override;
  /// The chases' step rules: the flight goes on from "not ready"; at the win or lost screen timed calls stop
  /// (onChaseOver); nothing more once captured, and the marker goes while the helicopter is crashed. Then
  /// chaseFrame.
  void update() override;

  /// One frame of a running chase: the camera frames the target while the gauge rises, the kind's chaseStep,
  /// then the clock (mytime and Config::winScore, which stop at the capture).
  void chaseFrame();
  /// The kind's chase for one frame of `dt` s (the gauge, the labels, the capture).
  virtual void chaseStep(float dt) = 0;
  /// The win or lost screen is up (each frame, from update).
  virtual void onChaseOver() {}

  /// The marker is kept over `target`, seen through the player's camera.
  void markOver(const qm::Ref<qm::GameObject>& target);
  /// `distance` from the player's camera to the beacon (kept when either is missing).
  void measureDistance();
  /// The gauge bar shows the class-wide progress.
  void showProgress();
  /// The gauge is full: the capture time is kept, audioOk is due and the mission is rated (missionFin).
  void captured();

 private:
  float& progress_;
  bool& rising_;
};
