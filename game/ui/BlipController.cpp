/*
 * Runs two independent clocks on one radar symbol, both fed by the frame's game time. A reveal
 * widens the symbol and makes it opaque; update later gives it the marker's size and lowers its
 * opacity step by step. RadarController triggers the reveal, and RadarScreen draws the resulting
 * scale and colour.
 */
#include "game/ui/BlipController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/TrackedObject.h"

QM_COMPONENT(BlipController, qm::Behaviour) {
  type.field("trackedObject", &BlipController::trackedObject);
  type.field("sprite", &BlipController::sprite);
  type.field("color", &BlipController::color);
  type.field("stretcherEnabled", &BlipController::stretcherEnabled);
  type.field("stretchTimer", &BlipController::stretchTimer);
  type.field("enableOpacityChange", &BlipController::enableOpacityChange);
  type.field("opacityTimer", &BlipController::opacityTimer);
  type.field("blipScale", &BlipController::blipScale);
  type.op("EnableStretcher", &BlipController::EnableStretcher);
}

void BlipController::setTrackedObject(TrackedObject* obj) {
  trackedObject = obj;
  if (obj) blipScale = obj->BlipSize;
}

void BlipController::EnableStretcher() {
  transform().setLocalScale({2.0f, 1.0f, 1.0f});
  ChangeAlpha(color, 1.0f);
  stretcherEnabled = true;
}

void BlipController::update() {
  const float dt = qm::time().deltaTime;
  if (stretcherEnabled) {
    stretchTimer += dt;
    if (stretchTimer > kStretchTime) {
      // BlipSize is read again, so a size changed since setTrackedObject takes effect; with the
      // marker gone the last known size stays.
      if (trackedObject) blipScale = trackedObject->BlipSize;
      transform().setLocalScale({blipScale, blipScale, blipScale});
      stretchTimer = 0.0f;
      stretcherEnabled = false;
    }
  }
  if (enableOpacityChange) {
    opacityTimer += dt;
    if (opacityTimer > kFadePeriod) {
      // Never below clear: a symbol left fading for minutes must not come back through a wrapped alpha.
      ChangeAlpha(color, std::max(0.0f, color.a - kFadeStep));
      // Restarting from zero drops the overshoot: with 0.03 s frames a step comes every 0.12 s.
      opacityTimer = 0.0f;
    }
  }
}
