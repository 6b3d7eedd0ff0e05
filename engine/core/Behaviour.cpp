/*
 * Turns a behaviour's named calls and coroutines into entries in its world's scheduler. The
 * behaviour passes itself along with nearly every request, so cancelling and querying concern its
 * own entries; stopCoroutine goes by id alone. Nothing about pending work is stored here.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NamedAccess.h"
#include "engine/core/World.h"

namespace qm {

void Behaviour::invoke(const std::string& op, float delaySeconds) {
  if (!named::expectOperation(*this, op, "invoke")) return;
  // The due time is absolute game time: at time 12.0 a delay of 0.5 gives 12.5. The -1 marks a
  // call that does not repeat.
  world().scheduler().addCall(*this, op, world().time().time + delaySeconds, -1.0f);
}

void Behaviour::invokeRepeating(const std::string& op, float delaySeconds, float repeatSeconds) {
  if (!named::expectOperation(*this, op, "invokeRepeating")) return;
  if (repeatSeconds <= 0.0f) {
    log::warning("invokeRepeating: '" + op + "' needs a positive repeat time; it is called once");
    repeatSeconds = -1.0f;
  }
  world().scheduler().addCall(*this, op, world().time().time + delaySeconds, repeatSeconds);
}

void Behaviour::cancelInvoke() { world().scheduler().cancelCalls(*this); }

void Behaviour::cancelInvoke(const std::string& op) { world().scheduler().cancelCalls(*this, op); }

bool Behaviour::isInvoking() const { return world().scheduler().hasCalls(*this); }

bool Behaviour::isInvoking(const std::string& op) const { return world().scheduler().hasCalls(*this, op); }

CoroutineId Behaviour::startCoroutine(Coroutine routine) {
  if (!gameObject().activeInHierarchy()) {
    log::warning("startCoroutine: '" + gameObject().name() + "' is inactive; the routine does not run");
    // Id 0 means nothing was started. The routine is held by value and begins suspended, so
    // returning destroys its frame before any of its body has run.
    return 0;
  }
  return world().scheduler().startCoroutine(*this, std::move(routine));
}

void Behaviour::stopCoroutine(CoroutineId id) { world().scheduler().stopCoroutine(id); }

void Behaviour::stopAllCoroutines() { world().scheduler().stopCoroutines(*this); }

}  // namespace qm
