/*
 * Offers small calculations, text helpers and renderer switches that keep no state of their own,
 * so a caller holds the current value and passes it in again on the next call. Functions with Step
 * in their name return a change to add, whereas SmoothFollow and SmoothVector return the new value
 * itself. The Log overloads all end in writeLine. Config supplies the quality level, the mission
 * list and the skin.
 */
#include "game/core/VelkorUtils.h"

#include "game/core/NumberText.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"

namespace {

// The time falls back to 0 when there is no current world, so a line can be written outside one.
void writeLine(const std::string& msg) {
  // Game time, not the logger's wall clock: lines of a headless run then read the same on every run.
  const float seconds = qm::World::hasCurrent() ? static_cast<float>(qm::time().realtimeSinceStartup) : 0.0f;
  qm::log::info(VelkorUtils::floatText(seconds) + " : " + msg);
}

}  // namespace

// The leading :: picks the free function; without it the member would call itself without end.
std::string VelkorUtils::floatText(float value) { return ::floatText(value); }

void VelkorUtils::Log(const std::string& msg) { writeLine(msg); }
// Without this overload a string literal would go to the bool one, because pointer to bool is a
// standard conversion and wins over building a std::string. Null logs an empty message, since a
// std::string must not be built from it.
void VelkorUtils::Log(const char* msg) { writeLine(msg ? msg : ""); }
void VelkorUtils::Log(float msg) { writeLine(floatText(msg)); }
void VelkorUtils::Log(int msg) { writeLine(std::to_string(msg)); }
void VelkorUtils::Log(bool msg) { writeLine(msg ? "True" : "False"); }

int VelkorUtils::nbRandom(int max) { return qm::Random::range(0, max); }

bool VelkorUtils::nbRandomIf() { return qm::Random::range(0, 2) == 1; }

int VelkorUtils::nbRandomSens() { return qm::Random::range(0, 2) == 0 ? -1 : 1; }

int VelkorUtils::nbRandomSens3() {
  switch (qm::Random::range(0, 3)) {
    case 0: return -1;
    case 1: return 1;
    default: return 0;
  }
}

float VelkorUtils::QualityToV3(const qm::Vec3& v) {
  if (Config::Quality == -1) return v.x;
  if (Config::Quality == 0) return v.y;
  return v.z;
}

// Short way: from 350 to 10 the difference is -340, so the target becomes 370 and interpolation
// climbs 20 degrees. Long way: from 10 to 30 the target becomes 390. At most one turn is added or
// removed per axis, so the result may lie outside 0 to 360, and a difference of exactly 180 is
// left alone in both modes.
qm::Vec3 VelkorUtils::normalizeAngle(const qm::Vec3& pos, qm::Vec3 pos2, bool shortAngle) {
  for (int a = 0; a < 3; ++a) {
    const float e = pos2[a] - pos[a];
    if (shortAngle) {
      if (std::fabs(e) > 180.0f) pos2[a] += e >= 0.0f ? -360.0f : 360.0f;
    } else if (std::fabs(e) < 180.0f && pos[a] != pos2[a]) {
      // The long way always goes up, whichever side the short way was on.
      pos2[a] += 360.0f;
    }
  }
  return pos2;
}

// 270 becomes -90, but 725 becomes 365: only one turn is taken off, so the input has to be within
// 540 degrees of zero for the result to be in range.
float VelkorUtils::Angle180(float angle) {
  if (angle > 180.0f) return angle - 360.0f;
  if (angle < -180.0f) return angle + 360.0f;
  return angle;
}

// Despite its name, end is a half-width: start 10 and end 3 accept 7 to 13, both included. A
// negative end accepts nothing.
bool VelkorUtils::IsInRange(float x, float start, float end) { return start - end <= x && x <= start + end; }

// From 5 towards -3 with an increase of 1, successive calls return -0.0001, -1.0001, -2.0001 and
// -3; min and max stop the last move on the target.
float VelkorUtils::SmoothFollow(float current, float target, float smoothIncrease) {
  // Crossing zero takes its own call, so a value never jumps from one side of zero to the target's side at once.
  if (qm::math::sign(current) != qm::math::sign(target)) return current >= 0.0f ? -0.0001f : 0.0f;
  if (current < target) return std::min(current + smoothIncrease, target);
  if (current > target) return std::max(current - smoothIncrease, target);
  return current;
}

// From 2 to 10 with InverseSpeed 4 the speed is 8 / 4 = 2, which a maxSpeedFwd of 1.5 cuts to 1.5.
// The checks against target matter when InverseSpeed is below 1, where the step could exceed the
// gap. InverseSpeed must not be zero.
float VelkorUtils::LerpFollowStep(float current, float target, float InverseSpeed, float maxSpeedFwd,
                                  float maxSpeedBack) {
  if (qm::math::approximately(current, target)) return 0.0f;
  const float speed = std::fabs(std::fabs(current) - std::fabs(target)) / InverseSpeed;
  if (current < target) {
    const float s = std::min(speed, maxSpeedFwd);
    return current + s > target ? target - current : s;
  }
  if (current > target) {
    const float s = std::min(speed, maxSpeedBack);
    return current - s < target ? target - current : -s;
  }
  return 0.0f;
}

