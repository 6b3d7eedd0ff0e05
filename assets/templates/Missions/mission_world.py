"""What the mission scripts of this folder share: loading a sibling script by its file name (the scripts' names have
dashes, so they cannot be imported by name), and FreeFlight1's world as the scripts read it.

    sys.dont_write_bytecode = True  # no cache folder among the templates
    sys.path.insert(0, HERE)        # the folder of this file
    import mission_world as world
    courses = world.load_script("gen-courses.py")   # its highest(...), rounded(...), write(...)
    world.ground(x, z)                              # the terrain's height
    world.LANDMARKS["Farm"]                         # [x, y, z]
    world.LANES["w1"]                               # [[x, y, z], ...]

The world (templates/Maps/FreeFlight1World.json and the terrain) is read once, when this module is first
imported. Positions are world metres (x east, y up, z north).
"""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))


def load_script(file):
    """The script `file` of this folder (e.g. "gen-courses.py") run as a module of its own: a fresh copy at each
    call, so that one script's changes to another's settings stay with it. Its own templates are not written (the
    scripts write them only when run as the main program)."""
    name = os.path.splitext(file)[0].replace("-", "_")
    found = importlib.util.spec_from_file_location(name, os.path.join(HERE, file))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


# The terrain's height (m) at a world (x, z), from the map's height field.
ground = load_script("gen-courses.py").ground

with open(os.path.join(ASSETS, "templates", "Maps", "FreeFlight1World.json")) as f:
    WORLD = json.load(f)["object"]

# The landmarks and the landing pads by name: the world position of each (the pads' is the pad's centre).
LANDMARKS = {o["name"]: o["position"]
             for c in WORLD["children"] if c["name"] in ("Landmarks", "Pads") for o in c["children"]}

# The traffic's lanes (LightoFastTraffisys/Ways) by name, in the map's order (a lane's number is its place in it,
# from 1): the world positions of each lane's waypoints, in driving order.
LANES = {w["name"]: [p["position"] for p in w["children"]]
         for c in WORLD["children"] if c["name"] == "LightoFastTraffisys"
         for ways in c["children"] if ways["name"] == "Ways" for w in ways["children"]}


def lane_number(name):
    """The lane's number (1 for the map's first lane), as the traffic's way index."""
    return list(LANES).index(name) + 1


def anchor(landmark):
    """The Anchor component that places an object relative to the landmark (its position is then an offset)."""
    return {"type": "Anchor", "landmark": "World/Landmarks/" + landmark}


def local(landmark, x, y, z):
    """The world position (x, y, z) as an offset from the landmark, to the centimetre: an anchored object's
    position."""
    o = LANDMARKS[landmark]
    return [round(x - o[0], 2), round(y - o[1], 2), round(z - o[2], 2)]


def checkpoint_groups(root, landmark, points, reached):
    """The checkpoint groups of a car's route through `points` (x, z), for a route object "<root>/Route": "Check1",
    "Check2", ... each 0.5 m over the ground, placed from the landmark, with one aiming point ("Point"); each counts
    as reached within `reached` m and leads to the next, the last to none (where the car stops)."""
    groups = []
    for i, (x, z) in enumerate(points):
        c = {"type": "AIChecks", "minDistanceOK": reached}
        if i + 1 < len(points):
            c["nextId"] = "%s/Route/Check%d" % (root, i + 2)
        groups.append({"name": "Check%d" % (i + 1), "position": local(landmark, x, ground(x, z) + 0.5, z),
                       "components": [anchor(landmark), c], "children": [{"name": "Point"}]})
    return groups
