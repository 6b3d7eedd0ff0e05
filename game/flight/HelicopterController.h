#pragma once
// The player helicopter's flight model, on the physics body of "Player".
//
// Once per physics step it turns the four control commands (climb, forward, turn, strafe; written by the controls)
// into smoothed commands, and those into accelerations along the helicopter's axes, a yaw torque and a tilt set
// straight on the body (its pitch and roll rotations are frozen while airborne). It runs the engine's start-up and
// shut-down, the rotor speeds and the rotor sound, measures the height above the ground for the instruments and the
// shadow, and adds a gentle turbulence while hovering. It also reads the body's contacts into landings, rotor and
// body strikes and crashes (fire or splash, flying debris, the lost mission), and re-arms the helicopter after a
// crash or a respawn.
//
// Units: the physics units (m, s); speeds in m/s, accelerations in m/s², angles in degrees, yaw rates in rad/s,
// rotor speeds in degrees per second.
//
// Engine calls: awake (creation: body, drag, centre of mass, gravity, HUD writer), start (first active: terrain,
// InitHeli), update (each frame: heliCrash, the control delay), fixedUpdate (each physics step: the model),
// contact callbacks (after each physics step), onDisable (re-arms the control delay).

#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/Layers.h"
#include "game/core/Partners.h"

namespace qm {
class AudioSource;
class Body;
class Collider;
class Terrain;
struct Collision;
struct ContactPoint;
struct RaycastHit;
}  // namespace qm

class HeliRotorController;

class Ombre;
class SparksEffect;

class HelicopterController : public qm::Behaviour {
 public:
  // --- Engine states (EngineStatus) ---
  static constexpr int Engine_OFF = -3;         ///< stopped, rotor still
  static constexpr int Engine_STOP = -2;        ///< shutting down on the ground
  static constexpr int Engine_IDLEGROUND = -1;  ///< landed with the engine running, winding down to idle
  static constexpr int Engine_START = 1;        ///< starting on the ground
  static constexpr int Engine_READY = 2;        ///< idle and ready to lift off, or spooling up after take-off
  static constexpr int Engine_MAX = 3;          ///< full power in flight

  // --- Speed profile (ChangeAllMaxspeed recomputes the ones marked so from FORWARD_MAXSPEED) ---
  float ALTITUDE_ACC = 23.0f;         ///< m/s² per unit of climb command (recomputed)
  float FORWARD_ACC = 90.0f;          ///< m/s² per unit of forward command (recomputed)
  float TURN_ACC = 22.0f;             ///< turn command gain and smoothing rate (recomputed)
  float STRAFE_ACC = 30.0f;           ///< m/s² per unit of strafe command (recomputed)
  float FORWARD_TILT_ACC = 16.0f;     ///< degrees of pitch at full forward command
  float TURN_TILT_ACC = 30.0f;        ///< degrees of roll at full turn command; also the roll limit
  float STRAFE_TILT_ACC = 15.0f;      ///< degrees of roll at full strafe command
  float turnTiltForcePercent = 2.0f;  ///< how much forward flight amplifies the turn command
  float FORWARD_MAXSPEED = 39.0f;     ///< m/s, top forward speed
  float TURN_MAXSPEED = 0.8f;         ///< rad/s yaw rate limit at full turn command
  float STRAFE_MAXSPEED = 12.0f;      ///< m/s (recomputed)
  float BACKWARD_MAXSPEED = 12.0f;    ///< m/s (recomputed)
  float LAND_MAXSPEED = 13.0f;        ///< m/s: landings accepted and turbulence run below it (recomputed)
  float CRASH_LAND_MAXSPEED = 13.0f;  ///< m/s of vertical speed above which an impact crashes (recomputed to 17)
  float CRASH_MAXSPEED = 25.0f;       ///< m/s of total speed above which an impact crashes (recomputed)

  // --- Command smoothing: rates per second at which each smoothed command follows (ACC) or decays (ATT) ---
  float FORWARD_INERTIE_ACC = 1.2f;
  float TURN_INERTIE_ACC = 3.0f;
  float STRAFE_INERTIE_ACC = 3.0f;
  float ALTITUDE_INERTIE_ACC = 1.0f;
  float FORWARD_INERTIE_ATT = 1.5f;
  float TURN_INERTIE_ATT = 3.0f;
  float STRAFE_INERTIE_ATT = 3.0f;
  float ALTITUDE_INERTIE_ATT = 3.0f;

