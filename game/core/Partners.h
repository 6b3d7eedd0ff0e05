#pragma once
// What the core, flight and world code know of partners that live in other parts of the game: the mission manager,
// the HUD text writer, the in-flight GUI layout, the map and pause screens, the instrument board, the mission tools,
// the vehicles and the two control paths. Each is a narrow interface that the partner's component implements; the
// caller finds it once, on the scene object the game names, holds it as a qm::PartnerRef (empty once the partner is
// gone) and calls it as C++. A partner missing from the scene makes the dependent step do nothing.

#include <string>

namespace qm {
class GameObject;
}

/// The mission manager (ManageMission, on "Missions").
class MissionHost {
 public:
  /// The running mission is lost; also a crash in free flight (the lost screen offers the respawn).
  virtual void LostMission() = 0;
  /// Abandons the mission being loaded or played, or respawns after a crash in free flight.
  virtual void onClickAbortMission() = 0;
  /// Leaves the win screen back to free flight.
  virtual void onClickWinEndMission() = 0;

 protected:
  ~MissionHost() = default;
};

/// The HUD text writer (Write, on "Main Camera").
class HudText {
 public:
  /// Starts the text layer once the helicopter is placed.
  virtual void AwakeME() = 0;
  /// Objective, notice, mission message and instruction panel off.
  virtual void Clear() = 0;
  /// Keeps `reason` to show with the mission-failed message (hasFailedExplication, failedExplication).
  virtual void explainFailure(const std::string& reason) = 0;

 protected:
  ~HudText() = default;
};

/// Where the flight instruments sit, screen px (ManageGUI's posXTool, posYTool, size_ToolX, pad_8, padY_8): the
/// gauges' centre line x, their height above the screen's bottom edge, one gauge's side, the paddings.
struct ToolLayout {
  float posXTool = 0.0f, posYTool = 0.0f, size_ToolX = 0.0f, pad_8 = 0.0f, padY_8 = 0.0f;
  friend bool operator==(const ToolLayout&, const ToolLayout&) = default;
};

/// The in-flight GUI layout (ManageGUI, on "GuiControl").
class ControlLayout {
 public:
  /// The second layout step, once the controls exist.
  virtual void okME() = 0;
  /// The second button shows its brake picture when `showBrake` is true.
  virtual void RefreshBreakTexture(bool showBrake) = 0;
  /// The instruments' place, set by okME (all zero before it).
  virtual ToolLayout toolLayout() const = 0;

 protected:
  ~ControlLayout() = default;
};

/// The map screen (MapGui, on the map button).
class MapScreen {
 public:
  virtual void StartMe() = 0;
  virtual void wholemapShow() = 0;
  virtual void wholemapHide() = 0;
  /// The map button works (true) or is off during a mission (false); a map screen without the switch ignores it.
  virtual void setMapActive(bool /*active*/) {}

 protected:
  ~MapScreen() = default;
};

/// The pause menu (PauseGui, on "PauseBox").
class PauseMenu {
 public:
  /// Opens the pause menu, or closes it when it is open.
  virtual void askForPause() = 0;
  /// Loads the garage scene (the garage pad's trip); a pause menu without the garage ignores it.
  virtual void onClick_Garage() {}

 protected:
  ~PauseMenu() = default;
};

/// The instrument board (ToolBoard).
class FuelGauge {
 public:
  /// The tank: 1 full, 0 empty, -1 ran dry and not yet refuelled.
  virtual float FillFuelCL() const = 0;

 protected:
  ~FuelGauge() = default;
};

/// The running mission's tool, worked by the second action button. The gangster missions hand it on to their own
/// tool: the rocket launcher fires, the magnet lets go.
class SecondButtonTarget {
 public:
  virtual void SecondBT() = 0;

 protected:
  ~SecondButtonTarget() = default;
};

/// The magnet hanging under the helicopter (Aimant), as the missions that carry with it see it: what it holds and the
/// release. A mission names the magnet's object in its data and reaches it through this interface.
class CargoMagnet {
 public:
  /// Lets go of everything held (each released object is not re-grabbed for 1 s); nothing when holding nothing.
  virtual void DettachObj() = 0;
  /// Something is held.
  virtual bool holding() const = 0;

 protected:
  ~CargoMagnet() = default;
};

/// A player vehicle that a water surface fails (the car physics, CarPhysics).
class WaterFailure {
 public:
  virtual void FailedWater() = 0;

 protected:
  ~WaterFailure() = default;
};

/// One way of flying: the touch pads (InputTactil) or the keyboard (InputClavier). The flying-scene controller starts
/// the touch path when first active and polls the path in use each frame.
class ControlInput {
 public:
  virtual void StartMe() = 0;
  virtual void UpdateMe() = 0;

 protected:
  ~ControlInput() = default;
};

/// The siren of the emergency light bar (Siren).
class SirenSwitch {
 public:
  virtual void Play() = 0;
  virtual void Stop() = 0;

 protected:
  ~SirenSwitch() = default;
};

/// The traffic system (LigtoFastTraffic, on "LightoFastTraffisys"): its routes, each an object holding the route's
/// waypoints in order.
class TrafficRoutes {
 public:
  virtual int wayholderCount() const = 0;
  /// Route `index` (0-based), or null outside 0..wayholderCount()-1.
  virtual qm::GameObject* wayholder(int index) const = 0;

 protected:
  ~TrafficRoutes() = default;
};

/// A traffic car (TrafficCar) as a mission puts it on a route.
class RouteFollower {
 public:
  /// Drives `route` (a wayholder of the traffic system) from waypoint `waypoint` (0-based).
  virtual void followRoute(qm::GameObject* route, int waypoint) = 0;

 protected:
  ~RouteFollower() = default;
};
