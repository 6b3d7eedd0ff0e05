#!/usr/bin/env python3
"""Writes the two capture-chase templates of FreeFlight1, played by their names, from the places below (heights
from the map's terrain, the robber's road from the map's traffic lanes). Re-run after changing a place or the map:
    python3 assets/templates/Missions/gen-capture.py

RobberChase: a robber's car flees east along the coast road (traffic lane w1) from the junction south of the main
pad, taking a branch at random at each junction, a police car behind it with its siren on. The helicopter starts on the main pad, 110 m from the car. The
robber's top speed is held to 25 m/s (22 m/s on the straights, 7.5 m/s through the junctions: the lane's limits),
so the helicopter (about 39 m/s flat out) catches up within seconds. The capture range is 50 m from the camera
to the car (the camera rides about 20 m behind and above the helicopter); 10 gauge points a second in range, 20
out of it, so a steady chase captures in 10 s. Record: Type 46, star3 30 and star2 45 s (the whole seconds of the
capture time, the fewer the better).

NightSearch: a hijacked truck hides at night in the fields east of the farm. The helicopter starts on the main pad
500 m away; the search area is a volume 180 m across round the farm (entering it reveals the truck); the spotlight
hangs under the helicopter, 24 degrees down ahead: from 25 m up it lights the ground some 56 m ahead, where its
volume (20 m wide and tall, 110 m long) finds the truck. Once found, the gauge fills at 10 points a second.
Record: Type 42, star3 40 and star2 50 s, as the catalogue's night hijacking.
"""
import copy
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the templates
sys.path.insert(0, HERE)
import mission_world as world  # noqa: E402 (beside this script)

_courses = world.load_script("gen-courses.py")
ground, rounded, write = _courses.ground, _courses.rounded, _courses.write

MAIN_PAD = (60, -120)
UI = 5  # layer of the HUD
VEHICLES = 10
IGNORE_RAYCAST = 2  # the spotlight's volume and what it finds: no ray cast (the pilot's ground probe) sees them


def declared(root, ident, mtype, star3, star2, line1, line2, face):
    sx, sz = MAIN_PAD
    yaw = math.degrees(math.atan2(face[0] - sx, face[1] - sz))
    record = {"Id": ident, "Type": mtype, "HasSB": False, "star3": star3, "star2": star2, "starmsg": "time",
              "starunite": "secs", "starsigne3": "<=", "starsigne2": "<=", "opt1": 0, "opt2": 0, "opt3": 0,
              "line1": line1, "line2": line2}
    component = {"type": "MissionRecord", "map": 1, "SpawnStart": f"{root}/SpawnStart", "record": record}
    start = {"name": "SpawnStart", "position": rounded((sx, ground(sx, sz) + 1.5, sz)), "rotation": [0, round(yaw, 1), 0]}
    return component, start


def rect(anchor, position, size, pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def image(name, anchor, position, size, color, extra=None):
    img = {"type": "UIImage", "color": color, "raycastTarget": False}
    if extra:
        img.update(extra)
    return {"name": name, "layer": UI, "components": [rect(anchor, position, size), img]}


def text(name, anchor, position, size, words, size_pt, color):
    return {"name": name, "layer": UI, "components": [
        rect(anchor, position, size),
        {"type": "UIText", "text": words, "fontSize": size_pt, "bold": True, "alignment": 4, "wordWrap": False,
         "color": color, "raycastTarget": False}]}


def hud(root):
    """The marker (four corner brackets kept over the target by captureTargeto), the distance label and the
    capturing label with its gauge, on a canvas of their own above the HUD's."""
    amber = [1.0, 0.78, 0.2, 0.95]
    brackets = []
    for sx in (-1, 1):
        for sy in (-1, 1):
            tag = ("L" if sx < 0 else "R") + ("T" if sy < 0 else "B")
            brackets.append(image("Bar" + tag + "h", (0.5, 0.5), (sx * 22, sy * 30), (18, 4), amber))
            brackets.append(image("Bar" + tag + "v", (0.5, 0.5), (sx * 30, sy * 22), (4, 18), amber))
    marker = {"name": "TargetMarker", "layer": UI, "active": False,
              "components": [rect((0.5, 0.5), (0, 0), (64, 64))], "children": brackets}
    distance = text("DistanceText", (0.5, 1), (0, -200), (260, 36), "", 24, [1, 1, 1, 1])
    capturing = text("CapturingText", (0.5, 1), (0, -200), (320, 36), "CAPTURING", 24, [1.0, 0.78, 0.2, 1])
    capturing["active"] = False
    capturing["children"] = [
        image("GaugeBack", (0.5, 1), (0, 14), (240, 12), [0, 0, 0, 0.55]),
        image("GaugeFill", (0.5, 1), (0, 14), (236, 8), [1.0, 0.78, 0.2, 1], {"fillMethod": 1, "fillAmount": 0})]
    return {"name": "ChaseHud", "layer": UI, "components": [
        {"type": "Canvas", "sortOrder": 3},
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
         "sizeDelta": [0, 0]},
        {"type": "captureTargeto", "UI_Element": f"{root}/ChaseHud/TargetMarker", "CanvasRect": f"{root}/ChaseHud"}],
        "children": [marker, distance, capturing]}


