/*
 * Works out where objects are drawn between fixed steps, as a rigid correction from an anchor's
 * current pose to its drawn one. The clock gives a blend factor; bodyDelta and transformDelta turn
 * it into a PoseDelta, or refuse when there is nothing to blend. drawnPose answers for one object
 * by climbing its parents, while PoseResolver::begin collects the anchors once and maps their
 * subtrees, so that deltaFor is a lookup. The map holds transform addresses and poses of the
 * moment begin ran, so begin must run again for each frame.
 */
#include "engine/render/RenderPose.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/render/InterpolatedTransform.h"
#include "engine/render/RenderRegistry.h"

namespace qm::render {
namespace {

PoseDelta makeDelta(const Transform& anchor, const Vec3& drawnPosition, const Quat& drawnRotation) {
  PoseDelta d;
  d.anchorPosition = anchor.position();
  d.position = drawnPosition;
  // The turn in world space from the current to the drawn rotation: an anchor at yaw 90 degrees
  // drawn at 80 gives -10.
  d.rotation = (drawnRotation * Quat::inverse(anchor.rotation())).normalized();
  d.identity = false;
  return d;
}

// Bodies store their own last two step poses. A transform written by game code since the last step is a jump:
// the body is drawn where it now is.
bool bodyDelta(const Body& body, float alpha, PoseDelta& out) {
  if (!body.interpolate() || !body.isActiveAndEnabled()) return false;
  const Transform& t = body.transform();
  const Pose& cur = body.currentPose();
  // The distance is squared, so the limit is 1e-4: a move of 0.0002 gives 4e-8 and counts as a
  // jump.
  if ((t.position() - cur.position).sqrLength() > 1e-8f || Quat::angle(t.rotation(), cur.rotation) > 1e-3f)
    return false;
  const Pose p = body.interpolatedPose(alpha);
  out = makeDelta(t, p.position, p.rotation);
  return true;
}

bool transformDelta(const InterpolatedTransform& it, float alpha, PoseDelta& out) {
  if (!it.isActiveAndEnabled()) return false;
  Vec3 p;
  Quat q;
  if (!it.poseAt(alpha, p, q)) return false;
  out = makeDelta(it.transform(), p, q);
  return true;
}

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

void mapSubtree(const Transform& t, std::size_t index, std::unordered_map<const Transform*, std::size_t>& map) {
  map[&t] = index;
  for (const Transform* c : t.children()) mapSubtree(*c, index, map);
}

}  // namespace

float interpolationAlpha(const Time& time) {
  // A zero step returns here, before the division. Otherwise, with fixedTime 1.00, time 1.005 and
  // a step of 0.02, the result is 0.25.
  if (time.inFixedStep || time.fixedDeltaTime <= 0.0f) return 1.0f;
  return math::clamp01(static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime));
}

Mat4 PoseDelta::matrix() const {
  if (identity) return Mat4::identity();
  // Same mapping as applyPoint, read right to left: an anchor at x 10 drawn at 9.8 takes a point
  // at 12 to 2, then to 11.8.
  return Mat4::translation(position) * Mat4::rotation(rotation) * Mat4::translation(-anchorPosition);
}

void drawnPose(const Transform& t, Vec3& position, Quat& rotation) {
  position = t.position();
  rotation = t.rotation();
  const World& world = t.gameObject().world();
  const Time& time = const_cast<World&>(world).time();
  if (time.inFixedStep) return;
  const float alpha = interpolationAlpha(time);
  for (const Transform* a = &t; a; a = a->parent()) {
    PoseDelta d;
    bool found = false;
    if (const auto* it = a->gameObject().getComponent<InterpolatedTransform>()) found = transformDelta(*it, alpha, d);
    if (!found)
      if (const auto* b = a->gameObject().getComponent<Body>()) found = bodyDelta(*b, alpha, d);
    if (found) {
      position = d.applyPoint(position);
      rotation = d.applyRotation(rotation);
      // Deltas do not stack: this one already leads to the final drawn pose, and an outer anchor's
      // would move the object twice.
      return;
    }
  }
}

void PoseResolver::begin(World& world, const std::vector<Body*>& bodies) {
  deltas_.clear();
  byTransform_.clear();
  const float alpha = interpolationAlpha(world.time());
  struct Anchor {
    const Transform* t;
    int depth;
    PoseDelta d;
  };
  std::vector<Anchor> anchors;
  for (InterpolatedTransform* it : renderLists(world).interpolated.items()) {
    PoseDelta d;
    if (transformDelta(*it, alpha, d)) anchors.push_back({&it->transform(), depthOf(it->transform()), d});
  }
  for (Body* b : bodies) {
    PoseDelta d;
    if (b && bodyDelta(*b, alpha, d)) anchors.push_back({&b->transform(), depthOf(b->transform()), d});
  }
  // Shallow anchors first, so a nested anchor's subtree ends up mapped to it.
  std::stable_sort(anchors.begin(), anchors.end(), [](const Anchor& a, const Anchor& b) { return a.depth < b.depth; });
  for (const Anchor& a : anchors) {
    deltas_.push_back(a.d);
    mapSubtree(*a.t, deltas_.size() - 1, byTransform_);
  }
}

const PoseDelta& PoseResolver::deltaFor(const Transform& t) const {
  // The reference points into deltas_ or at identity_, so don't keep it past the next begin.
  if (byTransform_.empty()) return identity_;
  auto it = byTransform_.find(&t);
  return it == byTransform_.end() ? identity_ : deltas_[it->second];
}

}  // namespace qm::render
