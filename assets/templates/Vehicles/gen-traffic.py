#!/usr/bin/env python3
"""Writes the road traffic's car templates (TrafficCar.json, TrafficPolice.json, TrafficTruck.json,
TrafficBus.json): the rig of vehicle_rigs.py at a town-and-country top speed, driven by its AI driver along the
lanes (TrafficCar), placed on the ground and removed far from the camera with a fade (InstDestroyTraffic,
shaderAlpha), with
  - "ProbeFront" and "ProbeRear": the ground probes of the placement, at the front and rear bumpers;
  - "SpawnBlocker": a sphere on the probe layer (19) that keeps other cars from being created on the waypoints
    around this one (wayDiabler);
  - "FrontSensor": a box ahead of the car on the sensor layer (20, meets vehicles and the helicopter): the car waits
    while anything is inside and honks at the helicopter (AIChecker);
  - "GiveWay": a sphere at the car's middle on the sensor layer: anything running into the car makes it pull over
    8 m to the right and stop (giveWay).
Re-run after changing vehicle_rigs.py or this file:
    python3 assets/templates/Vehicles/gen-traffic.py
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the templates
sys.path.insert(0, HERE)  # the car rigs sit beside this script
import vehicle_rigs as rigs  # noqa: E402

# name, kind, top speed (m/s: 72, 79, 61 and 54 km/h on an open road; each waypoint's limit scales it),
# look-ahead (m at which the next waypoint is taken), spawn-blocker radius (m), full steering lock (degrees).
TRAFFIC = [
    ("TrafficCar", "car", 20.0, 8.0, 10.0, 45.0),
    ("TrafficPolice", "police", 22.0, 8.0, 10.0, 45.0),
    ("TrafficTruck", "truck", 17.0, 10.0, 13.0, 42.0),
    ("TrafficBus", "bus", 15.0, 11.0, 14.0, 45.0),
]
# Share of the lock left at the car's top speed. A traffic car's top speed is its lane's limit at the waypoint it
# drives to, which is low where the lane turns: there it still needs most of its lock (with the rig's own share a
# car crawling round a junction at its limit could only steer a few degrees and ran wide onto the grass).
LOCK_AT_LIMIT = 0.6
SENSOR_GAP = 0.5    # m between the front bumper and the sensor
SENSOR_LENGTH = 12.0  # m of road watched ahead: room to stop from 45 km/h behind a standing car


def compact(doc):
    """JSON with two-space indents and short lists of numbers on one line."""
    text = json.dumps(doc, indent=2, ensure_ascii=False)
    return re.sub(r"\[\s*([-0-9.eE]+(?:,\s*[-0-9.eE]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)


def traffic_car(name, kind, top, look_ahead, blocker, lock):
    k = rigs.KINDS[kind]
    length, width, height = k["size"]
    car = rigs.car_rig(kind, name=name, max_speed=top)
    for c in car["components"]:
        if c["type"] == "CarControllerLighto":
            c["maxSteerAngle"] = lock
            c["maxSpeedSteerAngle"] = LOCK_AT_LIMIT
        if c["type"] == "CarAIControlLighto":
            # Cautious only where the lane turns: a waypoint faces along its lane, so the angle between the car's
            # course and its target's facing is the bend ahead (by distance, a car would crawl towards every
            # waypoint, one always being less than 20 m away).
            # At full caution (a right-angle turn) it still rolls at a quarter of its speed limit, with a throttle
            # gain that keeps a heavy car moving at walking pace.
            c["driving"] = True
            c["brakeCondition"] = 1
            c["cautiousSpeedFactor"] = 0.25
            c["cautiousMaxAngle"] = 70.0
            c["accelSensitivity"] = 0.2
            # A lane is 3.5 m wide: the aim point wanders a little, not across into the other lane.
            c["lateralWanderDistance"] = 0.3
    car["components"] += [
        {"type": "TrafficCar", "changeDistance": look_ahead, "changeMaxSpeed": True},
        {"type": "InstDestroyTraffic", "tg1": name + "/ProbeFront", "tg2": name + "/ProbeRear",
         "addYspawn": 0.05, "layerMaskSpawn": 1 << 9, "hideDistance": 420},
        {"type": "shaderAlpha", "speedChange": 5},
    ]
    half = length / 2.0
    car["children"] += [
        {"name": "ProbeFront", "layer": 10, "position": [0, 0.3, round(half - 0.2, 3)]},
        {"name": "ProbeRear", "layer": 10, "position": [0, 0.3, round(-half + 0.2, 3)]},
        {"name": "SpawnBlocker", "layer": 19, "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": blocker},
            {"type": "wayDiabler"}]},
        {"name": "FrontSensor", "layer": 20,
         "position": [0, round(height / 2.0, 3), round(half + SENSOR_GAP + SENSOR_LENGTH / 2.0, 3)],
         "components": [
             {"type": "BoxCollider", "isTrigger": True, "size": [round(width - 0.4, 3), round(height, 3), SENSOR_LENGTH]},
             {"type": "AudioSource", "clip": "car_horn", "volume": 0.8, "spatialBlend": 1, "minDistance": 8,
              "maxDistance": 220},
             {"type": "AIChecker", "beepClips": ["car_horn", "car_horn_double"]}]},
        {"name": "GiveWay", "layer": 20, "position": [0, round(height / 2.0, 3), 0], "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": round(max(width, height) / 2.0 + 0.8, 3)},
            {"type": "giveWay"}]},
    ]
    return car


def main():
    for name, kind, top, look_ahead, blocker, lock in TRAFFIC:
        doc = {
            "comment": [
                "Generated by gen-traffic.py from vehicle_rigs.py (edit those, not this file).",
                "A traffic %s: top speed %g m/s before the lanes' limits, next waypoint taken %g m before it, "
                "no other car created within %g m, %g degrees of steering lock." % (kind, top, look_ahead, blocker, lock),
            ],
            "object": traffic_car(name, kind, top, look_ahead, blocker, lock),
        }
        with open(os.path.join(HERE, name + ".json"), "w") as f:
            f.write(compact(doc) + "\n")


if __name__ == "__main__":
    main()
