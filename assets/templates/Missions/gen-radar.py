#!/usr/bin/env python3
"""Writes RadarArrest.json and RadarSearch.json, the two police missions of FreeFlight1 played by their names
(type 32). Re-run after changing a route or the map:
    python3 assets/templates/Missions/gen-radar.py

RadarArrest: a car races east along the coast road past a speed camera, which flashes it; the helicopter's lights
and siren come on and the player must stay in contact with the car (the contact box on its roof, RadarCollide) for
5 s in all. The car drives the road's eastbound lane (every second waypoint) from checkpoint group to group
(Vehicles/CheckpointCar with its AIMain); if it reaches the end of its route first, it got away. Two star pickups
(RadarStar) hang over the road ahead; stars: the common rule on the pickups (2 for three stars, 1 for two).

RadarSearch: a robber's car drives the traffic lanes from the north-west road (a traffic car put on its route by
SetMissionWay); the player starts at the Chapel without an arrow, and finds it with the radar screen in the HUD
(the Radar object: RadarController with a playerRadar that beeps faster as the car comes closer). The capture gauge
fills while the camera is within 30 m of the car's beacon; rated by the capture time (whole seconds).

Positions are world metres written as offsets from a landmark (their y from the landmark's ground height).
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

CHECK_REACHED = 7.0  # m: a checkpoint group counts as reached this close (the lane's waypoints are 13 m apart)


def heading(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 1)


def lane_points(name, first, last, step=2):
    """Waypoints `first`..`last` (1-based) of a lane, (x, z), every `step`-th."""
    pts = world.LANES[name]
    return [(pts[i][0], pts[i][2]) for i in range(first - 1, last, step)]


def record(rid, star3, star2, starmsg, unit, sign, line1, line2):
    return {"type": "MissionRecord", "map": 1, "SpawnStart": "%s/SpawnStart",
            "record": {"Id": rid, "Type": 32, "HasSB": False, "star3": star3, "star2": star2, "starmsg": starmsg,
                       "starunite": unit, "starsigne3": sign, "starsigne2": sign, "opt1": 0, "opt2": 0, "opt3": 0,
                       "line1": line1, "line2": line2}}


def spawn(landmark, x, z, towards):
    return {"name": "SpawnStart", "position": local(landmark, x, ground(x, z) + 1.5, z),
            "rotation": [0, heading((x, z), towards), 0], "components": [anchor(landmark)]}


# --- the arrest -----------------------------------------------------------------------------------------------

ARREST_LANDMARK = "AccidentBend"
ARREST_ROUTE = lane_points("w1", 73, 133)  # the coast road's eastbound lane, from south of the main pad to the army base


def arrest():
    root = "RadarArrest"
    lm = ARREST_LANDMARK
    pts = ARREST_ROUTE
    (cx, cz), nxt = pts[0], pts[1]
    groups = world.checkpoint_groups(root, lm, pts, CHECK_REACHED)
    car = {"name": "CarStart", "position": local(lm, cx, ground(cx, cz) + 0.3, cz), "components": [anchor(lm)],
           "children": [{
               "template": "Vehicles/CheckpointCar", "name": "Car", "rotation": [0, heading((cx, cz), nxt), 0],
               "set": {"AIMain": {"firstCheck": root + "/Route/Check1", "waitBegin": 4.0, "canExplose": False}},
               "children": [{
                   "name": "ContactBox", "layer": 10, "position": [0, 1.9, 0],
                   "comment": "the roof's contact box: the helicopter touching it counts towards the arrest",
                   "components": [{"type": "BoxCollider", "size": [2.6, 0.8, 4.8], "friction": 0.6},
                                  {"type": "RadarCollide", "myMission": root + "/Mission"}]}]}]}
    # The speed camera stands by the road, 30 m ahead of the car, on the seaward side.
    sx, sz = pts[2]
    d = (nxt[0] - cx, nxt[1] - cz)
    n = math.hypot(*d)
    side = (d[1] / n * 9.0, -d[0] / n * 9.0)
    camx, camz = sx + side[0], sz + side[1]
    speed_camera = {
        "name": "SpeedCamera", "position": local(lm, camx, ground(camx, camz), camz),
        "rotation": [0, heading((camx, camz), (cx, cz)), 0],
        "comment": "the speed camera: a post with its box, the flash's flare on the box's face",
        "components": [anchor(lm), {"type": "RadarFlash", "white": root + "/SpeedCamera/White", "maxBright": 15},
                       {"type": "AudioSource", "clip": "camera_flash", "playOnAwake": False, "volume": 0.9,
                        "spatialBlend": 1.0}],
        "children": [
            {"name": "Post", "position": [0, 1.5, 0], "scale": [0.18, 3.0, 0.18],
             "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [0.55, 0.57, 0.6, 1]}]},
            {"name": "Box", "position": [0, 3.2, 0], "scale": [0.5, 0.55, 0.8],
             "components": [{"type": "MeshRenderer", "mesh": "cube", "color": [0.95, 0.78, 0.1, 1]}]},
            {"name": "White", "position": [0, 3.2, 0.45],
             "components": [{"type": "LensFlare", "brightness": 0, "size": 0.01, "color": [1, 1, 1, 1]}]}]}
    stars = []
    for k, i in enumerate((10, 18)):
        x, z = pts[i]
        stars.append({
            "name": "Star%d" % (k + 1), "position": local(lm, x, ground(x, z) + 7.0, z),
            "components": [anchor(lm), {"type": "SphereCollider", "radius": 3.0, "isTrigger": True},
                           {"type": "RadarStar"},
                           {"type": "MeshRenderer", "mesh": "sphere", "color": [1, 0.85, 0.1, 1]}]})
    mission = {"name": "Mission", "components": [
        {"type": "RadarMain", "myAICar": root + "/CarStart/Car", "myRadar": root + "/SpeedCamera",
         "TimeToArrest": 5.0, "waitCoef": 1.0, "progressText": root + "/ArrestHud/Progress"},
        {"type": "AudioSource", "clip": "star_pickup", "playOnAwake": False, "volume": 0.8}],
        "children": [{"name": "Stars", "children": stars}]}
    hud = {"name": "ArrestHud", "layer": 5, "components": [
        {"type": "Canvas", "sortOrder": 3},
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}],
        "children": [{"name": "Progress", "layer": 5, "active": False, "components": [
            {"type": "UIRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 118], "sizeDelta": [320, 36]},
            {"type": "UIText", "text": "", "fontSize": 24, "bold": True, "alignment": 4, "wordWrap": False,
             "color": [0.35, 0.6, 1.0, 1], "raycastTarget": False}]}]}
    rec = record(132, 2, 1, "stars_collected", "", "=", "The speeding car",
                 "Stay in contact with the speeding car to arrest it")
    rec["SpawnStart"] = rec["SpawnStart"] % root
    hx, hz = cx - 25.0, cz + 22.0
    return {"comment": [
        "The arrest by contact (RadarMain) on the coast road east of the main pad; see gen-radar.py's header.",
        "Record: Type 32, stars on the pickups (2 for three stars, 1 for two)."],
        "object": {"name": root, "components": [rec],
                   "children": [mission, car, {"name": "Route", "comment": "the car's checkpoint groups",
                                               "children": groups},
                                speed_camera, hud, spawn(lm, hx, hz, (cx, cz))]}}


# --- the search -----------------------------------------------------------------------------------------------

SEARCH_LANDMARK = "Chapel"
SEARCH_LANE = "w9"  # the north-west road, west to east
SEARCH_WAYPOINT = 1
SEARCH_SPAWN = (-280.0, 150.0)


def corner_bars(root):
    """The marker's four corners, two bars each, in a 64-unit square."""
    bars = []
    for sx, nx in ((-1, "L"), (1, "R")):
        for sy, ny in ((-1, "T"), (1, "B")):
            for kind, pos, size in (("h", (22 * sx, 30 * sy), (18, 4)), ("v", (30 * sx, 22 * sy), (4, 18))):
                bars.append({"name": "Bar%s%s%s" % (nx, ny, kind), "layer": 5, "components": [
                    {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                     "anchoredPosition": list(pos), "sizeDelta": list(size)},
                    {"type": "UIImage", "color": [1.0, 0.25, 0.2, 0.95], "raycastTarget": False}]})
    return bars


