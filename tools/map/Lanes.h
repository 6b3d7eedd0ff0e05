#pragma once
// The road traffic of a map: the traffic system's object "LightoFastTraffisys" for the world template, with its
// lanes under "Ways", the probe boxes and the point they aim at.
//
// Every road has two lanes, one each way, driving on the right, a quarter of the road's width off its centre
// line. Lane n (1-based, two per road in the description's order: first along the road's points, then back) is
// named "w" n; its waypoints are "w" n "w" k, each a Waypoint with a 1 m trigger sphere on
// the traffic layer (18).
//
// Junctions: where a road's end meets another road (at its end or part way along it), the last waypoint of every
// lane arriving there (at the crossing itself) branches (`Turns`) into every lane leaving it, and a lane that
// passes through branches too, at its waypoint in the crossing, with itself as the way straight on. A car takes its
// next waypoint a look-ahead before it reaches the current one, so it turns from a look-ahead before the crossing
// towards the first waypoint of the new lane, a little beyond the crossing road's edge, and keeps to the corner.
// A road end that meets nothing turns back into the other lane. So no lane ever runs off its end. A branch target is
// the waypoint before the first one a car should drive to, never a lane's last waypoint: a lane leaving a junction
// starts with a waypoint in the junction for that.
//
// Waypoints stand kSpacing (20 m) apart on straight road and closer in bends (down to 4 m), so that a car aiming
// a look-ahead ahead follows the bend instead of cutting across it.
//
// Speed limits (`percentspeed`, percent of a car's own top speed): 100 on open straight road, less the sharper the
// road turns within 20 m either way (down to 40), at most 55 in villages, 65 on bridges, 50 near junctions.

#include <string>

#include "tools/map/Description.h"
#include "tools/map/Ground.h"
#include "tools/map/Json.h"

namespace mapgen {

struct LaneStats {
  int lanes = 0, waypoints = 0, junctions = 0;
};

/// The traffic system object; references inside it are paths from `rootName`, the world template's root.
Out trafficSystem(const Description& d, const Ground& ground, const std::string& rootName, LaneStats* stats = nullptr);

}  // namespace mapgen
