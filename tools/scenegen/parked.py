"""Parked cars (tag "Car") in part of the city's parking bays: the procedural car body in
several shapes and colours, standing wheels, a `DestructibleProp{car}` that burns or breaks it
into a wreck, a `CarHealthManager` that smokes it (medium, then heavy) and burns it at last,
and a dormant `CarIce` the ice throw wakes. The wreck (charred shell, loose tyres and panels)
carries `VehicalExplosion`, which blows its parts apart a quarter second after it appears.

`parked_car` is the reusable builder: the vehicles reuse it for the cars the hero can take.
"""

import math

from scene import Builder, on_layer, ref, tmpl
from traffic import CAR_SHAPES, TYRE, car_body

CITY_PROPS = 13  # the props' layer: what the landing blast, beams and rope reach
DEBRIS = 2  # layer of debris, ragdoll copies and pick-ups
CAR_FROZEN_WAIT = 2.0  # seconds from freezing to shattering
CAR_ICE = {"color": [0.7, 0.9, 1, 0.85], "texture": "noise", "textureScale": [2, 2],
           "emission": [0.45, 0.75, 1, 0.35]}
WRECK_SMOKE_LIFE = 25.0  # seconds a wreck burns and smokes (it stays, charred)
# One bay in CAR_EVERY gets a car, never one within CLEAR_OF_STARTS of a street start (the
# start poses, the first fight and the tutorial's walk stay open).
CAR_EVERY = 3
CLEAR_OF_STARTS = 35.0

# Name, shape, paint: every parked car is one of these.
PARKED_CARS = [
    ("ParkedSedanRed", "sedan", [0.7, 0.08, 0.1]),
    ("ParkedSedanSilver", "sedan", [0.72, 0.74, 0.76]),
    ("ParkedHatchBlue", "hatchback", [0.12, 0.3, 0.7]),
    ("ParkedHatchGreen", "hatchback", [0.35, 0.55, 0.2]),
    ("ParkedSuvBlack", "suv", [0.08, 0.08, 0.1]),
    ("ParkedSuvWhite", "suv", [0.9, 0.9, 0.88]),
    ("ParkedVan", "van", [0.85, 0.82, 0.7]),
    ("ParkedPickup", "pickup", [0.45, 0.25, 0.12]),
    ("ParkedSports", "sports", [0.95, 0.5, 0.05]),
]


def _own(b):
    t = Builder(b.classes)
    t.dropped = b.dropped
    return t


def _wheel_spots(s):
    r, z, x = s["wheel"], s["base"], s["track"]
    return [("FL", [-x, r, z]), ("FR", [x, r, z]), ("RL", [-x, r, -z]), ("RR", [x, r, -z])]


def _tyre(b, name, s, pos):
    r = s["wheel"]
    return b.part(name, "cylinder", TYRE, pos, [r * 2, 0.24, r * 2], rot=[0, 0, 90])


def _shell(s):
    w, h, l = s["body"]
    ch = s["cabin"][1]
    floor = s["wheel"] * 0.9
    return [w, floor + h + ch, l], [0, (floor + h + ch) / 2, 0]


def _smoke(b, where, rate, dark):
    c = 0.12 if dark else 0.55
    return b.comp("ParticleSystem", where, loop=True, playOnAwake=False, rate=rate,
                  startLifetime=2.4, startSpeed=1.4, startSize=0.5, endSize=2.4 if dark else 1.6,
                  startColor=[c, c, c + 0.01, 0.8], endColor=[c + 0.3, c + 0.3, c + 0.3, 0],
                  spreadAngle=18, gravity=-0.5, texture="soft")


