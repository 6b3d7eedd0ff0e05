#pragma once
// The collectable balloon stars of one flying map, on "MainStars": ten per map, three stars each once taken. It finds
// its stars among its descendants at creation, shows them in free flight within the object-detail distance of the
// helicopter, hides them all during a mission, and when one is taken counts it ("findstars" + MapNumber), adds three
// to the player's stars ("stars"), raises the notice line for 4 s and plays the burst effect and its own sound.

#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "game/missions/MissionPartners.h"

class StarsOne;
class Write;

class StarsMain : public qm::Behaviour, public MapStars {
 public:
  static constexpr int kStarsPerMap = 10;
  static constexpr int kStarValue = 3;        ///< stars added to the player's total per balloon
  static constexpr float kNoticeTime = 4.0f;  ///< s the "found" notice stays

  std::vector<qm::Ref<StarsOne>> allStars;  ///< the map's stars, found below this object at creation
  qm::Ref<Write> myWrite;                   ///< the HUD writer on "Main Camera"
  qm::TemplateAddress balloonExplode;       ///< burst effect placed where a star is taken
  int findStars = 0;                        ///< stars of this map found so far (stored)
  qm::Ref<qm::GameObject> player;           ///< "Player"
  int MapNumber = 1;                        ///< number of the map (1 or 2)

  /// Shows every star not yet taken (free flight) or hides them all (a mission runs).
  void ActiveAllStars(bool yes) override;
  /// A star at `position` (m) was taken: count it, tell the player, burst, pay.
  void GetOneMore(const qm::Vec3& position);
  /// The notice raised by a taking, cleared 4 s after it (each taking schedules its own).
  void clearNotice();
  /// The notice text for `found` stars of this map.
  static std::string foundText(int found);

 protected:
  void awake() override;
  void update() override;

 private:
  void findPartners();
};
