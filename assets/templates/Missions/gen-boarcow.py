#!/usr/bin/env python3
"""Writes the two animal mission templates of FreeFlight1 from the places below, with every height taken from the
map's terrain. Re-run after changing a place:
    python3 assets/templates/Missions/gen-boarcow.py

AnimalBoars: boars on the valley road north of the coast road. The goal pad stands beside the road short of
Riverside and blinks from the start; the boars wake as the helicopter comes within 100 m (|dx| + |dz|) and cross
or wander along the road. A pilot who stays above the road's trees never touches one; one who flies low to beat the
clock may. Record: Type 27, opt1 the time limit in s (90: about 400 m from the main pad to the goal at cruise speed,
with time to land), star3 0 and star2 1 boars hit (fewer is better).

AnimalCow: the cow strayed south-west of the farm. The slow zone around it caps the speed; the hover point 14 m
above it hooks it (the sling hangs 11.85 m under the helicopter's centre, so the cow's feet clear the ground by
about 2 m); the drop place is the paddock east of the farm, a volume 16 m high, so the cow enters it while the
helicopter hovers up to about 27 m over the paddock. Two star pickups lie on the straight way from the cow to the
paddock, 20 m above the ground. Record: Type 45, star3 2 and star2 1 pickups (the common rule).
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
ground, highest, rounded, end_pad = _courses.ground, _courses.highest, _courses.rounded, _courses.end_pad


def declared(root, ident, mtype, star3, star2, starmsg, signs, opt1, line1, line2, spawn, face):
    """The record a template played by its name declares on its root, and where the helicopter starts: 1.5 m over
    the start pad `spawn` (x, z), facing `face` (x, z)."""
    sx, sz = spawn
    yaw = math.degrees(math.atan2(face[0] - sx, face[1] - sz))
    record = {"Id": ident, "Type": mtype, "HasSB": False, "star3": star3, "star2": star2, "starmsg": starmsg,
              "starunite": "", "starsigne3": signs, "starsigne2": signs, "opt1": opt1, "opt2": 0, "opt3": 0,
              "line1": line1, "line2": line2}
    component = {"type": "MissionRecord", "map": 1, "SpawnStart": f"{root}/SpawnStart", "record": record}
    start = {"name": "SpawnStart", "position": rounded((sx, ground(sx, sz) + 1.5, sz)), "rotation": [0, round(yaw, 1), 0]}
    return component, start


MAIN_PAD = (60, -120)
COAST_PAD = (-800, -620)


def mesh(name, shape, pos, scale, color, rot=None, children=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": shape, "color": color}]}
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    return o


def leg(name, hip, length, width, color, hoof):
    # The pivot sits at the hip, so the animation swings the leg from there.
    return {"name": name, "position": hip, "children": [
        mesh("Mesh", "capsule", [0, -length / 2, 0], [width, length / 2, width], color),
        mesh("Hoof", "cylinder", [0, -length + 0.04, 0], [width * 1.1, 0.04, width * 1.1], hoof)]}


BOAR_FUR = [0.30, 0.22, 0.16, 1]
BOAR_DARK = [0.17, 0.12, 0.09, 1]


def boar_look(prefix):
    """A wild boar about 1.9 m long and 1 m at the shoulder (a little larger than life, to read from the air): a
    dark bristly barrel of a body high at the shoulders, a long wedge head with a pale snout and white tusks."""
    legs = [leg("Leg" + n, [x, 0.55, z], 0.5, 0.16, BOAR_DARK, [0.1, 0.08, 0.06, 1])
            for n, x, z in (("FL", -0.22, 0.55), ("FR", 0.22, 0.55), ("BL", -0.22, -0.55), ("BR", 0.22, -0.55))]
    head = {"name": "Head", "position": [0, 0.75, 0.85], "children": [
        mesh("Skull", "sphere", [0, 0, 0.2], [0.5, 0.5, 0.75], BOAR_FUR),
        mesh("Snout", "cylinder", [0, -0.1, 0.62], [0.2, 0.08, 0.2], [0.55, 0.42, 0.38, 1], [90, 0, 0]),
        mesh("TuskL", "cone", [-0.13, -0.12, 0.55], [0.05, 0.12, 0.05], [0.95, 0.93, 0.85, 1], [-30, 0, 0]),
        mesh("TuskR", "cone", [0.13, -0.12, 0.55], [0.05, 0.12, 0.05], [0.95, 0.93, 0.85, 1], [-30, 0, 0]),
        mesh("EarL", "cone", [-0.16, 0.25, 0.05], [0.1, 0.14, 0.06], BOAR_DARK),
        mesh("EarR", "cone", [0.16, 0.25, 0.05], [0.1, 0.14, 0.06], BOAR_DARK),
        mesh("EyeL", "sphere", [-0.17, 0.08, 0.35], [0.06, 0.06, 0.06], [0.05, 0.05, 0.05, 1]),
        mesh("EyeR", "sphere", [0.17, 0.08, 0.35], [0.06, 0.06, 0.06], [0.05, 0.05, 0.05, 1])]}
    body = {"name": "Body", "children": [
        mesh("Barrel", "sphere", [0, 0.8, 0], [0.75, 0.7, 1.5], BOAR_FUR),
        mesh("Mane", "sphere", [0, 1.05, 0.25], [0.45, 0.35, 0.9], BOAR_DARK),
        head,
        {"name": "Tail", "position": [0, 0.9, -0.72], "children": [
            mesh("Mesh", "cylinder", [0, -0.15, -0.03], [0.04, 0.15, 0.04], BOAR_DARK, [15, 0, 0])]}] + legs}
    return {"name": "Look", "components": [{"type": "AnimalAnimation"}], "children": [body]}


# (x, z) on the valley road, yaw (0: north), behaviour, top speed in m per step, distance in m.
BOARS = [
    (-202, -185, 80, "fast", 0.14, 18, None),
    (-205, -160, -100, "slow", 0.05, 10, "zigzag"),
    (-206, -140, 260, "fast", 0.16, 20, None),
    (-209, -110, 95, "slow", 0.06, 12, "circle"),
    (-211, -90, -70, "fast", 0.12, 16, "zigzag"),
    (-213, -70, 10, "slow", 0.05, 14, None),
    (-221, -20, 200, "fast", 0.14, 18, None),
]
BOAR_PAD = (-190, 25)


def boars():
    root = "AnimalBoars"
    children = []
    for i, (x, z, yaw, kind, speed, dist, turn) in enumerate(BOARS):
        name = "Boar%d" % (i + 1)
        boar = {"type": "SanglierOne", "ID": i + 1, "typeMoveSlow": kind == "slow", "typeMoveFast": kind == "fast",
                "typeTurnZigZag": turn == "zigzag", "typeTurnCircle": turn == "circle",
                "maxSpeed": speed, "accMove": 0.004, "distMove": dist, "accRot": 0.6 if turn == "circle" else 2.0,
                "aRot": 1.5, "ActiveDist": 100, "distActiveMesh": 240, "myRenderer": "%s/Mission/%s/Look" % (root, name)}
        children.append({
            "name": name, "layer": "Vehicles", "position": rounded((x, ground(x, z), z)), "rotation": [0, yaw, 0],
            "components": [boar, {"type": "Body", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "center": [0, 0.7, 0.1], "size": [0.9, 1.3, 2.1]}],
            "children": [boar_look(name)]})
    mission = {"name": "Mission", "components": [
        {"type": "SanglierMain"},
        {"type": "AudioSource", "clip": "animal_yelp", "playOnAwake": False}],
        "children": children}
    pad = end_pad(root, *BOAR_PAD)
    for c in pad["components"]:
        if c["type"] == "Clignote":
            c["isWarning"] = True
    pad["comment"] = "the goal: blinking from the start; the pad rates the boars hit"
    record, start = declared(root, 103, 27, 0, 1, "Boars hit", "<=", 90, "Boars on the road",
                             "Reach the goal in time without hitting a boar", MAIN_PAD, BOAR_PAD)
    return {"comment": ["Boars on the valley road (generated by gen-boarcow.py; see its header for the record).",
                        "Record: Type 27, opt1 90 (s), star3 0, star2 1 (boars hit), HasSB false."],
            "object": {"name": root, "components": [record],
                       "children": [mission, pad, column_beacon("Beacon", BOAR_PAD), start]}}


def column_beacon(name, at, comment=None):
    x, z = at
    o = {"name": name, "position": rounded((x, ground(x, z), z)), "children": [
        mesh("Column", "cylinder", [0, 40, 0], [3, 40, 3], [1.0, 0.9, 0.2, 0.3])]}
    o["children"][0]["components"][0].update({"transparent": True, "unlit": True, "castShadows": False})
    if comment:
        o["comment"] = comment
    return o


COW_WHITE = [0.95, 0.94, 0.9, 1]
COW_BLACK = [0.1, 0.1, 0.1, 1]
COW_PINK = [0.92, 0.66, 0.64, 1]


def cow_look(sling=False):
    """A black-and-white cow about 2.6 m long and 1.8 m high at the back (a third larger than life, to read from the
    air): a long white body with black patches, a head with horns and a pink muzzle, an udder, a tufted tail."""
    legs = [leg("Leg" + n, [x, 0.95, z], 0.9, 0.24, COW_WHITE, COW_BLACK)
            for n, x, z in (("FL", -0.38, 0.8), ("FR", 0.38, 0.8), ("BL", -0.38, -0.8), ("BR", 0.38, -0.8))]
    head = {"name": "Head", "position": [0, 1.55, 1.25], "children": [
        mesh("Skull", "sphere", [0, 0, 0.2], [0.55, 0.6, 0.8], COW_WHITE),
        mesh("Patch", "sphere", [0.12, 0.1, 0.15], [0.38, 0.4, 0.5], COW_BLACK),
        mesh("Muzzle", "sphere", [0, -0.15, 0.58], [0.42, 0.32, 0.3], COW_PINK),
        mesh("HornL", "cone", [-0.22, 0.32, 0.05], [0.07, 0.2, 0.07], [0.9, 0.85, 0.7, 1], [0, 0, 40]),
        mesh("HornR", "cone", [0.22, 0.32, 0.05], [0.07, 0.2, 0.07], [0.9, 0.85, 0.7, 1], [0, 0, -40]),
        mesh("EarL", "sphere", [-0.34, 0.15, 0.0], [0.26, 0.1, 0.14], COW_BLACK),
        mesh("EarR", "sphere", [0.34, 0.15, 0.0], [0.26, 0.1, 0.14], COW_BLACK),
        mesh("EyeL", "sphere", [-0.2, 0.1, 0.42], [0.07, 0.07, 0.07], COW_BLACK),
        mesh("EyeR", "sphere", [0.2, 0.1, 0.42], [0.07, 0.07, 0.07], COW_BLACK)]}
    body = {"name": "Body", "children": [
        mesh("Barrel", "sphere", [0, 1.35, 0], [1.05, 0.95, 2.3], COW_WHITE),
        mesh("PatchA", "sphere", [0.32, 1.5, 0.35], [0.5, 0.6, 0.8], COW_BLACK),
        mesh("PatchB", "sphere", [-0.3, 1.45, -0.45], [0.55, 0.55, 0.7], COW_BLACK),
        mesh("PatchC", "sphere", [0.05, 1.75, -0.1], [0.6, 0.3, 0.5], COW_BLACK),
        mesh("Udder", "sphere", [0, 0.9, -0.55], [0.35, 0.25, 0.35], COW_PINK),
        head,
        {"name": "Tail", "position": [0, 1.65, -1.1], "children": [
            mesh("Mesh", "cylinder", [0, -0.4, -0.05], [0.05, 0.4, 0.05], COW_WHITE, [8, 0, 0]),
            mesh("Tuft", "sphere", [0, -0.82, -0.1], [0.12, 0.18, 0.12], COW_BLACK)]}] + legs}
    if sling:
        # Two straps round the belly, gathered up to the hook 1.5 m above the back.
        for i, z in enumerate((0.55, -0.55)):
            body["children"].append(mesh("Strap%d" % (i + 1), "cylinder", [0, 1.35, z], [1.1, 0.05, 0.14],
                                         [0.85, 0.45, 0.1, 1], [0, 0, 90]))
            body["children"].append(mesh("Line%d" % (i + 1), "cylinder", [0, 2.55, z / 2], [0.04, 0.75, 0.04],
                                         [0.85, 0.45, 0.1, 1], [math.degrees(math.atan2(z / 2, 1.5)), 0, 0]))
    return {"name": "Look", "components": [{"type": "AnimalAnimation"}], "children": [body]}


COW = (-350, -655)
PADDOCK = (-155, -590)
COW_STARS = [(-290, -636), (-222, -612)]
HOVER_HEIGHT = 14.0  # m above the cow's feet
ROPE = 9.0           # m from the winch to the hook
SLING = 10.6         # m from the winch to the hanging cow's feet


def zone(name, at, size, components, comment=None):
    o = {"name": name, "position": rounded(at), "layer": "Ignore Raycast",
         "components": components + [{"type": "BoxCollider", "isTrigger": True, "size": size}]}
    if comment:
        o["comment"] = comment
    return o


def cow():
    root = "AnimalCow"
    path = lambda n: "%s/Mission/%s" % (root, n)
    cx, cz = COW
    cy = ground(cx, cz)
    px, pz = PADDOCK
    py = ground(px, pz)
    dx, dz = px - cx, pz - cz
    yaw_home = math.degrees(math.atan2(dx, dz))
    cam = (cx - 22, cy + 10, cz - 18)
    cam_yaw = math.degrees(math.atan2(cx - cam[0], cz - cam[2]))

    standing = {"name": "Cow", "position": rounded((cx, cy, cz)), "rotation": [0, 200, 0],
                "comment": "the lost cow, grazing; set down again in the paddock",
                "children": [cow_look()]}
    lying_rope = {"name": "CowRope", "position": rounded((cx + 2.5, cy + 0.05, cz + 1)), "children": [
        mesh("Coil", "torus", [0, 0, 0], [0.7, 0.7, 0.7], [0.85, 0.45, 0.1, 1], [90, 0, 0])]}
    hanging = {"name": "CowHanging", "position": rounded((cx, cy - 30, cz)),
               "comment": "the cow in its sling, shown at the end of the rope once hooked",
               "children": [cow_look(sling=True),
                            {"name": "Sling", "layer": "Liftable", "tag": "cow", "position": [0, 1.35, 0],
                             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.4, 2.6]}]}]}
    rig = {"name": "RopeRig", "position": rounded((cx, cy - 30, cz)),
           "comment": "rope, hook and the sling's place: hangs from the helicopter's winch point once hooked",
           "components": [{"type": "Body", "isKinematic": True, "useGravity": False}],
           "children": [
               mesh("Rope", "cylinder", [0, -ROPE / 2, 0], [0.07, ROPE / 2, 0.07], [0.35, 0.3, 0.25, 1]),
               mesh("Hook", "torus", [0, -ROPE, 0], [0.45, 0.45, 0.45], [0.25, 0.25, 0.28, 1], [90, 0, 0]),
               {"name": "CowPos", "position": [0, -SLING, 0]}]}
    hover = {"name": "CheckLadder", "position": rounded((cx, cy + HOVER_HEIGHT, cz)), "layer": "Ignore Raycast",
             "comment": "the hover point: its ring 1.5 m below, its arrow above",
             "components": [{"type": "LadderCheck1", "Fleches": [path("CheckLadder/Arrow")], "tmp": [90, 0, 0]},
                            {"type": "BoxCollider", "isTrigger": True, "size": [7, 5, 7]}],
             "children": [
                 mesh("Ring", "cylinder", [0, -1.5, 0], [7, 0.04, 7], [1.0, 0.55, 0.1, 0.35]),
                 mesh("Arrow", "cone", [0, 3.2, 0], [0.8, 1.6, 0.8], [1.0, 0.55, 0.1, 0.8])]}
    for c in hover["children"]:
        c["components"][0].update({"transparent": True, "unlit": True, "castShadows": False})
    paddock = zone("CowEnter", (px, py + 8, pz), [24, 16, 24], [{"type": "CowEnter"}],
                   "the drop place: the paddock east of the farm")
    fence = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        fence.append(mesh("Post%d" % (i + 1), "cylinder", [round(10 * math.sin(a), 2), 0.6, round(10 * math.cos(a), 2)],
                          [0.2, 0.6, 0.2], [0.45, 0.32, 0.2, 1]))
    fence.append(mesh("Rail", "torus", [0, 1.0, 0], [10, 10, 10], [0.5, 0.36, 0.22, 1], [90, 0, 0]))
    fence.append(mesh("Marker", "cylinder", [0, 0.05, 0], [19, 0.03, 19], [1.0, 0.55, 0.1, 0.35]))
    fence[-1]["components"][0].update({"transparent": True, "unlit": True, "castShadows": False})
    fence_obj = {"name": "Paddock", "position": rounded((px, py, pz)), "children": fence}
    stars = []
    for i, (x, z) in enumerate(COW_STARS):
        stars.append({"name": "Star%d" % (i + 1), "position": rounded((x, highest(x, z) + 20, z)),
                      "components": [{"type": "DockerBstar1"}, {"type": "SphereCollider", "isTrigger": True,
                                                                "radius": 4.0}, {"type": "RotateY"}],
                      "children": [mesh("Look", "sphere", [0, 0, 0], [2.2, 2.2, 0.5], [1.0, 0.85, 0.1, 1.0])]})
        stars[-1]["children"][0]["components"][0]["unlit"] = True
    mission = {"name": "Mission", "components": [
        {"type": "FlyingCowMission", "Cow": path("Cow"), "cowNm": path("CowHanging"),
         "cowPos": path("RopeRig/CowPos"), "cowRope": path("CowRope"), "rope": path("RopeRig/Rope"),
         "aimant": path("RopeRig/Hook"), "ropeRig": path("RopeRig"), "CheckLadder": path("CheckLadder"),
         "Beacon": path("Beacon"), "Beacon2pos": path("Beacon2pos"), "CameraFirstPos": path("CameraFirstPos"),
         "slowModeGrab": path("SlowGrab"), "slowModeDrop": path("SlowDrop"), "audioOk": path("OkSound"),
         "cowSFX": path("CowSound"), "yPosEnd": round(py, 2)},
        {"type": "AudioSource", "clip": "star_pickup", "playOnAwake": False}],
        "children": [
            standing, lying_rope, hanging, rig, hover,
            zone("SlowGrab", (cx, cy + 30, cz), [120, 70, 120], [{"type": "DockerBslow1", "ID": 0}],
                 "the slow zone round the cow"),
            zone("SlowDrop", (px, py + 30, pz), [120, 70, 120], [{"type": "DockerBslow1", "ID": 1}],
                 "the hint zone round the paddock"),
            paddock, fence_obj,
            column_beacon("Beacon", COW, "the arrow's target: at the cow, then at the paddock"),
            {"name": "Beacon2pos", "position": rounded((px, py, pz))},
            {"name": "CameraFirstPos", "position": rounded(cam), "rotation": [0, round(cam_yaw, 2), 0]},
            {"name": "CowSound", "position": rounded((cx, cy + 1, cz)), "components": [
                {"type": "AudioSource", "clip": "cow_moo", "playOnAwake": False, "spatialBlend": 1.0,
                 "minDistance": 10, "maxDistance": 200}]},
            {"name": "OkSound", "components": [{"type": "AudioSource", "clip": "mission_ok", "playOnAwake": False}]},
        ] + stars}
    record, start = declared(root, 104, 45, 2, 1, "stars_collected", "=", 0, "The flying cow",
                             "Carry the lost cow home to the paddock", COAST_PAD, COW)
    return {"comment": ["The lost cow south-west of the farm (generated by gen-boarcow.py; see its header).",
                        "Record: Type 45, star3 2, star2 1 (star pickups), HasSB false; the way home is %.0f m, "
                        "heading %.0f degrees." % (math.hypot(dx, dz), yaw_home)],
            "object": {"name": root, "components": [record], "children": [mission, start]}}


if __name__ == "__main__":
    _courses.write(os.path.join(HERE, "AnimalBoars.json"), boars())
    _courses.write(os.path.join(HERE, "AnimalCow.json"), cow())
