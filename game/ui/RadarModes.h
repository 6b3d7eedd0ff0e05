#pragma once
// How the radar refreshes its blips (RadarController::RadarMode, stored as its number):
//   Realistic - a blip is placed only when the beam sweeps over it after each refresh period, then fades out;
//   Realtime  - every blip follows its object each frame.

enum class RadarModes { Realistic = 0, Realtime = 1 };
