/*
 * Works out an animal's pose purely from a clip name and a time, keeping no state between calls.
 * Each branch of poseOf writes angles in degrees for the parts its clip moves and leaves the
 * others at their defaults. The slots are indexed by the Part enum, whose order has to match the
 * part names the constructor gives to PartAnimation.
 */
#include "game/missions/types/AnimalAnimation.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"

QM_COMPONENT(AnimalAnimation, PartAnimation) {}

bool AnimalAnimation::knows(const std::string& name) {
  // Has to list each clip that poseOf has a branch for, since knowsClip answers from this table
  // alone.
  static const char* const kClips[] = {"idle1", "idle2",   "idle3", "idleLookAround", "standBite", "walk", "run",
                                       "death", "goToFly", "fly",   "landing",        "hang"};
  return std::any_of(std::begin(kClips), std::end(kClips), [&](const char* c) { return name == c; });
}

PartAnimation::Pose AnimalAnimation::poseOf(const std::string& name, float t) const {
  Pose p{};
  // One full turn, so the last factor in each sine is a rate in cycles per second: 0.3 gives a
  // swing of about 3.3 s.
  const float w = 2.0f * qm::math::kPi;
  if (name == "idle1") {
    p.euler[kHead].x = 25.0f + 5.0f * std::sin(w * t * 0.3f);  // grazing, head low
    p.euler[kTail].y = 15.0f * std::sin(w * t * 0.5f);
    p.euler[kWingL].z = p.euler[kWingR].z = 0.0f;
  } else if (name == "idle2" || name == "idle3") {
    // A bird's fidget: a quick preen to one side, a flick of the wings.
    const float side = name == "idle2" ? 1.0f : -1.0f;
    // Half a sine wave: the head is turned 50 degrees at 0.25 s, back at 0 by 0.5 s, and then
    // stays there because of the clamp.
    p.euler[kHead].y = side * 50.0f * std::sin(qm::math::clamp(t * 2.0f, 0.0f, 1.0f) * qm::math::kPi);
    p.euler[kWingL].z = -20.0f * std::fabs(std::sin(w * t * 2.0f));
    p.euler[kWingR].z = 20.0f * std::fabs(std::sin(w * t * 2.0f));
  } else if (name == "idleLookAround") {
    p.euler[kHead].y = 40.0f * std::sin(w * t * 0.2f);
    p.euler[kTail].y = 10.0f * std::sin(w * t * 0.7f);
  } else if (name == "standBite") {
    // Facing the intruder: head thrust out and snapping, tail stiff.
    p.euler[kHead].x = -15.0f + 12.0f * std::sin(w * t * 3.0f);
    p.euler[kTail].x = -30.0f;
    p.euler[kLegFL].x = p.euler[kLegFR].x = -10.0f;
  } else if (name == "walk" || name == "run") {
    const bool run = name == "run";
    const float s = std::sin(w * t * (run ? 2.5f : 1.2f));
    const float swing = run ? 40.0f : 22.0f;
    // Diagonal legs swing together and the other pair opposes them.
    p.euler[kLegFL].x = p.euler[kLegBR].x = swing * s;
    p.euler[kLegFR].x = p.euler[kLegBL].x = -swing * s;
    p.euler[kHead].x = run ? -5.0f : 10.0f;
    p.euler[kTail].x = run ? -20.0f : 0.0f;
    // The absolute value gives two bobs per stride, five a second when running.
    p.lift = run ? 0.06f * std::fabs(s) : 0.0f;
  } else if (name == "death") {
    // Falls on its side within the first half second and stays down.
    const float k = qm::math::clamp(t * 2.0f, 0.0f, 1.0f);
    // At 0.25 s k is 0.5: rolled 42.5 degrees and 0.125 lower.
    p.euler[kBody].z = 85.0f * k;
    p.lift = -0.25f * k;
  } else if (name == "hang") {
    // Lifted in the sling: the legs dangle and kick now and then, the head looks about.
    const float s = std::sin(w * t * 0.7f);
    p.euler[kLegFL].x = p.euler[kLegFR].x = 15.0f + 10.0f * s;
    p.euler[kLegBL].x = p.euler[kLegBR].x = -15.0f - 10.0f * s;
    p.euler[kHead].y = 30.0f * std::sin(w * t * 0.3f);
  } else if (name == "goToFly" || name == "fly") {
    const float rate = name == "goToFly" ? 7.0f : 5.0f;
    const float s = std::sin(w * t * rate);
    // Sweeps the left wing between 45 and -65 degrees, with the right one mirrored.
    p.euler[kWingL].z = -10.0f - 55.0f * s;
    p.euler[kWingR].z = 10.0f + 55.0f * s;
  } else if (name == "landing") {
    const float s = std::sin(w * t * 3.0f);
    p.euler[kWingL].z = -60.0f - 15.0f * s;
    p.euler[kWingR].z = 60.0f + 15.0f * s;
  }
  // A name without a branch ends here with the default pose.
  return p;
}
