#!/usr/bin/env python3
"""Writes the herding mission templates played by their names (AnimalWolves at EastFarm, AnimalSheep at Farm) from
the layouts below, with every animal, node and perch set on FreeFlight1's terrain. Re-run after changing a layout:
    python3 assets/templates/Missions/gen-animals.py

Both are type 19 (BirdExt). Their MissionRecord (on the root) is the record a catalogue entry would give:
  AnimalWolves  Id 101, opt1 1: five wolves prowl round the farm; driven, each runs off along a route of two nodes
                out into the fields (5 m/s, turning 25 degrees/s). Rated by time: under star2 = 120 s with no wolf
                hurt 3 stars, under it 2, else 1. A steady pilot needs about 80 to 100 s.
  AnimalSheep   Id 102, opt1 2: three sheep graze in the pasture north of the farm; each route has two nodes and a
                sheep stops at each, so it is driven twice: it runs (5.5 m/s) to the first node, then walks (2.5 m/s)
                into the fold by the barn. Two birds perch on the pasture fence: scared, they fly to the oak by the
                farmhouse and on to a silo top (turning at 200 degrees/s so that they land on a small perch), and
                count on the objective line with the sheep (3 sheep + 2 birds = the 5 of the line). Rated by the
                number hurt: none 3 stars (star3 0), one 2 (star2 1), more 1.
Each mission has no end pad (it is won 3.5 s after the last animal is out) and starts from its SpawnStart, on open
ground 1.5 m above it (the helicopter's pose on a start pad), facing the animals.

The animals are built from primitives: a body, a head with ears or snout, four legs and a tail (AnimalAnimation
moves them by name); a trigger box round each animal is what the helicopter must not touch.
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


def _props():
    """Every placed prop of FreeFlight1 (trees, bushes, buildings) by its world (x, z)."""
    with open(os.path.join(ASSETS, "templates", "Maps", "FreeFlight1World.json")) as f:
        world = json.load(f)["object"]
    out = []

    def walk(o, base):
        p = o.get("position", [0, 0, 0])
        w = [base[0] + p[0], base[1] + p[1], base[2] + p[2]]
        if "template" in o:
            out.append((o["template"], w[0], w[2]))
        for c in o.get("children", []):
            walk(c, w)

    walk(world, [0, 0, 0])
    return out


PROPS = _props()
CLEAR = 15.0  # m from any prop to an animal, a route node or a perch's foot: the helicopter hovers low beside them


def check_clear(what, x, z):
    for name, px, pz in PROPS:
        d = math.hypot(px - x, pz - z)
        if d < CLEAR:
            raise SystemExit(f"{what} at ({x}, {z}) stands {d:.1f} m from a {name} at ({px:.0f}, {pz:.0f})")


LANDMARKS = {"Farm": (-190.0, 49.33, -560.0), "EastFarm": (820.0, 36.92, -150.0)}
R = lambda v: round(v, 2)


def heading(frm, to):
    return R(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])) % 360.0)


class Layout:
    """World (x, z) places turned into offsets from the landmark (the template's Mission is anchored there)."""

    def __init__(self, landmark):
        self.lx, self.ly, self.lz = LANDMARKS[landmark]

    def at(self, x, z, above=0.0):
        return [R(x - self.lx), R(ground(x, z) + above - self.ly), R(z - self.lz)]

    def abs(self, x, y, z):
        return [R(x - self.lx), R(y - self.ly), R(z - self.lz)]


def part(name, mesh, pos, scale, color, rot=None, children=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color + [1]}]}
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    return o


def pivot(name, pos, children):
    return {"name": name, "position": pos, "children": children}


SIZE = {"wolf": 1.25, "sheep": 1.3, "bird": 1.6}  # the models' scale: big enough to read from the helicopter


