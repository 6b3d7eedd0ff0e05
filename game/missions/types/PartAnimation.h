#pragma once
// A procedural animation player for a figure built of named parts (a person, an animal): named clips, each a short
// loop of part angles (degrees added to each part's rest rotation) and, for figures that bob, a lift of the first
// part; a cross-fade blends from the pose shown to the new clip. The clip's phase runs at `speed` times game time.
// Each figure's player names its parts and clips and says what each clip's pose is at a time.
//
// Engine calls: awake (creation: finds the parts below this object by name, and their rest poses), update (each
// frame: poses the parts).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class PartAnimation : public qm::Behaviour {
 public:
  std::string clip;         ///< the clip playing (or faded to)
  float speed = 1.0f;       ///< playback rate of the clip
  float fade = 0.0f;        ///< s of cross-fade left
  float fadeLength = 0.0f;  ///< s, length of the running cross-fade
  float phase = 0.0f;       ///< s of the clip played, times speed

  /// Starts `name` at once from its beginning (a clip the figure does not know is logged and holds the rest pose).
  void Play(const std::string& name);
  /// Blends from the current pose to `name` over `seconds`, starting `name` from its beginning.
  void CrossFade(const std::string& name, float seconds);

 protected:
  static constexpr int kMaxParts = 9;
  struct Pose {
    qm::Vec3 euler[kMaxParts];  ///< degrees added to each part's rest rotation
    float lift = 0.0f;          ///< m the first part is raised (a hop of the run, the lie of death below 0)
  };

  /// `parts`: the names of the figure's parts, in the order of its poses (at most kMaxParts; any may be missing
  /// below the object); `lifts`: the first part's lift moves it; `firstClip`: the clip at creation.
  PartAnimation(std::vector<const char*> parts, bool lifts, std::string firstClip);

  /// The pose of clip `name` at `t` s of its phase; the rest pose (all zero) for a clip the figure lacks.
  virtual Pose poseOf(const std::string& name, float t) const = 0;
  /// The clips the figure knows.
  virtual bool knowsClip(const std::string& name) const = 0;

  void awake() override;
  void update() override;

 private:
  std::vector<const char*> partNames_;
  bool lifts_;
  qm::Ref<qm::GameObject> parts_[kMaxParts];
  qm::Quat rest_[kMaxParts];
  qm::Vec3 firstRest_;
  Pose from_{};  ///< the pose the cross-fade starts from
  Pose last_{};  ///< the pose shown last frame
};
