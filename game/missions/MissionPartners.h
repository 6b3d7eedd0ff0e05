#pragma once
// What the mission framework's parts know of each other: the HUD text writer, the three mission screens, the in-flight
// control layout, the map stars, the mission manager as the controllers see it, and the end pad. Each is a narrow
// interface that the partner's component implements; a caller finds it once on the scene object the game names
// (World::findPartner<I>("Main Camera")), holds it as a qm::PartnerRef and calls it as C++. Names follow the game's
// own vocabulary (the French-named operations are the designers' names for them).

#include <string>

#include "engine/math/Vec2.h"

namespace qm {
class GameObject;
}

/// The HUD text writer (Write, on "Main Camera"): objective line with its arrow, notice line, instruction panel.
class MissionWriter {
 public:
  /// The objective line. `color`: 0 white, 1 red, 2 green, other values keep the colour; `radar`: show the arrow.
  virtual void ecrireTopLeft(const std::string& msg, int color, bool radar) = 0;
  /// The notice line on (`write` true) or off.
  virtual void ecrireLimit(bool write, const std::string& msg) = 0;
  /// The typed instruction panel: stays `time` s (0: until replaced or ended), letters start after `delay` s.
  virtual void InstructionMsg(const std::string& msg, float time, float delay) = 0;
  /// Ends the instruction panel at once.
  virtual void EndInstruction() = 0;
  /// Holds the HUD quiet as if an instruction showed, with the panel left as it is (before a first text).
  virtual void InstructionBegin() = 0;
  /// The mission-result message (win or lost screen); `color` non-zero is red.
  virtual void ecrireMission(const std::string& msg, int color) = 0;
  /// Forgets the failure reason kept for the lost screen (hasFailedExplication false); the win screen calls it.
  virtual void clearFailedExplication() = 0;
  /// Marks the objective line as final (no other effect).
  virtual void changeTextFin() = 0;
  /// What the arrow points at (null: nothing). Controllers set it after ecrireTopLeft.
  virtual void setRadarTarget(qm::GameObject* target) = 0;
  virtual qm::GameObject* radarTargetObject() const = 0;
  /// The instruction panel is up.
  virtual bool instructionActive() const = 0;

 protected:
  ~MissionWriter() = default;
};

/// The loading (briefing) and refuel screen (LoadingMissionGui, on "LoadingMissionBox").
class LoadingScreen {
 public:
  /// `type` 0: the mission briefing of Config::currentMISSION; 1: the refuel screen.
  virtual void showLoadingMission(bool act, int type) = 0;

 protected:
  ~LoadingScreen() = default;
};

/// The win screen (WinGui, on "WinBox"). Shown 1 s after showWin(true); stores the best stars when shown.
class WinScreen {
 public:
  virtual void showWin(bool act) = 0;

 protected:
  ~WinScreen() = default;
};

/// The lost screen (LostGui, on "LostBox"). Shown 1 s after showLost(true).
class LostScreen {
 public:
  virtual void showLost(bool act) = 0;

 protected:
  ~LostScreen() = default;
};

/// The in-flight control layout (ManageGUI, on "GuiControl"), as the missions use it.
class MissionControls {
 public:
  /// The group of on-screen flight controls ("AllControls"), shown or hidden as a whole.
  virtual void showAllControls(bool show) = 0;
  /// The second button's picture: `on` shows the mission tool engaged (person on the ladder, magnet holding...).
  virtual void RefreshSecondBTTexture(bool on) = 0;
  /// The three flight pads, one by one (the tutorial brings them back in turn).
  enum class Pad { Left, Right, Center };
  virtual void showPad(Pad pad, bool show) = 0;
  /// A pad's place on screen, px from the top left (what the tutorial's hand points at).
  virtual qm::Vec2 padPosition(Pad pad) const = 0;
  /// The layout's one-button size, px.
  virtual float buttonSize() const = 0;
  /// The second action button shown (scale 1) or hidden (scale 0) while a mission runs.
  virtual void showSecondButton(bool show) = 0;

 protected:
  ~MissionControls() = default;
};

/// The collectable balloon stars of a map (StarsMain, on "MainStars").
class MapStars {
 public:
  /// Shows (free flight) or hides (during a mission) every star not yet found.
  virtual void ActiveAllStars(bool yes) = 0;

 protected:
  ~MapStars() = default;
};

/// The mission manager (ManageMission, on "Missions") as the controllers, pads and screens call it.
class MissionFlow {
 public:
  /// The running mission is won: Config::winNbStar (1..3) and Config::winScore are already set.
  virtual void WinMission() = 0;
  /// The running mission is lost (also a crash in free flight).
  virtual void LostMission() = 0;
  /// Clears the mission (if one is chosen or running) before the menu scene is loaded: pause-menu home, fuel give-up.
  virtual void HomeClickClear() = 0;

 protected:
  ~MissionFlow() = default;
};

/// The end pad's blinker (Clignote, on "EndMission"): the pad accepts a landing only while it warns.
class EndPadBlinker {
 public:
  virtual void setWarning(bool on) = 0;
  virtual bool warning() const = 0;

 protected:
  ~EndPadBlinker() = default;
};

/// A cargo mission that fails when what it carries falls into the water (DockerBoat, on "Mission").
class WaterLossMission {
 public:
  virtual void missionFAILED() = 0;

 protected:
  ~WaterLossMission() = default;
};

/// A mission start point (StartMission, below "Missions") as the developer panel jumps to it.
class MissionStartPoint {
 public:
  /// The pose the helicopter reappears at in free flight (its ReSpawn object), or null.
  virtual qm::GameObject* respawnPose() const = 0;

 protected:
  ~MissionStartPoint() = default;
};

/// An escape mission's controller (NoescapeMain, NoEscapeRocket, NoEscapeMagnet, on "Mission") as its gangster
/// vehicles' drivers report to it.
class EscapeMission {
 public:
  /// A gangster vehicle reached the end of its course.
  virtual void finishOK() = 0;
  /// A gangster vehicle was knocked out; `playMusic` plays the mission's jingle.
  virtual void isOUT(bool playMusic) = 0;

 protected:
  ~EscapeMission() = default;
};
