#!/usr/bin/env python3
"""Writes M10.json, the road clearing on FreeFlight1: nine objects block NorthRoad west of North bridge, between the
start point (north of the road) and the bridge; the player shoots them apart with the rocket pod and lands on the end
pad north of them whenever they like. Re-run after changing the layout:
    python3 assets/templates/Missions/gen-roadblock.py

Every object stands on the road with its own z axis along the road, west to east (the test pilot works along
the row from its west end, aiming along that axis), its parts held
in place until a rocket enters the object's volume. The volume reaches 6 m up from the road so that a rocket fired
level from a helicopter hovering a little high still counts. Positions are offsets from the NorthBridge landmark,
heights from the map's terrain.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the templates
sys.path.insert(0, HERE)
import mission_world  # noqa: E402 (beside this script)

_courses = mission_world.load_script("gen-courses.py")
ground = _courses.ground

LANDMARK = "World/Landmarks/NorthBridge"
ORIGIN = (-129.08, 45.26, 661.9)  # the landmark's place on the map
ROAD_A, ROAD_B = (-300.0, 600.0), (-160.0, 660.0)  # the stretch of NorthRoad the objects block
ALONG = ((ROAD_B[0] - ROAD_A[0]), (ROAD_B[1] - ROAD_A[1]))
_L = math.hypot(*ALONG)
ALONG = (ALONG[0] / _L, ALONG[1] / _L)
YAW = round(math.degrees(math.atan2(ALONG[0], ALONG[1])), 2)
PAD = (-240.0, 755.0)
ROOT = "M10"


def local(x, y, z):
    return [round(x - ORIGIN[0], 2), round(y - ORIGIN[1], 2), round(z - ORIGIN[2], 2)]


def on_road(t):
    x, z = ROAD_A[0] + (ROAD_B[0] - ROAD_A[0]) * t, ROAD_A[1] + (ROAD_B[1] - ROAD_A[1]) * t
    return x, ground(x, z), z


def part(name, mesh, at, scale, color, mass, rotation=(0, 0, 0)):
    return {"name": name, "layer": 12, "position": list(at), "rotation": list(rotation), "scale": list(scale),
            "components": [
                {"type": "Body", "mass": mass, "drag": 0.8, "angularDrag": 0.8, "isKinematic": True},
                {"type": "BoxCollider"},
                {"type": "MeshRenderer", "mesh": mesh, "color": list(color)}]}


WOOD = (0.62, 0.42, 0.22, 1)
DARK_WOOD = (0.45, 0.3, 0.16, 1)
RED = (0.8, 0.15, 0.12, 1)
WHITE = (0.95, 0.95, 0.92, 1)
BLUE = (0.15, 0.3, 0.75, 1)
GREY = (0.5, 0.5, 0.52, 1)
RUBBER = (0.12, 0.12, 0.13, 1)


def crates():
    return [part("CrateA", "cube", (-0.7, 0.6, 0), (1.2, 1.2, 1.2), WOOD, 60),
            part("CrateB", "cube", (0.7, 0.6, 0), (1.2, 1.2, 1.2), DARK_WOOD, 60),
            part("CrateC", "cube", (0, 1.8, 0), (1.2, 1.2, 1.2), WOOD, 60, (0, 20, 0))]


def barrels():
    colors = [RED, BLUE, RED, BLUE]
    at = [(-0.9, 0.6, 0), (0.0, 0.6, 0), (0.9, 0.6, 0), (-0.45, 1.8, 0)]
    return [part("Barrel%d" % i, "cylinder", a, (0.8, 0.6, 0.8), c, 40) for i, (a, c) in enumerate(zip(at, colors))]


def barrier():
    return [part("PostL", "cube", (-1.6, 0.75, 0), (0.25, 1.5, 0.25), GREY, 30),
            part("PostR", "cube", (1.6, 0.75, 0), (0.25, 1.5, 0.25), GREY, 30),
            part("BoardTop", "cube", (0, 1.3, 0), (3.8, 0.35, 0.12), RED, 20),
            part("BoardLow", "cube", (0, 0.8, 0), (3.8, 0.35, 0.12), WHITE, 20)]


def logs():
    return [part("Log%d" % i, "cylinder", a, (0.55, 1.8, 0.55), DARK_WOOD, 80, (0, 0, 90))
            for i, a in enumerate([(0, 0.28, -0.3), (0, 0.28, 0.3), (0, 0.76, 0)])]


def tyres():
    return [part("Tyre%d" % i, "torus", (0, 0.2 + 0.4 * i, 0), (1.1, 1.1, 1.1), RUBBER, 15, (90, 0, 0))
            for i in range(4)]


def rocks():
    return [part("RockA", "sphere", (-0.6, 0.6, 0), (1.4, 1.2, 1.3), GREY, 150),
            part("RockB", "sphere", (0.7, 0.5, 0.2), (1.1, 1.0, 1.2), (0.42, 0.42, 0.44, 1), 120),
            part("RockC", "sphere", (0.1, 1.4, 0), (0.9, 0.8, 0.9), GREY, 70)]


# (road fraction, kind, parts builder): three barricades of three objects.
OBJECTS = [(0.12, "Crates", crates), (0.18, "Barrels", barrels), (0.24, "Barrier", barrier),
           (0.42, "Logs", logs), (0.48, "Tyres", tyres), (0.54, "Crates", crates),
           (0.72, "Rocks", rocks), (0.78, "Barrels", barrels), (0.84, "Barrier", barrier)]


def destructible(i, t, kind, build):
    x, y, z = on_road(t)
    return {"name": "%s%d" % (kind, i + 1), "layer": 12, "position": local(x, y, z), "rotation": [0, YAW, 0],
            "components": [
                {"type": "DemolitionHeliOne"},
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 3, 0], "size": [5, 6, 4]}],
            "children": build()}


def end_pad():
    x, z = PAD
    heights = [ground(x + dx, z + dz) for dx in (-8, 0, 8) for dz in (-8, 0, 8)]
    top, bottom = max(heights) + 0.4, min(heights) - 0.3
    y = ground(x, z)
    return {"name": "EndMission", "position": [round(x - ORIGIN[0], 2), round(y - ORIGIN[1], 2),
                                                round(z - ORIGIN[2], 2)],
            "layer": "Ignore Raycast",
            "comment": "the end pad: warning (so accepting a landing) from the start",
            "components": [
                {"type": "Anchor", "landmark": LANDMARK},
                {"type": "BoxCollider", "center": [0, top - y + 3, 0], "size": [16, 6, 16], "isTrigger": True},
                {"type": "EndMission", "WaitTime": 0.8},
                {"type": "Clignote", "isWarning": True, "warnColor": [1, 0.55, 0.05, 1],
                 "target": ROOT + "/EndMission/Slab"}],
            "children": [{"name": "Slab", "layer": "Ground", "tag": "Landing",
                          "position": [0, round((top + bottom) / 2 - y, 2), 0],
                          "scale": [16, round(top - bottom, 2), 16],
                          "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [1, 1, 1, 1]},
                                         {"type": "BoxCollider"}]}]}


def pod():
    # Four rockets on two stub rails beside the cabin: the pod hangs from the winch point (under the skids), so the
    # rails sit 0.5 to 0.75 m above the pod's origin, just outside the skids.
    tubes = [("Rocket1", (-1.35, 0.75, 0.3)), ("Rocket2", (1.35, 0.75, 0.3)),
             ("Rocket3", (-1.35, 0.5, 0.3)), ("Rocket4", (1.35, 0.5, 0.3))]
    children = [{"name": "Rail" + side, "layer": 8, "position": [sx, 0.62, 0.3], "scale": [0.12, 0.1, 1.0],
                 "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [0.25, 0.27, 0.25, 1]}]}
                for side, sx in (("L", -1.35), ("R", 1.35))]
    for name, at in tubes:
        children.append({"name": name, "layer": 8, "position": list(at), "children": [
            {"name": "Tube", "layer": 8, "rotation": [90, 0, 0], "scale": [0.2, 0.45, 0.2],
             "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": [0.72, 0.74, 0.76, 1]}]},
            {"name": "Nose", "layer": 8, "position": [0, 0, 0.55], "rotation": [90, 0, 0], "scale": [0.2, 0.25, 0.2],
             "components": [{"type": "MeshRenderer", "mesh": "cone", "color": [0.85, 0.15, 0.1, 1]}]}]})
    p = ROOT + "/Mission/Rockets/"
    return {"name": "Rockets", "layer": 8,
            "comment": "the rocket pod: WeaponSystem moves it under the helicopter's winch point each frame",
            "components": [{"type": "WeaponSystem", "m1": p + "Rocket1", "m2": p + "Rocket2", "m3": p + "Rocket3",
                            "m4": p + "Rocket4", "ViseurPos": ROOT + "/Mission/Viseur"}],
            "children": children}


def viseur():
    return {"name": "Viseur", "layer": 8, "comment": "the aiming marker, 25 m ahead of the pod",
            "components": [{"type": "BillboardLook"}],
            "children": [{"name": "Ring", "layer": 8, "scale": [1.6, 1.6, 1.6],
                          "components": [{"type": "MeshRenderer", "mesh": "torus", "color": [0.3, 1, 0.3, 0.7],
                                          "transparent": True, "unlit": True, "castShadows": False}]},
                         {"name": "Dot", "layer": 8, "scale": [0.25, 0.25, 0.25],
                          "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0.3, 1, 0.3, 0.9],
                                          "transparent": True, "unlit": True, "castShadows": False}]}]}


def beacon():
    x, y, z = on_road(0.48)
    rings = [{"name": "Ring%d" % i, "position": [0, 6 + 8 * i, 0], "rotation": [90, 0, 0], "scale": [4, 4, 4],
              "components": [{"type": "MeshRenderer", "mesh": "torus", "color": [1, 0.85, 0.2, 0.8],
                              "transparent": True, "unlit": True}, {"type": "BeaconRing"}]} for i in range(3)]
    return {"name": "Beacon", "position": local(x, y, z),
            "comment": "over the middle barricade: the HUD arrow points at it",
            "components": [{"type": "Beacon", "minY": round(y + 8, 2), "maxY": round(y + 30, 2), "Speed": 8}],
            "children": rings}


def mission():
    mx, my, mz = on_road(0.48)
    # The intro looks at the middle barricade from 35 m north of the road, drifting east along it.
    nx, nz = -ALONG[1], ALONG[0]
    cx, cz = mx + nx * 35, mz + nz * 35
    cam_yaw = round((YAW - 90) % 360, 2)
    objects = [destructible(i, t, kind, build) for i, (t, kind, build) in enumerate(OBJECTS)]
    return {"name": "Mission", "position": [0, 0, 0],
            "components": [
                {"type": "Anchor", "landmark": LANDMARK},
                {"type": "DemolitionHeli", "audioOk": ROOT + "/Mission", "myBeacon": ROOT + "/Mission/Beacon",
                 "myRockets": ROOT + "/Mission/Rockets", "CameraFirstPos": ROOT + "/Mission/CameraFirstPos",
                 "CameraFirstPosEnd": ROOT + "/Mission/AllTarget/" + objects[4]["name"], "JustRoad": True},
                {"type": "AudioSource", "clip": "demolition_hit", "playOnAwake": False, "volume": 0.8}],
            "children": [
                pod(), viseur(), beacon(),
                {"name": "CameraFirstPos", "position": local(cx, ground(cx, cz) + 12, cz), "rotation": [0, cam_yaw, 0]},
                {"name": "AllTarget", "children": objects}]}


def no_traffic():
    """The road is closed while it is cleared: no traffic drives into the barricades or the rockets."""
    return {"name": "Traffic", "components": [{"type": "SetTrafic", "disableTraffic": True}]}


def template():
    return {"comment": [
        "Clear the road: nine objects block NorthRoad west of North bridge (crates, barrels, road barriers, logs, "
        "tyres, rocks), in three barricades between the start point and the bridge. The helicopter carries the "
        "rocket pod; each object a rocket reaches bursts into its parts and counts once. The end pad north of "
        "them warns from the start: landing on it ends the mission, rated by the objects destroyed (9 for three "
        "stars, 7 for two). The road traffic is off during the mission.",
        "Written by gen-roadblock.py from the map's terrain; offsets from the NorthBridge landmark."],
        "object": {"name": ROOT, "children": [mission(), end_pad(), no_traffic()]}}


if __name__ == "__main__":
    with open(os.path.join(HERE, "M10.json"), "w") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")
