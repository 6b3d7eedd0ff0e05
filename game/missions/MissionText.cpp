/*
 * Forwards text lookups to the live localization, checking the instance at each call so that
 * callers need no null test.
 */
#include "game/missions/MissionText.h"

#include "game/localization/FPLocalization.h"

std::string missionText(const std::string& key) {
  return FPLocalization::Instance ? FPLocalization::Instance->GetTS(key) : std::string("?");
}

std::string missionArrayText(const std::string& name, int index) {
  return FPLocalization::Instance ? FPLocalization::Instance->GetAS(name, index) : std::string("?");
}
