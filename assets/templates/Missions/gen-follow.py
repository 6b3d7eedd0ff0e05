#!/usr/bin/env python3
"""Writes M3.json and M12.json, the car chases of FreeFlight1: a car (Vehicles/CheckpointCar, driven by its AIMain
from checkpoint group to checkpoint group) leaves from beside the start point once the player is flying and its
start delay is over, and the player follows it to the end of its route, then lands on the end pad there, which
appears and blinks once the chase is rated. Re-run after changing a route or the map:
    python3 assets/templates/Missions/gen-follow.py

The routes keep to the right-hand lanes of the map's traffic (the lanes' own waypoints, every second one, the
corners rounded), so the car never meets the traffic head on; mission 3 closes its roads to the traffic, mission 12
drives among it. Mission 3 runs from the river road east into Riverside,
south down the valley road and east along the coast road; mission 12 leaves the east farm's yard across its
fields to the coast road and follows it west. Positions are world metres written as offsets from a landmark.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the templates
sys.path.insert(0, HERE)
import mission_world as world  # noqa: E402 (beside this script)

ground = world.ground
local, anchor = world.local, world.anchor

CHECK_REACHED = 10.0  # m: a checkpoint group counts as reached this close (wider than the car misses a corner by)
START_DELAY = 6.0  # s from the first stick input to the car's start: time to lift off and come over it
# Chase distance (m / 1.5) that loses the chase: twice the two-star distance, so a player who falls back has time to
# catch up, but one who lets the car go for good loses it.
FAIL_FACTOR = 2.0


def lane(name, start, end, step=2):
    """The lane's waypoints (x, z) from the one nearest `start` to the one nearest `end`, every `step`-th, and the
    last one (a junction's corner is driven round, not cut through the avenue trees)."""
    pts = world.LANES[name]
    near = lambda p: min(range(len(pts)), key=lambda i: math.hypot(pts[i][0] - p[0], pts[i][2] - p[1]))
    a, b = near(start), near(end)
    picked = list(range(a, b + 1, step))
    if picked[-1] != b:
        picked.append(b)
    return [(pts[i][0], pts[i][2]) for i in picked]


def rounded(points, radius=25.0, sharp=30.0):
    """The route with each corner sharper than `sharp` degrees replaced by an arc of `radius` m (at most half of
    either leg) through points 25 degrees apart: the car's steering cannot reach a checkpoint inside its own turning
    circle, and it brakes hard for a goal far to one side, so it takes no corner at once."""
    # Points bunched at a junction (a lane's last waypoint, the next lane's first) would leave no room for the arc.
    kept = [points[0]]
    for p in points[1:]:
        if math.hypot(p[0] - kept[-1][0], p[1] - kept[-1][1]) >= 15.0:
            kept.append(p)
    points = kept
    out = [points[0]]
    for i in range(1, len(points) - 1):
        (ax, az), (bx, bz), (cx, cz) = points[i - 1], points[i], points[i + 1]
        u = (bx - ax, bz - az)
        v = (cx - bx, cz - bz)
        lu, lv = math.hypot(*u), math.hypot(*v)
        turn = math.degrees(math.atan2(u[0] * v[1] - u[1] * v[0], u[0] * v[0] + u[1] * v[1]))
        if abs(turn) <= sharp or lu < 1e-6 or lv < 1e-6:
            out.append(points[i])
            continue
        u, v = (u[0] / lu, u[1] / lu), (v[0] / lv, v[1] / lv)
        half = math.radians(abs(turn)) / 2.0
        r = min(radius, 0.5 * min(lu, lv) / math.tan(half))
        cut = r * math.tan(half)  # from the corner back along each leg to where the arc meets it
        start, end = (bx - u[0] * cut, bz - u[1] * cut), (bx + v[0] * cut, bz + v[1] * cut)
        steps = max(2, int(math.ceil(abs(turn) / 25.0)))
        for k in range(steps + 1):
            t = k / steps
            # A quadratic curve through the corner stays on the inside, close to the arc.
            x = (1 - t) ** 2 * start[0] + 2 * (1 - t) * t * bx + t * t * end[0]
            z = (1 - t) ** 2 * start[1] + 2 * (1 - t) * t * bz + t * t * end[1]
            out.append((round(x, 2), round(z, 2)))
    out.append(points[-1])
    return out


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


# id: (landmark, route (x, z) list, end pad (x, z), the record's star2, the road closed to traffic, description)
CHASES = {
    3: ("Riverside",
        lane("w6", (-405, 146), (-240, 98)) + lane("w4", (-240, 94), (-182, -360)) +
        lane("w1", (-174, -359), (40, -240)),
        (25, -195), 50, True,
        "Car chase: from the river road by the start point east into Riverside, south down the valley road and east "
        "along the coast road towards the airfield"),
    12: ("EastFarm",
         [(792, -122), (790, -170), (770, -240), (766, -330), (750, -400), (745, -450), (738, -478)] +
         lane("w2", (715, -478), (230, -243)),
         (250, -190), 40, False,
         "Car chase 2: from the east farm's yard across its fields to the coast road and west along it past "
         "Hillside and the bend"),
}


def route(root, landmark, points):
    return {"name": "Route", "comment": "the car's checkpoint groups, the last where it stops",
            "children": world.checkpoint_groups(root, landmark, points, CHECK_REACHED)}


def car(root, landmark, points):
    """The car at the route's first point facing the second; an instance takes no Anchor, so it stands in a holder
    that has one."""
    (x, z), nxt = points[0], points[1]
    return {"name": "CarStart", "position": local(landmark, x, ground(x, z) + 0.3, z),
            "components": [anchor(landmark)],
            "children": [{"template": "Vehicles/CheckpointCar", "name": "ChaseCar",
                          "rotation": [0, round(heading((x, z), nxt), 1), 0],
                          "set": {"AIMain": {"firstCheck": root + "/Route/Check1", "waitBegin": START_DELAY,
                                             "canExplose": False}}}]}


def end_pad(root, landmark, at):
    x, z = at
    heights = [ground(x + dx, z + dz) for dx in (-8, 0, 8) for dz in (-8, 0, 8)]
    top, bottom = max(heights) + 0.4, min(heights) - 0.3
    y = ground(x, z)
    return {"name": "EndMission", "active": False, "position": local(landmark, x, y, z), "layer": "Ignore Raycast",
            "comment": "the end pad: off and un-armed until the chase is rated",
            "components": [
                anchor(landmark),
                {"type": "BoxCollider", "center": [0, round(top - y + 3, 2), 0], "size": [16, 6, 16],
                 "isTrigger": True},
                {"type": "EndMission", "WaitTime": 0.8},
                {"type": "Clignote", "warnColor": [1, 0.55, 0.05, 1], "target": root + "/EndMission/Slab"}],
            "children": [{"name": "Slab", "layer": "Ground", "tag": "Landing",
                          "position": [0, round((top + bottom) / 2 - y, 2), 0],
                          "scale": [16, round(top - bottom, 2), 16],
                          "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [1, 1, 1, 1]},
                                         {"type": "BoxCollider"}]}]}


