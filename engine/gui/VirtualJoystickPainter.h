#pragma once
// Runtime-internal: how an on-screen stick looks. The GUI system installs it as VirtualJoystick's painter while it
// runs; it is called from the stick's onGui.

namespace qm {
class VirtualJoystick;
}

namespace qm::gui {

/// Draws the stick's base over its touch area and the knob at its deflection: each its picture tinted by its colour
/// (fitted without distortion), or a tinted disc when it has no picture or the picture is missing (reported once).
void paintVirtualJoystick(VirtualJoystick& stick);

}  // namespace qm::gui
