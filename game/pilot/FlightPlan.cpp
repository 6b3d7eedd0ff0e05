/*
 * Turns the text of a flight plan into checked legs, then flies them in order, one step per frame.
 * Parsing checks the wording and the ranges only; a named place is looked up in the scene when its
 * leg begins. Each frame reads the helicopter's state, starts a leg if none is under way, asks the
 * director for stick axes and hands them to the controls. The leg index, the under-way flag and
 * the hover timer carry the progress between frames. A crash, a missing place or the last leg's
 * end releases the controls for good.
 */
#include "game/pilot/FlightPlan.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/pilot/PilotControls.h"

namespace {

constexpr float kHoverReach = 3.0f;  // m from the point at which a hover's clock starts

// Succeeds only if the whole string is one number: "12m" stops strtod before the end and fails.
// The finite test is needed beside the size limit because a NaN compares false with 1e7.
bool number(const std::string& s, float& v) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(d) || std::fabs(d) > 1e7) return false;
  v = static_cast<float>(d);
  return true;
}

// "X,Z" or "X,Y,Z" (count 2 or 3); false when it is not a list of numbers.
bool coordinates(const std::string& s, std::vector<float>& out) {
  out.clear();
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) {
    float v = 0.0f;
    if (!number(part, v)) return false;
    out.push_back(v);
  }
  // getline yields no empty part after a final comma, so "1,2," would otherwise pass as two
  // numbers. An empty part in the middle, as in "1,,2", already fails in number().
  return !s.empty() && s.back() != ',';
}

// The comma alone decides: "12" is taken as an object name, while "5,7" becomes the point (5, 0,
// 7) and "5,3,7" the point (5, 3, 7).
bool readPlace(const std::string& word, PlanLeg& leg) {
  std::vector<float> c;
  if (word.find(',') == std::string::npos) {
    leg.place = word;
    return true;
  }
  if (!coordinates(word, c) || (c.size() != 2 && c.size() != 3)) return false;
  leg.point = c.size() == 2 ? qm::Vec3(c[0], 0.0f, c[1]) : qm::Vec3(c[0], c[1], c[2]);
  leg.hasHeight = c.size() == 3;
  return true;
}

}  // namespace

// Stops at the first bad line, with the legs read before it still in `out`, so callers must go by
// the return value.
bool parseFlightPlan(const std::string& text, const std::string& label, std::vector<PlanLeg>& out, std::string& error) {
  out.clear();
  std::istringstream lines(text);
  std::string line;
  int number_ = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so that the reported number matches the text.
    ++number_;
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto bad = [&](const std::string& why) {
      error = label + ":" + std::to_string(number_) + ": " + why;
      return false;
    };
    PlanLeg leg;
    leg.line = number_;
    const std::string& verb = w[0];
    // Both limits are allowed, so a hover may ask for 0 seconds.
    auto positive = [&](const std::string& s, float& v, float low, float high) {
      return number(s, v) && v >= low && v <= high;
    };
    if (verb == "takeoff") {
      leg.kind = Manoeuvre::TakeOff;
      if (w.size() != 2 || !positive(w[1], leg.height, 2.0f, 500.0f)) return bad("expected: takeoff HEIGHT (2..500 m)");
    } else if (verb == "cruise") {
      leg.kind = Manoeuvre::Cruise;
      if (w.size() != 4 || !readPlace(w[1], leg) || !positive(w[2], leg.height, 5.0f, 500.0f) ||
          !positive(w[3], leg.speed, 1.0f, 39.0f))
        return bad("expected: cruise PLACE HEIGHT (5..500 m) SPEED (1..39 m/s)");
    } else if (verb == "hover") {
      leg.kind = Manoeuvre::Hover;
      if (w.size() != 4 || !readPlace(w[1], leg) || !positive(w[2], leg.height, 2.0f, 500.0f) ||
          !positive(w[3], leg.seconds, 0.0f, 3600.0f))
        return bad("expected: hover PLACE HEIGHT (2..500 m) SECONDS (0..3600)");
    } else if (verb == "land") {
      leg.kind = Manoeuvre::Land;
      if (w.size() != 2 || !readPlace(w[1], leg)) return bad("expected: land PLACE");
    } else if (verb == "ring") {
      leg.kind = Manoeuvre::Ring;
      std::vector<float> d;
      if (w.size() != 4 || !readPlace(w[1], leg) || !coordinates(w[2], d) || d.size() != 3 ||
          !positive(w[3], leg.speed, 1.0f, 39.0f))
        return bad("expected: ring PLACE DX,DY,DZ SPEED (1..39 m/s)");
      leg.direction = qm::Vec3(d[0], d[1], d[2]);
      // Only an exactly vertical direction is refused: "0,5,0" fails, "0.1,5,0" passes.
      if (leg.direction.x == 0.0f && leg.direction.z == 0.0f)
        return bad("a ring's direction must point somewhere level");
    } else {
      return bad("unknown leg '" + verb + "' (takeoff, cruise, hover, land, ring)");
    }
    out.push_back(std::move(leg));
  }
  if (out.empty()) {
    error = label + ": the plan has no leg";
    return false;
  }
  return true;
}