def traffic(closed):
    """The first chase closes its roads: at the valley road's junctions the traffic that gives way to the car would
    stand in its way. The second shares the coast road's lane with the traffic, which brakes behind it."""
    return {"name": "Traffic", "components": [{"type": "SetTrafic", "disableTraffic": closed}]}


def template(mission_id):
    landmark, points, pad, star2, closed, what = CHASES[mission_id]
    points = rounded(points)
    root = "M%d" % mission_id
    mission = {"name": "Mission", "components": [
        anchor(landmark),
        {"type": "FollowCar", "aiCar": root + "/CarStart/ChaseCar", "DistanceFailed": FAIL_FACTOR * star2,
         "waitBegin": START_DELAY, "activeAfter": True, "landPad": root + "/EndMission"},
        {"type": "AudioSource", "clip": "demolition_hit", "playOnAwake": False, "volume": 0.8}]}
    return {"comment": [
        what + ". The car starts %g s after the player first touches the controls; falling more than %g chase "
               "units behind (1.5 m each, measured flat) loses. The end pad by the route's end shows and blinks once "
               "the car has arrived and the chase is rated by the largest distance." % (START_DELAY,
                                                                                       FAIL_FACTOR * star2),
        "Written by gen-follow.py from the map's terrain and traffic lanes; offsets from the %s landmark." % landmark],
        "object": {"name": root, "children": [mission, car(root, landmark, points), route(root, landmark, points),
                                              end_pad(root, landmark, pad), traffic(closed)]}}


if __name__ == "__main__":
    for mission_id in CHASES:
        with open(os.path.join(HERE, "M%d.json" % mission_id), "w") as f:
            json.dump(template(mission_id), f, indent=1)
            f.write("\n")
