/*
 * Steps one opacity towards 0 or 1 and writes it to the materials of all listed renderers.
 * SetAlpha, or the end of the first delay, raises canChange; update then moves Alpha_ each frame
 * and drops the flag at the end value.
 */
#include "game/vehicles/shaderAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

QM_COMPONENT(shaderAlpha, qm::Behaviour) {
  type.field("renderObjs", &shaderAlpha::renderObjs);
  type.field("Alpha_", &shaderAlpha::Alpha_);
  type.field("canChange", &shaderAlpha::canChange);
  type.field("isHide", &shaderAlpha::isHide);
  type.field("speedChange", &shaderAlpha::speedChange);
  type.field("hided", &shaderAlpha::hided);
  type.field("firstWait", &shaderAlpha::firstWait);
  type.field("waitFirst", &shaderAlpha::waitFirst);
  type.op("SetAlpha", &shaderAlpha::SetAlpha);
}

void shaderAlpha::awake() {
  if (renderObjs.empty())
    for (qm::MeshRenderer* r : gameObject().getComponentsInChildren<qm::MeshRenderer>(true)) renderObjs.emplace_back(r);
}

// Alpha_ is left alone, so a fade reversed halfway continues from the opacity reached.
void shaderAlpha::SetAlpha(bool IsHide) {
  isHide = IsHide;
  canChange = true;
}

void shaderAlpha::update() {
  const float dt = qm::time().deltaTime;
  if (firstWait) {
    waitFirst -= dt;
    if (waitFirst <= 0.0f) {
      // The fade takes whichever direction isHide holds when the delay runs out.
      canChange = true;
      firstWait = false;
    }
  }
  if (!canChange) return;
  // The first renderer stands for the whole car. With an empty list or a lost first entry the fade
  // jumps to its end.
  const bool visible = !renderObjs.empty() && renderObjs.front() && renderObjs.front()->isVisible();
  if (isHide) {
    // At speed 5 a frame of 0.02 s takes off 0.1, so a full fade lasts about 0.2 s.
    Alpha_ = visible ? Alpha_ - dt * speedChange : 0.0f;
    if (Alpha_ <= 0.0f) {
      Alpha_ = 0.0f;
      hided = true;
      canChange = false;
    }
  } else {
    Alpha_ = visible ? Alpha_ + dt * speedChange : 1.0f;
    if (Alpha_ >= 1.0f) {
      Alpha_ = 1.0f;
      canChange = false;
    }
  }
  // Also runs in the frame that ends the fade, so the exact 0 or 1 reaches the materials.
  for (const auto& r : renderObjs) {
    if (!r) continue;
    qm::Material& m = r->material();
    m.color.a = Alpha_;
    // Blending costs a sorted draw: only a car part way through a fade is drawn as transparent.
    m.transparent = Alpha_ < 1.0f;
  }
}
