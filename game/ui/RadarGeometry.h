#pragma once
// Where a tracked object shows on the radar disc. The disc has radius kDiscRadius in the radar's local units: world
// x (east) to the right, world z (north) upwards, and RadarRange world metres at its edge. Heights never matter.
//
// `angle` is the blip's counter-clockwise angle from the display's right axis, degrees in [0, 360): the beam reveals
// a blip once the beam's own angle falls below it.

#include "engine/math/Vec3.h"

struct BlipPlacement {
  bool inRange = false;  ///< nearer than RadarRange horizontally (otherwise the blip hides and nothing else holds)
  float h = 0.0f;        ///< local units to the right of the centre
  float l = 0.0f;        ///< local units above the centre
  float angle = 0.0f;    ///< degrees counter-clockwise from the right axis
};

struct RadarGeometry {
  static constexpr float kDiscRadius = 2.5f;  ///< local units at the disc's edge

  /// The blip of an object at `tracked` on a radar centred on `center` (world m) showing `range` m. With
  /// `fixedRotation` false the display turns with the centre's heading (`headingDegrees`, yaw 0..360): what lies
  /// ahead shows upwards.
  static BlipPlacement place(const qm::Vec3& center, const qm::Vec3& tracked, float range, bool fixedRotation,
                             float headingDegrees);
};