def quadruped(kind):
    """The parts of a wolf or a sheep, feet at y 0, facing +z. Legs, head and tail hang from pivots that the
    animation turns; every part is a child of "Body" so that a fall on the side takes all of it."""
    if kind == "wolf":
        fur, dark, h, length = [0.42, 0.41, 0.4], [0.22, 0.21, 0.21], 0.55, 1.1
        body = part("Trunk", "capsule", [0, 0, 0], [0.42, 0.55, 0.42], fur, rot=[90, 0, 0])
        head = [part("Skull", "sphere", [0, 0.05, 0.12], [0.32, 0.3, 0.34], fur),
                part("Snout", "cube", [0, -0.02, 0.34], [0.14, 0.12, 0.26], dark),
                part("EarL", "cone", [-0.1, 0.22, 0.08], [0.08, 0.08, 0.05], dark),
                part("EarR", "cone", [0.1, 0.22, 0.08], [0.08, 0.08, 0.05], dark)]
        tail = [part("Brush", "capsule", [0, -0.12, -0.22], [0.12, 0.25, 0.12], dark, rot=[-55, 0, 0])]
        legColor, legLength = dark, 0.55
    else:
        fur, dark, h, length = [0.93, 0.91, 0.85], [0.16, 0.15, 0.14], 0.5, 0.95
        body = part("Fleece", "sphere", [0, 0, 0], [0.75, 0.62, 1.05], fur)
        head = [part("Face", "sphere", [0, 0.0, 0.12], [0.24, 0.28, 0.32], dark),
                part("EarL", "cube", [-0.16, 0.06, 0.06], [0.16, 0.05, 0.08], dark),
                part("EarR", "cube", [0.16, 0.06, 0.06], [0.16, 0.05, 0.08], dark)]
        tail = [part("Tuft", "sphere", [0, -0.02, -0.05], [0.14, 0.14, 0.12], fur)]
        legColor, legLength = dark, 0.5
    hx, hz = 0.18, length * 0.36
    legs = []
    for name, x, z in (("LegFL", -hx, hz), ("LegFR", hx, hz), ("LegBL", -hx, -hz), ("LegBR", hx, -hz)):
        legs.append(pivot(name, [x, -0.05, z],
                          [part("Shin", "cylinder", [0, -legLength / 2, 0], [0.1, legLength / 2, 0.1], legColor)]))
    children = [body, pivot("Head", [0, 0.22, length * 0.55], head), pivot("Tail", [0, 0.1, -length * 0.5], tail)]
    k = SIZE[kind]
    o = pivot("Body", [0, R((h + 0.05) * k), 0], children + legs)
    o["scale"] = [k, k, k]
    return o


def bird_parts():
    black, beak = [0.12, 0.12, 0.14], [0.95, 0.65, 0.15]
    k = SIZE["bird"]
    o = pivot("Body", [0, R(0.18 * k), 0], [
        part("Breast", "sphere", [0, 0, 0], [0.22, 0.2, 0.34], black),
        pivot("Head", [0, 0.12, 0.16], [part("Crown", "sphere", [0, 0, 0], [0.14, 0.14, 0.15], black),
                                         part("Beak", "cone", [0, -0.01, 0.1], [0.05, 0.08, 0.05], beak,
                                              rot=[90, 0, 0])]),
        pivot("WingL", [-0.1, 0.03, 0], [part("Feathers", "cube", [-0.22, 0, -0.02], [0.44, 0.03, 0.2], black)]),
        pivot("WingR", [0.1, 0.03, 0], [part("Feathers", "cube", [0.22, 0, -0.02], [0.44, 0.03, 0.2], black)]),
        pivot("Tail", [0, 0.02, -0.17], [part("Fan", "cube", [0, 0, -0.08], [0.14, 0.02, 0.16], black)]),
    ])
    o["scale"] = [k, k, k]
    return o


