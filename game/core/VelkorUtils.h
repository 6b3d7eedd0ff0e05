#pragma once
// Stateless helpers shared by the flight model, the camera, the AI movers and the mission types: timestamped
// diagnostic lines, random choices, angle wrapping and smoothing steps, a fast horizontal distance, small text
// helpers and the pick of a value by quality level. Angles are in degrees. Game thread only (random choices share
// the game's generator).

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace qm {
class GameObject;
}

class VelkorUtils {
 public:
  VelkorUtils() = delete;

  /// Writes "<seconds of game time> : <msg>" to the diagnostic log.
  static void Log(const std::string& msg);
  static void Log(const char* msg);
  static void Log(float msg);
  static void Log(int msg);
  /// Writes "True" or "False" after the time.
  static void Log(bool msg);

  /// Uniform integer in [0, max).
  static int nbRandom(int max);
  /// True or false, even odds.
  static bool nbRandomIf();
  /// +1 or -1, even odds.
  static int nbRandomSens();
  /// -1, +1 or 0, one third each.
  static int nbRandomSens3();

  /// Shows or hides the meshes of the object's direct children (one level down).
  static void rendererEnable(qm::GameObject* object, bool enable);
  /// The same for the children of each direct child (the second level only).
  static void rendererLevel2Enable(qm::GameObject* object, bool enable);
  /// Outlined text in the immediate-mode GUI (call from onGui): unless lowFps, the label drawn eight times in
  /// colorOut, offset by one pixel diagonally and by outlineSize pixels along the axes, then once in colorIn. The
  /// style is looked up by name in the game's skin; its normal text colour is left as colorIn.
  static void drawOutline(const std::string& style, const std::string& msg, const qm::Rect& position,
                          const qm::Color& colorIn, const qm::Color& colorOut, int outlineSize, bool lowFps);

  /// v.x at quality -1, v.y at quality 0, v.z at any other quality.
  static float QualityToV3(const qm::Vec3& v);

  /// pos2 adjusted per axis so that interpolating from pos takes the short way (shortAngle) or the long way.
  static qm::Vec3 normalizeAngle(const qm::Vec3& pos, qm::Vec3 pos2, bool shortAngle);
  /// One wrap towards [-180, 180]: angle - 360 above 180, angle + 360 below -180.
  static float Angle180(float angle);
  /// start - end <= x <= start + end.
  static bool IsInRange(float x, float start, float end);

  /// Moves current towards target by smoothIncrease per call, never past it; a value on the other side of zero
  /// from the target is first brought to just across zero.
  static float SmoothFollow(float current, float target, float smoothIncrease);
  /// Step to add to current: the difference of magnitudes / InverseSpeed, capped by maxSpeedFwd going up and
  /// maxSpeedBack going down, and never past target.
  static float LerpFollowStep(float current, float target, float InverseSpeed, float maxSpeedFwd, float maxSpeedBack);
  /// Step to add to current as LerpFollowStep, but a fixed maxSpeedChange while current has the other sign from a
  /// non-zero target.
  static float LerpFollowStepChangeSign(float current, float target, float InverseSpeed, float maxSpeed,
                                        float maxSpeedChange);
  /// Shortest signed angle from current to target / InverseSpeed; 0 when under 0.001 degrees.
  static float DividedFollowAngleStep(float current, float target, float InverseSpeed);
  /// (target - current) / InverseSpeed; 0 when under 0.001 apart.
  static float DividedFollowStep(float current, float target, float InverseSpeed);
  /// 1 when current points at target, falling linearly to 0 at offset degrees away.
  static float AngleTarget01(float current, float target, float offset);
  /// current moved per axis by DividedFollowStep.
  static qm::Vec3 SmoothVector(const qm::Vec3& current, const qm::Vec3& target, float InverseSpeed);

  /// Ordinal text: "0", "1st", "2nd", "3rd", otherwise the number and "th".
  static std::string NbToPos(int nb);
  static bool IntToBool(int i);
  static int BoolToInt(bool b);
  /// (x, z) of a 3-vector.
  static qm::Vec2 V3ToV2(const qm::Vec3& tmp);
  /// |dx| + |dz|: horizontal Manhattan distance, height ignored.
  static float DistanceFast(const qm::Vec3& v1, const qm::Vec3& v2);
  /// Position in Config::AllMissions of the first mission with this id; 0 when none has it.
  static int MissionGetPosFromId(int id);

  /// Text of a float as the platform prints one by default: the shortest text that reads back to the same float,
  /// in plain notation from 1e-4 up to 9 integer digits, otherwise as "1.5E+10" / "1E-05".
  static std::string floatText(float value);
};
