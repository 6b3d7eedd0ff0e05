#!/usr/bin/env python3
"""Writes the gangster chases of FreeFlight1. Re-run after changing a layout:
    python3 assets/templates/Missions/gen-gangsters.py

- M17 (NoEscapeRocket, type 40): three getaway cars (Vehicles/GangsterCar) leave one after another from the valley
  road south of Riverside bridge, cross the bridge northwards and get away past the NorthRoad junction. The
  helicopter carries the rocket pod; a rocket striking a car throws it off the road. Road barrels on the bridge's
  south approach are knocked aside by the cars (DumpAway, with the knock sound on "DumpSFX").
- M20 (NoEscapeMagnet, type 41): two slower getaway cars (Vehicles/GangsterCarMagnet) leave the army base west
  along the coast road; the helicopter carries the magnet and grabs them off the road. Once both are resolved the
  pad "EndMissionCopter" by the start point is armed.
- GangsterRam (NoescapeMain, type 25, played by its name): three cars flee along NorthRoad over North bridge; a
  ram hangs on its chain under the helicopter (a trigger on layer 11, the helicopter's attached parts), and a car
  it strikes is crashed. No second button.

Each car drives its own chain of checkpoint groups (AIChecks, each group one point) along the road; the last group
has no next one: a car reaching it has got away. Positions are offsets from the landmark, heights from the map's
terrain.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the templates
sys.path.insert(0, HERE)
import mission_world as world  # noqa: E402 (beside this script)

_roadblock = world.load_script("gen-roadblock.py")
ground = world.ground

CAR_LIFT = 0.6  # m above the road where a car is written; it settles on its wheels when its driver starts it


class Site:
    """A mission's place: positions are offsets from the landmark."""

    def __init__(self, root, landmark):
        self.root, self.landmark, self.name = root, "World/Landmarks/" + landmark, landmark
        self.origin = world.LANDMARKS[landmark]

    def local(self, x, y, z):
        return world.local(self.name, x, y, z)

    def on_ground(self, x, z, up=0.0):
        return self.local(x, ground(x, z) + up, z)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def yaw(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 2)


def route(site, prefix, points, heights=None):
    """Checkpoint groups through `points`, each leading to the next; one aiming point each (the group itself is the
    first entry of its list, the points to aim at are its children). Each stands on the terrain unless `heights`
    gives its height (a group on a bridge's deck)."""
    groups = []
    heights = heights or {}
    for i, (x, z) in enumerate(points):
        checks = {"type": "AIChecks"}
        if i + 1 < len(points):
            checks["nextId"] = "%s/Mission/Route/%s%d" % (site.root, prefix, i + 2)
        at = site.local(x, heights[i], z) if i in heights else site.on_ground(x, z)
        groups.append({"name": "%s%d" % (prefix, i + 1), "position": at,
                       "components": [checks], "children": [{"name": "Point"}]})
    return groups


def car(site, template, name, at, heading, first, wait):
    x, z = at
    return {"template": "Vehicles/" + template, "name": name, "position": site.on_ground(x, z, CAR_LIFT),
            "rotation": [0, heading, 0],
            "set": {"AIMain": {"firstCheck": "%s/Mission/Route/%s" % (site.root, first), "waitBegin": wait}}}


def column(site, template, start, toward, count, spacing, ahead, waits, first):
    """`count` cars in a column on the road from `start` towards `toward`, the first `ahead` m along it and each
    next one `spacing` m behind."""
    length = math.hypot(toward[0] - start[0], toward[1] - start[1])
    heading = yaw(start, toward)
    return [car(site, template, "Gangster%d" % (i + 1), lerp(start, toward, (ahead - i * spacing) / length), heading,
                first, waits[i]) for i in range(count)]


def no_traffic():
    """The chase road is closed: no traffic drives into the gangsters or the rockets."""
    return {"name": "Traffic", "components": [{"type": "SetTrafic", "disableTraffic": True}]}


