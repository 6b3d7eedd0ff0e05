#pragma once
// A developer panel for jumping between mission start points, drawn at the top of the screen (depth 2): "--" and
// "++" choose a start point number (also shown to the debug value Config::debugint as number / 10), "GO" puts the
// helicopter at that start point's respawn pose, "Reset" deletes every stored setting. A second row plays the
// mission templates that are played by their names (MissionRecord): "<" and ">" choose one, the button with its
// name launches it from free flight (a running mission is left first). Present only where a scene places it (it
// must not ship: "Reset" wipes the player's progress).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

class HelicopterController;

class DebugMission : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> myPlayer;                        ///< "Player"
  int nbmission = 1;                                       ///< chosen start point, 1-based
  std::vector<qm::Ref<qm::GameObject>> allLevelPositions;  ///< the start points under "Missions", in order
  qm::Ref<HelicopterController> myHeli;                    ///< the helicopter's flight model
  std::vector<std::string> templateMissions;  ///< the templates played by name, found at start when not given
  int nbTemplate = 0;                         ///< the chosen one, 0-based

  void previous();  ///< "--"
  void next();      ///< "++"
  /// "GO": the helicopter at start point nbmission's respawn pose; nothing when nbmission is not a start point.
  void go();
  /// "Reset": every stored setting deleted.
  void resetSettings();
  void previousTemplate();  ///< "<"
  void nextTemplate();      ///< ">"
  /// The template's button: leaves a running mission, then launches the chosen template (ManageMission).
  void playTemplate();

  /// The four buttons on a screen `screenWidth` px wide: "--", "++", "GO", "Reset".
  static std::vector<qm::Rect> buttonRects(float screenWidth);
  /// The template row under them: "<", the chosen template's name, ">".
  static std::vector<qm::Rect> templateRects(float screenWidth);

 protected:
  void start() override;
  void onGui() override;

 private:
  void findPlayer();
};