def _ice_fx(b, where, size, centre):
    freeze = b.obj("FreezeFX", id="freezeFX", layer=DEBRIS, active=False, children=[
        b.obj("Shell", layer=DEBRIS, pos=centre, scale=[x * 1.08 + 0.1 for x in size],
              comps=[b.comp("MeshRenderer", where, mesh="box", castShadows=False,
                            materials=[{"color": [0.7, 0.9, 1, 0.4], "texture": "noise",
                                        "textureScale": [1, 2],
                                        "emission": [0.5, 0.8, 1, 0.3]}])])],
        comps=[b.comp("ParticleSystem", where, loop=True, rate=40, startLifetime=0.8,
                      startSpeed=0.6, startSize=0.3, endSize=0.05,
                      startColor=[0.85, 0.97, 1, 1], endColor=[0.6, 0.85, 1, 0],
                      spreadAngle=90, gravity=-0.3, texture="soft"),
               b.comp("DestroyObject", where, WaitTimeBeforeDestroy=CAR_FROZEN_WAIT + 0.25)])
    shatter = b.obj("ShatterFX", id="shatterFX", layer=DEBRIS, active=False, pos=centre, comps=[
        b.comp("ParticleSystem", where, loop=False, rate=0, duration=0.5,
               bursts=[{"time": 0, "count": 90}], startLifetime=1, startSpeed=7, startSize=0.4,
               endSize=0.08, startColor=[0.8, 0.95, 1, 1], endColor=[0.6, 0.85, 1, 0],
               spreadAngle=85, gravity=9),
        b.comp("AutoDestroy", where, SecondsToDestroy=1.6)])
    return [freeze, shatter]


def wreck_name(shape):
    return "cars/%sWreck" % shape.capitalize()


def parked_car(b, name, shape, paint, tag="Car"):
    """A standing car with every part that breaks, burns, smokes and freezes it. Ids are
    local to the object (`body`, `smokeMedium`, `freezeFX`...): build it with its own ids."""
    w = "cars/" + name
    s = CAR_SHAPES[shape]
    size, centre = _shell(s)
    body = car_body(b, shape, paint)
    body[0]["id"] = "body"
    for i, part in enumerate(body[1:]):
        part["id"] = "part%d" % i
    tyres = [_tyre(b, "Wheel" + n, s, p) for n, p in _wheel_spots(s)]
    top = centre[1] + size[1] / 2
    smoke = [b.obj("SmokeMedium", id="smokeMedium", pos=[0, top - 0.2, size[2] * 0.32],
                   comps=[_smoke(b, w, 8, False)]),
             b.obj("SmokeHigh", id="smokeHigh", pos=[0, top - 0.2, size[2] * 0.32],
                   comps=[_smoke(b, w, 22, True)])]
    comps = [
        b.comp("Rigidbody", w, mass=1200, drag=0.2, angularDrag=0.8),
        b.comp("BoxCollider", w, size=size, center=centre),
        b.comp("DestructibleProp", w, objectToInstantiate=tmpl(wreck_name(shape)),
               fireEffect=tmpl(wreck_name(shape)), car=True),
        b.comp("CarHealthManager", w, carHealth=100, mediumDamageParticles=ref("smokeMedium"),
               highDamageParticles=ref("smokeHigh")),
        # Dormant: the ice throw enables it and freezes the car.
        b.comp("CarIce", w, enabled=False, frozenWaitTime=CAR_FROZEN_WAIT, carMesh=ref("body"),
               childMeshes=[ref(p["id"]) for p in body[1:]], freezeMaterial=CAR_ICE,
               freezeFX=ref("freezeFX"), shatterFX=ref("shatterFX")),
    ]
    return b.obj(name, tag=tag, layer=CITY_PROPS, comps=comps,
                 children=body + tyres + smoke + _ice_fx(b, w, size, centre))


