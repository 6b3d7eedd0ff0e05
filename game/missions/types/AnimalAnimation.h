#pragma once
// The animation player of a four-legged animal in a mission (the boars on the road, the lost cow): a few named
// clips ("idle1", "walk", "run", "death", "hang") played on the animal's parts, found by name below this object
// ("Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"; any may be missing). Each clip is a short procedural
// loop of part angles, in degrees added to each part's rest rotation; "death" rolls the whole body onto its side
// within half a second and stays there. The clip's phase runs at `speed` times game time.
//
// Engine calls: awake (creation: finds the parts and their rest poses), update (each frame: poses the parts).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"

class AnimalAnimation : public qm::Behaviour {
 public:
  std::string clip = "idle1";  ///< the clip playing
  float speed = 1.0f;          ///< playback rate of the clip
  float phase = 0.0f;          ///< s of the clip played, times speed

  /// Starts `name` from its beginning at `rate` times game time.
  void Play(const std::string& name, float rate = 1.0f);

  /// The clips this player knows.
  static bool knows(const std::string& name);

 protected:
  void awake() override;
  void update() override;

 private:
  enum Part { kBody, kHead, kTail, kLegFL, kLegFR, kLegBL, kLegBR, kParts };
  qm::Ref<qm::GameObject> parts_[kParts];
  qm::Quat rest_[kParts];
};
