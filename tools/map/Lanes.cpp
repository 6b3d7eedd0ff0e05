#include "tools/map/Lanes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "tools/map/Geometry.h"

namespace mapgen {
namespace {

constexpr double kSpacing = 20.0;       // m between waypoints along a lane
constexpr double kJunctionReach = 2.0;  // m beyond the two half widths at which a road end meets a road
constexpr double kSameNode = 6.0;       // m: road ends closer than this are one junction
constexpr double kAtNode = 0.5;         // m past the node a pass-through lane's junction waypoint may stand
constexpr double kTurnRoom = 2.0;       // m beyond a crossing road's half width where waypoints start again
constexpr double kBendStep = 4.0;       // m between waypoints in the tightest bends
constexpr double kBendDegrees = 6.0;    // degrees the road turns within 10 m either way that halve the spacing

struct WaypointRec {
  XZ p;
  double y = 0.0, yaw = 0.0, s = 0.0, speed = 100.0;
  std::vector<std::pair<int, int>> turns;  // (lane, waypoint), both 0-based
};

struct LaneRec {
  int road = 0;
  int dir = 1;            // +1 along the road's points, -1 back
  bool deadEnd = false;   // its road ends here in nothing: the lane turns back into the other one
  bool anchored = false;  // its first waypoint stands in the junction it leaves, as a branch target only
  std::vector<WaypointRec> points;
};

enum class Touch { Start, End, Interior };

struct NodeTouch {
  int road = 0;
  double s = 0.0;
  Touch kind = Touch::Interior;
};

struct Node {
  XZ at;
  std::vector<NodeTouch> touches;
};

double headingChange(const Polyline& line, double s, double reach) {
  const double len = line.length();
  const XZ a = line.directionAt(std::max(0.0, s - reach)), b = line.directionAt(std::min(len, s + reach));
  double d = (yawOf(b) - yawOf(a));
  while (d > 180.0) d -= 360.0;
  while (d < -180.0) d += 360.0;
  return std::fabs(d);
}

// m to the next waypoint at `s`: kSpacing on straight road, closer in bends, so that a car aiming at a waypoint a
// look-ahead away stays near the lane instead of cutting across the bend.
double step(const Polyline& line, double s) {
  return std::clamp(kSpacing / (1.0 + headingChange(line, s, 10.0) / kBendDegrees), kBendStep, kSpacing);
}

class LaneBuilder {
 public:
  LaneBuilder(const Description& d, const Ground& g) : d_(d), g_(g) {}

  void build() {
    findNodes();
    for (std::size_t ri = 0; ri < g_.roads().size(); ++ri)
      for (int dir : {1, -1}) lanes_.push_back(lay(static_cast<int>(ri), dir));
    for (const Node& n : nodes_) connect(n);
    turnBackAtDeadEnds();
    limitSpeeds();
  }

  Out object(const std::string& root, LaneStats* stats) const {
    const std::string sys = root + "/LightoFastTraffisys";
    auto waypointPath = [&](int lane, int k) {
      const std::string ln = "w" + std::to_string(lane + 1);
      return sys + "/Ways/" + ln + "/" + ln + "w" + std::to_string(k + 1);
    };
    Out ways = Out::array();
    int waypoints = 0, junctions = 0;
    for (std::size_t li = 0; li < lanes_.size(); ++li) {
      const LaneRec& lane = lanes_[li];
      const std::string ln = "w" + std::to_string(li + 1);
      Out children = Out::array();
      for (std::size_t k = 0; k < lane.points.size(); ++k) {
        const WaypointRec& w = lane.points[k];
        Out turns = Out::array();
        for (const auto& [tl, tk] : w.turns) turns.push_back(waypointPath(tl < 0 ? static_cast<int>(li) : tl, tk));
        Out waypoint = {{"type", "Waypoint"},
                        {"holderId", static_cast<int>(li) + 1},
                        {"id", static_cast<int>(k) + 1},
                        {"percentspeed", cm(w.speed)}};
        if (!turns.empty()) {
          waypoint["Turns"] = turns;
          waypoint["isTurn"] = true;
          ++junctions;
        }
        children.push_back(
            {{"name", ln + "w" + std::to_string(k + 1)},
             {"layer", 18},
             {"position", vec3(w.p.x, w.y, w.p.z)},
             {"rotation", vec3(0, w.yaw, 0)},
             {"components",
              Out::array({{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.0}}, waypoint})}});
        ++waypoints;
      }
      ways.push_back(
          {{"name", ln}, {"components", Out::array({{{"type", "Waypoints_Holder"}}})}, {"children", children}});
    }
    if (stats) *stats = {static_cast<int>(lanes_.size()), waypoints, junctions};
    return system(sys, ways);
  }

