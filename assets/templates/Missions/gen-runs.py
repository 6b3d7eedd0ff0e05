#!/usr/bin/env python3
"""Writes the four run mission templates of FreeFlight1, played by their names, from the places below, with every
height taken from the map's terrain. Re-run after changing a place:
    python3 assets/templates/Missions/gen-runs.py

RescueRun (type 31): a light plane came down in the east fields. The countdown starts at the first input; the run
is won at once when the helicopter is within 30 m of the wreck (horizontally) at less than 10 m/s: hovering over it
or landing beside it. Record: opt1 the time in s (40: 640 m from the main pad, some 20 s at top speed once in the
air, 25 s at a steady 30 m/s), star3 16 and star2 8 s left (more is better).

BridgeDodge (type 29): North bridge, over the upper river. The helicopter starts on the west bank and crosses to the
end pad on the east bank, blinking from the start, while six cars drive over the bridge, three from each end, once
the mission runs. Each car carries a volume a little larger than its body: the helicopter entering it counts that car
once. Under the deck, across the whole gorge, lies the fall volume: going down below the deck loses. Record:
star3 0 and star2 1 cars hit (fewer is better).

StarCourse (type 22): from the main pad west along the airfield to the car park by the coast road, over three star
pickups; the car park's markings show once the mission is created. Record: star3 3, star2 2 stars (common rule).

ParkingRun (type 2): a friend drives from the airfield along the coast road to the car park before Hillside, the
arrow riding on the car; three stars float over the road ahead of it and the end pad waits in the car park.
Record: star3 3, star2 2 stars (common rule).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the templates
sys.path.insert(0, HERE)
import mission_world as world  # noqa: E402 (beside this script)

_courses = world.load_script("gen-courses.py")
_boarcow = world.load_script("gen-boarcow.py")
ground, highest, rounded, end_pad, write = (_courses.ground, _courses.highest, _courses.rounded, _courses.end_pad,
                                            _courses.write)
declared, column_beacon, mesh, zone = _boarcow.declared, _boarcow.column_beacon, _boarcow.mesh, _boarcow.zone

MAIN_PAD = (60, -120)


def armed_pad(root, at, comment):
    """The end pad at `at`, blinking from the start. Its slab reaches from the lowest ground under it to 0.4 m above
    the highest, so it neither floats over a slope nor sinks into one."""
    pad = end_pad(root, *at)
    x, z = at
    y = ground(x, z)
    heights = [ground(x + dx, z + dz) for dx in (-8, 0, 8) for dz in (-8, 0, 8)]
    top, bottom = max(heights) - y + _courses.PAD_TOP, min(heights) - y
    slab = pad["children"][0]
    slab["position"] = [0, round((top + bottom) / 2, 2), 0]
    slab["scale"] = [16, round(top - bottom, 2), 16]
    for c in pad["components"]:
        if c["type"] == "Clignote":
            c["isWarning"] = True
    pad["comment"] = comment
    return pad


def star(name, kind, x, z, clearance):
    return {"name": name, "position": rounded((x, highest(x, z) + clearance, z)),
            "components": [{"type": kind}, {"type": "SphereCollider", "isTrigger": True, "radius": 4.0},
                           {"type": "RotateY"}],
            "children": [{"name": "Look", "scale": [2.2, 2.2, 0.5], "components": [
                {"type": "MeshRenderer", "mesh": "sphere", "color": [1.0, 0.85, 0.1, 1.0], "unlit": True}]}]}


def yaw_to(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def car_route(root, prefix, points, parent):
    """Checkpoint groups through `points` (x, z) on the road, each with its one point, leading to the next."""
    groups = []
    for i, (x, z) in enumerate(points):
        g = {"name": "%s%d" % (prefix, i + 1), "position": rounded((x, ground(x, z) + 0.5, z)),
             "components": [{"type": "AIChecks", "minDistanceOK": 8.0}],
             "children": [{"name": "Point"}]}
        if i + 1 < len(points):
            g["components"][0]["nextId"] = "%s/%s/%s%d" % (root, parent, prefix, i + 2)
        groups.append(g)
    return groups


def car(root, name, start, heading_to, first, wait, parent, hit_zone=False, children=None):
    x, z = start
    o = {"template": "Vehicles/CheckpointCar", "name": name, "position": rounded((x, ground(x, z) + 0.6, z)),
         "rotation": [0, round(yaw_to(start, heading_to), 1), 0],
         "set": {"AIMain": {"firstCheck": "%s/%s/%s" % (root, parent, first), "waitBegin": wait,
                            "canExplose": False}}}
    kids = list(children or [])
    if hit_zone:
        # A little larger than the body's box (1.8 x 1.01 x 4.2 m at 0.945 m up), wheels included.
        kids.append({"name": "HitZone", "layer": "Vehicles", "position": [0, 0.9, 0],
                     "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.2, 5.0]},
                                    {"type": "DodgeCarHit"}]})
    if kids:
        o["children"] = kids
    return o


# ---------------------------------------------------------------------------------------------------------------
# RescueRun

WRECK = (700, -140)


def plane_wreck(at):
    x, z = at
    white, red, grey = [0.92, 0.92, 0.9, 1], [0.75, 0.12, 0.1, 1], [0.25, 0.25, 0.27, 1]
    parts = [
        mesh("Fuselage", "capsule", [0, 0.9, 0], [1.3, 3.6, 1.3], white, [80, 0, 12]),
        mesh("Cockpit", "sphere", [0, 1.3, 2.6], [1.1, 0.8, 1.2], [0.3, 0.45, 0.6, 1]),
        mesh("WingLeft", "cube", [-3.6, 0.7, 0.3], [6.0, 0.18, 1.6], white, [0, 6, -8]),
        mesh("WingRight", "cube", [4.0, 0.35, -0.4], [5.2, 0.18, 1.6], white, [0, -18, 24]),
        mesh("Stripe", "cube", [0, 1.35, -1.0], [1.35, 0.2, 4.0], red, [-10, 0, 12]),
        mesh("Fin", "cube", [0.3, 2.0, -3.3], [0.15, 1.8, 1.2], red, [0, 0, 30]),
        mesh("Tailplane", "cube", [0, 1.0, -3.5], [2.6, 0.12, 0.8], white, [0, 0, 16]),
        mesh("Propeller", "cube", [0, 0.6, 3.6], [2.0, 0.12, 0.15], grey, [0, 0, 65]),
        mesh("Scar", "cylinder", [0, 0.03, -8], [3.5, 0.03, 9], [0.3, 0.24, 0.16, 1], [0, 0, 0]),
        {"template": "Effects/Fire", "name": "Fire", "position": [0.5, 0.8, 0.5]},
    ]
    return {"name": "PlaneWreck", "position": rounded((x, ground(x, z), z)), "rotation": [0, 215, 0],
            "comment": "the light plane, nose in the field, one wing torn up, burning", "children": parts}


def rescue_run():
    root = "RescueRun"
    mission = {"name": "Mission", "components": [
        {"type": "RescueMain", "Beacon": root + "/Beacon"}], "children": [plane_wreck(WRECK)]}
    record, start = declared(root, 231, 31, 16, 8, "Time left", ">", 40, "Plane crash",
                             "Reach the crashed plane before it is too late", MAIN_PAD, WRECK)
    record["record"]["starunite"] = "secs"
    return {"comment": ["A timed run to a light plane down in the east fields (generated by gen-runs.py; see its "
                        "header).", "Record: Type 31, opt1 40 (s), star3 16, star2 8 (s left), HasSB false; "
                        "%.0f m from the main pad." % math.hypot(WRECK[0] - MAIN_PAD[0], WRECK[1] - MAIN_PAD[1])],
            "object": {"name": root, "components": [record],
                       "children": [mission, column_beacon("Beacon", WRECK, "the wreck: the goal"), start]}}


# ---------------------------------------------------------------------------------------------------------------
# BridgeDodge

BRIDGE = (-129.08, 661.9)  # North bridge's centre; its deck runs east-west, 62 m long, 11.6 m wide
DECK_TOP = 45.26
DODGE_START = (-222, 618)
DODGE_PAD = (-64, 672)
# The road over the bridge, west to east, on its centre line; the cars keep 2 m to their right of it.
ROAD_WEST = [(-290, 604), (-230, 630), (-185, 650), (-160, 660), (-129, 661), (-98, 656), (-60, 648), (-20, 640),
             (40, 605)]


def lane(points, right):
    """The points moved `right` m to the right of the way they are driven."""
    out = []
    for i, (x, z) in enumerate(points):
        a, b = points[max(i - 1, 0)], points[min(i + 1, len(points) - 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz)
        out.append((round(x + right * dz / n, 2), round(z - right * dx / n, 2)))
    return out


def bridge_dodge():
    root = "BridgeDodge"
    east = lane(ROAD_WEST, 2.0)
    west = lane(list(reversed(ROAD_WEST)), 2.0)
    routes = {"name": "Routes", "comment": "the cars' ways over the bridge, one per direction",
              "children": car_route(root, "East", east[1:], "Mission/Routes") +
              car_route(root, "West", west[1:], "Mission/Routes")}
    # Three cars each way, queued on the road: the first of each is near the bridge and on it a few seconds after
    # the first input, as the helicopter gets there; the others follow 4 to 10 s later.
    queue = [("West", west, 1, 2, 0.0), ("West", west, 2, 1, 4.0), ("West", west, 3, 0, 8.0),
             ("East", east, 1, 2, 0.0), ("East", east, 2, 1, 5.0), ("East", east, 3, 0, 10.0)]
    cars = {"name": "Cars", "children": [
        car(root, "Car%s%d" % (way, n), points[at], points[at + 1], "%s%d" % (way, at + 1), wait, "Mission/Routes",
            True)
        for way, points, n, at, wait in queue]}
    bx, bz = BRIDGE
    fall = zone("FallVolume", (bx, 41.5, bz), [62, 4.0, 44], [{"type": "FallBridge"}],
                "below the deck, across the gorge: down here the helicopter has fallen from the bridge")
    mission = {"name": "Mission", "components": [
        {"type": "DodgeMain", "balloonExplode": "Effects/BalloonBurst"},
        {"type": "AudioSource", "clip": "bump_scratch", "playOnAwake": False}],
        "children": [routes, cars, fall]}
    pad = armed_pad(root, DODGE_PAD, "the end of the crossing: blinking from the start; the pad rates the cars hit")
    record, start = declared(root, 229, 29, 0, 1, "Cars hit", "<=", 0, "Over North bridge",
                             "Cross the bridge without touching the cars or falling from it", DODGE_START, DODGE_PAD)
    return {"comment": ["Over North bridge among its traffic (generated by gen-runs.py; see its header).",
                        "Record: Type 29, star3 0, star2 1 (cars hit), HasSB false; the deck's top at %.2f m." %
                        DECK_TOP],
            "object": {"name": root, "components": [record],
                       "children": [mission, pad, column_beacon("Beacon", DODGE_PAD), start]}}


# ---------------------------------------------------------------------------------------------------------------
# StarCourse and ParkingRun

def car_park(name, at, yaw, bays, active=True):
    """Painted bays on the ground around a pad: white lines 5 m apart either side of it."""
    x, z = at
    lines = []
    for side in (-1, 1):
        for i in range(bays + 1):
            lines.append(mesh("Line%s%d" % ("L" if side < 0 else "R", i), "cube",
                              [side * 13, 0.05, -bays * 2.5 + i * 5], [5.0, 0.04, 0.18], [0.95, 0.95, 0.9, 1]))
    o = {"name": name, "position": rounded((x, ground(x, z), z)), "rotation": [0, yaw, 0], "children": lines}
    if not active:
        o["active"] = False
    return o


COURSE_PARK = (-300, -360)
COURSE_STARS = [(-20, -130), (-120, -180), (-220, -290)]


def star_course():
    root = "StarCourse"
    markings = car_park("Markings", COURSE_PARK, 30, 4, active=False)
    markings["comment"] = "the car park's bays: hidden in the file, shown by the controller as the mission starts"
    stars = [star("Star%d" % (i + 1), "ParcoursStar", x, z, 20) for i, (x, z) in enumerate(COURSE_STARS)]
    mission = {"name": "Mission", "components": [
        {"type": "ParcoursMain", "ActiveThisone": root + "/Mission/Markings"},
        {"type": "AudioSource", "clip": "star_pickup", "playOnAwake": False}],
        "children": [markings] + stars}
    pad = armed_pad(root, COURSE_PARK, "the parking space: blinking from the start; the pad rates the stars")
    record, start = declared(root, 222, 22, 3, 2, "stars_collected", "=", 0, "To the car park",
                             "Fly to the car park and take the stars on the way", MAIN_PAD, COURSE_STARS[0])
    return {"comment": ["A star course to the car park by the coast road (generated by gen-runs.py; see its header).",
                        "Record: Type 22, star3 3, star2 2 (stars taken), HasSB false."],
            "object": {"name": root, "components": [record],
                       "children": [mission, pad, column_beacon("Beacon", COURSE_PARK), start]}}


FRIEND_ROAD = [(80, -165), (74, -205), (100, -228), (150, -232), (200, -236), (245, -252), (275, -262)]
PARKING_PAD = (262, -228)
PARKING_STARS = [(95, -228), (160, -233), (225, -245)]


def parking_run():
    root = "ParkingRun"
    way = lane(FRIEND_ROAD, 2.0)
    routes = {"name": "Routes", "children": car_route(root, "Friend", way[1:], "Mission/Routes")}
    beacon = column_beacon("Beacon", (0, 0), "the arrow's target rides on the friend's car")
    beacon["position"] = [0, 0, 0]
    friend = car(root, "Friend", way[0], way[1], "Friend1", 0.0, "Mission/Routes", children=[beacon])
    stars = [star("Star%d" % (i + 1), "ParkingStar", x, z, 20) for i, (x, z) in enumerate(PARKING_STARS)]
    mission = {"name": "Mission", "components": [
        {"type": "ParkingMain"}, {"type": "AudioSource", "clip": "star_pickup", "playOnAwake": False}],
        "children": [routes, friend, car_park("CarPark", PARKING_PAD, -20, 4)] + stars}
    pad = armed_pad(root, PARKING_PAD, "the friend's car park: blinking from the start; the pad rates the stars")
    record, start = declared(root, 202, 2, 3, 2, "stars_collected", "=", 0, "Follow your friend",
                             "Follow your friend's car to the car park and take the stars on the way", MAIN_PAD,
                             FRIEND_ROAD[1])
    return {"comment": ["Following a friend's car to the car park before Hillside (generated by gen-runs.py; see "
                        "its header).", "Record: Type 2, star3 3, star2 2 (stars taken), HasSB false."],
            "object": {"name": root, "components": [record], "children": [mission, pad, start]}}


if __name__ == "__main__":
    write(os.path.join(HERE, "RescueRun.json"), rescue_run())
    write(os.path.join(HERE, "BridgeDodge.json"), bridge_dodge())
    write(os.path.join(HERE, "StarCourse.json"), star_course())
    write(os.path.join(HERE, "ParkingRun.json"), parking_run())
