#!/usr/bin/env python3
"""The road cars' rigs: car_rig(kind) returns the JSON object of one car of that kind, ready to drop into a template
(the traffic's and the missions' car templates are generated from it and add their own components and children).

    sys.path.insert(0, HERE)                       # the folder of this file
    import vehicle_rigs as rigs
    car = rigs.car_rig("bus", name="Bus")          # then car["components"].append(...), car["children"].append(...)

A rig is: the body (layer 10, "Vehicles") with CarControllerLighto and CarAIControlLighto on it; its box colliders,
each on a child object of layer 10; the body mesh ("Model"); four wheels, each a collider object "FRCollider",
"FLCollider", "RRCollider", "RLCollider" (WheelCollider + WheelLighto + the tyre squeal) and its visible wheel
"FRWheel" ... (which the WheelLighto puts at the collider's pose each frame); and the engine sound ("EngineAudio",
pitch from the revs). Every mesh has +z forward, +x right, y up and its origin on the ground under the body's
centre, so the car's origin is on the road when it stands.

Tuning (SI units: kg, m, s, N, N·m). Each kind sets a few targets; the rest is derived below so that the numbers
stay consistent when a target changes:
  - the suspension: each wheel carries its share of the weight (the centre of mass over the middle of the wheelbase
    means equal axle loads only when the axles are evenly placed; the bus's and truck's are not, so each axle is
    worked out from the lever rule). Spring stiffness k from a body bounce of SPRING_HZ on that load, damper at
    DAMPING_RATIO of critical; the wheel's mount is put so that, compressed by its load, the wheel centre sits at the
    mesh's wheel centre (the collider's centre is the wheel at full compression).
  - the drive: the cars drive their front wheels, the bus and the truck their rear ones. A tyre has one grip to
    share between driving and cornering, and at full throttle the controller's burnout rule takes forward grip away
    on purpose: spinning driven wheels then hold little sideways. Spinning front wheels only run the car wide;
    spinning rear wheels of a quick car swing its tail round on a straight road. The heavy vehicles' gentle launch
    never spins their wheels.
  - the motor: maxTorque per driven wheel = mass x launch acceleration / 2 x radius; it falls to minTorque
    (MIN_TORQUE_SHARE of it) near top speed and to 0 at it, so the car levels off at maxSpeed.
  - the brakes: brakePower per wheel = mass x braking deceleration / 4 x radius, below what the tyres can hold
    (about 1.2 g with the controller's grip rules), so the wheels do not lock and the car stops straight.
  - the centre of mass is low (adjustCentreOfMass, below the axles), so a car in a hard turn slides before it rolls.
  - the driver (CarAIControlLighto) opens the throttle by ACCEL_SENSITIVITY per m/s short of its desired speed.
    Near the speed the traffic sets (maxSpeed) the motor gives only minTorque per unit of throttle, and the wheels'
    rolling resistance takes about 0.2 m/s^2: at 0.5 per m/s a car settles about 3 per cent short of the speed
    without surging, where a gentler 0.04 per m/s would leave it a third short.
  - the driven wheels carry their drivetrain's inertia (see _wheel_settings).

Measured on flat ground (tests/game/vehicles/CarDrivingTest.cpp): car 0-100 km/h 11.2 s, top 45 m/s, 30.7 m to
stop from 20 m/s; police 9.5 s, 50 m/s, 28.7 m; gangster 9.5 s, 50 m/s, 31.0 m; bus 0-50 km/h 11.0 s, 28 m/s,
42.6 m; truck 0-50 km/h 10.8 s, 30 m/s, 42.6 m.
"""
import math
import os

G = 9.81
SPRING_HZ = 1.6      # body bounce on the springs, Hz: a firm road car
DAMPING_RATIO = 0.55  # of critical damping: one overshoot, no wallow
SUSPENSION = 0.2     # m of travel
MIN_TORQUE_SHARE = 0.5  # of maxTorque left just below top speed
ACCEL_SENSITIVITY = 0.5  # throttle per m/s below the desired speed (see the driver below)
DRAG = 0.01          # 1/s: air and rolling losses of the body, 1 per cent of the speed per second
HERE = os.path.dirname(os.path.abspath(__file__))