 private:
  // m of a road end or crossing kept clear of waypoints: the other roads' half width and room to turn.
  double clearance(const Node& n, int road) const {
    double hw = 0.0;
    for (const NodeTouch& t : n.touches)
      if (t.road != road) hw = std::max(hw, g_.roads()[static_cast<std::size_t>(t.road)].halfWidth());
    return hw + kTurnRoom;
  }

  // Stations (m along the road, increasing) of a lane's waypoints: kSpacing apart or closer in bends, and around
  // every junction one in the crossing and one just clear of it either side (a car leaving the junction drives to
  // the one beyond the crossing road's edge). A lane that meets a junction at its end keeps a waypoint at the
  // junction itself: where the lane arriving there branches, and the target of the branches into the lane leaving.
  std::vector<double> stations(int ri, bool& anchorStart, bool& anchorEnd) const {
    const Polyline& line = g_.roads()[static_cast<std::size_t>(ri)].line;
    const double len = line.length();
    double s0 = 0.0, s1 = len;
    std::vector<double> fixed;
    anchorStart = anchorEnd = false;
    for (const Node& n : nodes_)
      for (const NodeTouch& t : n.touches) {
        if (t.road != ri) continue;
        const double c = clearance(n, ri);
        if (t.kind == Touch::Start) s0 = std::max(s0, c), anchorStart = true;
        if (t.kind == Touch::End) s1 = std::min(s1, len - c), anchorEnd = true;
        if (t.kind == Touch::Interior) fixed.insert(fixed.end(), {t.s - c, t.s, t.s + c});
      }
    if (s1 - s0 < 2.0) s0 = 0.0, s1 = len, anchorStart = anchorEnd = false;  // too short to draw back
    fixed.push_back(s0);
    fixed.push_back(s1);
    std::erase_if(fixed, [&](double v) { return v < s0 || v > s1; });
    std::sort(fixed.begin(), fixed.end());
    std::vector<double> out;
    for (std::size_t i = 0; i < fixed.size(); ++i) {
      if (!out.empty() && fixed[i] - out.back() < 1.0) continue;
      if (!out.empty()) {
        const double to = fixed[i];
        for (double at = out.back() + step(line, out.back()); at < to - 0.5 * step(line, at); at += step(line, at))
          out.push_back(at);
      }
      out.push_back(fixed[i]);
    }
    if (anchorStart) out.insert(out.begin(), 0.0);
    if (anchorEnd) out.push_back(len);
    return out;
  }

  LaneRec lay(int ri, int dir) const {
    const Ground::RoadLine& r = g_.roads()[static_cast<std::size_t>(ri)];
    LaneRec lane;
    lane.road = ri;
    lane.dir = dir;
    bool anchorStart = false, anchorEnd = false;
    std::vector<double> at = stations(ri, anchorStart, anchorEnd);
    if (dir < 0) std::reverse(at.begin(), at.end());
    // The anchor at the junction a lane leaves from is only a branch target; the one at the junction it arrives at
    // is where it branches.
    lane.anchored = dir > 0 ? anchorStart : anchorEnd;
    for (double st : at) {
      WaypointRec w;
      w.s = st;
      const XZ f = r.line.directionAt(w.s) * dir;
      w.p = r.line.at(w.s) + f.right() * (r.halfWidth() / 2.0);
      w.y = r.heightAt(w.s) + 0.3;
      w.yaw = yawOf(f);
      lane.points.push_back(w);
    }
    // The anchor is marked a junction leading on along its own lane, so that no car is ever created on it.
    if (lane.anchored) lane.points.front().turns.emplace_back(-1, 0);
    return lane;
  }

