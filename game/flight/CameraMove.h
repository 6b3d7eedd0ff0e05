#pragma once
// The chase camera of the flying scene, on "Main Camera". Each physics step it keeps the camera DistanceDefault
// behind and above a point UpDefault over the helicopter, the yaw and the height following the helicopter with
// damping (the height used is the one damped in the previous step). A sphere swept from that point towards the
// camera pulls the camera in at once when ground or water is in the way and lets it back out at `dezoom` units per
// second. The player may orbit the view (`setRotate`); the orbit swings back behind the helicopter on a critically
// damped spring of at most 80 degrees per second. Chase missions turn the view towards a second target; the
// missions' intro shots detach the camera (`DecrocheAndGo` ... `StopDecroche`) with a fade drawn over the screen.
// The camera does not move while a mission ends, is lost or won, or during the intro flight (Step 2, 6, 7, 9).
//
// Units: distances in m, angles in degrees, speeds per second.
// Engine calls: awake (near plane 0.65), update (chase-view timer), fixedUpdate (placement), onGui (the fade).
// Start-up calls StartME once the helicopter is in place.

#include <memory>
#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/core/Layers.h"

namespace qm {
class Camera;
class Texture;
}  // namespace qm

class CameraMove : public qm::Behaviour {
 public:
  static constexpr float kFadeStart = 1.5707964f;  ///< fade phase at its start, radians: opaque (sin = 1)
  static constexpr float kFadeRate = 1.4f;         ///< fade phase lost per second
  static constexpr float kSwingTime = 0.6f;        ///< s, smoothing time of the orbit's swing back
  static constexpr float kSwingMaxSpeed = 80.0f;   ///< degrees per second, fastest swing back

  // --- tunables (scene data) ---
  float DistanceDefault = 9.0f;   ///< m from the target point to the camera
  float AngleDefault = 19.0f;     ///< degrees; the backward vector is (0, sin AngleDefault, -1) normalised
  float UpDefault = 3.0f;         ///< m, the target point above the helicopter's pivot
  float RightDefault = 0.0f;      ///< m, the target point to the helicopter's right
  float minAngle = -22.0f;        ///< degrees, lowest orbit pitch the player may set (view mode 0)
  bool DynamicCam = true;         ///< damp yaw and height (false: follow rigidly)
  float heightDamping = 0.1f;     ///< share of the height error removed per physics step
  float rotationDamping = 0.13f;  ///< share of the yaw error removed per physics step
  float dezoom = 2.5f;            ///< m/s at which the camera backs out after an obstacle
  float radiusCam = 0.6f;         ///< m, radius of the obstacle sweep
  int layerMask = layer::mask({layer::kWater, layer::kGround});  ///< layers that block the camera: 4 water and 9 ground

  qm::TextureAddress fadeTexture;  ///< texture address drawn during fades; "" draws black

  // --- targets ---
  qm::Ref<qm::GameObject> target;      ///< the helicopter's child "CamForce", else the helicopter
  qm::Ref<qm::GameObject> target2;     ///< a vehicle to keep in view (chase missions)
  qm::Ref<qm::GameObject> myAircraft;  ///< "Player"
  bool isTarget2 = false;              ///< the chase view is on
  bool isTarget2Seted = false;         ///< the chase view was switched on less than a second ago
  float waitTimeSet = 0.0f;            ///< s before the chase view may be switched on again

  // --- state ---
  float smooth = 0.0f;                ///< 1/s, rate of the rotation smoothing in use
  float distance = 0.0f;              ///< m, wanted distance
  float currentDistance = 0.0f;       ///< m, distance used after the obstacle sweep
  float distanceFromheli = 0.0f;      ///< m, wanted distance of this step
  qm::Vec3 normalCam;                 ///< unobstructed camera position
  qm::Quat currentRotation;           ///< smoothed orbit rotation, as used by the placement
  qm::Quat kote;                      ///< smoothed orbit rotation
  qm::Vec3 direction;                 ///< unit vector from the target point to the camera
  qm::Vec3 newDirection;              ///< the same for the position actually used
  qm::Vec3 backwardUp;                ///< unit vector behind and above: (0, sin AngleDefault, -1) normalised
  qm::Vec3 rotateView;                ///< degrees, the player's orbit offset (x pitch, y yaw, z roll)
  bool isRetourAngleNormal = true;    ///< the orbit offset swings back to zero
  bool isRotation = true;             ///< an orbit offset is being applied
  qm::Vec3 velocity;                  ///< degrees per second, state of the swing back
  qm::Vec3 targetPosition;            ///< the target point
  int ModeAngle = 0;                  ///< view mode: 0 chase, 1 interior, 2 free
  float currentHeight = 0.0f;         ///< m, damped camera height
  float currentRotationAngle = 0.0f;  ///< degrees, damped yaw
  bool isFollowPitch = false;         ///< the elevation follows the helicopter's pitch
  bool isDecroching = false;          ///< a scripted move is playing
  qm::Vec3 decrochePos;               ///< scripted move: camera position
  qm::Vec3 decrocheView;              ///< scripted move: point looked at
  qm::Vec3 decrocheDir;               ///< scripted move: m/s
  float timeFade = 0.0f;              ///< fade phase, radians; the fade's opacity is its sine
  float cameraFreeRefreshDist = 0.0f;
  qm::Vec3 cameraFreePos;  ///< viewpoint of the free mode
  bool playZoom = false;
  bool playDeZoom = false;

  // --- operations ---
  /// Starts following "Player" (called by start-up once the helicopter is placed).
  void StartME();
  /// Adds to the orbit offset (degrees); in view mode 0 the pitch stays at or above minAngle.
  void setRotate(const qm::Vec3& rotate);
  void setResetView(bool b);
  /// New elevation, degrees.
  void SetAngle(float angleY);
  /// Chase view towards target2 on (at most once a second) or off (at once).
  void setTarget2(bool chase);
  /// Plays a scripted move from `pos`, looking at `view`, drifting at `Direction` m/s; fades in from opaque.
  void DecrocheAndGo(const qm::Vec3& pos, const qm::Vec3& view, const qm::Vec3& Direction);
  /// Ends the scripted move; with `fade`, fades in again.
  void StopDecroche(bool fade);
  /// View mode 0 chase, 1 interior, 2 free: the camera's optics.
  void ChangeAngleCam(int mode);

 protected:
  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onGui() override;

 private:
  void chasePlacement(float dt);
  void damping();
  float targetYaw() const;
  qm::Camera* camera();

  qm::Ref<qm::Camera> camera_;
  std::shared_ptr<qm::Texture> fade_;
  std::string fadeLoaded_;
};
