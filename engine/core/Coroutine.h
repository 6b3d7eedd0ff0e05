#pragma once
// Resumable routines (C++20 coroutines) run by the world's scheduler on the game thread.
//
//   Coroutine Fader::fadeOut() {
//     while (alpha > 0) { alpha -= time().deltaTime; co_await nextFrame(); }
//     co_await waitSeconds(0.5f);
//     co_await waitUntil([this] { return ready; });
//   }
//   ... startCoroutine(fadeOut());
//
// A routine runs at once up to its first wait. Waits on game time are scaled (a pause holds them). Frame waits
// resume in the scheduler phase after update; fixed-step waits resume after the behaviours' fixedUpdate. A routine
// awaiting another routine resumes when the inner one ends.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace qm {

using CoroutineId = std::uint64_t;

struct CoroutineWait {
  enum class Kind { None, GameTime, RealTime, NextFrame, NextFixedStep, Until, Inner };
  Kind kind = Kind::None;
  double until = 0.0;               ///< GameTime / RealTime: resume when the clock reaches this
  std::function<bool()> predicate;  ///< Until: resume when true (tested once per frame)
  std::int64_t stamp = 0;           ///< NextFrame / NextFixedStep: the frame or step count when the wait began
};

class Coroutine {
 public:
  struct promise_type {
    CoroutineWait wait;
    std::coroutine_handle<promise_type> inner;  ///< Inner: the routine being awaited (owned here)
    bool failed = false;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (inner) inner.destroy();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Gives up ownership of the frame (the scheduler takes it).
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine from another routine runs it to its end first.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(Handle outer) noexcept;
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
double gameTimeNow();
double realTimeNow();
std::int64_t frameNow();
std::int64_t fixedStepNow();

struct WaitAwaiter {
  CoroutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes after `seconds` of game (scaled) time.
inline detail::WaitAwaiter waitSeconds(float seconds) {
  return {{CoroutineWait::Kind::GameTime, detail::gameTimeNow() + seconds, {}}};
}
/// Resumes after `seconds` of real time (not held by a pause).
inline detail::WaitAwaiter waitRealSeconds(float seconds) {
  return {{CoroutineWait::Kind::RealTime, detail::realTimeNow() + seconds, {}}};
}
/// Resumes in the next frame's scheduler phase.
inline detail::WaitAwaiter nextFrame() { return {{CoroutineWait::Kind::NextFrame, 0.0, {}, detail::frameNow()}}; }
/// Resumes after the next fixed step's fixedUpdate.
inline detail::WaitAwaiter nextFixedStep() {
  return {{CoroutineWait::Kind::NextFixedStep, 0.0, {}, detail::fixedStepNow()}};
}
/// Resumes in the first frame whose scheduler phase finds `predicate` true.
inline detail::WaitAwaiter waitUntil(std::function<bool()> predicate) {
  return {{CoroutineWait::Kind::Until, 0.0, std::move(predicate)}};
}

}  // namespace qm
