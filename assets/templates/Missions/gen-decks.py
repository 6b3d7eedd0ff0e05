#!/usr/bin/env python3
"""Writes M6.json and M11.json, the moving-deck landings on FreeFlight1. Re-run after changing the layout:
    python3 assets/templates/Missions/gen-decks.py

M6: a flat-bed truck drives east along the coast road from west of Farm towards Hillside, on the right-hand lane;
the helicopter starts at Farm, south of the road, intercepts it and lands on the landing platform bolted onto its
bed. M11: the ferry leaves the harbour's quay and sails south along the coast; the helicopter starts on the slope
above the harbour and lands on the "H" of its deck.

In both, "Mission" (the TruckMain controller and the slow zone around the pad) follows the pad's place on the
vehicle; the landing surface itself (a TruckPad collider) is part of the vehicle's body, so that the helicopter
standing on it is carried. A vehicle that reaches the end of its route loses the mission, so each route is long
enough for a careful landing (the truck's about 140 s at its 7 m/s, the ferry's about 150 s at 5 m/s). Positions
are offsets from a landmark, heights from the map's terrain.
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

SEA = 18.0  # the sea's surface on FreeFlight1
PAD_COLOR = [0.93, 0.55, 0.16, 1.0]  # the landing pads' orange
MARK_COLOR = [0.95, 0.95, 0.92, 1.0]  # the "H"
SLOW_ZONE = [60.0, 40.0, 60.0]  # m: the slow zone around the pad, wide enough to settle over a moving deck


def rounded(v):
    return [round(c, 2) for c in v]


class Place:
    """Offsets from one landmark of the map (x east, y from the landmark's ground, z north)."""

    def __init__(self, landmark):
        self.landmark, self.origin = "World/Landmarks/" + landmark, world.LANDMARKS[landmark]

    def at(self, x, y, z):
        return rounded((x - self.origin[0], y - self.origin[1], z - self.origin[2]))

    def anchor(self):
        return {"type": "Anchor", "landmark": self.landmark}


def heading(a, b):
    """Degrees of yaw from a to b (x, z): 0 north, 90 east."""
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 2)


def controller(root, pad_place, fields):
    c = {"type": "TruckMain", "myTruckPad": pad_place, "CameraFirstPos": root + "/CameraFirstPos",
         "ForcePositionCopter": root + "/ForcePositionCopter"}
    c.update(fields)
    return c


def mission(root, place, start, c, engine_clip):
    # Starts where its vehicle's pad is; it copies the pad's pose from the first frame on.
    return {"name": "Mission", "position": place.at(*start), "components": [
        place.anchor(), c,
        {"type": "BoxCollider", "isTrigger": True, "center": [0, SLOW_ZONE[1] / 2 - 4.0, 0], "size": SLOW_ZONE},
        {"type": "AudioSource", "clip": engine_clip, "loop": True, "playOnAwake": False, "volume": 0.6,
         "spatialBlend": 1, "minDistance": 8, "maxDistance": 250}]}


def landing_pad(root, name, center, size, mark_size):
    """A landing surface on a vehicle (a child of its instance): a solid slab on the ground layer with its "H"."""
    return {"name": name, "layer": 9, "position": rounded(center), "components": [
        {"type": "BoxCollider", "size": rounded(size), "friction": 0.8},
        {"type": "TruckPad", "myMission": root + "/Mission"}], "children": [
        {"name": "Look", "scale": rounded(size), "components": [
            {"type": "MeshRenderer", "mesh": "cube", "color": PAD_COLOR}]},
        {"name": "H", "position": [0, round(size[1] / 2 + 0.01, 3), 0], "children": letter_h(mark_size)},
        # The pad's place, on its top: "Mission" follows it.
        {"name": "Place", "position": [0, round(size[1] / 2, 3), 0]}]}


def letter_h(size):
    """The "H" painted on a pad, `size` (width, thickness, length) m, as two legs along the pad and a bar."""
    w, t, l = size
    leg = 0.22 * w

    def stroke(name, x, sx, sz):
        return {"name": name, "position": [round(x, 3), 0, 0], "scale": rounded((sx, t, sz)),
                "components": [{"type": "MeshRenderer", "mesh": "cube", "color": MARK_COLOR}]}

    return [stroke("Left", -(w - leg) / 2, leg, l), stroke("Right", (w - leg) / 2, leg, l),
            stroke("Bar", 0.0, w - 2 * leg, leg)]


def anchored(name, place, at, yaw, vehicle):
    """The vehicle's instance below an object placed from the landmark (an instance carries no components of its
    own)."""
    return {"name": name, "position": place.at(*at), "rotation": [0, yaw, 0], "components": [place.anchor()],
            "children": [vehicle]}


def pose(name, place, at, yaw=0.0):
    return {"name": name, "position": place.at(*at), "rotation": [0, yaw, 0], "components": [place.anchor()]}


def write(name, comment, obj):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump({"comment": comment, "object": obj}, f, indent=2)
        f.write("\n")


# --- M6: the truck on the coast road ----------------------------------------------------------------------------

FARM = Place("Farm")
COAST_ROAD = [(-520, -465), (-350, -420), (-180, -360), (-40, -270), (70, -225), (200, -235), (380, -300)]
LANE = 2.0  # m right of the road's line: the right-hand lane, as the traffic drives
TRUCK_TOP = 14.0  # m/s the checkpoint truck reaches with its template's drag
TRUCK_SPEED = 7.0  # m/s here: slow enough to land on at the slow zone's 15 m/s cap, a crash below 15 m/s
TRUCK_DRAG = 0.1752  # 1/s, the template's