def animal(root, lay, name, kind, place, route, sound):
    """An animal standing at `place`, facing its first node, with its route nodes as its own siblings."""
    check_clear(name, *place)
    for i, node in enumerate(route):
        check_clear(f"{name}'s node {i + 1}", *node)
    first = f"{root}/Mission/{name}Route1"
    nodes = []
    for i, (x, z) in enumerate(route):
        comp = {"type": "WolfCheck"}
        if i + 1 < len(route):
            comp["nextId"] = f"{root}/Mission/{name}Route{i + 2}"
        nodes.append({"name": f"{name}Route{i + 1}", "position": lay.at(x, z), "components": [comp]})
    o = {"name": name, "position": lay.at(*place), "rotation": [0, heading(place, route[0]), 0],
         "components": [
             {"type": "WolfOne", "firstCheck": first},
             {"type": "AnimalAnimation"},
             {"type": "Body", "isKinematic": True, "useGravity": False},
             {"type": "BoxCollider", "isTrigger": True, "center": [0, R(0.55 * SIZE[kind]), 0],
              "size": [R(0.9 * SIZE[kind]), R(1.1 * SIZE[kind]), R(1.5 * SIZE[kind])]},
             {"type": "AudioSource", "clip": sound, "playOnAwake": False, "spatialBlend": 1.0, "minDistance": 8,
              "maxDistance": 160}],
         "children": [quadruped(kind)]}
    return [o] + nodes


def bird(root, lay, name, ident, perch, first, last):
    return [{"name": name, "position": lay.abs(*perch), "rotation": [0, 200, 0],
             "components": [
                 {"type": "BirdExtOne", "ID": ident, "firstCHECK": f"{root}/Mission/{name}First",
                  "verylastCHECK": f"{root}/Mission/{name}Last", "RotateY": 200,
                  "birdSound": ["bird_chirp_1", "bird_chirp_2"], "flySound": "bird_flap"},
                 {"type": "AnimalAnimation"},
                 {"type": "AudioSource", "clip": "bird_chirp_1", "playOnAwake": False, "spatialBlend": 1.0,
                  "minDistance": 5, "maxDistance": 90}],
             "children": [bird_parts()]},
            {"name": f"{name}First", "position": lay.abs(*first)},
            {"name": f"{name}Last", "position": lay.abs(*last)}]


def fence(lay, a, b, posts):
    """A split-rail fence from a to b (world x, z): posts 1.2 m high, two rails."""
    wood = [0.45, 0.32, 0.2]
    out = []
    for i in range(posts):
        t = i / (posts - 1)
        x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        out.append(part(f"Post{i + 1}", "cube", lay.at(x, z, 0.6), [0.14, 1.2, 0.14], wood))
    mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    yaw = heading(a, b)
    for i, y in enumerate((0.55, 1.0)):
        out.append(part(f"Rail{i + 1}", "cube", lay.at(mx, mz, y), [0.06, 0.1, length], wood, rot=[0, yaw, 0]))
    return {"name": "Fence", "children": out}


def mission(root, landmark, record, spawn, spawn_face, children, controller, call, comment):
    lay = Layout(landmark)
    sx, sz = spawn
    check_clear(f"{root}'s SpawnStart", sx, sz)
    return {
        "comment": comment,
        "object": {
            "name": root,
            "components": [{"type": "MissionRecord", "map": 1, "SpawnStart": f"{root}/SpawnStart", "record": record}],
            "children": [
                {"name": "Mission", "position": [0, 0, 0],
                 "components": [{"type": "Anchor", "landmark": f"World/Landmarks/{landmark}"}, controller,
                                {"type": "AudioSource", "clip": call, "playOnAwake": False, "volume": 0.7}],
                 "children": [{"name": "HurtSound", "components": [
                                  {"type": "AudioSource", "clip": "animal_yelp", "playOnAwake": False}]},
                              {"name": "OkSound", "components": [
                                  {"type": "AudioSource", "clip": "star_pickup", "playOnAwake": False}]}]
                             + children(root, lay)},
                {"name": "SpawnStart", "position": Layout(landmark).at(sx, sz, 1.5),
                 "rotation": [0, heading(spawn, spawn_face), 0],
                 "components": [{"type": "Anchor", "landmark": f"World/Landmarks/{landmark}"}]},
            ]}}


