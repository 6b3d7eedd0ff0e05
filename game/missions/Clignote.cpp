/*
 * Blinks a renderer with a repeating timer: setWarning starts it, Warn1 flips lit and repaints,
 * and stopWith ends it in a chosen colour.
 */
#include "game/missions/Clignote.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

QM_COMPONENT(Clignote, qm::Behaviour) {
  type.field("isWarning", &Clignote::isWarning);
  type.field("armedAtStart", &Clignote::armedAtStart);
  type.field("target", &Clignote::target);
  type.field("warnColor", &Clignote::warnColor);
  type.field("period", &Clignote::period);
  type.field("lit", &Clignote::lit);
  type.op("setWarning", &Clignote::setWarning);
  type.op("Warn1", &Clignote::Warn1);
}

void Clignote::start() {
  if (!target) target = gameObject().getComponent<qm::MeshRenderer>();
  if (armedAtStart) setWarning(true);
}

void Clignote::setWarning(bool on) {
  if (!on) return stopWith(qm::Color::white());
  isWarning = true;
  // Arming twice keeps the running timer; a second one would flip lit twice per period.
  if (!isInvoking("Warn1")) invokeRepeating("Warn1", 0.0f, period);
}

void Clignote::stopWith(const qm::Color& color) {
  isWarning = false;
  cancelInvoke("Warn1");
  // Reset so that the next arming begins with warnColor.
  lit = false;
  paint(color);
}

void Clignote::Warn1() {
  lit = !lit;
  // At the default period of 0.4 s a full blink takes 0.8 s.
  paint(lit ? warnColor : qm::Color::white());
}

void Clignote::paint(const qm::Color& color) {
  if (target) target->material().color = color;
}
