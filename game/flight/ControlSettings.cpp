/*
 * Registers the eight response curves by name, so scene data can replace the straight-line
 * defaults; each string is the key its saved curve is found by, so renaming one loses the saved
 * value.
 */
#include "game/flight/ControlSettings.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(ControlSettings, qm::Behaviour) {
  type.field("FORWARD_CURVE", &ControlSettings::FORWARD_CURVE);
  type.field("TURN_CURVE", &ControlSettings::TURN_CURVE);
  type.field("STRAFE_CURVE", &ControlSettings::STRAFE_CURVE);
  type.field("THRUST_CURVE", &ControlSettings::THRUST_CURVE);
  type.field("GYRO_CURVE", &ControlSettings::GYRO_CURVE);
  type.field("TURN_CURVE_STICK", &ControlSettings::TURN_CURVE_STICK);
  type.field("TURN_CURVE_WHEEL", &ControlSettings::TURN_CURVE_WHEEL);
  type.field("TURN_CURVE_TILT", &ControlSettings::TURN_CURVE_TILT);
}
