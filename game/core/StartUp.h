#pragma once
// The start-up object of a scene. At creation, once per process, it configures the device, classifies the screen
// and sets the virtual GUI resolution, restores the stored settings and progress into Config and builds the sine
// table; in a flying scene it then loads the chosen helicopter, places it where the player last left this map,
// names it "Player" and, 0.4 s later, starts the camera, the HUD text, the GUI layout, the rotors and the map.
//
// The partners it starts are the flight camera (given as a component), the HUD text writer, the GUI layout and the
// map screen (given as the scene objects that carry them, seen through their interfaces) and every rotor animator of
// the scene; a partner that is missing makes its step do nothing.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class CameraMove;

class StartUp : public qm::Behaviour {
 public:
  bool initCAR = false;                  ///< a flying scene: load and place the player's helicopter
  int MapN = 1;                          ///< number of the flying map (suffix of the stored position keys)
  qm::Vec3 defPos;                       ///< where the helicopter goes when nothing is stored for this map
  qm::Ref<qm::GameObject> toolUI;        ///< instrument panel, switched on once the helicopter is in place
  qm::Ref<qm::GameObject> Missisionobj;  ///< the mission objects
  qm::Ref<qm::GameObject> MainStars;     ///< the balloon stars
  qm::Ref<qm::GameObject> MapOBj;        ///< the map button
  qm::Ref<qm::GameObject> joyStick;      ///< the touch joystick
  qm::Ref<CameraMove> cameraMove;        ///< the flight camera
  qm::Ref<qm::GameObject> writeObj;      ///< object carrying the HUD text writer (Write)
  qm::Ref<qm::GameObject> manageGUI;     ///< object carrying the in-flight GUI layout (ManageGUI)
  qm::Ref<qm::GameObject> mapGui;        ///< object carrying the map screen (MapGui)

  /// Builds the mission catalogue the first time a start-up object becomes active (installed by the missions code).
  static inline std::function<void()> setAllMissions;

  /// Restores PubProvider from the store.
  void LoadPub();
  /// Wakes up the flying scene once the helicopter is in place (called by name 0.4 s after placing it).
  void startObj();

  /// The stored graphics quality: -1, 0 or 1; any other stored value reads as the default, 1.
  static int storedQuality();

  /// Seconds since 2010-01-01 00:00 UTC for a Unix time (the first-launch stamp).
  static double secondsSince2010(double unixSeconds);

 protected:
  void awake() override;
  void start() override;

 private:
  void restoreOnce();
  void classifyScreen();
  void placeHelicopter(qm::GameObject* heli);
};
