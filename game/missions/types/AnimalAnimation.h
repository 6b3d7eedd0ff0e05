#pragma once
// The animation player of an animal in a mission (a wolf, a sheep, a bird, a boar, the lost cow), built like the
// rescue's person: named clips played as short procedural loops on the animal's parts, found by name below this object
// ("Body", "Head", "Tail", the legs "LegFL", "LegFR", "LegBL", "LegBR", the wings "WingL", "WingR"; any may be
// missing). Clips: "idle1", "idle2", "idle3", "idleLookAround", "standBite", "walk", "run", "death" for the
// four-legged, "goToFly", "fly", "landing" for the birds, "hang" for an animal lifted in a sling. A cross-fade blends
// from the pose shown to the new clip; the clip's phase runs at `speed` times game time.
//
// Engine calls: awake (creation: finds the parts and their rest poses), update (each frame: poses the parts).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class AnimalAnimation : public qm::Behaviour {
 public:
  std::string clip = "idle1";  ///< the clip playing (or faded to)
  float speed = 1.0f;          ///< playback rate of the clip
  float fade = 0.0f;           ///< s of cross-fade left
  float fadeLength = 0.0f;     ///< s, length of the running cross-fade
  float phase = 0.0f;          ///< s of the clip played, times speed

  /// Starts `name` at once from its beginning.
  void Play(const std::string& name);
  /// Blends from the current pose to `name` over `seconds`, starting `name` from its beginning.
  void CrossFade(const std::string& name, float seconds);

  /// The clips this player knows.
  static bool knows(const std::string& name);

 protected:
  void awake() override;
  void update() override;

 private:
  enum Part { kBody, kHead, kTail, kLegFL, kLegFR, kLegBL, kLegBR, kWingL, kWingR, kParts };
  struct Pose {
    qm::Vec3 euler[kParts];  ///< degrees added to each part's rest rotation
    float lift = 0.0f;       ///< m the body is raised (a hop of the run, the lie of death below 0)
  };
  Pose poseOf(const std::string& name, float t) const;
  qm::Ref<qm::GameObject> parts_[kParts];
  qm::Quat rest_[kParts];
  qm::Vec3 bodyRest_;
  Pose from_{};
  Pose last_{};
};
