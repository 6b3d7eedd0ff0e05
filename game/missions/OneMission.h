#pragma once
// One record of the mission catalogue: what kind of mission it is, whether the second action button is offered,
// the star thresholds with the signs and texts the mission screens print for them, three options read by the
// mission controllers, and the mission's English reference texts. Plain data; the catalogue builder fills it.

#include <string>

struct OneMission {
  int Id = 1;                     ///< 1..41, unique; stored stars live under "mission_" + Id
  std::string strType;            ///< unused, always empty
  int Type = 0;                   ///< mission type number (Config::type* constants)
  bool HasSB = false;             ///< the second action button is shown while the mission runs
  int TypeSB = 0;                 ///< second-button kind (Config::typeSB*); unused
  float star3 = 0.0f;             ///< three-star threshold, in the unit of starmsg
  float star2 = 0.0f;             ///< two-star threshold
  std::string starmsg;            ///< localized name of the scored quantity
  std::string starunite;          ///< localized unit printed after a threshold, or empty
  std::string starsigne3 = "<=";  ///< comparison sign printed before star3
  std::string starsigne2 = "<=";  ///< comparison sign printed before star2
  std::string introCam1;          ///< first intro line
  std::string introCam2;          ///< second intro line
  std::string introCam3;          ///< closing intro line
  float opt1 = 0.0f;              ///< per-type option 1
  float opt2 = 0.0f;              ///< per-type option 2
  float opt3 = 0.0f;              ///< per-type option 3
  std::string line1;              ///< English title
  std::string line2;              ///< English subtitle
};