# Per kind: the mesh, its size (length, width, height), the wheel track half-width, height and front/rear axle z,
# the wheel mesh, radius and width, and the driving targets.
KINDS = {
    "car": dict(mesh="vehicle_car", size=(4.2, 1.8, 1.45), track=0.78, wheel_y=0.34, axles=(1.30, -1.30),
                wheel="vehicle_wheel_small", radius=0.34, width=0.22, mass=1200.0, max_speed=45.0,
                launch=4.5, braking=7.0, drive="front", engine="car_engine_loop", paint=(0.75, 0.75, 0.78, 1)),
    "police": dict(mesh="vehicle_police", size=(4.2, 1.8, 1.45), track=0.78, wheel_y=0.34, axles=(1.30, -1.30),
                   wheel="vehicle_wheel_small", radius=0.34, width=0.22, mass=1300.0, max_speed=50.0,
                   launch=5.0, braking=7.5, drive="front", engine="car_engine_loop", paint=(0.95, 0.95, 0.97, 1)),
    "gangster": dict(mesh="vehicle_gangster", size=(4.6, 1.85, 1.40), track=0.80, wheel_y=0.36,
                     axles=(1.42, -1.42), wheel="vehicle_wheel_small", radius=0.36, width=0.22, mass=1500.0,
                     max_speed=50.0, launch=5.0, braking=7.0, drive="front", engine="car_engine_loop",
                     paint=(0.1, 0.1, 0.12, 1)),
    "bus": dict(mesh="vehicle_bus", size=(11.0, 2.5, 3.1), track=1.0, wheel_y=0.5, axles=(3.6, -3.4),
                wheel="vehicle_wheel_large", radius=0.5, width=0.3, mass=9000.0, max_speed=28.0,
                launch=2.2, braking=5.0, drive="rear", engine="truck_engine_loop", paint=(0.85, 0.65, 0.1, 1)),
    "truck": dict(mesh="vehicle_truck", size=(8.5, 2.5, 3.0), track=1.0, wheel_y=0.5, axles=(2.8, -2.6),
                  wheel="vehicle_wheel_large", radius=0.5, width=0.3, mass=7000.0, max_speed=30.0,
                  launch=2.2, braking=5.0, drive="rear", engine="truck_engine_loop", paint=(0.2, 0.35, 0.6, 1)),
}

def _r(v, n=4):
    return round(v, n)


def _wheel_settings(k, axle_load, powered):
    """The WheelCollider fields of one wheel carrying axle_load / 2 newtons."""
    load = axle_load / 2.0
    sprung = load / G  # kg on this corner
    spring = sprung * (2.0 * math.pi * SPRING_HZ) ** 2
    damper = DAMPING_RATIO * 2.0 * math.sqrt(spring * sprung)
    rest = load / spring  # m the spring is compressed standing
    return {
        "type": "WheelCollider",
        "radius": k["radius"],
        "suspensionDistance": SUSPENSION,
        "suspensionSpring": {"spring": _r(spring, 0), "damper": _r(damper, 0), "targetPosition": 0},
        # A driven wheel turns the gearbox and the engine with it: in the low gears that drivetrain weighs on the
        # wheel's spin as much as a wheel of an eighth of the car's mass would (without it a full-torque step spins
        # a bare wheel far past its grip before the road can hold it). A free wheel is just a wheel.
        "mass": _r(k["mass"] / 8.0, 1) if powered else (20.0 if k["radius"] < 0.45 else 60.0),
        "wheelDampingRate": 0.25,
        # The mount is the wheel centre at full compression: rest compression below it the wheel sits at the mesh's
        # wheel centre.
        "center": [0, _r(SUSPENSION - rest), 0],
        # Slip in m/s. Forward: full grip up to 0.4 m/s of wheel spin against the road, half of it once sliding.
        "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8,
                            "asymptoteValue": 0.5, "stiffness": 1.0},
        # Sideways: full grip up to 0.25 m/s of sideways creep, three quarters of it sliding, so a car that breaks
        # away still steers.
        "sidewaysFriction": {"extremumSlip": 0.25, "extremumValue": 1.0, "asymptoteSlip": 0.6,
                             "asymptoteValue": 0.75, "stiffness": 1.0},
    }


def _colliders(kind, k):
    length, width, height = k["size"]
    clearance = k["wheel_y"] + 0.1  # the underside clears the wheels' bottom by the axle height + 10 cm
    boxes = []
    if kind == "truck":
        # Cab in front (z > 1.8), the flat bed behind it with its top at 1.5 m.
        boxes.append(("CabCollider", (0, (clearance + height) / 2, (1.8 + length / 2) / 2),
                      (width, height - clearance, length / 2 - 1.8)))
        boxes.append(("BedCollider", (0, (clearance + 1.5) / 2, (1.8 - length / 2) / 2),
                      (width, 1.5 - clearance, 1.8 + length / 2)))
    else:
        boxes.append(("BodyCollider", (0, (clearance + height) / 2, 0), (width, height - clearance, length)))
    return [{"name": n, "layer": 10, "position": [_r(c[0]), _r(c[1]), _r(c[2])],
             "components": [{"type": "BoxCollider", "size": [_r(s[0]), _r(s[1]), _r(s[2])], "friction": 0.4}]}
            for n, c, s in boxes]


