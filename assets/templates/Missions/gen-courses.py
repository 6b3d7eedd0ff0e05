#!/usr/bin/env python3
"""Writes the checkpoint-course mission templates (M1 the flying lesson, M4, M8 and M19 the timed courses) from the
routes below, with every ring's height taken from FreeFlight1's terrain so that each ring floats clear of the ground,
trees and roofs. Re-run after changing a route:
    python3 assets/templates/Missions/gen-courses.py

Each route is a list of (x, z, clearance): the ring's centre stands `clearance` m above the highest ground within
15 m, and faces along the way from the previous point. Rings are 8 m in radius (the rotor spans 10.4 m).
The timed courses are rated at their last ring against 38, 37 and 36 s; they are laid for about 30 to 33 s of
flight at a steady 25 to 30 m/s from the first input (take-off included), so a clean run of a practised pilot gets
three stars and a hesitant one the two or one.
"""
import array
import json
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))

with open(os.path.join(ASSETS, "terrain", "FreeFlight1.qmhf"), "rb") as f:
    _data = f.read()
_W, _H = struct.unpack("<II", _data[8:16])
_SX, _SZ, _HS = struct.unpack("<fff", _data[16:28])
_S = array.array("H")
_S.frombytes(_data[28:28 + _W * _H * 2])


def ground(x, z):
    u = (x + _SX / 2) / _SX * (_W - 1)
    v = (z + _SZ / 2) / _SZ * (_H - 1)
    i, j = min(max(int(u), 0), _W - 2), min(max(int(v), 0), _H - 2)
    fu, fv = u - i, v - j
    s = lambda a, b: _S[b * _W + a] / 65535.0 * _HS
    return (s(i, j) * (1 - fu) * (1 - fv) + s(i + 1, j) * fu * (1 - fv) + s(i, j + 1) * (1 - fu) * fv
            + s(i + 1, j + 1) * fu * fv)


def highest(x, z, r=15.0):
    return max(ground(x + dx, z + dz) for dx in (-r, 0, r) for dz in (-r, 0, r))


RADIUS = 8.0
PAD_TOP = 0.4  # the pad's slab stands this high on the ground

# name: (start (x, z) where the helicopter waits, rings, end pad (x, z), landmark noted in the objects' names)
COURSES = {
    4: ("Airfield run west from the main pad, back over the river fields", (60, -120), [
        (-10, -110, 14), (-130, -95, 14), (-250, -130, 14), (-370, -100, 14), (-480, -55, 14),
        (-520, 50, 26), (-420, 130, 26)], (-330, 110)),
    8: ("Up the river from the chapel over Riverside bridge to North bridge", (-275, 150), [
        (-300, 230, 28), (-352, 355, 22), (-300, 430, 24), (-200, 480, 20), (-165, 560, 20),
        (-129, 662, 22), (-60, 760, 22)], (10, 800)),
    19: ("Slalom round Hillside village", (380, -300), [
        (430, -320, 28), (470, -230, 28), (600, -240, 28), (680, -330, 28), (640, -460, 28),
        (520, -480, 28), (420, -420, 28)], (470, -560)),
}
TUTORIAL = ("The lesson's rings: a gentle line west of the main pad", (60, -120), [
    (10, -120, 14), (-60, -110, 14), (-130, -100, 14)], (-200, -100))


def rounded(v):
    return [round(c, 2) for c in v]


def ring(name, pos, yaw, next_path):
    o = {"template": "Missions/Parts/CheckRing", "name": name, "position": rounded(pos),
         "rotation": [0, round(yaw, 1), 0], "scale": [RADIUS, RADIUS, RADIUS]}
    if next_path:
        o["set"] = {"CheckWarn": {"nextCheck": next_path}}
    return o


def end_pad(root, x, z):
    # The pad object holds the landing volume (the end pad reads the bodies that stay in it) and the blinker; the
    # slab it lights is a child, solid, so the helicopter stands on it.
    y = ground(x, z)
    return {
        "name": "EndMission", "position": rounded((x, y, z)), "layer": "Ignore Raycast",
        "comment": "the end pad: armed by the last ring, it confirms the win on landing",
        "components": [
            {"type": "BoxCollider", "center": [0, 3, 0], "size": [16, 6, 16], "isTrigger": True},
            {"type": "EndMission", "WaitTime": 0.8},
            {"type": "Clignote", "isWarning": False, "warnColor": [1, 0.55, 0.05, 1],
             "target": root + "/EndMission/Slab"},
        ],
        "children": [{"name": "Slab", "layer": "Ground", "tag": "Landing", "position": [0, PAD_TOP / 2, 0],
                      "scale": [16, PAD_TOP, 16],
                      "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [1, 1, 1, 1]},
                                     {"type": "BoxCollider"}]}],
    }