  // --- Measured motion ---
  float SpeedForward = 0.0f;    ///< m/s along the helicopter's forward axis
  float SpeedForward01 = 0.0f;  ///< min(1.1 × |SpeedForward| / FORWARD_MAXSPEED, 1)
  float SpeedTurn = 0.0f;       ///< rad/s about world up
  float SpeedStrafe = 0.0f;     ///< m/s along the helicopter's right axis
  float SpeedAltitude = 0.0f;   ///< m/s, world up component
  float SpeedTotal = 0.0f;      ///< m/s, speed; 0 while on the ground
  float SpeedEngine = 0.0f;     ///< m/s², engine lift term; reaches baseGravity at full power
  float SpeedPale = 0.0f;       ///< degrees per second, main rotor speed

  // --- State ---
  bool IsOnGround = true;                ///< landed
  bool IsCrashing = false;               ///< crashed; all control stops
  static inline bool heliCrash = false;  ///< copy of IsCrashing for other parts, refreshed each frame
  bool CrashWater = false;               ///< the crash was into water
  int EngineStatus = Engine_OFF;
  bool ForceStopEngine = false;  ///< set by missions: stop the engine at the next touchdown
  bool CanCrash = true;          ///< impacts may crash the helicopter (water and deadly volumes always do)
  float GroundDistance = 0.0f;   ///< m from one unit above the helicopter down to the ground; 300 when none, 0 landed
  bool IsPaleContact = false;    ///< a rotor or the body is touching something

  // --- Commands, -1..1 (the controls write them each physics step while flying) ---
  float forceAltitude = 0.0f;
  float forceForward = 0.0f;
  float forceStrafe = 0.0f;
  float forceRight = 0.0f;
  float tempestRight = 0.0f;  ///< extra turn command of the storm missions

  // --- Rotors and sound ---
  float rotatePaleStart = 73.0f;    ///< rotor degrees per second per unit of SpeedEngine while starting and stopping
  float rotatePaleIdle = 1100.0f;   ///< rotor degrees per second at full power with no climb command
  float rotatePaleForce = 400.0f;   ///< rotor degrees per second added per unit of climb command
  float rotatePale2Percent = 2.0f;  ///< tail rotor speed as a multiple of SpeedPale

  // --- Turbulence and idle ---
  float forceUp_turbulance = 0.6f;       ///< m/s², amplitude of the vertical turbulence
  float forceTurn_turbulance = 0.5f;     ///< degrees, amplitude of the pitch and roll wobble
  float StatusEngineIdlePercent = 0.5f;  ///< idle engine power as a fraction of baseGravity

  // --- Parts (scene data) ---
  qm::Ref<qm::AudioSource> SoundPale;            ///< rotor loop
  qm::Ref<qm::AudioSource> SoundStartStopCrash;  ///< one-shot start, stop and crash clips
  qm::Ref<qm::AudioSource> SoundGroundHit;       ///< touchdown thump
  qm::SoundAddress audioStart;                   ///< clip address (sounds/), played on SoundStartStopCrash
  qm::SoundAddress audioStop;
  qm::SoundAddress audioCrash;
  qm::Ref<HeliRotorController> MainRotorController;
  qm::Ref<HeliRotorController> MainRotorController2;  ///< optional second main rotor
  qm::Ref<HeliRotorController> SubRotorController;    ///< tail rotor
  qm::Ref<qm::GameObject> CenterMass;                 ///< its local position is the body's centre of mass
  qm::TemplateAddress FireEffect;                     ///< template address of the crash fire
  qm::Ref<qm::GameObject> SparksEffects;      ///< the rotor-strike sparks (moved to paleContactPos while touching)
  qm::TemplateAddress SplashEffect;           ///< template address of the water splash
  qm::Ref<qm::GameObject> Pale1ColForSparks;  ///< its height is the sparks' height
  std::vector<qm::Ref<qm::GameObject>> DetachDetailObject;       ///< parts that fly off in a crash
  std::vector<qm::Ref<qm::GameObject>> DetachDetailObjectClone;  ///< the flying copies of the last crash
  qm::Ref<qm::GameObject> PropSlow;   ///< main rotor blades, shown on the ground and after a crash
  qm::Ref<qm::GameObject> PropFast;   ///< blurred main rotor disc, shown in flight
  qm::Ref<qm::GameObject> PropSlow2;  ///< optional second pair
  qm::Ref<qm::GameObject> PropFast2;
  float CoefPaleTurnSlow = 1.0f;  ///< rotor animation factor while the slow meshes show
  float ForceDrag = 0.0f;         ///< 1/s, minimum linear drag (missions raise it)

