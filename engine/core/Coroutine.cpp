#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace qm {

void Coroutine::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("coroutine stopped by an exception: ") + e.what());
  } catch (...) {
    log::error("coroutine stopped by an unknown exception");
  }
}

bool Coroutine::await_suspend(Handle outer) noexcept {
  // The inner routine runs at once up to its first wait, as if it had been started on its own.
  Handle inner = release();
  inner.resume();
  if (inner.done()) {
    inner.destroy();
    return false;
  }
  outer.promise().inner = inner;
  outer.promise().wait = CoroutineWait{CoroutineWait::Kind::Inner, 0.0, {}, 0};
  return true;
}

namespace detail {
double gameTimeNow() { return World::hasCurrent() ? World::current().time().time : 0.0; }
double realTimeNow() { return World::hasCurrent() ? World::current().time().realtimeSinceStartup : 0.0; }
std::int64_t frameNow() { return World::hasCurrent() ? World::current().time().frameCount : 0; }
std::int64_t fixedStepNow() { return World::hasCurrent() ? World::current().time().fixedStepCount : 0; }
}  // namespace detail

}  // namespace qm
