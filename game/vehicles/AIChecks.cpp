/*
 * Flattens the group's hierarchy into one list at creation and answers each goal request from it,
 * so getGoal only reads what awake gathered.
 */
#include "game/vehicles/AIChecks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"

QM_COMPONENT(AIChecks, qm::Behaviour) {
  type.field("nextId", &AIChecks::nextId);
  type.field("minDistanceOK", &AIChecks::minDistanceOK);
  type.field("allPos", &AIChecks::allPos);
}

namespace {

void collectBelow(const qm::Transform& t, std::vector<qm::Ref<qm::GameObject>>& out) {
  for (qm::Transform* child : t.children()) {
    out.emplace_back(&child->gameObject());
    collectBelow(*child, out);
  }
}

float horizontalSq(const qm::Vec3& a, const qm::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

}  // namespace

void AIChecks::awake() {
  allPos.clear();
  // Slot 0 is the group itself, which is why getGoal searches from 1 and takes fewer than two
  // entries to mean there is no point to aim at.
  allPos.emplace_back(&gameObject());
  collectBelow(transform(), allPos);
}

qm::Vec3 AIChecks::getGoal(int mode, const qm::Vec3& lastGoal) const {
  const int n = static_cast<int>(allPos.size());
  if (n < 2) return qm::Vec3();
  // The upper bound is exclusive: this draws 0 or 1, the random and the nearest mode.
  if (mode == modeEither) mode = qm::Random::range(0, 2);
  const auto at = [this](int i) {
    return allPos[static_cast<std::size_t>(i)] ? allPos[static_cast<std::size_t>(i)]->transform().position()
                                               : qm::Vec3();
  };
  if (mode == modeRandom || !nextId) return at(qm::Random::range(1, n));
  int best = 1;
  // Squared distances rank like real ones, so no root is needed: offsets of 3 and 4 m compare as
  // 25.
  float bestSq = horizontalSq(at(1), lastGoal);
  for (int i = 2; i < n; ++i) {
    const float d = horizontalSq(at(i), lastGoal);
    if (d < bestSq) {
      bestSq = d;
      best = i;
    }
  }
  return at(best);
}