  // --- Found at run time ---
  qm::Ref<qm::Body> HelicopterRigid;
  qm::Ref<qm::GameObject> HelicopterTransform;
  qm::PartnerRef<MissionHost> manageMission;  ///< the mission manager on "Missions", found when first needed
  qm::PartnerRef<HudText> myWrite;            ///< the HUD writer on "Main Camera", found at creation
  qm::Ref<Ombre> myOmbre;                     ///< the ground shadow on this object, when it has one
  qm::Ref<SparksEffect> mySparks;             ///< the strike effect on SparksEffects, found at creation

  // --- Internal state ---
  qm::Vec2 hMove;             ///< smoothed commands: x turn, y forward, -1..1
  float hStrafe = 0.0f;       ///< smoothed strafe command
  float hAltitude = 0.0f;     ///< smoothed climb command
  qm::Vec2 hTilt;             ///< degrees: x roll, y pitch
  float hTurn = 0.0f;         ///< smoothed yaw drive
  float goalHeight = 0.0f;    ///< m, height held while moving
  float baseGravity = 15.0f;  ///< m/s², the physics gravity's magnitude from creation on
  float countTurb1 = 0.0f;    ///< turbulence phases, radians
  float countTurb2 = 0.0f;
  float countTurb3 = 0.0f;
  float addTurbY = 0.0f;         ///< degrees of turbulence pitch
  float addTurbX = 0.0f;         ///< degrees of turbulence roll
  float initAngularDrag = 0.0f;  ///< the body's angular drag as found at creation
  float initDrag = 0.0f;         ///< the body's drag as found at creation
  float initAnguladrag = 0.0f;   ///< kept for scene data; not consulted
  int layerMaskGun = layer::mask(
      {layer::kWater, layer::kGround, layer::kRocketTarget});  ///< layers hit by the height ray: 4, 9 and 12
  qm::Ref<qm::GameObject> fireEffect;                          ///< the fire of the last crash
  float FORWARD_MAXSPEED_SQUARE = 0.0f;                        ///< FORWARD_MAXSPEED² at creation
  qm::Vec3 paleContactPos;                                     ///< where the sparks are shown
  qm::Ref<qm::Terrain> terrain;                                ///< the active terrain when first active
  static inline bool canControl = false;                       ///< true 0.5 s after creation, re-arming or disabling
  float waitTime = 0.5f;                                       ///< s left before canControl
  int NbCollision = 0;                                         ///< contacts in progress

  // --- Operations ---
  /// NbCollision and all five commands to 0.
  void SetForceReset();
  /// The speed profile from FORWARD_MAXSPEED (call after changing it).
  void ChangeAllMaxspeed();
  /// FORWARD_MAXSPEED = `speed` (m/s) and the speed profile from it.
  void setTopSpeed(float speed);
  /// BACKWARD_MAXSPEED = FORWARD_MAXSPEED.
  void ChangeBackwardMaxspeed();
  /// Begins a mission already airborne at full power, holding the current height.
  void StartAir();
  /// Stops the rotor sound.
  void StopSounds();
  /// Re-arms the control delay (canControl false for 0.5 s).
  void setCan();
  void SetForceAltitude(float force);
  void SetForceForward(float force);
  void SetForceRight(float force);
  void SetForceStrafe(float force);
  /// Puts the helicopter in its start state (engine off, commands and motion cleared); IsOnGround is kept.
  void InitHeli();
  /// Removes the debris and fire of the last crash, restores the detached parts and runs InitHeli.
  void RepairRespawnHeli();
  /// Switches between the air and the ground (nothing when already there).
  void statusGround(bool onGround);
  /// Crashes now.
  void setCrash();

  /// Shows the blurred rotor meshes (fast) or the blades (slow), with the rotor animation factor.
  void SetProp(bool fast);

  // Contact handling.
  void onCollisionEnter(const qm::Collision& collision) override;
  void onCollisionStay(const qm::Collision& collision) override;
  void onCollisionExit(const qm::Collision& collision) override;
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDisable() override;

 private:
  void smoothCommands(float dt);
  void groundStep(float dt);
  void airStep(float dt);
  void lift();
  void move(float dt);
  void strafe();
  void tilt(float dt);
  void turbulence(float dt);
  void rotorModel();
  void measureHeight();
  void capSpeed();
  /// Lands when the landing test passes; false when the touch does not count (a skid on a steep slope).
  void landingTest(const qm::Collider& other, const qm::Vec3& contactPoint);
  void throwOffParts();
  void sparks(bool on);
  qm::Vec3 centreOfMass() const;
};
