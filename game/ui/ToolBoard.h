#pragma once
// The instrument board: the speed and height texts and the fuel gauge of the HUD, and the keeper of the player's
// fuel, distance flown and top speed.
//
// Each frame it adds the helicopter's speed to the top speed (Config::MaxSpeed), the way flown to the distance
// (Config::DistanceKM, 0.003 per metre) and burns fuel in proportion to the way flown: 0.0003525 of a tank per metre,
// so a full tank lasts 1 / (0.0003525 v) s at v m/s (73 s at the top speed of 39 m/s); standing on the ground burns
// nothing. When the tank runs dry the fuel becomes -1 (stored at once), the out-of-fuel panel (TipOil) comes up and
// the game stops (time scale 0) until the player refuels (finishAdd) or gives up (CacelAdd: the mission is cleared
// and the menu loaded). A tank stored as -1 brings the panel up again at the board's first frame.
//
// The board reads the stored fuel, distance and top speed when created; a stored value that is not a number of
// its range (not finite, a negative distance) is reported and read as its default, and the others are kept. It
// stores all three when the tank runs dry or is refilled and when it goes away with its scene.
//
// Engine calls: awake (creation: finds its partners, reads the store), start (first active: the dry tank's panel),
// update (each frame: top speed, distance, fuel, the board shown with the HUD), onGui (each frame: the texts and
// the gauge), onDestroy (stores the progress).

#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class UIImage;
class UIText;
}  // namespace qm
class HelicopterController;

class ToolBoard : public qm::Behaviour, public FuelGauge {
 public:
  static constexpr float kDry = -1.0f;                      ///< the tank ran dry and is not refilled
  static constexpr float kFuelPerMetre = 0.000235f * 1.5f;  ///< tanks per metre flown
  static constexpr float kDistancePerMetre = 0.003f;        ///< Config::DistanceKM per metre flown
  static constexpr float kSkidsBelowRay = 1.9f;             ///< m from the height ray's start down to the skids

  /// The tank after flying `dt` s at `speed` m/s.
  static float burn(float fuel, float speed, float dt) { return fuel - std::abs(speed) * dt * kFuelPerMetre; }
  /// The board's speed text: the shown speed (speed times Config::SpeedAdjust, no decimals) in the language's
  /// digits, then " " and the localized "km/h".
  static std::string speedText(float speedTotal);
  /// The board's height text: the height over the skids with one decimal, " " and the localized "m"; the localized
  /// "grounded" when `groundDistance` is 0 or less.
  static std::string heightText(float groundDistance);

  qm::Ref<HelicopterController> myAircraft;   ///< on "Player" (it may arrive after the board)
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  qm::Ref<qm::UIText> SpeedTxt;
  qm::Ref<qm::UIText> DistTxt;
  qm::Ref<qm::UIImage> waterFil;       ///< the fuel gauge (fill amount)
  qm::Ref<qm::GameObject> TipOil;      ///< the out-of-fuel panel
  qm::Ref<qm::GameObject> boardPanel;  ///< the retained board (texts and gauge), shown with the HUD
  float fuel = 1.0f;                   ///< 1 full, 0 empty, kDry ran dry (the stored "fuel")
  std::string msgAltitude;             ///< the height text last shown

  float FillFuelCL() const override { return fuel; }
  /// Refuels: a full tank (stored), the game running again, the panel hidden.
  void finishAdd();
  /// Gives up: the game running again, the panel hidden, the mission cleared and the menu loaded.
  void CacelAdd();
  /// The tank is dry and the panel is up.
  bool dry() const { return fuel == kDry; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onGui() override;
  void onDestroy() override;

 private:
  HelicopterController* aircraft();
  void runDry();
  void showPanel(bool show);
};
