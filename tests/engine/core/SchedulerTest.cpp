// Named calls on scaled time, messages and coroutines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/FrameStep.h"

namespace qm {
namespace {

// Drives named calls, messages and coroutines through whole world frames and checks the frame on
// which each takes effect. Timed is the component under test: its operations record that they ran,
// and its coroutines append to trace or count ticks around each wait. The fixture steps the world
// by kFrame, a sixtieth of a second, so delays translate into frame counts. Operations must be
// registered by name before invoke or sendMessage can find them, while coroutines are started
// directly from the member functions.
class Timed : public Behaviour {
 public:
  std::vector<std::int64_t> finFrames;  // frame numbers on which FIN ran
  int fires = 0;
  std::string lastArg;
  void FIN() { finFrames.push_back(time().frameCount); }
  void writeFire() { ++fires; }
  void say(const std::string& s) { lastArg = s; }

  std::vector<std::string> trace;
  Coroutine routine() {
    trace.push_back("begin");
    co_await waitSeconds(0.5f);
    trace.push_back("after 0.5");
    co_await nextFrame();
    trace.push_back("next frame");
    // Waits for the whole inner routine: "after inner" is pushed only once inner has run to its
    // end.
    co_await inner();
    trace.push_back("after inner");
  }
  Coroutine inner() {
    trace.push_back("inner");
    co_await nextFrame();
    trace.push_back("inner done");
  }
  Coroutine forever() {
    for (;;) {
      // Counts before waiting, so starting the routine already gives one tick and each later
      // resume adds one more.
      ++ticks;
      co_await nextFrame();
    }
  }
  Coroutine stopsItself() {
    trace.push_back("stopping");
    // Called from inside a running routine, so the stop includes the caller itself; its wait below
    // must never be resumed.
    stopAllCoroutines();
    co_await nextFrame();
    trace.push_back("must not run");
  }
  int ticks = 0;
};

}  // namespace
QM_COMPONENT(Timed, Behaviour) {
  type.op("FIN", &Timed::FIN);
  type.op("writeFire", &Timed::writeFire);
  type.op("say", &Timed::say);
}
namespace {

using qm::test::kFrame;

class SchedulerTest : public testing::Test {
 protected:
  Timed& make() { return world.createObject("T").addComponent<Timed>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  World world;
};

TEST_F(SchedulerTest, DelayedCallFiresOnTheFirstFrameAtOrAfterItsTime) {
  Timed& t = make();
  world.frame(kFrame);    // frame 1 done; game time 1/60
  t.invoke("FIN", 0.8f);  // due at 1/60 + 0.8 = 49/60, the time of frame 49
  // Brings the count to frame 48, at 48/60 = 0.8 s, still short of the due time 49/60.
  frames(47);
  EXPECT_TRUE(t.finFrames.empty());
  frames(1);
  ASSERT_EQ(t.finFrames.size(), 1u);
  EXPECT_EQ(t.finFrames[0], 49);
  frames(60);
  EXPECT_EQ(t.finFrames.size(), 1u) << "a single call fires once";
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsNamedCalls) {
  Timed& t = make();
  t.invoke("FIN", 0.1f);
  world.time().timeScale = 0.0f;
  frames(120);
  EXPECT_TRUE(t.finFrames.empty());
  world.time().timeScale = 1.0f;
  // The delay of 0.1 s is six frames of game time; the seventh leaves room for rounding in the
  // summed time.
  frames(7);
  EXPECT_EQ(t.finFrames.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingCallsAndCancelByName) {
  Timed& t = make();
  t.invokeRepeating("writeFire", 1.0f, 1.0f);
  // Due at 10 s, but the test runs only 301 frames, about 5 s, so this call is still pending
  // whenever it is checked.
  t.invoke("FIN", 10.0f);
  frames(60 * 3 + 1);  // 3.02 s: fired at 1, 2, 3
  EXPECT_EQ(t.fires, 3);
  EXPECT_TRUE(t.isInvoking("writeFire"));
  t.cancelInvoke("writeFire");
  EXPECT_FALSE(t.isInvoking("writeFire"));
  EXPECT_TRUE(t.isInvoking("FIN")) << "cancelling by name leaves the other calls";
  // Two more seconds, time enough for two further firings had the cancel not worked.
  frames(120);
  EXPECT_EQ(t.fires, 3);
  t.cancelInvoke();
  EXPECT_FALSE(t.isInvoking());
}

TEST_F(SchedulerTest, CallsDieWithTheirBehaviour) {
  Timed& t = make();
  t.invoke("FIN", 0.1f);
  world.destroy(&t.gameObject());
  // Half a second, well past the 0.1 s at which the call was due.
  frames(30);  // would crash or fire on a dead object if the call survived
  EXPECT_EQ(world.scheduler().pendingCalls(), 0u);
}

TEST_F(SchedulerTest, UnregisteredOperationIsLoggedNotScheduled) {
  Timed& t = make();
  log::clear();
  t.invoke("NoSuchThing", 0.1f);
  EXPECT_FALSE(t.isInvoking());
  const auto lines = log::recent(5);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("NoSuchThing"), std::string::npos);
}

TEST_F(SchedulerTest, SendMessageReachesEveryComponentWithTheOperation) {
  GameObject& o = world.createObject("M");
  Timed& a = o.addComponent<Timed>();
  // Two components of the same type on one object, so both must get the message, not just the
  // first of the type.
  Timed& b = o.addComponent<Timed>();
  EXPECT_TRUE(world.sendMessage(o, "say", "hello"));
  EXPECT_EQ(a.lastArg, "hello");
  EXPECT_EQ(b.lastArg, "hello");
  EXPECT_FALSE(world.sendMessage(o, "unknown"));
}

TEST_F(SchedulerTest, CoroutinesWaitForTimeFramesAndInnerRoutines) {
  Timed& t = make();
  world.frame(kFrame);
  t.startCoroutine(t.routine());
  EXPECT_EQ(t.trace, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  frames(29);  // 0.483 s
  EXPECT_EQ(t.trace.size(), 1u);
  frames(1);  // 0.5 s
  EXPECT_EQ(t.trace.back(), "after 0.5");
  // Resumes after nextFrame, pushes "next frame" and runs straight on into inner within the same
  // frame, so "inner" is the last entry.
  frames(1);
  EXPECT_EQ(t.trace.back(), "inner") << "the inner routine starts at once";
  // Inner finishes on this frame and the outer routine carries on at once, so "inner done" and
  // "after inner" arrive together.
  frames(1);
  EXPECT_EQ(t.trace,
            (std::vector<std::string>{"begin", "after 0.5", "next frame", "inner", "inner done", "after inner"}));
  EXPECT_EQ(world.scheduler().runningCoroutines(), 0u);
}

TEST_F(SchedulerTest, NextFrameDoesNotResumeInTheFrameItWasStarted) {
  Timed& t = make();
  t.startCoroutine(t.forever());
  EXPECT_EQ(t.ticks, 1);
  world.frame(kFrame);
  EXPECT_EQ(t.ticks, 2);
  world.frame(kFrame);
  EXPECT_EQ(t.ticks, 3);
}

TEST_F(SchedulerTest, CoroutinesStopWhenTheObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
  Timed& t = make();
  t.startCoroutine(t.forever());
  t.setEnabled(false);
  frames(2);
  // One tick at the start plus one for each of the two frames: disabling the behaviour did not
  // pause the routine.
  EXPECT_EQ(t.ticks, 3);
  t.gameObject().setActive(false);
  frames(2);
  // Still 3 after two more frames, and the routine is gone from the scheduler, not merely paused.
  EXPECT_EQ(t.ticks, 3);
  EXPECT_EQ(world.scheduler().runningCoroutines(), 0u);
}

TEST_F(SchedulerTest, ARoutineCanStopItselfSafely) {
  Timed& t = make();
  // A second routine already waiting on the same behaviour, so the zero at the end shows that
  // stopAllCoroutines removed it as well as the caller.
  t.startCoroutine(t.forever());
  frames(1);
  t.startCoroutine(t.stopsItself());
  frames(3);
  EXPECT_EQ(t.trace, (std::vector<std::string>{"stopping"}));
  EXPECT_EQ(world.scheduler().runningCoroutines(), 0u);
}

}  // namespace
}  // namespace qm
