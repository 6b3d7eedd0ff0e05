#include "game/vehicles/AiPointToPointMove.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/vehicles/AiMove.h"
#include "game/vehicles/AiPhysique.h"

QM_COMPONENT(AiPointToPointMove, qm::Behaviour) {
  type.field("aiHeli", &AiPointToPointMove::aiHeli);
  type.field("aiMove", &AiPointToPointMove::aiMove);
  type.field("physiqueAi", &AiPointToPointMove::physiqueAi);
  type.field("myParam2Point", &AiPointToPointMove::myParam2Point);
  type.field("distanceRotationForDcc", &AiPointToPointMove::distanceRotationForDcc);
  type.field("distanceTransForDcc", &AiPointToPointMove::distanceTransForDcc);
  type.field("distanceAltitudeForDcc", &AiPointToPointMove::distanceAltitudeForDcc);
  type.field("tmpSign", &AiPointToPointMove::tmpSign);
}

namespace {

float signOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Whether a command towards `remaining` starts (the sign to send) or stops (0), or nothing changes (empty): it starts
// when what is left is beyond both the braking distance and the dead band and the current acceleration is off or the
// other way; it stops when the braking distance covers what is left while it still pushes.
std::optional<float> commandChange(float remaining, float braking, float force, float deadBand) {
  const float left = std::fabs(remaining);
  if (braking < left && left >= deadBand) {
    const float s = signOf(remaining);
    if (force == 0.0f || signOf(force) != s) return s;
  } else if (braking >= left && force != 0.0f) {
    return 0.0f;
  }
  return std::nullopt;
}

}  // namespace

void AiPointToPointMove::awake() {
  if (!aiHeli) aiHeli = &gameObject();
  if (!aiMove) aiMove = gameObject().getComponent<AiMove>();
  if (!physiqueAi) physiqueAi = gameObject().getComponent<AiPhysique>();
}

float AiPointToPointMove::go(const qm::Vec3& goal) {
  if (!aiHeli || !aiMove || !physiqueAi) return 0.0f;
  const qm::Transform& heli = aiHeli->transform();
  myParam2Point.calculParam(heli.position(), goal, heli.eulerAngles().y);
  const AiPhysique& p = *physiqueAi;
  distanceRotationForDcc = p.vitesseX * p.vitesseX / (2.0f * p.ATTENUATION_ROTATION);
  distanceTransForDcc = p.vitesseZ * p.vitesseZ / (2.0f * p.ATTENUATION_TRANSLATION);
  distanceAltitudeForDcc = p.vitesseY * p.vitesseY / (2.0f * p.ATTENUATION_ALTITUDE);

  if (const auto turn = commandChange(myParam2Point.angleXZ, distanceRotationForDcc, p.forceX, kDeadBand)) {
    tmpSign = *turn;
    aiMove->Tourner(*turn);
  }
  if (const auto climb = commandChange(myParam2Point.distanceY, distanceAltitudeForDcc, p.forceY, kDeadBand)) {
    tmpSign = *climb;
    aiMove->Altitude(*climb);
  }
  if (std::fabs(myParam2Point.angleXZ) < kForwardCone) {
    if (myParam2Point.distanceXZ > distanceTransForDcc) {
      if (p.forceZ == 0.0f) aiMove->Avancer(1.0f);
    } else if (p.forceZ != 0.0f) {
      aiMove->Avancer(0.0f);
    }
  }
  return std::max(myParam2Point.distanceXZ, std::fabs(myParam2Point.distanceY));
}
