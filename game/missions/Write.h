#pragma once
// The in-flight text layer of a flying map, on "Main Camera": the objective line at the top left with its direction
// arrow, the centred notice line (fuel, map stars, wrong way), and the instruction panel whose text is typed out
// letter by letter with a typing sound. Missions, the mission manager, the pause menu and the map stars talk to the
// player through it.
//
// The objective text, the arrow and the instruction panel are retained widgets given as scene data (they keep their
// state on the frames this layer draws nothing); the notice line is an immediate-mode label in the skin's style
// "GameLabelLimit", drawn at depth 1.
//
// Each frame (update): the arrow's angle towards radarTarget, the wrong-way watch of race objectives, the typewriter.
// Each GUI pass (onGui): the notice line, then the objective line and arrow unless the instruction panel is up or the
// HUD is hidden. The pause flag and a mission-result message silence the whole layer.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "game/core/Param2Point.h"
#include "game/core/Partners.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class AudioSource;
class UIText;
}  // namespace qm

class Write : public qm::Behaviour, public MissionWriter, public HudText {
 public:
  static constexpr float kTypingWait = 0.06f;          ///< s per typed character
  static constexpr float kInstructionForever = 99999;  ///< s a panel started with time 0 stays
  static constexpr float kWrongWayRaise = 2.0f;        ///< s facing away before the wrong-way notice
  static constexpr float kWrongWayDecay = 1.5f;        ///< the watch's count falls this much faster facing the target
  static constexpr int kRaceType = 24;                 ///< the mission type whose objective watches the way

  std::string msgTopLeft;                         ///< text of the objective line
  qm::Color colorTopLeft = qm::Color::white();    ///< recorded with the objective; the text keeps its own colour
  bool isPause = false;                           ///< game paused: nothing drawn
  qm::Rect labelRectLeft;                         ///< public anchor, stays all zero
  bool hasFailedExplication = false;              ///< a failure reason waits for the next mission message
  std::string failedExplication;                  ///< that reason
  bool labelTopLeft = false;                      ///< the objective line is on
  bool initLabelTopLeft = false;                  ///< the objective text was pushed since it last changed
  bool labelMission = false;                      ///< a mission-result message is set: nothing else is drawn
  std::string msgMission;                         ///< the mission-result message
  qm::Color colorMission = qm::Color::white();    ///< recorded with it: colorRouge or white
  qm::Color colorRouge{0.88f, 0.0f, 0.0f, 1.0f};  ///< red
  qm::Color colorVert{0.0f, 0.88f, 0.0f, 1.0f};   ///< green
  qm::Ref<qm::GameObject> RadarTexture;           ///< the direction arrow (a picture turned about the screen normal)
  qm::Ref<qm::UIText> missionText;                ///< the objective line
  bool hasRadar = false;                          ///< the objective wants the arrow
  qm::Ref<qm::GameObject> radarTarget;            ///< what the arrow points at
  qm::Ref<qm::GameObject> radarFrom;              ///< origin and heading of the arrow: "Player"
  Param2Point myParam2Point;                      ///< the target seen from the helicopter
  bool labelLimit = false;                        ///< the notice line is shown
  std::string msgLimit;                           ///< its text
  bool radarAlert = false;                        ///< wrong-way watching is on (race objective)
  float beginCountAlert = 0.0f;                   ///< s facing away from the target, decaying when facing it
  bool activeAlert = false;                       ///< the wrong-way notice is raised
  bool isInstruction = false;                     ///< the instruction panel is up (read by controllers)
  qm::Ref<qm::AudioSource> audioTypeWriter;       ///< typing sound
  qm::Ref<qm::GameObject> InstructionCanvas;      ///< the instruction panel
  qm::Ref<qm::UIText> InstructionText;            ///< its text
  std::string msgInstruction;                     ///< the full instruction text
  int countLettreInstruction = 0;                 ///< characters shown
  float countTotalInstruction = 0.0f;             ///< s the panel stays
  float countDelayInstruction = 0.0f;             ///< s since the panel started
  float countTimeInstruction = 0.0f;              ///< s banked towards the next character
  float delayInstruction = 0.0f;                  ///< s before typing starts
  float waitTime = kTypingWait;                   ///< s per character; 0 when the text is shown whole
  bool isArabic = false;                          ///< the instruction text is shown whole, without typing

  // --- HudText ---
  /// Once the helicopter is placed: the typing pace for the language, the colours, radarFrom = "Player", the
  /// panel hidden, then Clear().
  void AwakeME() override;
  /// Objective, mission message, notice and wrong-way watch off, failure reason emptied (its flag is kept),
  /// instruction panel ended.
  void Clear() override;
  void explainFailure(const std::string& reason) override;

  // --- MissionWriter ---
  /// `color` 0 white, 1 red, 2 green, other values keep the colour. A "Beacon" in the world becomes the target.
  void ecrireTopLeft(const std::string& msg, int color, bool radar) override;
  void ecrireLimit(bool write, const std::string& msg) override;
  /// `time` s on screen (0: until ended), letters from `delay` s after the start.
  void InstructionMsg(const std::string& msg, float time, float delay) override;
  void EndInstruction() override { InstructionEnd(); }
  /// The win or lost message (`color` non-zero: red), with the failure reason on a second line when one waits.
  void ecrireMission(const std::string& msg, int color) override;
  void clearFailedExplication() override { hasFailedExplication = false; }
  void changeTextFin() override {}
  void setRadarTarget(qm::GameObject* target) override;
  qm::GameObject* radarTargetObject() const override { return radarTarget.get(); }
  bool instructionActive() const override { return isInstruction; }

  void changeBeacon(qm::GameObject* target) { setRadarTarget(target); }
  /// The panel held up with no text (the layer stays quiet).
  void InstructionBegin() override;
  void InstructionEnd();
  void ecrirePause() { isPause = true; }
  /// Unpaused; the objective text is pushed again.
  void clearPause();

  /// The notice line's rectangle and font size (px) on a screen `screenWidth` x `screenHeight` px.
  static qm::Rect limitRect(float screenWidth, float screenHeight);
  static int limitFontSize();

 protected:
  void update() override;
  void onGui() override;

 private:
  void watchWrongWay(float dt);
  void typeInstruction(float dt);
  void playTyping();
  void stopTyping();
  static void show(const qm::Ref<qm::GameObject>& o, bool on);
};
