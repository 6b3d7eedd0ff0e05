/*
 * Pulses up to six flares from one shared phase, time_, which update() advances and turns into
 * three brightness values, one per colour. SetActive() switches the component together with its
 * flares, so the phase stands still while the beacon is off and goes on from there.
 */
#include "game/flight/Gyrophare.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"
#include "engine/render/LensFlare.h"

QM_COMPONENT(Gyrophare, qm::Behaviour) {
  type.field("blue", &Gyrophare::blue);
  type.field("red", &Gyrophare::red);
  type.field("white", &Gyrophare::white);
  type.field("blue2", &Gyrophare::blue2);
  type.field("red2", &Gyrophare::red2);
  type.field("white2", &Gyrophare::white2);
  type.field("MaxBright", &Gyrophare::MaxBright);
  type.field("isActive", &Gyrophare::isActive);
  type.field("time_", &Gyrophare::time_);
  type.op("SetActive", &Gyrophare::SetActive);
}

void Gyrophare::SetActive(bool yes) {
  isActive = yes;
  setEnabled(yes);
  for (qm::LensFlare* f : {blue.get(), red.get(), white.get(), blue2.get(), red2.get(), white2.get()})
    if (f) f->setEnabled(yes);
}

void Gyrophare::update() {
  time_ += kPulseRate * qm::time().deltaTime;
  // Half the peak is both the mean and the swing, so brightness stays within 0 and MaxBright: with
  // 6, m is 3, and at time_ = pi/2 red shines at 6, white at 3 and blue at 0.
  const float m = MaxBright / 2.0f;
  const float r = m + m * std::sin(time_);
  const float w = m + m * std::sin(time_ + qm::math::kPi / 2.0f);
  const float b = m + m * std::sin(time_ + qm::math::kPi);
  if (red) red->brightness = r;
  if (red2) red2->brightness = r;
  if (white) white->brightness = w;
  if (white2) white2->brightness = w;
  if (blue) blue->brightness = b;
  if (blue2) blue2->brightness = b;
}
