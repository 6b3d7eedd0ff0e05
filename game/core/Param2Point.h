#pragma once
// Where one point lies relative to another: the horizontal heading (from +z towards +x, relative to a reference
// heading), the elevation, and the horizontal and vertical distances. Owned by its user (AI movers, the camera,
// mission types) and refilled by calculParam as often as needed.

#include "engine/math/Vec3.h"

class Param2Point {
 public:
  float angleXZ = 0.0f;     ///< degrees, heading of p2 seen from p1 minus initAngle, wrapped once into [-180, 180]
  float angleXY = 0.0f;     ///< degrees, elevation of p2; negative when p2 is above p1
  float distanceXZ = 0.0f;  ///< horizontal distance
  float distanceY = 0.0f;   ///< p2.y - p1.y
  qm::Vec3 vDiff;           ///< p2 - p1

  /// Fills the record for p2 seen from p1; both angles are 0 when p2 is straight above or below p1.
  void calculParam(const qm::Vec3& p1, const qm::Vec3& p2, float initAngle);
  /// The larger of distanceXZ and |distanceY|.
  float maxDistance() const;
};
