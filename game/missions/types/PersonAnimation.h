#pragma once
// The animation player of a person in a mission (the one to rescue): a handful of named clips ("idle3", "waving",
// "walking", "climbing", "death") played on the person's limbs, found by name below this object ("Torso", "Head",
// "ArmL", "ArmR", "LegL", "LegR"; any may be missing). Each clip is a short procedural loop of limb angles;
// a cross-fade blends from the pose of the clip playing to the new one. The clip's phase runs at `speed` times
// game time.
//
// Engine calls: awake (creation: finds the limbs and their rest poses), update (each frame: poses the limbs).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"

class PersonAnimation : public qm::Behaviour {
 public:
  std::string clip = "idle3";  ///< the clip playing (or faded to)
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
  enum Limb { kTorso, kHead, kArmL, kArmR, kLegL, kLegR, kLimbs };
  struct Pose {
    qm::Vec3 euler[kLimbs];  ///< degrees added to each limb's rest rotation
  };
  Pose poseOf(const std::string& name, float t) const;
  qm::Ref<qm::GameObject> limbs_[kLimbs];
  qm::Quat rest_[kLimbs];
  Pose from_{};  ///< the pose the cross-fade starts from
  Pose last_{};  ///< the pose shown last frame
};
