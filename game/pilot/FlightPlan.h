#pragma once
// A flight plan for the test pilot: legs flown one after the other, then a landing-style stop (hands off). One leg
// per line, `#` starts a comment; PLACE is a scene object's name (a pad, a landmark) or coordinates "X,Z" or
// "X,Y,Z" in m (no spaces):
//   takeoff HEIGHT                  climb to HEIGHT m above the ground
//   cruise PLACE HEIGHT SPEED       fly there HEIGHT m above the ground ahead at SPEED m/s
//   hover PLACE HEIGHT SECONDS      hold HEIGHT m over it for SECONDS once within 3 m
//   land PLACE                      settle over it and set down
//   ring PLACE DX,DY,DZ SPEED       fly through the point (its own height) along the direction at SPEED m/s
// Each leg's end goes to the log ("autopilot: leg 2 land at (...) done at 41.3 s"), with the ring's miss distance
// and the hover's largest drift, and "autopilot: plan done" at the end or "autopilot: crashed" instead.

#include <memory>
#include <string>
#include <vector>

#include "game/pilot/FlightDirector.h"
#include "game/pilot/GroundProbe.h"
#include "game/pilot/PilotTask.h"

struct PlanLeg {
  Manoeuvre kind = Manoeuvre::Hover;
  std::string place;  ///< object name; empty when `point` is given
  qm::Vec3 point;     ///< m; y used only when `hasHeight`
  bool hasHeight = false;
  qm::Vec3 direction;    ///< ring
  float height = 30.0f;  ///< m
  float speed = 30.0f;   ///< m/s
  float seconds = 0.0f;  ///< hover
  int line = 0;
};

/// Parses a plan. False with "LABEL:LINE: problem" in `error` on the first bad line or for a plan with no leg.
bool parseFlightPlan(const std::string& text, const std::string& label, std::vector<PlanLeg>& out, std::string& error);

class FlightPlanRun final : public PilotTask {
 public:
  explicit FlightPlanRun(std::vector<PlanLeg> legs);
  void frame(qm::World& world, PilotControls& controls, float dt) override;
  bool finished() const override { return done_; }

 private:
  bool startLeg(qm::World& world);
  std::vector<PlanLeg> legs_;
  WorldGroundProbe ground_;
  FlightDirector director_{ground_};
  std::size_t next_ = 0;
  bool flying_ = false;  // a leg is under way
  bool done_ = false;
  float clock_ = 0.0f;       // s of game time since the plan started
  float held_ = -1.0f;       // hover: s held since it first came within reach; -1 before
  float worstDrift_ = 0.0f;  // hover: m
};
