#pragma once
// Named calls and coroutines of the behaviours of one world. Runs on the game thread in the frame's scheduler phase
// (after update), and for fixed-step waits right after the behaviours' fixedUpdate.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace qm {

class Behaviour;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// `repeat` < 0: once. Times are game time (scaled).
  void addCall(Behaviour& target, const std::string& op, double due, float repeat);
  void cancelCalls(const Behaviour& target);
  void cancelCalls(const Behaviour& target, const std::string& op);
  bool hasCalls(const Behaviour& target) const;
  bool hasCalls(const Behaviour& target, const std::string& op) const;

  CoroutineId startCoroutine(Behaviour& owner, Coroutine routine);
  void stopCoroutine(CoroutineId id);
  /// Ends every routine of `owner` (deactivation, destruction, stopAllCoroutines).
  void stopCoroutines(const Behaviour& owner);

  /// Fires the calls due at `gameTime` (in due order, then order of scheduling) and resumes the routines whose
  /// wait is over.
  void runFrame(double gameTime, double realTime);
  /// Resumes the routines waiting for the next fixed step.
  void runFixedStep();
  /// Drops everything (world shutdown).
  void clear();

  std::size_t pendingCalls() const { return calls_.size(); }
  std::size_t runningCoroutines() const { return routines_.size(); }

 private:
  struct Call {
    Ref<Behaviour> target;
    const Behaviour* key;  // identity for cancelling, valid while target lives
    std::string op;
    double due;
    float repeat;
    std::uint64_t seq;
  };
  struct Routine {
    CoroutineId id;
    Ref<Behaviour> owner;
    const Behaviour* key;
    Coroutine::Handle handle;
    bool stopped = false;  // stop asked while routines were running: the frame is freed after the pass
  };
  // Resumes h (or its innermost awaited routine); returns true when h has finished.
  static bool step(Coroutine::Handle h);
  static bool ready(const CoroutineWait& w, bool frame, double gameTime, double realTime);
  static bool advance(Coroutine::Handle h, bool frame, double gameTime, double realTime);
  void resumeRoutines(bool frame, double gameTime, double realTime);
  void stopWhere(const std::function<bool(const Routine&)>& match);

  std::vector<Call> calls_;
  std::vector<Routine> routines_;
  std::uint64_t nextSeq_ = 1;
  CoroutineId nextRoutine_ = 1;
  bool iterating_ = false;
};

}  // namespace qm
