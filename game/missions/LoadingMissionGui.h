#pragma once
// The loading screen, on "LoadingMissionBox", in two variants on the dialog layer's loading panel:
//   - the mission briefing (type 0) of Config::currentMISSION: title, the stars already earned, the one-, two- and
//     three-star goals and four description lines;
//   - the refuel screen (type 1): distance flown, top speed and the map's bonus stars found, with a progress bar.
// Both show an animated "loading" text for 3.8 s (at once with Config::DEBUG) and then their go button, whose
// click (scene data) calls the mission manager. Enter presses the shown go button.
//
// The object stays active while the panel is hidden so the mission manager finds it as a LoadingScreen.

#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class UIImage;
class UIText;
}  // namespace qm
class ManageDialog;

class LoadingMissionGui : public qm::Behaviour, public LoadingScreen {
 public:
  static constexpr float kWaitSeconds = 3.8f;  ///< until the go button shows
  static constexpr float kDotSeconds = 0.2f;   ///< between two frames of the waiting text

  qm::Ref<ManageDialog> myDialog;              ///< the dialog layer; the scene's ManageDialog when not given
  qm::Ref<qm::GameObject> UILoadingMission;    ///< the briefing variant
  qm::Ref<qm::GameObject> UIRefuel;            ///< the refuel variant
  qm::Ref<qm::UIText> NbMission;               ///< mission title
  qm::Ref<qm::UIText> NameMission;             ///< emptied on opening
  qm::Ref<qm::UIText> Objective;               ///< description line 0
  qm::Ref<qm::UIText> Label1, Label2, Label3;  ///< description lines 1..3
  qm::Ref<qm::UIText> goalScore1, goalScore2, goalScore3;  ///< one-, two- and three-star goals
  qm::Ref<qm::UIImage> Star1, Star2, Star3;                ///< stars already earned
  qm::TextureAddress StarOn;                               ///< lit star picture
  qm::TextureAddress StarOff;                              ///< unlit star picture
  qm::Ref<qm::UIText> Loading;                             ///< waiting text of the briefing
  qm::Ref<qm::UIText> LoadingFUEL;                         ///< waiting text of the refuel screen
  qm::Ref<qm::UIText> KMtext, Speedtext, Startext;         ///< refuel statistics
  qm::Ref<qm::GameObject> BtGo;                            ///< briefing go button (its click launches the mission)
  qm::Ref<qm::GameObject> BtLoading;                       ///< its placeholder while waiting
  qm::Ref<qm::GameObject> BtGoFUEL;                        ///< refuel go button
  qm::Ref<qm::GameObject> BtLoadingFUEL;                   ///< its placeholder while waiting
  qm::Ref<qm::UIImage> foregroundProgress;                 ///< refuel progress bar fill
  int typeLoading = 0;                                     ///< 0 briefing, 1 refuel
  float countLoading = 0.0f;                               ///< s since opening
  float countLoading2 = 0.0f;                              ///< s since the waiting text last changed
  int StepLoading = 0;                                     ///< frame of the waiting text, 0..5
  bool updating = false;                                   ///< the waiting animation runs

  /// Opens (`act`) or closes the screen; `type` 0 is the briefing, 1 the refuel screen.
  void showLoadingMission(bool act, int type) override;

  /// The waiting text's dots for a step 0..5: "", ".", "..", "...", "..", ".".
  static const char* dotsOf(int step);

 protected:
  void awake() override;
  void update() override;

 private:
  void openBriefing();
  void openRefuel();
  void startWaiting();
  ManageDialog* dialog();
};
