#pragma once
// The siren of an emergency light bar, beside its audio source: Play starts one of its clips, picked at random, and
// Stop silences it. The helicopter's light-bar switch (GyroManage) calls both.
//
// Engine calls: awake (creation: the source's volume).

#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "game/core/Partners.h"

class Siren : public qm::Behaviour, public SirenSwitch {
 public:
  static constexpr float kVolume = 0.47f;  ///< the source's volume, 0..1

  std::vector<qm::SoundAddress> a;  ///< the siren clips, one picked per Play

  void Play() override;
  void Stop() override;

 protected:
  void awake() override;
};