def knock_sound():
    """The controller's own sound, the moment a car is stopped."""
    return {"type": "AudioSource", "clip": "crash", "playOnAwake": False, "volume": 0.8}


def ok_sound():
    """audioOk, a second after each car stopped."""
    return {"name": "Ok", "components": [{"type": "AudioSource", "clip": "mission_ok", "playOnAwake": False,
                                          "volume": 0.8}]}


# --- M17: rockets at Riverside bridge -------------------------------------------------------------------------

VALLEY = [(-240, 100), (-290, 250), (-360, 370), (-420, 520), (-460, 680)]  # ValleyRoad, south to north


def barrel(site, name, at, side):
    x, z = at
    return {"name": name, "layer": 10, "position": site.on_ground(x, z, 0.6),
            "components": [{"type": "Body", "mass": 60, "drag": 0.3, "angularDrag": 0.5},
                           {"type": "CapsuleCollider", "radius": 0.4, "height": 1.2},
                           {"type": "DumpAway", "force": 400, "torque": 60, "side": side, "waitMax": 1.0}],
            "children": [{"name": "Drum", "scale": [0.8, 0.6, 0.8],
                          "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                          "color": [0.85, 0.2, 0.1, 1]}]}]}


def m17():
    site = Site("M17", "RiversideBridge")
    # The second group lies on the bridge's deck near its north end (the deck is level at the landmark's height).
    groups = [VALLEY[1], lerp(VALLEY[1], VALLEY[2], 0.95), VALLEY[3], lerp(VALLEY[3], VALLEY[4], 0.5)]
    _roadblock.ROOT = "M17"
    pod = _roadblock.pod()
    pod["components"][0]["isCarMission"] = True
    approach = [lerp(VALLEY[1], VALLEY[2], t) for t in (0.55, 0.62)]
    obstacles = [barrel(site, "Barrel%d" % (i + 1), at, 1 if i % 2 else -1) for i, at in enumerate(approach)]
    mission = {"name": "Mission", "position": [0, 0, 0],
               "components": [{"type": "Anchor", "landmark": site.landmark},
                              {"type": "NoEscapeRocket", "audioOk": "M17/Mission/Ok", "myRockets": "M17/Mission/Rockets"},
                              knock_sound()],
               "children": [pod, _roadblock.viseur(), ok_sound(),
                            {"name": "Route", "children": route(site, "Valley", groups, {1: site.origin[1]})},
                            {"name": "Gangsters",
                             "children": column(site, "GangsterCar", VALLEY[0], VALLEY[1], 3, 14.0, 120.0,
                                                [15, 20, 25], "Valley1")},
                            {"name": "Obstacles", "children": obstacles}]}
    sfx = {"name": "DumpSFX", "components": [
        {"type": "Anchor", "landmark": site.landmark},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0.0},
        {"type": "DumpSFX", "sfx": ["obstacle_knock_1", "obstacle_knock_2"], "distanceHeard": 200,
         "maxVolume": 0.9}]}
    return {"comment": [
        "Gangsters bridge: three getaway cars leave the valley road south of Riverside bridge one after another "
        "(15 s after the player takes off, then 5 s apart), cross the bridge northwards and get away past the NorthRoad junction. "
        "The helicopter carries the rocket pod (homing on the car ahead of its nose); a car a rocket strikes is "
        "thrown off the road. Once all three are stopped or away the mission ends: 3 stopped three stars, 2 two, "
        "1 one, none lost. Barrels on the bridge's south approach are knocked aside by the cars.",
        "Written by gen-gangsters.py from the map's terrain; offsets from the RiversideBridge landmark."],
        "object": {"name": "M17", "children": [mission, sfx, no_traffic()]}}


# --- M20: the magnet on the coast road --------------------------------------------------------------------------

COAST = [(940, -790), (860, -640), (720, -480), (560, -370)]  # CoastRoad from the army base westwards


def pad(site, name, at, size=16.0):
    x, z = at
    heights = [ground(x + dx, z + dz) for dx in (-size / 2, 0, size / 2) for dz in (-size / 2, 0, size / 2)]
    top, bottom = max(heights) + 0.4, min(heights) - 0.3
    y = ground(x, z)
    return {"name": name, "position": site.local(x, y, z), "layer": "Ignore Raycast",
            "comment": "the end pad: armed once every gangster is stopped or away",
            "components": [
                {"type": "Anchor", "landmark": site.landmark},
                {"type": "BoxCollider", "center": [0, top - y + 3, 0], "size": [size, 6, size], "isTrigger": True},
                {"type": "EndMission", "WaitTime": 0.8},
                {"type": "Clignote", "isWarning": False, "warnColor": [1, 0.55, 0.05, 1],
                 "target": "%s/%s/Slab" % (site.root, name)}],
            "children": [{"name": "Slab", "layer": "Ground", "tag": "Landing",
                          "position": [0, round((top + bottom) / 2 - y, 2), 0],
                          "scale": [size, round(top - bottom, 2), size],
                          "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [1, 1, 1, 1]},
                                         {"type": "BoxCollider"}]}]}


def beacon(site, at):
    x, z = at
    y = ground(x, z)
    rings = [{"name": "Ring%d" % i, "position": [0, 6 + 8 * i, 0], "rotation": [90, 0, 0], "scale": [4, 4, 4],
              "components": [{"type": "MeshRenderer", "mesh": "torus", "color": [1, 0.85, 0.2, 0.8],
                              "transparent": True, "unlit": True}, {"type": "BeaconRing"}]} for i in range(3)]
    return {"name": "Beacon", "position": site.local(x, y, z), "comment": "over the pad, shown once it is armed",
            "components": [{"type": "Beacon", "minY": round(y + 8, 2), "maxY": round(y + 30, 2), "Speed": 8}],
            "children": rings}


def m20():
    site = Site("M20", "ArmyBase")
    groups = [COAST[1], COAST[2], COAST[3]]
    pad_at = (935.0, -690.0)  # outside the base's fence, 38 m off the road
    mission = {"name": "Mission", "position": [0, 0, 0],
               "components": [{"type": "Anchor", "landmark": site.landmark},
                              {"type": "NoEscapeMagnet", "audioOk": "M20/Mission/Ok",
                               "myRockets": "M20/Mission/Magnet/Head", "myBeacon": "M20/Mission/Beacon"},
                              knock_sound()],
               "children": [{"template": "Helicopters/Parts/Magnet", "name": "Magnet"}, beacon(site, pad_at),
                            ok_sound(),
                            {"name": "Route", "children": route(site, "Coast", groups)},
                            {"name": "Gangsters",
                             "children": column(site, "GangsterCarMagnet", COAST[0], COAST[1], 2, 14.0, 30.0,
                                                [0, 25], "Coast1")}]}
    return {"comment": [
        "Gangsters magnet: two getaway cars leave the army base west along the coast road, 25 s apart once the "
        "player flies. The helicopter carries the magnet: lowered into a car's way it grabs the car, which is then "
        "stopped (B lets go of it). Once both are stopped or away: none stopped loses; otherwise the pad "
        "EndMissionCopter north of the base is armed and landing there wins (2 stopped three stars, 1 two).",
        "Written by gen-gangsters.py from the map's terrain; offsets from the ArmyBase landmark."],
        "object": {"name": "M20", "children": [mission, pad(site, "EndMissionCopter", pad_at), no_traffic()]}}


# --- GangsterRam: the ram over North bridge (played by its name) --------------------------------------------------

NORTH = [(-420, 520), (-300, 600), (-160, 660), (-20, 640), (100, 570)]  # NorthRoad, west to east
RAM_RADIUS = 1.6  # m, the ram's striking volume around its head
HELICOPTERS = os.path.join(HERE, "..", "Helicopters", "Parts")


def ram(root):
    """The magnet's chain (Helicopters/Parts/Magnet.json) with a spiked ball for a head: its Aimant still drives the
    chain's top link under the winch point (it grabs nothing here: the cars are not liftable), and a trigger sphere on
    layer 11, the helicopter's attached parts, crashes a car it strikes (AIMain)."""
    with open(os.path.join(HELICOPTERS, "Magnet.json")) as f:
        rig = json.load(f)["object"]
    here = root + "/Mission/Ram"

    def rename(value):
        if isinstance(value, str) and (value == "Magnet" or value.startswith("Magnet/")):
            return here + value[len("Magnet"):]
        if isinstance(value, list):
            return [rename(v) for v in value]
        if isinstance(value, dict):
            return {k: rename(v) for k, v in value.items()}
        return value

    rig = rename(rig)
    rig["name"] = "Ram"
    head = next(c for c in rig["children"] if c["name"] == "Head")
    head["children"] = [c for c in head["children"] if c["name"] in ("Hook",)]
    head["children"] += [
        {"name": "Ball", "layer": 14, "scale": [1.6, 1.6, 1.6],
         "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0.2, 0.2, 0.22, 1]}]},
        {"name": "Strike", "layer": 11, "comment": "what the gangsters' drivers take for a part of the helicopter",
         "components": [{"type": "SphereCollider", "radius": RAM_RADIUS, "isTrigger": True}]}]
    for c in head["components"]:
        if c["type"] == "AudioSource":
            c["clip"] = "crash"
    return rig


def gangster_ram():
    root = "GangsterRam"
    site = Site(root, "NorthBridge")
    groups = NORTH[1:]
    mission = {"name": "Mission", "position": [0, 0, 0],
               "components": [{"type": "Anchor", "landmark": site.landmark}, {"type": "NoescapeMain"},
                              knock_sound()],
               "children": [ram(root),
                            {"name": "Route", "children": route(site, "North", groups)},
                            {"name": "Gangsters",
                             "children": column(site, "GangsterCar", NORTH[0], NORTH[1], 3, 14.0, 60.0,
                                                [0, 8, 16], "North1")}]}
    record = {"Id": 125, "Type": 25, "HasSB": False, "star3": 3, "star2": 2, "starmsg": "gangsters_crashed",
              "starunite": "", "starsigne3": "=", "starsigne2": "=", "introCam1": "Don't let the gangsters escape",
              "introCam2": "Swing the ram into their way", "introCam3": "Before the end of the road !",
              "opt1": 0, "opt2": 3, "opt3": 1, "line1": "Gangsters ram", "line2": "Crash all the gangsters"}
    spawn = {"name": "SpawnStart", "position": [0, 1.5, 0], "rotation": [0, 120, 0],
             "components": [{"type": "Anchor", "landmark": "World/Pads/ValleyPad"}]}
    return {"comment": [
        "Gangsters ram, played by its name: three getaway cars leave the valley road's junction east along NorthRoad "
        "over North bridge, 8 s apart once the player flies, and get away at Highfield. A spiked ball hangs on a "
        "chain under the helicopter: a car it strikes is crashed. No second button. Once all three are crashed or "
        "away the mission ends: 3 crashed three stars, 2 two, 1 one, none lost. The helicopter starts on ValleyPad.",
        "Written by gen-gangsters.py from the map's terrain; offsets from the NorthBridge landmark."],
        "object": {"name": root,
                   "components": [{"type": "MissionRecord", "map": 1, "SpawnStart": root + "/SpawnStart",
                                   "record": record}],
                   "children": [mission, spawn, no_traffic()]}}


def main():
    for name, build in (("M17", m17), ("M20", m20), ("GangsterRam", gangster_ram)):
        with open(os.path.join(HERE, name + ".json"), "w") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