float VelkorUtils::LerpFollowStepChangeSign(float current, float target, float InverseSpeed, float maxSpeed,
                                            float maxSpeedChange) {
  // A zero target is no reversal: the magnitudes then give the true distance, 4 for a move from -4
  // to 0, so the ordinary rate works.
  const bool crossing = !qm::math::approximately(target, 0.0f) && qm::math::sign(current) != qm::math::sign(target);
  if (qm::math::approximately(current, target)) return 0.0f;
  const float speed = std::fabs(std::fabs(current) - std::fabs(target)) / InverseSpeed;
  // Magnitudes say nothing about the way across zero (-5 to 5 would be speed 0): a reversal gets its own rate.
  const float s = crossing ? maxSpeedChange : std::min(speed, maxSpeed);
  // The reversal rate is not limited by maxSpeed, but it too is cut to the remaining gap.
  if (current < target) return current + s > target ? target - current : s;
  if (current > target) return current - s < target ? target - current : -s;
  return 0.0f;
}

// From 350 to 10 with InverseSpeed 4 the step is 20 / 4 = 5, going up through 360 rather than back
// down.
float VelkorUtils::DividedFollowAngleStep(float current, float target, float InverseSpeed) {
  const float d = qm::math::deltaAngle(current, target);
  return std::fabs(d) < 0.001f ? 0.0f : d / InverseSpeed;
}

// Adding the step on each call with InverseSpeed 4 leaves three quarters of the gap: 8, 6, 4.5 and
// so on. The dead zone ends that endless approach. No time step enters, so the pace depends on how
// often it is called.
float VelkorUtils::DividedFollowStep(float current, float target, float InverseSpeed) {
  const float d = target - current;
  return std::fabs(d) < 0.001f ? 0.0f : d / InverseSpeed;
}

// With an offset of 90, a heading 30 degrees off gives about 0.67, and 90 or more gives 0. The
// offset must be above zero.
float VelkorUtils::AngleTarget01(float current, float target, float offset) {
  const float d = qm::math::deltaAngle(current, target);
  return 1.0f - std::min(1.0f, std::fabs(d) / offset);
}

qm::Vec3 VelkorUtils::SmoothVector(const qm::Vec3& current, const qm::Vec3& target, float InverseSpeed) {
  return {current.x + DividedFollowStep(current.x, target.x, InverseSpeed),
          current.y + DividedFollowStep(current.y, target.y, InverseSpeed),
          current.z + DividedFollowStep(current.z, target.z, InverseSpeed)};
}

std::string VelkorUtils::NbToPos(int nb) {
  switch (nb) {
    case 0: return "0";
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return std::to_string(nb) + "th";
  }
}

bool VelkorUtils::IntToBool(int i) { return i != 0; }

int VelkorUtils::BoolToInt(bool b) { return b ? 1 : 0; }

qm::Vec2 VelkorUtils::V3ToV2(const qm::Vec3& tmp) { return {tmp.x, tmp.z}; }

// Offsets of 3 and 4 give 7 where the straight line is 5. The result is never shorter than the
// true horizontal distance and at most about 1.41 times it, so thresholds must allow for that.
float VelkorUtils::DistanceFast(const qm::Vec3& v1, const qm::Vec3& v2) {
  return std::fabs(v2.x - v1.x) + std::fabs(v2.z - v1.z);
}

// 0 is also the position of the first mission, so a caller cannot tell an unknown id from that
// one.
int VelkorUtils::MissionGetPosFromId(int id) {
  const auto& all = Config::AllMissions;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].Id == id) return static_cast<int>(i);
  return 0;
}

// --- renderers and outlined text ---

namespace {
// Leaves the parent's own renderers alone, which lets rendererLevel2Enable reuse it on each child
// to reach the second level only.
void setRenderersOfChildren(qm::GameObject& parent, bool enable) {
  for (qm::Transform* child : parent.transform().children())
    for (qm::MeshRenderer* r : child->gameObject().getComponents<qm::MeshRenderer>()) r->setEnabled(enable);
}
}  // namespace

void VelkorUtils::rendererEnable(qm::GameObject* object, bool enable) {
  if (object) setRenderersOfChildren(*object, enable);
}

void VelkorUtils::rendererLevel2Enable(qm::GameObject* object, bool enable) {
  if (!object) return;
  for (qm::Transform* child : object->transform().children()) setRenderersOfChildren(child->gameObject(), enable);
}

void VelkorUtils::drawOutline(const std::string& style, const std::string& msg, const qm::Rect& position,
                              const qm::Color& colorIn, const qm::Color& colorOut, int outlineSize, bool lowFps) {
  if (!Config::guiskin) return;
  qm::GuiStyle& s = Config::guiskin->style(style);
  if (!lowFps) {
    s.normal.textColor = colorOut;
    const float o = static_cast<float>(outlineSize);
    const qm::Vec2 offsets[8] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-o, 0}, {o, 0}, {0, -o}, {0, o}};
    for (const qm::Vec2& d : offsets)
      qm::Gui::label({position.x + d.x, position.y + d.y, position.width, position.height}, msg, s);
  }
  // Drawn last so that the fill covers the shifted copies.
  s.normal.textColor = colorIn;
  qm::Gui::label(position, msg, s);
}