def _wheels(name, k):
    front, rear = k["axles"]
    base = front - rear
    # Lever rule with the centre of mass at z = 0: the nearer axle carries more.
    front_load = k["mass"] * G * (-rear) / base
    rear_load = k["mass"] * G * front / base
    out = []
    driven = "F" if k["drive"] == "front" else "R"
    for code, x, z, load in (("FR", k["track"], front, front_load), ("FL", -k["track"], front, front_load),
                             ("RR", k["track"], rear, rear_load), ("RL", -k["track"], rear, rear_load)):
        at = [_r(x), k["wheel_y"], _r(z)]
        scale = k["radius"] / (0.34 if k["wheel"] == "vehicle_wheel_small" else 0.5)
        model = {"name": "Mesh", "layer": 10, "scale": [_r(scale)] * 3,
                 "components": [{"type": "MeshRenderer", "mesh": k["wheel"], "vertexColors": True}]}
        out.append({"name": code + "Wheel", "layer": 10, "position": at, "children": [model]})
        out.append({"name": code + "Collider", "layer": 10, "position": at, "components": [
            _wheel_settings(k, load, code[0] == driven),
            {"type": "WheelLighto", "disabledFix": True, "wheelModel": "%s/%sWheel" % (name, code),
             "steerable": code[0] == "F", "powered": code[0] == driven, "markWidth": k["width"]},
            {"type": "AudioSource", "clip": "tyre_skid_loop", "loop": True, "playOnAwake": False, "volume": 0,
             "spatialBlend": 1, "minDistance": 5, "maxDistance": 120}]})
    return out


def car_rig(kind, name=None, paint=None, max_speed=None):
    """The JSON object of a car of `kind` (car, police, gangster, bus, truck), named `name` (default: the kind,
    capitalised); `paint` (r, g, b, a) colours the body's paint panels; `max_speed` overrides the kind's top speed."""
    if kind not in KINDS:
        raise ValueError("unknown car kind %r (known: %s)" % (kind, ", ".join(sorted(KINDS))))
    k = KINDS[kind]
    name = name or kind.capitalize()
    radius = k["radius"]
    mass = k["mass"]
    top = max_speed if max_speed is not None else k["max_speed"]
    max_torque = mass * k["launch"] / 2.0 * radius
    brake = mass * k["braking"] / 4.0 * radius
    # The meshes' paint panels are white: the renderer's colour paints them.
    model = {"type": "MeshRenderer", "mesh": k["mesh"], "vertexColors": True, "color": list(paint or k["paint"])}
    model_object = {"name": "Model", "layer": 10, "components": [model]}
    return {
        "name": name,
        "layer": 10,
        "components": [
            {"type": "Body", "mass": mass, "drag": DRAG, "angularDrag": 0.5, "maxAngularVelocity": 7.0},
            {"type": "CarControllerLighto",
             "maxSpeed": top,
             "maxTorque": _r(max_torque, 1),
             "minTorque": _r(MIN_TORQUE_SHARE * max_torque, 1),
             "brakePower": _r(brake, 1),
             "adjustCentreOfMass": _r(0.75 * k["wheel_y"]),
             # A tenth of the weight pressing down at top speed.
             "advanced": {"downForce": _r(0.1 * mass * G, 0)}},
            {"type": "CarAIControlLighto", "accelSensitivity": ACCEL_SENSITIVITY},
        ],
        "children": _colliders(kind, k) + [
            model_object,
        ] + _wheels(name, k) + [
            {"name": "EngineAudio", "layer": 10, "components": [
                {"type": "AudioSource", "clip": k["engine"], "loop": True, "playOnAwake": True, "volume": 0.5,
                 "spatialBlend": 1, "minDistance": 6, "maxDistance": 150},
                {"type": "CarEngineSound"}]},
        ],
    }


def derived(kind):
    """The derived driving numbers of a kind, for the comments of the generated templates."""
    k = KINDS[kind]
    return {"maxTorque": _r(k["mass"] * k["launch"] / 2.0 * k["radius"], 1),
            "brakePower": _r(k["mass"] * k["braking"] / 4.0 * k["radius"], 1)}