  void findNodes() {
    const auto& roads = g_.roads();
    for (std::size_t ri = 0; ri < roads.size(); ++ri) {
      const double len = roads[ri].line.length();
      for (double s : {0.0, len}) {
        const XZ p = roads[ri].line.at(s);
        std::vector<NodeTouch> touches{{static_cast<int>(ri), s, s == 0.0 ? Touch::Start : Touch::End}};
        for (std::size_t rj = 0; rj < roads.size(); ++rj) {
          if (rj == ri) continue;
          const Polyline::Nearest n = roads[rj].line.nearest(p);
          if (n.distance > roads[ri].halfWidth() + roads[rj].halfWidth() + kJunctionReach) continue;
          const double lj = roads[rj].line.length();
          const Touch kind = n.s < 1.0 ? Touch::Start : n.s > lj - 1.0 ? Touch::End : Touch::Interior;
          touches.push_back({static_cast<int>(rj), kind == Touch::Start ? 0.0 : kind == Touch::End ? lj : n.s, kind});
        }
        if (touches.size() < 2) continue;
        merge({p, touches});
      }
    }
  }

  void merge(const Node& n) {
    for (Node& m : nodes_)
      if (distance(m.at, n.at) < kSameNode) {
        for (const NodeTouch& t : n.touches)
          if (std::none_of(m.touches.begin(), m.touches.end(), [&](const NodeTouch& u) { return u.road == t.road; }))
            m.touches.push_back(t);
        return;
      }
    nodes_.push_back(n);
  }

  int laneOf(int road, int dir) const { return 2 * road + (dir > 0 ? 0 : 1); }

  // The waypoint of a pass-through lane at the node at `s` along its road (-1 when none).
  int atNode(int lane, double s) const {
    const LaneRec& l = lanes_[static_cast<std::size_t>(lane)];
    int best = -1;
    for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
      const double ds = l.dir > 0 ? s - l.points[k].s : l.points[k].s - s;
      if (ds > -kAtNode) best = static_cast<int>(k);
    }
    return best;
  }

  void connect(const Node& n) {
    struct End {
      int road, lane, waypoint;
      bool through;
    };
    std::vector<End> arrivals, departures;
    for (const NodeTouch& t : n.touches) {
      const int plus = laneOf(t.road, 1), minus = laneOf(t.road, -1);
      const int lastPlus = static_cast<int>(lanes_[static_cast<std::size_t>(plus)].points.size()) - 1;
      const int lastMinus = static_cast<int>(lanes_[static_cast<std::size_t>(minus)].points.size()) - 1;
      switch (t.kind) {
        case Touch::End:
          arrivals.push_back({t.road, plus, lastPlus, false});
          departures.push_back({t.road, minus, 0, false});
          break;
        case Touch::Start:
          arrivals.push_back({t.road, minus, lastMinus, false});
          departures.push_back({t.road, plus, 0, false});
          break;
        case Touch::Interior:
          for (int lane : {plus, minus}) {
            const int k = atNode(lane, t.s);
            if (k < 0) continue;
            arrivals.push_back({t.road, lane, k, true});
            departures.push_back({t.road, lane, k, true});
          }
          break;
      }
    }
    for (const End& a : arrivals) {
      auto& turns = lanes_[static_cast<std::size_t>(a.lane)].points[static_cast<std::size_t>(a.waypoint)].turns;
      if (a.through) turns.emplace_back(a.lane, a.waypoint);  // straight on
      for (const End& dep : departures)
        if (dep.road != a.road) turns.emplace_back(dep.lane, dep.waypoint);
    }
  }

  void turnBackAtDeadEnds() {
    for (std::size_t li = 0; li < lanes_.size(); ++li) {
      WaypointRec& last = lanes_[li].points.back();
      if (!last.turns.empty()) continue;
      const int other = static_cast<int>(li ^ 1u);
      last.turns.emplace_back(other, 0);
      lanes_[li].deadEnd = true;
    }
  }