// Needs at least one leg, since the first frame reads legs_[0] unchecked; a successful parse
// ensures it.
FlightPlanRun::FlightPlanRun(std::vector<PlanLeg> legs) : legs_(std::move(legs)) {}

// Takes the place's position once, as the leg begins, so an object that moves later does not shift
// the goal. False ends the plan in frame().
bool FlightPlanRun::startLeg(qm::World& world) {
  const PlanLeg& leg = legs_[next_];
  qm::Vec3 point = leg.point;
  if (!leg.place.empty()) {
    const qm::GameObject* place = world.find(leg.place);
    if (!place) {
      qm::log::error("autopilot: flight plan line " + std::to_string(leg.line) + ": no object '" + leg.place +
                     "' in this scene; the plan stops here");
      return false;
    }
    point = place->transform().position();
  }
  FlightGoal goal;
  switch (leg.kind) {
    case Manoeuvre::TakeOff: goal = FlightGoal::takeOff(leg.height); break;
    case Manoeuvre::Cruise: goal = FlightGoal::cruise(point, leg.height, leg.speed); break;
    case Manoeuvre::Hover: goal = FlightGoal::hover(point, leg.height); break;
    case Manoeuvre::Land: goal = FlightGoal::land(point); break;
    case Manoeuvre::Ring: goal = FlightGoal::ring(point, leg.direction, leg.speed); break;
  }
  director_.begin(goal);
  // Negative means not yet arrived; without this reset a second hover would inherit the first
  // one's time.
  held_ = -1.0f;
  worstDrift_ = 0.0f;
  return true;
}

void FlightPlanRun::frame(qm::World& world, PilotControls& controls, float dt) {
  if (done_) return;
  FlightState s;
  // Without a helicopter the frame is skipped whole, and the plan's clock waits too.
  if (!FlightState::read(world, s)) return;
  clock_ += dt;
  if (!flying_) {
    if (!startLeg(world)) {
      done_ = true;
      controls.release();
      return;
    }
    flying_ = true;
  }
  // Steering comes before the status and hover error are read, so both include this frame's step.
  const StickAxes axes = director_.steer(s, dt);
  const PlanLeg& leg = legs_[next_];
  bool legDone = director_.status() == ManoeuvreStatus::Done;
  if (leg.kind == Manoeuvre::Hover) {
    // Once started, the clock keeps running even if the helicopter drifts out of reach again; the
    // drift shows up in the log instead.
    if (held_ < 0.0f && director_.hoverError() < kHoverReach) held_ = 0.0f;
    if (held_ >= 0.0f) {
      // The first seconds after arriving are the settling, not the holding.
      if (held_ > 2.0f) worstDrift_ = std::max(worstDrift_, director_.hoverError());
      held_ += dt;
    }
    // Replaces the director's own verdict for hovers. Before arrival -1 is below any allowed
    // duration; with 0 seconds the leg ends in the frame of arrival.
    legDone = held_ >= leg.seconds;
  }
  // Tested before the leg's end, so a crash in the same frame is not logged as a finished leg.
  if (director_.status() == ManoeuvreStatus::Crashed) {
    qm::log::warning("autopilot: crashed on leg " + std::to_string(next_ + 1) + " (" + director_.describe() + ")");
    done_ = true;
    controls.release();
    return;
  }
  controls.hold(axes);
  if (!legDone) return;
  char text[200];
  std::snprintf(text, sizeof text, "autopilot: leg %zu %s done at %.1f s", next_ + 1, director_.describe().c_str(),
                clock_);
  std::string line = text;
  if (leg.kind == Manoeuvre::Ring) {
    std::snprintf(text, sizeof text, ", ring passed %.2f m from its centre", director_.ringMiss());
    line += text;
  } else if (leg.kind == Manoeuvre::Hover) {
    std::snprintf(text, sizeof text, ", hover held within %.2f m", worstDrift_);
    line += text;
  }
  qm::log::info(line);
  // Makes the next frame call startLeg() for the following leg; this frame's axes stay held until
  // then.
  flying_ = false;
  if (++next_ >= legs_.size()) {
    qm::log::info("autopilot: plan done");
    done_ = true;
    controls.release();
  }
}