def hud_fields(root):
    return {"targetUI": f"{root}/ChaseHud/TargetMarker", "distanceText": f"{root}/ChaseHud/DistanceText",
            "capturingText": f"{root}/ChaseHud/CapturingText", "gauge": f"{root}/ChaseHud/CapturingText/GaugeFill",
            "capture": f"{root}/ChaseHud", "audioOk": f"{root}/OkSound"}


OK_SOUND = {"name": "OkSound", "components": [{"type": "AudioSource", "clip": "mission_ok", "playOnAwake": False}]}


def on_road(points, i, back=0.0):
    """A car's pose on lane point i facing point i + 1, `back` m behind it; its wheels 0.6 m over the road."""
    (x0, _, z0), (x1, _, z1) = points[i], points[i + 1]
    dx, dz = x1 - x0, z1 - z0
    n = math.hypot(dx, dz)
    x, z = x0 - dx / n * back, z0 - dz / n * back
    return rounded((x, ground(x, z) + 0.6, z)), [0, round(math.degrees(math.atan2(dx, dz)), 2), 0]


ROBBER_LANE, ROBBER_AT = "w1", 65  # the coast road eastwards, 0-based point just past the junction south of the pad


def robber_chase():
    root = "RobberChase"
    points = world.LANES[ROBBER_LANE]
    car_pos, car_rot = on_road(points, ROBBER_AT)
    police_pos, police_rot = on_road(points, ROBBER_AT, back=22.0)
    mission = {"name": "Mission", "components": [dict(
        {"type": "ChaseMission", "aicar": f"{root}/Robber", "siren": f"{root}/Police/SirenSound", "sirenDist": 200,
         "minDistance": 50, "speedAdd": 10, "bodyFix": f"{root}/Robber/Model"}, **hud_fields(root))]}
    robber = {"template": "Vehicles/GangsterTest", "name": "Robber", "position": car_pos, "rotation": car_rot,
              "comment": "the robber: on the coast road's lane from the point ahead of it, top speed held to 25 m/s",
              # driven as the traffic is (caution from the coming turn), but faster
              "set": {"CarControllerLighto": {"maxSpeed": 25, "maxSteerAngle": 45.0, "maxSpeedSteerAngle": 0.6},
                      "CarAIControlLighto": {"brakeCondition": 1, "cautiousSpeedFactor": 0.25,
                                             "cautiousMaxAngle": 70.0, "lateralWanderDistance": 0.3}},
              "components": [{"type": "TrafficCar", "changeDistance": 8},
                             # counted from 1: lane 1, the point after the one the car stands on
                             {"type": "SetMissionWay", "wayhold": int(ROBBER_LANE[1:]), "way": ROBBER_AT + 2}],
              "children": [{"name": "Beacon", "position": [0, 1.5, 0],
                            "comment": "the arrow's target and the point the capture range is measured to"}]}
    police = {"template": "Vehicles/PoliceTest", "name": "Police", "position": police_pos, "rotation": police_rot,
              "comment": "the police car on the robber's heels, its siren louder as the helicopter closes in",
              "set": {"CarControllerLighto": {"maxSpeed": 27}},
              "components": [{"type": "followAICar", "targetAi": f"{root}/Robber", "aicontrol": f"{root}/Police"}],
              "children": [{"name": "SirenSound", "components": [
                  {"type": "AudioSource", "clip": "siren_police_loop", "loop": True, "playOnAwake": False,
                   "volume": 0, "spatialBlend": 0.0}]}]}
    record, start = declared(root, 121, 46, 30, 45, "Robber chase", "Catch the fleeing robber",
                             (car_pos[0], car_pos[2]))
    return {"comment": ["The robber chase on the coast road east of the main pad (generated by gen-capture.py; see "
                        "its header).", "Record: Type 46, star3 30, star2 45 (capture time, whole seconds)."],
            "object": {"name": root, "components": [record],
                       "children": [mission, robber, police, hud(root), OK_SOUND, start]}}