def wreck(b, shape):
    """A burnt-out car: a charred shell that keeps burning, and tyres, bonnet and doors that
    the blast throws off."""
    w = wreck_name(shape)
    s = CAR_SHAPES[shape]
    bw, bh, bl = s["body"]
    cw, ch, cl, cz = s["cabin"]
    floor = s["wheel"] * 0.9
    size, centre = _shell(s)
    soot = [0.12, 0.1, 0.09]
    shell = [b.part("Body", "box", soot, [0, floor + bh / 2, 0], [bw, bh, bl], texture="noise"),
             b.part("Cabin", "box", [0.08, 0.07, 0.07], [0, floor + bh + ch / 2 - 0.05, cz],
                    [cw * 0.96, ch * 0.85, cl], texture="noise")]
    loose = []
    for n, p in _wheel_spots(s):
        loose.append(b.obj("Tyre" + n, layer=DEBRIS, pos=p, children=[
            b.part("Tyre", "cylinder", TYRE, [0, 0, 0], [s["wheel"] * 2, 0.24, s["wheel"] * 2],
                   rot=[0, 0, 90])],
            comps=[b.comp("SphereCollider", w, radius=s["wheel"]),
                   b.comp("Rigidbody", w, mass=8)]))
    panels = [("Bonnet", [0, floor + bh + 0.05, bl / 2 - 0.5], [bw * 0.9, 0.06, 0.9]),
              ("DoorLeft", [-bw / 2 - 0.05, floor + bh * 0.6, 0.2], [0.06, bh * 0.8, 1.1]),
              ("DoorRight", [bw / 2 + 0.05, floor + bh * 0.6, -0.3], [0.06, bh * 0.8, 1.1])]
    for n, p, sz in panels:
        loose.append(b.obj(n, layer=DEBRIS, pos=p, scale=sz, comps=[
            b.comp("MeshRenderer", w, mesh="box", materials=[{"color": soot + [1]}]),
            b.comp("BoxCollider", w, size=[1, 1, 1]), b.comp("Rigidbody", w, mass=10)]))
    top = floor + bh + ch
    fire = b.obj("Fire", layer=DEBRIS, pos=[0, floor + bh, 0.3], comps=[
        b.comp("ParticleSystem", w, loop=True, rate=60, startLifetime=0.8, startSpeed=2.4,
               startSize=1.1, endSize=0.25, startColor=[1, 0.6, 0.12, 1],
               endColor=[0.9, 0.12, 0, 0], spreadAngle=25, gravity=-2, additive=True,
               texture="soft"),
        b.comp("AutoDestroy", w, SecondsToDestroy=WRECK_SMOKE_LIFE * 0.6)])
    smoke = b.obj("Smoke", layer=DEBRIS, pos=[0, top, 0], comps=[
        b.comp("ParticleSystem", w, loop=True, rate=14, startLifetime=3.5, startSpeed=1.6,
               startSize=0.9, endSize=3.6, startColor=[0.1, 0.1, 0.11, 0.8],
               endColor=[0.35, 0.35, 0.37, 0], spreadAngle=18, gravity=-0.45, texture="soft"),
        b.comp("DestroyObject", w, WaitTimeBeforeDestroy=WRECK_SMOKE_LIFE)])
    blast = b.obj("Blast", layer=DEBRIS, pos=centre, comps=[
        b.comp("ParticleSystem", w, loop=False, rate=0, duration=1,
               bursts=[{"time": 0.2, "count": 90}], startLifetime=0.9, startSpeed=9,
               startSize=1.4, endSize=0.3, startColor=[1, 0.75, 0.2, 1],
               endColor=[0.6, 0.1, 0, 0], spreadAngle=90, gravity=3, additive=True),
        b.comp("AutoDestroy", w, SecondsToDestroy=2)])
    return b.obj(shape.capitalize() + "Wreck", tag="Debris", layer=DEBRIS, comps=[
        b.comp("Rigidbody", w, mass=900, drag=0.3, angularDrag=1),
        b.comp("BoxCollider", w, size=[bw, size[1] * 0.8, bl], center=[0, size[1] * 0.4, 0]),
        b.comp("VehicalExplosion", w),
    ], children=shell + loose + [fire, smoke, blast])


def templates(b, out):
    for name, shape, paint in PARKED_CARS:
        out["cars/" + name] = parked_car(_own(b), name, shape, paint)
    for shape in sorted({shape for _, shape, _ in PARKED_CARS}):
        out[wreck_name(shape)] = on_layer(wreck(_own(b), shape), DEBRIS)


def bays(anchors, clear_of):
    """The bays that get a car: one in CAR_EVERY, by anchor number, clear of every start."""
    picked = []
    names = sorted((k for k in anchors if k.startswith("parking:")),
                   key=lambda k: int(k.split(":")[1]))
    for i, name in enumerate(names):
        p = anchors[name]["position"]
        if i % CAR_EVERY or any(math.dist(p, q) < CLEAR_OF_STARTS for q in clear_of):
            continue
        picked.append((name, p, anchors[name]["yaw"]))
    return picked


def parked(b, anchors):
    """The scene's parked cars, one of PARKED_CARS after another, facing along their bay."""
    starts = [a["position"] for k, a in anchors.items() if k.startswith("spawn:")]
    cars = []
    for n, (name, pos, yaw) in enumerate(bays(anchors, starts)):
        model = PARKED_CARS[n % len(PARKED_CARS)][0]
        # Every other car faces the other way; a bay has room for either.
        cars.append(b.copy("cars/" + model, id="parkedCar%d" % n, pos=[pos[0], pos[1] + 0.02, pos[2]],
                           rot=[0, yaw + (180 if n % 2 else 0), 0]))
    return b.obj("ParkedCars", children=cars)