def capturing_label():
    """The capturing label in the upper middle of the screen with the gauge's bar under it (shown in range)."""
    def bar(name, size, color, fill):
        image = {"type": "UIImage", "color": color, "raycastTarget": False}
        if fill:
            image.update({"fillMethod": 1, "fillAmount": 0})
        return {"name": name, "layer": 5, "components": [
            {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 14], "sizeDelta": size}, image]}
    return {"name": "CapturingText", "layer": 5, "active": False, "components": [
        {"type": "UIRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 118], "sizeDelta": [320, 36]},
        {"type": "UIText", "text": "CAPTURING", "fontSize": 24, "bold": True, "alignment": 4, "wordWrap": False,
         "color": [1.0, 0.3, 0.25, 1], "raycastTarget": False}],
        "children": [bar("GaugeBack", [240, 12], [0, 0, 0, 0.55], False),
                     bar("GaugeFill", [236, 8], [1.0, 0.3, 0.25, 1], True)]}


def search():
    root = "RadarSearch"
    lm = SEARCH_LANDMARK
    pts = world.LANES[SEARCH_LANE]
    p, q = pts[SEARCH_WAYPOINT - 1], pts[SEARCH_WAYPOINT]
    robber = {"template": "Vehicles/GangsterTest", "name": "Robber",
              "rotation": [0, heading((p[0], p[2]), (q[0], q[2])), 0],
              "comment": "the robber: a traffic car on the north-west road's lane, top speed held to 18 m/s",
              "set": {"CarControllerLighto": {"maxSpeed": 18},
                      "CarAIControlLighto": {"brakeCondition": 1, "cautiousSpeedFactor": 0.3,
                                             "cautiousMaxAngle": 70.0, "lateralWanderDistance": 0.3}},
              "components": [{"type": "TrafficCar", "changeDistance": 8},
                             {"type": "SetMissionWay", "wayhold": world.lane_number(SEARCH_LANE),
                              "way": SEARCH_WAYPOINT + 1},
                             {"type": "TrackedObject", "BlipType": 1, "BlipSize": 1.4, "OverrideBlipColor": True,
                              "OverrideColor": [1.0, 0.2, 0.15, 1.0]}],
              "children": [{"name": "Beacon", "position": [0, 1.5, 0],
                            "comment": "the point the capture range is measured to"}]}
    # An instance takes no Anchor: the car stands in a holder that has one.
    holder = {"name": "RobberStart", "position": local(lm, p[0], ground(p[0], p[2]) + 0.3, p[2]),
              "components": [anchor(lm)], "children": [robber]}
    radar = {"name": "Radar", "layer": 5,
             "comment": "the radar screen in the HUD: the beam turns 5 degrees a step; the car beeps faster as it "
                        "comes closer (0.2 s at the closest, 2 s at the edge of the 600 m range)",
             "components": [
                 {"type": "RadarController", "copterradar": True, "RadarRange": 600, "BeamSpeed": 5,
                  "Beam": root + "/Radar/Beam", "BlipOpacityChange": True},
                 {"type": "playerRadar", "car": root + "/RobberStart/Robber", "minblip": 0.2, "maxblip": 2.0},
                 {"type": "AudioSource", "clip": "radar_beep", "playOnAwake": False, "volume": 0.1},
                 {"type": "RadarScreen"}],
             "children": [{"name": "Beam", "layer": 5}]}
    hud = {"name": "SearchHud", "layer": 5,
           "components": [{"type": "Canvas", "sortOrder": 3},
                          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                           "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                          {"type": "captureTargeto", "UI_Element": root + "/SearchHud/TargetMarker",
                           "CanvasRect": root + "/SearchHud"}],
           "children": [{"name": "TargetMarker", "layer": 5, "active": False, "components": [
               {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, 0], "sizeDelta": [64, 64]}], "children": corner_bars(root)},
               capturing_label()]}
    mission = {"name": "Mission", "components": [
        {"type": "RadarMission", "aicar": root + "/RobberStart/Robber", "minDistance": 30, "speedAdd": 10,
         "bodyFix": root + "/RobberStart/Robber/Model", "targetUI": root + "/SearchHud/TargetMarker",
         "capture": root + "/SearchHud", "audioOk": root + "/OkSound", "Radar": root + "/Radar",
         "capturingText": root + "/SearchHud/CapturingText",
         "gauge": root + "/SearchHud/CapturingText/GaugeFill"}]}
    ok = {"name": "OkSound", "components": [{"type": "AudioSource", "clip": "mission_ok", "playOnAwake": False,
                                             "volume": 0.9}]}
    rec = record(133, 40, 60, "time", "secs", "<=", "The robber's car",
                 "Find the robber's car with the radar and stay close to it")
    rec["SpawnStart"] = rec["SpawnStart"] % root
    return {"comment": [
        "The radar search (RadarMission) from the Chapel for a robber on the north-west road; see gen-radar.py's "
        "header.", "Record: Type 32, star3 40, star2 60 (capture time, whole seconds)."],
        "object": {"name": root, "components": [rec],
                   "children": [mission, holder, radar, hud, ok,
                                spawn(lm, SEARCH_SPAWN[0], SEARCH_SPAWN[1], (p[0], p[2]))]}}


if __name__ == "__main__":
    for name, build in (("RadarArrest", arrest), ("RadarSearch", search)):
        with open(os.path.join(HERE, name + ".json"), "w") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")