FARM = (-190, -560)  # the search area's centre
TRUCK = (-128, -604)  # where the truck hides, in the fields east of the farm
TRUCK_YAW = 35


def truck(root):
    """The hidden truck: the test truck's model and wheels, standing still, with a solid box and the trigger the
    spotlight finds."""
    rig = json.load(open(os.path.join(world.ASSETS, "templates", "Vehicles", "TruckTest.json")))["object"]
    parts = [copy.deepcopy(c) for c in rig["children"] if c["name"] == "Model" or c["name"].endswith("Wheel")]
    x, z = TRUCK
    tail_lights = {"name": "TailLights", "position": [0, 1.2, -4.3], "children": [
        {"name": side, "position": [sx, 0, 0], "scale": [0.35, 0.25, 0.1], "components": [
            {"type": "MeshRenderer", "mesh": "cube", "color": [1, 0.1, 0.05, 1], "emission": [0.9, 0.05, 0.02, 1],
             "castShadows": False}]} for side, sx in (("Left", -0.95), ("Right", 0.95))]}
    parts.append(tail_lights)
    parts.append({"name": "Solid", "layer": VEHICLES, "position": [0, 1.5, 0.3],
                  "components": [{"type": "BoxCollider", "size": [2.5, 3.0, 8.5]}]})
    parts.append({"name": "SpotTag", "tag": "spotTarget", "layer": IGNORE_RAYCAST, "position": [0, 1.5, 0.3],
                  "components": [{"type": "BoxCollider", "size": [3.5, 3.5, 9.5], "isTrigger": True}]})
    return {"name": "Truck", "active": False, "position": rounded((x, ground(x, z), z)), "rotation": [0, TRUCK_YAW, 0],
            "comment": "the hijacked truck, shown once the helicopter is in the search area", "children": parts}


def night_search():
    root = "NightSearch"
    fx, fz = FARM
    fy = ground(fx, fz)
    mission = {"name": "Mission", "components": [dict(
        {"type": "ChaseMission1", "goalCapture": f"{root}/Truck", "targetobj": f"{root}/Truck/TailLights",
         "fix2": f"{root}/Truck/Model", "placeFind": f"{root}/SearchArea", "spotlighto": f"{root}/Spotlight",
         "bodyFix": f"{root}/SearchArea/Column", "speedAdd": 10,
         "fogColor": [0.02, 0.03, 0.06, 1], "fogDensity": 0.0035, "ambientColor": [0.07, 0.08, 0.13, 1]},
        **hud_fields(root))]}
    area = {"name": "SearchArea", "position": rounded((fx, fy, fz)),
            "comment": "the search area round the farm: entering it reveals the truck; its column marks it",
            "components": [{"type": "BoxCollider", "size": [180, 140, 180], "isTrigger": True},
                           {"type": "DockerBslow2", "myMission": f"{root}/Mission"}],
            "children": [{"name": "Column", "position": [0, 40, 0], "scale": [6, 40, 6], "components": [
                {"type": "MeshRenderer", "mesh": "cylinder", "color": [1.0, 0.9, 0.2, 0.3], "transparent": True,
                 "unlit": True, "castShadows": False}]}]}
    spot = {"name": "Spotlight", "comment": "set on the helicopter's pose each step, pitched 24 degrees down",
            "components": [{"type": "SpotLight", "color": [1.0, 0.96, 0.85, 1], "intensity": 3.0, "range": 150,
                            "spotAngle": 30},
                           {"type": "Body", "isKinematic": True, "useGravity": False}],
            "children": [{"name": "Volume", "layer": IGNORE_RAYCAST, "components": [
                {"type": "BoxCollider", "size": [20, 20, 110], "center": [0, 0, 58], "isTrigger": True},
                {"type": "checkSpotlight"}]}]}
    beacon = {"name": "Beacon", "position": rounded((fx, fy, fz)), "comment": "what the distance label counts to"}
    record, start = declared(root, 122, 42, 40, 50, "Night Hijacking", "Find the truck with the spotlight", FARM)
    return {"comment": ["The night search for a hijacked truck by the farm (generated by gen-capture.py; see its "
                        "header).", "Record: Type 42, star3 40, star2 50 (capture time, whole seconds)."],
            "object": {"name": root, "components": [record],
                       "children": [mission, area, truck(root), spot, beacon, hud(root), OK_SOUND, start]}}


if __name__ == "__main__":
    write(os.path.join(HERE, "RobberChase.json"), robber_chase())
    write(os.path.join(HERE, "NightSearch.json"), night_search())
