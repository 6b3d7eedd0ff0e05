/*
 * Moves a texture offset along two independent cosines, one per axis. start finds the renderer and
 * gives it its own material; update advances the two angles and writes the resulting offset to
 * that material. Without a renderer the angles still advance but nothing is drawn differently.
 */
#include "game/world/TextureAnimatorLac.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

QM_COMPONENT(TextureAnimatorLac, qm::Behaviour) {
  type.field("Speed", &TextureAnimatorLac::Speed);
  type.field("Amplitude", &TextureAnimatorLac::Amplitude);
  type.field("frameSkip", &TextureAnimatorLac::frameSkip);
  type.field("frameCounter", &TextureAnimatorLac::frameCounter);
  type.field("curCount", &TextureAnimatorLac::curCount);
  type.field("curPos", &TextureAnimatorLac::curPos);
  type.field("rend", &TextureAnimatorLac::rend);
}

void TextureAnimatorLac::start() {
  rend = gameObject().getComponent<qm::MeshRenderer>();
  if (!rend) return;
  // The shared material starts from a clean offset; the motion then goes to this renderer's own copy, so other
  // surfaces with the same material keep still.
  if (const auto& shared = rend->sharedMaterial()) shared->mainTextureOffset = {0.0f, 0.0f};
  rend->material();
}

void TextureAnimatorLac::update() {
  ++frameCounter;
  // With frameSkip 3 two frames return here and the third moves the texture; 0, 1 or a negative
  // value moves it every frame.
  if (frameSkip > 0 && frameCounter < frameSkip) return;
  frameCounter = 0;
  const float dt = qm::time().deltaTime;
  curCount.x += dt * Speed.x;
  // The small overshoot is dropped. Cosine is almost flat around a full turn, so the step hardly
  // shows.
  if (curCount.x > kTwoPi) curCount.x = 0.0f;
  curCount.y += dt * Speed.y;
  if (curCount.y > kTwoPi) curCount.y = 0.0f;
  // From a curCount near 0 the cosine is about 1, so the motion begins near the full Amplitude and
  // not at the zero offset.
  curPos = {std::cos(curCount.x) * Amplitude.x, std::cos(curCount.y) * Amplitude.y};
  if (rend) rend->material().mainTextureOffset = curPos;
}