def record(ident, opt1, star3, star2, starmsg, starunite, signs, line1, line2):
    return {"Id": ident, "Type": 19, "HasSB": False, "star3": star3, "star2": star2, "starmsg": starmsg,
            "starunite": starunite, "starsigne3": signs[0], "starsigne2": signs[1], "opt1": opt1, "opt2": 0,
            "opt3": 0, "line1": line1, "line2": line2}


def controller(root):
    # The controller's own call is the source on Mission; the hurt yelp and the "one more" chime have their own.
    return {"type": "BirdExt", "audioHurt": f"{root}/Mission/HurtSound", "audioOk": f"{root}/Mission/OkSound",
            "clip1": "wolf_howl_1", "clip2": "wolf_howl_2", "clip3": "wolf_growl", "succes": "mission_ok"}


# --- the wolves at EastFarm: they prowl in the open fields round the farm (clear of its trees and buildings) and run
# off outwards, away from the buildings.
EAST = (820.0, -150.0)
WOLVES = [
    # (start x, z), route: two nodes leading off the property
    ((770, -130), [(730, -125), (670, -120)]),  # west
    ((775, -185), [(735, -195), (680, -200)]),  # south-west
    ((790, -65), [(760, -35), (720, -5)]),  # north
    ((905, -118), [(940, -125), (985, -140)]),  # east
    ((925, -262), [(955, -285), (990, -310)]),  # south-east
]


def wolves_children(root, lay):
    out = []
    for i, (place, route) in enumerate(WOLVES):
        out += animal(root, lay, f"Wolf{i + 1}", "wolf", place, route, "wolf_growl")
    return out


# --- the sheep at Farm: they graze in the pasture to the north and are brought into the fold north of the barn.
FOLD = (-188.0, -528.0)
SHEEP = [
    ((-205, -455), [(-200, -490), FOLD]),
    ((-160, -462), [(-172, -495), FOLD]),
    ((-235, -470), [(-215, -500), FOLD]),
]
OAK_TOP = (-169.7, 48.8 + 9.4, -571.7)
SILO_TOP = (-198.3, 49.7 + 14.1, -572.8)


def sheep_children(root, lay):
    out = []
    for i, (place, route) in enumerate(SHEEP):
        out += animal(root, lay, f"Sheep{i + 1}", "sheep", place, route, "sheep_bleat")
    fence_a, fence_b = (-150.0, -440.0), (-130.0, -470.0)
    out.append(fence(lay, fence_a, fence_b, 5))
    check_clear("the pasture fence", *fence_a)
    check_clear("the pasture fence", *fence_b)
    for i, t in enumerate((0.25, 0.75)):
        x, z = fence_a[0] + (fence_b[0] - fence_a[0]) * t, fence_a[1] + (fence_b[1] - fence_a[1]) * t
        out += bird(root, lay, f"Bird{i + 1}", i + 1, (x, ground(x, z) + 1.08, z),
                    (OAK_TOP[0] + 1.5 * i, OAK_TOP[1], OAK_TOP[2]), (SILO_TOP[0], SILO_TOP[1], SILO_TOP[2] + 1.2 * i))
    return out


def write(name, doc):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


wolves_record = record(101, 1, 0, 120, "time", "secs", ("<=", "<="), "Wolves at the farm",
                       "Frighten the wolves off the property")
sheep_record = record(102, 2, 0, 1, "Animals hurt", "", ("=", "<="), "Sheep home",
                      "Bring the sheep back to the farm")
write("AnimalWolves", mission("AnimalWolves", "EastFarm", wolves_record, (740, -160), EAST,
                              wolves_children, controller("AnimalWolves"), "wolf_howl_1",
                              "Herding, wolves (played by name: --mission-template AnimalWolves). Written by "
                              "gen-animals.py; edit the layout there."))
write("AnimalSheep", mission("AnimalSheep", "Farm", sheep_record, (-140, -520), (-190, -470),
                             sheep_children, controller("AnimalSheep"), "sheep_bleat",
                             "Herding, sheep and birds (played by name: --mission-template AnimalSheep). Written "
                             "by gen-animals.py; edit the layout there."))
