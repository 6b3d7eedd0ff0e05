#pragma once
// The win screen, on "WinBox", filling the dialog layer's win panel. showWin(true) plays the win sound and opens
// the screen 1 s later: it keeps the result when it beats the mission's best (the stars owned grow by the gain and
// are saved at once), lights the stars won, prints the score and the three goal lines, and half a second later
// grows and spins the stars in over one second. Its continue and retry buttons call the mission manager (scene
// data); Enter presses continue.
//
// The object stays active while the panel is hidden so the mission manager finds it as a WinScreen.

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class AudioSource;
class UIImage;
class UIText;
}  // namespace qm
class ManageDialog;

class WinGui : public qm::Behaviour, public WinScreen {
 public:
  static constexpr float kOpenDelay = 1.0f;   ///< s from showWin(true) to the screen
  static constexpr float kStarsDelay = 0.5f;  ///< s from the screen to the star animation

  qm::Ref<ManageDialog> myDialog;                          ///< the dialog layer; the scene's when not given
  qm::Ref<qm::UIImage> Star1, Star2, Star3;                ///< the stars won
  qm::TextureAddress StarOn;                               ///< lit star picture
  qm::TextureAddress StarOff;                              ///< unlit star picture
  qm::Ref<qm::UIText> myScore;                             ///< "Time : 35.2 sec"
  qm::Ref<qm::UIText> goalScore1, goalScore2, goalScore3;  ///< the goal lines
  qm::Ref<qm::AudioSource> audioWin;                       ///< played by showWin(true)
  qm::Ref<qm::AudioSource> audioStar;                      ///< played as the stars come in
  qm::Ref<qm::GameObject> BtContinue;                      ///< back to free flight (Enter presses it)
  int StepDraw = 0;                                        ///< 0 idle, 1 the stars animate
  float scaleStar = 0.0f;                                  ///< 0..1, the stars' size while they animate

  void showWin(bool act) override;
  /// Opens the screen now (called 1 s after showWin(true)).
  void openWin();
  /// Starts the star animation (called 0.5 s after the screen opens).
  void drawStars();

 protected:
  void awake() override;
  void update() override;

 private:
  void storeResult();
  ManageDialog* dialog();
  qm::PartnerRef<MissionWriter> myWrite;  // the HUD writer on "Main Camera", when the scene has one
};
