/*
 * Keeps timed calls by operation name and suspended coroutines for behaviours. runFrame fires the
 * due calls first and then resumes routines whose wait is over, while runFixedStep resumes only
 * those waiting for a fixed step. Each entry pairs a Ref, which tells whether the behaviour is
 * alive, with its raw address as a key for matching. While iterating_ is set, stopping a routine
 * only marks it; the outermost pass destroys marked frames and then removes their entries.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NamedAccess.h"
#include "engine/core/Time.h"

namespace qm {
namespace {
// Timers compare accumulated float frame times with sums of delays: allow for the rounding of both.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  calls_.clear();
  for (Routine& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
}

void Scheduler::addCall(Behaviour& target, const std::string& op, double due, float repeat) {
  calls_.push_back({Ref<Behaviour>(target), &target, op, due, repeat, nextSeq_++});
}

void Scheduler::cancelCalls(const Behaviour& target) {
  std::erase_if(calls_, [&](const Call& c) { return c.key == &target; });
}

void Scheduler::cancelCalls(const Behaviour& target, const std::string& op) {
  std::erase_if(calls_, [&](const Call& c) { return c.key == &target && c.op == op; });
}

bool Scheduler::hasCalls(const Behaviour& target) const {
  // The Ref is tested as well as the key, since a dead behaviour's entry can remain here until the
  // next runFrame removes it.
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.key == &target && c.target; });
}

bool Scheduler::hasCalls(const Behaviour& target, const std::string& op) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.key == &target && c.op == op && c.target; });
}

void Scheduler::runFrame(double gameTime, double realTime) {
  // Calls scheduled while firing wait for the next frame, so a call that re-invokes itself cannot spin.
  const std::uint64_t seqLimit = nextSeq_;
  std::erase_if(calls_, [](const Call& c) { return !c.target; });
  for (;;) {
    // The list is searched afresh for every call fired, because the operation may add or cancel
    // calls. The earliest due time wins, and equal times go by seq.
    const Call* best = nullptr;
    for (const Call& c : calls_)
      if (c.seq < seqLimit && c.target && c.due <= gameTime + kTimeSlack &&
          (!best || c.due < best->due || (c.due == best->due && c.seq < best->seq)))
        best = &c;
    if (!best) break;
    // Copied, because erasing the entry or running the operation can invalidate pointers into
    // calls_.
    const Call call = *best;
    const auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == call.seq; });
    if (call.repeat > 0.0f) {
      // Advances from the old due time, not from gameTime, so the rhythm does not drift and missed
      // repeats are made up in the same frame. With due 1.0, repeat 0.5 and gameTime 2.0, it fires
      // for 1.0, 1.5 and 2.0, then waits for 2.5. A repeat of zero takes the other branch, as it
      // would stay due forever here.
      it->due += call.repeat;
    } else {
      calls_.erase(it);
    }
    if (Behaviour* target = call.target.get()) named::call(*target, call.op, "", "named call");
  }
  resumeRoutines(true, gameTime, realTime);
}

// The zero times are never compared: ready() tests them only when frame is true.
void Scheduler::runFixedStep() { resumeRoutines(false, 0.0, 0.0); }

CoroutineId Scheduler::startCoroutine(Behaviour& owner, Coroutine routine) {
  Coroutine::Handle h = routine.release();
  // Ids start at 1, so 0 can mean that nothing was started.
  if (!h) return 0;
  // Registered before its first run, so that a routine which stops its owner's routines stops itself too.
  const CoroutineId id = nextRoutine_++;
  routines_.push_back({id, Ref<Behaviour>(owner), &owner, h});
  const std::size_t index = routines_.size() - 1;
  const bool outer = !iterating_;
  iterating_ = true;
  // The routine runs at once, up to its first wait. It may start others and make the vector
  // reallocate, hence the index instead of a reference.
  if (step(h)) routines_[index].stopped = true;
  // Started from inside another routine: the pass already under way does the cleanup, even if this
  // one has finished.
  if (!outer) return id;
  iterating_ = false;
  for (Routine& r : routines_)
    if (r.stopped && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
  return id;
}

void Scheduler::stopWhere(const std::function<bool(const Routine&)>& match) {
  // A routine may be running right now (it stopped itself, or deactivated its own object): its frame cannot be
  // freed under it, so while routines run a stop only marks it.
  for (Routine& r : routines_)
    if (r.handle && match(r)) r.stopped = true;
  if (iterating_) return;
  for (Routine& r : routines_)
    if (r.stopped && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

void Scheduler::stopCoroutine(CoroutineId id) {
  stopWhere([id](const Routine& r) { return r.id == id; });
}

void Scheduler::stopCoroutines(const Behaviour& owner) {
  stopWhere([&owner](const Routine& r) { return r.key == &owner; });
}

bool Scheduler::step(Coroutine::Handle h) {
  // Clears the finished wait, so the next pass judges the routine only by what it awaits during
  // this run.
  h.promise().wait = {};
  h.resume();
  return h.done();
}

bool Scheduler::ready(const CoroutineWait& w, bool frame, double gameTime, double realTime) {
  switch (w.kind) {
    case CoroutineWait::Kind::None: return frame;
    case CoroutineWait::Kind::GameTime: return frame && gameTime + kTimeSlack >= w.until;
    case CoroutineWait::Kind::RealTime: return frame && realTime + kTimeSlack >= w.until;
    // The stamp must be exceeded, not just reached: a wait stamped at frame 10 ends in frame 11 at
    // the earliest.
    case CoroutineWait::Kind::NextFrame: return frame && time().frameCount > w.stamp;
    case CoroutineWait::Kind::NextFixedStep: return !frame && time().fixedStepCount > w.stamp;
    case CoroutineWait::Kind::Until: return frame && (!w.predicate || w.predicate());
    case CoroutineWait::Kind::Inner: return false;
  }
  return false;
}

bool Scheduler::advance(Coroutine::Handle h, bool frame, double gameTime, double realTime) {
  auto& p = h.promise();
  if (p.wait.kind == CoroutineWait::Kind::Inner && p.inner) {
    // Recurses down to the innermost awaited routine. Once that finishes, its frame is destroyed
    // and the awaiting routine continues in the same pass, so nesting adds no extra frame of
    // delay.
    if (!advance(p.inner, frame, gameTime, realTime)) return false;
    p.inner.destroy();
    p.inner = {};
    return step(h);
  }
  if (!ready(p.wait, frame, gameTime, realTime)) return false;
  return step(h);
}

void Scheduler::resumeRoutines(bool frame, double gameTime, double realTime) {
  const bool outer = !iterating_;
  iterating_ = true;
  // Routines started while resuming wait for the next pass.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Routine& r = routines_[i];
    if (!r.handle || r.stopped) continue;
    // The owner is gone, so the routine must not run again; marking it leaves the freeing to the
    // sweep below.
    if (!r.owner) {
      r.stopped = true;
      continue;
    }
    const Coroutine::Handle h = r.handle;
    // Indexed again rather than through r, which dangles if the routine started another and the
    // vector grew.
    if (advance(h, frame, gameTime, realTime)) routines_[i].stopped = true;
  }
  if (!outer) return;
  iterating_ = false;
  for (Routine& r : routines_)
    if (r.stopped && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

}  // namespace qm
