#pragma once
// The localized texts the mission controllers and screens show: single texts by key and entries of text arrays
// (a mission's help lines), from the live localization. A key the language lacks, an entry past the array's end, or
// no localization yet all read as "?".

#include <string>

/// The localized single text for `key`, "?" when there is none or no localization is live.
std::string missionText(const std::string& key);
/// Entry `index` of the localized array `name`, "?" when missing.
std::string missionArrayText(const std::string& name, int index);