def beacon(x, z):
    y = ground(x, z) + PAD_TOP
    rings = [{"name": "Ring%d" % i, "position": [0, 6 + 8 * i, 0], "rotation": [90, 0, 0], "scale": [4, 4, 4],
              "components": [{"type": "MeshRenderer", "mesh": "torus", "color": [1, 0.85, 0.2, 0.8],
                              "transparent": True, "unlit": True}, {"type": "BeaconRing"}]} for i in range(3)]
    return {"name": "Beacon", "position": rounded((x, y, z)),
            "components": [{"type": "Beacon", "minY": round(y + 4, 2), "maxY": round(y + 28, 2), "Speed": 8}],
            "children": rings}


def course(mission_id, title, start, route, pad, extra=None):
    root = "M%d" % mission_id
    rings, prev = [], start
    names = ["Ring%d" % (i + 1) for i in range(len(route))]
    for i, (x, z, clearance) in enumerate(route):
        yaw = math.degrees(math.atan2(x - prev[0], z - prev[1]))
        pos = (x, highest(x, z) + clearance + RADIUS, z)
        nxt = root + "/Mission/" + names[i + 1] if i + 1 < len(route) else None
        rings.append(ring(names[i], pos, yaw, nxt))
        prev = (x, z)
    length = 0.0
    pts = [start] + [(x, z) for x, z, _ in route]
    for a, b in zip(pts, pts[1:]):
        length += math.hypot(b[0] - a[0], b[1] - a[1])
    mission = {"name": "Mission",
               "components": [
                   {"type": "CheckMain", "firstCheck": root + "/Mission/Ring1",
                    "audioStar": root + "/Mission/StarSound"},
                   {"type": "AudioSource", "clip": "checkpoint_ring", "playOnAwake": False}],
               "children": rings + [{"name": "StarSound", "components": [
                   {"type": "AudioSource", "clip": "star_pickup", "playOnAwake": False}]}]}
    if extra:
        extra(mission, root)
    return {"comment": "%s. Generated by gen-courses.py: %d rings, %.0f m from the start to the last ring."
                       % (title, len(route), length),
            "object": {"name": root, "children": [mission, end_pad(root, *pad), beacon(*pad)]}}


def tutorial_extra(mission, root):
    mission["components"].append({"type": "Tutorial", "ForceHeliPos": root + "/Mission/LessonStart"})
    mission["children"].append({"name": "LessonStart", "position": rounded((20, ground(20, -120) + 14, -120)),
                                "rotation": [0, -90, 0],
                                "comment": "where a pilot who has not yet flown a ring is put when the lesson ends"})
    stars = [(-25, -115), (-95, -105)]
    for i, (x, z) in enumerate(stars):
        mission["children"].append({
            "name": "Star%d" % (i + 1), "position": rounded((x, highest(x, z) + 14 + RADIUS, z)),
            "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [1, 0.9, 0.1, 1], "unlit": True},
                           {"type": "SphereCollider", "radius": 2.5, "isTrigger": True},
                           {"type": "CheckStar"}]})


def ring_template():
    """One ring, 1 m in radius (instances scale it): the hoop, the volume filling its hole, and 16 touch markers
    along the tube."""
    rim = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        rim.append({"name": "Rim%d" % i, "layer": "Ignore Raycast",
                    "position": [round(math.cos(a), 4), round(math.sin(a), 4), 0],
                    "components": [{"type": "SphereCollider", "radius": 0.15, "isTrigger": True},
                                   {"type": "ConeTouched"}]})
    return {"comment": "A course ring (generated by Missions/gen-courses.py): lit while it is the next to fly "
                       "through; touching its tube counts a touch. Radius 1 m, tube 0.12 m; scale it.",
            "object": {"name": "CheckRing", "layer": "Ignore Raycast",
                       "components": [
                           {"type": "MeshRenderer", "mesh": "torus", "color": [1, 1, 1, 1], "unlit": True,
                            "transparent": True},
                           {"type": "BoxCollider", "size": [1.2, 1.2, 0.3], "isTrigger": True},
                           {"type": "CheckWarn"}],
                       "children": rim}}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    # Until the end pad's components are part of the game these stay beside the templates, not among them.
    write(os.path.join(HERE, "Parts", "CheckRing.json"), ring_template())
    suffix = os.environ.get("COURSE_SUFFIX", ".json")
    for mid, (title, start, route, pad) in COURSES.items():
        write(os.path.join(HERE, "M%d%s" % (mid, suffix)), course(mid, title, start, route, pad))
    title, start, route, pad = TUTORIAL
    write(os.path.join(HERE, "M1%s" % suffix), course(1, title, start, route, pad, tutorial_extra))