  void limitSpeeds() {
    for (std::size_t li = 0; li < lanes_.size(); ++li) {
      LaneRec& lane = lanes_[li];
      const Ground::RoadLine& r = g_.roads()[static_cast<std::size_t>(lane.road)];
      const bool turnsBackAtEnd = lane.deadEnd, startsTurningBack = lanes_[li ^ 1u].deadEnd;
      const std::size_t n = lane.points.size();
      for (std::size_t k = 0; k < n; ++k) {
        WaypointRec& w = lane.points[k];
        double p = std::clamp(100.0 - 1.5 * headingChange(r.line, w.s, 20.0), 40.0, 100.0);
        for (const Village& v : d_.villages)
          if (distance(w.p, v.center) < v.radius) p = std::min(p, 55.0);
        for (const Ground::BridgeSpot& b : g_.bridges())
          if (b.road == lane.road && std::fabs(w.s - b.roadS) < b.bridge->span / 2.0 + 10.0) p = std::min(p, 65.0);
        for (const Node& node : nodes_)
          if (distance(w.p, node.at) < 30.0) p = std::min(p, 30.0);
        // A dead end is a turn on the spot: slow into it and out of it.
        if ((turnsBackAtEnd && k + 2 >= n) || (startsTurningBack && k < 2)) p = std::min(p, 25.0);
        w.speed = p;
      }
    }
  }

  // The traffic system around its lanes. Cars and police cars drive it: the truck and the bus take the junctions
  // and bends, but they cannot turn round at a dead end within the road's width. The probe boxes ride on a
  // kinematic body (a trigger pair needs a body on one side; the waypoints have none), placed ahead, left, right and
  // behind the camera's heading; the fourth, the one behind, is switched off while the helicopter moves.
  static Out system(const std::string& sys, Out ways) {
    struct BoxSpec {
      const char* name;
      double x, z, sx, sz;
    };
    const BoxSpec boxes[] = {{"ProbeAhead", 0, 210, 220, 120},
                             {"ProbeLeft", -210, 40, 120, 220},
                             {"ProbeRight", 210, 40, 120, 220},
                             {"ProbeBehind", 0, -190, 220, 120}};
    Out probes = Out::array(), probeRefs = Out::array();
    for (const BoxSpec& b : boxes) {
      probes.push_back(
          {{"name", b.name},
           {"layer", 19},
           {"position", vec3(b.x, 0, b.z)},
           {"components", Out::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec3(b.sx, 700, b.sz)}},
                                      {{"type", "checkerBox"}, {"Center", sys + "/SpawnCenter"}}})}});
      probeRefs.push_back(sys + "/Checkers/" + b.name);
    }
    Out children = Out::array();
    children.push_back({{"name", "Ways"}, {"children", std::move(ways)}});
    children.push_back({{"name", "Checkers"},
                        {"layer", 19},
                        {"position", vec3(-5555, -5555, -5555)},
                        {"components", Out::array({{{"type", "Body"}, {"isKinematic", true}, {"useGravity", false}}})},
                        {"children", probes}});
    children.push_back({{"name", "SpawnCenter"},
                        {"components", Out::array({{{"type", "changeBySpeed"},
                                                    {"posStop", vec3(0, 0, 0)},
                                                    {"posMove", vec3(0, 0, 150)},
                                                    {"checkBoxes", probeRefs},
                                                    {"canChangeSpawnDirection", true}}})}});
    return {{"name", "LightoFastTraffisys"},
            {"components",
             Out::array(
                 {{{"type", "LigtoFastTraffic"},
                   {"hideDistance", 420.0},
                   {"aiCarInst", Out::array({"Vehicles/TrafficCar", "Vehicles/TrafficCar", "Vehicles/TrafficPolice"})},
                   {"maxCount", 14},
                   {"posChecker", sys + "/Checkers"},
                   {"posCheckers", probeRefs},
                   {"RepiatTime", 5.0},
                   {"waitAfterMove", 1.0},
                   {"useChangeBySpeed", true},
                   {"changeBySpeed", sys + "/SpawnCenter"}}})},
            {"children", children}};
  }

  const Description& d_;
  const Ground& g_;
  std::vector<LaneRec> lanes_;
  std::vector<Node> nodes_;
};

}  // namespace

Out trafficSystem(const Description& d, const Ground& ground, const std::string& rootName, LaneStats* stats) {
  LaneBuilder b(d, ground);
  b.build();
  return b.object(rootName, stats);
}

}  // namespace mapgen