def lane_points(points, offset):
    out = []
    for i, (x, z) in enumerate(points):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz)
        # Right of the way along it (x east, z north): (dz, -dx).
        out.append((x + offset * dz / n, z - offset * dx / n))
    return out


def truck_mission():
    root = "M6"
    lane = lane_points(COAST_ROAD, LANE)
    # The truck starts 30 m along the first stretch, so its first checkpoint lies ahead of it.
    a, b = lane[0], lane[1]
    t = 30.0 / math.hypot(b[0] - a[0], b[1] - a[1])
    start = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    yaw = heading(a, b)
    route = []
    for i, (x, z) in enumerate(lane[1:], start=1):
        g = {"name": "R%d" % i, "position": FARM.at(x, ground(x, z), z), "components": [FARM.anchor(), {
            "type": "AIChecks", "minDistanceOK": 12.0}], "children": [{"name": "P", "position": [0, 0, 0]}]}
        if i + 1 < len(lane):
            g["components"][1]["nextId"] = "%s/Route/R%d" % (root, i + 1)
        route.append(g)
    bed_top = 1.5
    truck = {"template": "Vehicles/CheckpointTruck", "name": "Truck",
             "set": {"AIMain": {"firstCheck": root + "/Route/R1"},
                     "Body": {"drag": round(TRUCK_DRAG * TRUCK_TOP / TRUCK_SPEED, 4)}},
             "children": [landing_pad(root, "LandingPad", (0, bed_top + 0.1, -1.3), (5.0, 0.2, 6.2), (2.2, 0.02, 3.0))]}
    pad_y = ground(*start) + bed_top + 0.2
    obj = {"name": root, "children": [
        mission(root, FARM, (start[0], pad_y, start[1]),
                controller(root, root + "/Road/Truck/LandingPad/Place", {"myCar": root + "/Road/Truck"}),
                "truck_engine_loop"),
        anchored("Road", FARM, (start[0], ground(*start) + 0.05, start[1]), yaw, truck),
        {"name": "Route", "children": route},
        # The intro looks at the truck from the roadside ahead of it.
        pose("CameraFirstPos", FARM, (start[0] + 45, ground(*start) + 14, start[1] - 25), -70),
        # After the win the helicopter stands beside the road, south of where it started.
        pose("ForcePositionCopter", FARM, (-150.0, ground(-150.0, -540.0) + 1.5, -540.0), 0.0),
    ]}
    obj["children"][0]["children"] = [{"name": "Beacon", "position": [0, 6, 0]}]
    write(root, "Truck Landing: a flat-bed truck drives east along the coast road from west of Farm; intercept it "
          "and land on the platform on its bed before it reaches Hillside. Generated by gen-decks.py.", obj)


# --- M11: the ferry out of the harbour --------------------------------------------------------------------------

HARBOUR = Place("Harbour")
FERRY_ROUTE = [(-1045, -640), (-1075, -760), (-1090, -900), (-1090, -1040), (-1075, -1160)]
FERRY_START = (-1040, -585)
FERRY_SPEED = 5.0  # m/s
DECK_TOP = 1.0  # m above the ferry's origin (which floats 2 m above the water)


def ferry_mission():
    root = "M11"
    route = []
    for i, (x, z) in enumerate(FERRY_ROUTE, start=1):
        g = {"name": "B%d" % i, "position": HARBOUR.at(x, SEA, z), "components": [HARBOUR.anchor(), {
            "type": "AIChecks"}]}
        if i < len(FERRY_ROUTE):
            g["components"][1]["nextId"] = "%s/Route/B%d" % (root, i + 1)
        route.append(g)
    yaw = heading(FERRY_START, FERRY_ROUTE[0])
    ferry = {"template": "Vehicles/Ferry", "name": "Ferry",
             "set": {"BoatMove": {"firstCheck": root + "/Route/B1", "MAXSPEED": FERRY_SPEED, "MAXTURN": 6.0}},
             # Over the deck's "H", behind the bridge house.
             "children": [landing_pad(root, "LandingPad", (0, DECK_TOP + 0.05, -4.0), (8.0, 0.1, 12.0),
                                      (3.0, 0.02, 4.0))]}
    obj = {"name": root, "children": [
        mission(root, HARBOUR, (FERRY_START[0], SEA + 2.0 + DECK_TOP + 0.1, FERRY_START[1]),
                controller(root, root + "/Quay/Ferry/LandingPad/Place",
                           {"isBoat": True, "myBoat": root + "/Quay/Ferry"}),
                "boat_engine_loop"),
        anchored("Quay", HARBOUR, (FERRY_START[0], SEA + 2.0, FERRY_START[1]), yaw, ferry),
        {"name": "Route", "children": route},
        # The intro looks at the ferry at the quay from the sea to its south-west.
        pose("CameraFirstPos", HARBOUR, (FERRY_START[0] - 40, SEA + 16, FERRY_START[1] - 50), 30),
        # After the win the helicopter stands on the slope above the quay, beside the start point.
        pose("ForcePositionCopter", HARBOUR, (-850.0, ground(-850.0, -600.0) + 1.5, -600.0), -90.0),
    ]}
    obj["children"][0]["children"] = [{"name": "Beacon", "position": [0, 6, 0]}]
    write(root, "Boat Landing: the ferry leaves the harbour's quay and sails south along the coast; land on the "
          "\"H\" of its deck before it is out of reach. Generated by gen-decks.py.", obj)


if __name__ == "__main__":
    truck_mission()
    ferry_mission()
