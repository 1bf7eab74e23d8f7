"""City traffic content: the car body family (body, cabin, windows, wheels, lights, built from
primitives; parked, police and player cars reuse it through `car_body`), the traffic car and
motorbike templates with a seated driver or rider, the pedestrian templates, and the traffic
spawner object of the gameplay scene.
"""

from scene import ref, tmpl

TRAFFIC = 13  # content-inventory §1.4: what the landing blast, beams and rope reach
GLASS = [0.15, 0.2, 0.28, 1]
TYRE = [0.08, 0.08, 0.09, 1]

# Car shapes: body (width, height, length), cabin (width, height, length, z offset from the
# middle), wheel radius, wheel base (z of the axles) and track (x of the wheels).
CAR_SHAPES = {
    "sedan":     dict(body=(1.8, 0.62, 4.5), cabin=(1.6, 0.52, 2.3, -0.2), wheel=0.34, base=1.45, track=0.8),
    "hatchback": dict(body=(1.7, 0.66, 3.8), cabin=(1.55, 0.58, 2.1, -0.45), wheel=0.32, base=1.25, track=0.76),
    "suv":       dict(body=(1.95, 0.85, 4.7), cabin=(1.8, 0.68, 2.9, -0.35), wheel=0.4, base=1.5, track=0.86),
    "van":       dict(body=(1.95, 1.05, 5.0), cabin=(1.9, 0.85, 3.9, -0.45), wheel=0.36, base=1.7, track=0.86),
    "pickup":    dict(body=(1.9, 0.8, 5.1), cabin=(1.8, 0.62, 1.7, 0.45), wheel=0.4, base=1.75, track=0.84),
    "sports":    dict(body=(1.85, 0.5, 4.3), cabin=(1.5, 0.4, 1.8, -0.3), wheel=0.33, base=1.45, track=0.82),
    "taxi":      dict(body=(1.8, 0.64, 4.6), cabin=(1.6, 0.54, 2.4, -0.15), wheel=0.34, base=1.5, track=0.8),
}

TRAFFIC_CARS = [  # name, shape, paint, driver look
    ("TrafficCar1", "sedan", [0.75, 0.1, 0.12], "man1"),
    ("TrafficCar2", "hatchback", [0.15, 0.35, 0.75], "woman1"),
    ("TrafficCar3", "suv", [0.12, 0.12, 0.14], "man2"),
    ("TrafficCar4", "van", [0.92, 0.92, 0.9], "man3"),
    ("TrafficCar5", "pickup", [0.25, 0.45, 0.25], "woman2"),
    ("TrafficCar6", "sports", [0.95, 0.55, 0.1], "woman3"),
    ("TrafficCar7", "taxi", [0.98, 0.8, 0.12], "man1"),
]
TRAFFIC_BIKES = [("TrafficBike1", [0.8, 0.1, 0.1], "man2"), ("TrafficBike2", [0.1, 0.1, 0.12], "woman3")]
PEDESTRIANS = ["man1", "man2", "man3", "woman1", "woman2", "woman3"]
WHEELS = ["FL", "FR", "RL", "RR"]  # front pair first: the driver steers wheels 0 and 1


def destruction(b, kind, shape=None, look=None):
    """What eye fire, the rope, gunfire and cars do to the traffic: (components, children).
    A car gets `DestructibleProp{car}` (burnt or broken into its shape's wreck; a bike into
    the bike wreck) and a `CarHealthManager` with its two smoke emitters; a person
    `DestructibleProp{person}` (broken: the ragdoll pulled toward the hero; burnt: the
    burning body). Traffic carries no freeze component (the ice reaches only "Car",
    "GangsterCar" and "Enemy")."""
    import parked  # parked cars reuse this module's car body
    import people
    where = "traffic/" + kind
    if kind == "person":
        return [b.comp("DestructibleProp", where, objectToInstantiate=tmpl(pulled_ragdoll_name(look)),
                       fireEffect=tmpl(people.burning_name(look)), person=True)], []
    # The parked cars' wrecks cover every shape but the taxi, which burns like the sedan.
    wrecked = {s for _, s, _ in parked.PARKED_CARS}
    wreck = tmpl(parked.wreck_name(shape if shape in wrecked else "sedan") if shape else BIKE_WRECK)
    top = 1.2 if shape is None else CAR_SHAPES[shape]["wheel"] * 0.9 + CAR_SHAPES[shape]["body"][1]
    smoke = [b.obj(name, id=sid, pos=[0, top, 0.4], comps=[
        b.comp("ParticleSystem", where, loop=True, playOnAwake=False, rate=rate, startLifetime=2.4,
               startSpeed=1.4, startSize=0.5, endSize=2.4 if dark else 1.6,
               startColor=[c, c, c + 0.01, 0.8], endColor=[c + 0.3, c + 0.3, c + 0.3, 0],
               spreadAngle=18, gravity=-0.5, texture="soft")])
        for name, sid, rate, dark, c in (("SmokeMedium", "smokeMedium", 8, False, 0.55),
                                         ("SmokeHigh", "smokeHigh", 22, True, 0.12))]
    return [
        b.comp("DestructibleProp", where, objectToInstantiate=wreck, fireEffect=wreck, car=True),
        b.comp("CarHealthManager", where, carHealth=100, mediumDamageParticles=ref("smokeMedium"),
               highDamageParticles=ref("smokeHigh")),
    ], smoke


BIKE_WRECK = "traffic/BikeWreck"


def pulled_ragdoll_name(look):
    return "traffic/%sRagdoll" % look


def pulled_ragdoll(b, look):
    """A person's ragdoll that slides toward the hero (the rope's pull on a pedestrian)."""
    import people
    r = people._ragdoll(b, look)
    r["components"].append(b.comp("AddForceTowardPlayer", pulled_ragdoll_name(look), IsForced=True))
    return r


def bike_wreck(b):
    """A burnt-out motorbike: a charred frame that smokes and stays a while."""
    w = BIKE_WRECK
    char = [0.09, 0.08, 0.08]
    return b.obj("BikeWreck", tag="Debris", layer=2, comps=[
        b.comp("Rigidbody", w, mass=180, drag=0.2, angularDrag=0.8),
        b.comp("BoxCollider", w, size=[0.5, 0.7, 1.8], center=[0, 0.4, 0]),
        b.comp("DestroyObject", w, WaitTimeBeforeDestroy=25),
    ], children=[
        b.part("Frame", "box", char, [0, 0.45, 0], [0.3, 0.35, 1.4]),
        b.part("WheelFront", "cylinder", TYRE, [0, 0.3, 0.7], [0.6, 0.12, 0.6], rot=[0, 0, 90]),
        b.part("WheelRear", "cylinder", TYRE, [0, 0.3, -0.7], [0.6, 0.12, 0.6], rot=[0, 0, 90]),
        b.obj("Smoke", layer=2, pos=[0, 0.9, 0], comps=[
            b.comp("ParticleSystem", w, loop=True, rate=12, startLifetime=2.4, startSpeed=1.4,
                   startSize=0.4, endSize=2, startColor=[0.12, 0.12, 0.13, 0.8],
                   endColor=[0.42, 0.42, 0.42, 0], spreadAngle=18, gravity=-0.5, texture="soft")]),
    ])


def car_body(b, shape, paint, lights=True):
    """The visible car: body, cabin, windows, bumpers and lights (no wheels), pivot on the
    ground, facing +Z. Reused by every car of the city."""
    s = CAR_SHAPES[shape]
    w, h, l = s["body"]
    cw, ch, cl, cz = s["cabin"]
    floor = s["wheel"] * 0.9
    parts = [
        b.part("Body", "box", paint, [0, floor + h / 2, 0], [w, h, l]),
        b.part("Cabin", "box", paint, [0, floor + h + ch / 2, cz], [cw, ch, cl]),
        b.part("Windscreen", "box", GLASS, [0, floor + h + ch / 2, cz + cl / 2 + 0.01], [cw * 0.92, ch * 0.8, 0.04]),
        b.part("SideWindows", "box", GLASS, [0, floor + h + ch * 0.55, cz], [cw + 0.02, ch * 0.6, cl * 0.85]),
        b.part("BumperFront", "box", [0.15, 0.15, 0.16], [0, floor + 0.12, l / 2], [w, 0.22, 0.12]),
        b.part("BumperRear", "box", [0.15, 0.15, 0.16], [0, floor + 0.12, -l / 2], [w, 0.22, 0.12]),
    ]
    if shape == "taxi":
        parts.append(b.part("TaxiSign", "box", [1, 0.95, 0.6], [0, floor + h + ch + 0.1, cz], [0.6, 0.18, 0.25],
                            emission=[1, 0.9, 0.5, 0.6]))
    if lights:
        for side in (-1, 1):
            parts.append(b.part("HeadLight", "box", [1, 1, 0.85], [side * (w / 2 - 0.3), floor + h * 0.65, l / 2 + 0.01],
                                [0.35, 0.14, 0.04], emission=[1, 1, 0.85, 1], shadows=False))
            parts.append(b.part("TailLight", "box", [0.9, 0.05, 0.05], [side * (w / 2 - 0.25), floor + h * 0.65, -l / 2 - 0.01],
                                [0.3, 0.14, 0.04], emission=[1, 0.05, 0.05, 0.8], shadows=False))
    return parts


def wheel_parts(b, radius, width, positions, spring=None):
    """Wheel colliders and the models drawn at them: (children, collider ids, model ids)."""
    children, wheels, models = [], [], []
    for name, p in positions:
        wid, mid = "w" + name, "m" + name
        children.append(b.obj("Wheel" + name, id=wid, pos=p, comps=[
            b.comp("WheelCollider", "traffic wheel", radius=radius, suspensionDistance=0.25,
                   frictionSlip=1.2, suspensionSpring=spring)]))
        children.append(b.obj("WheelModel" + name, id=mid, pos=[p[0], p[1] - 0.1, p[2]], children=[
            b.part("Tyre", "cylinder", TYRE, [0, 0, 0], [radius * 2, width, radius * 2], rot=[0, 0, 90])]))
        wheels.append(wid)
        models.append(mid)
    return children, wheels, models


def traffic_vehicle(b, name, body_parts, rider, radius, width, positions, bars, mass, shell, bike=False,
                    shape=None):
    # A light bike on a car's springs would bounce off the road.
    spring = {"spring": 9000, "damper": 1200, "targetPosition": 0.5} if bike else None
    children, wheels, models = wheel_parts(b, radius, width, positions, spring)
    bar_objs = []
    for i, (left, right) in enumerate(bars):
        bar_objs.append(b.obj("AntiRollBar%d" % (i + 1), id="bar%d" % i, comps=[
            b.comp("TrafficAntiRollBar", name, wheelLeft=ref(wheels[left]), wheelRight=ref(wheels[right]),
                   antiRoll=8000 if not bike else 2000)]))
    look, seat = rider
    driver = b.obj("Driver" if not bike else "Rider", id="driver", pos=seat, comps=[
        b.comp("CharacterBody", name, look=look),
        b.comp("Animator", name, controller="passenger")])
    size, center = shell
    breaks, smoke = destruction(b, "car", shape)
    comps = [
        b.comp("Rigidbody", name, mass=mass, drag=0.05, angularDrag=0.5,
               constraints=(16 | 64) if bike else None),  # a bike stays upright
        b.comp("BoxCollider", name, size=list(size), center=list(center)),
        b.comp("TrafficAgent", name, kind="car"),
        b.comp("TrafficCarAI", name, halfLength=size[2] / 2, turnSpeed=6),
        b.comp("TrafficCarDriver", name, wheels=[ref(w) for w in wheels], wheelModels=[ref(m) for m in models],
               antiRollBars=[ref("bar%d" % i) for i in range(len(bars))], seatedDriver=ref("driver")),
        b.comp("AudioSource", name, clip="TrafficEngine", loop=True, playOnAwake=True, spatialBlend=1,
               volume=0.45, minDistance=3, maxDistance=35),
    ] + breaks
    return b.obj(name, tag="TrafficCar", layer=TRAFFIC, comps=comps,
                 children=body_parts + children + bar_objs + [driver] + smoke)


def traffic_car(b, name, shape, paint, look):
    s = CAR_SHAPES[shape]
    w, h, l = s["body"]
    r, z, x = s["wheel"], s["base"], s["track"]
    hub = r + 0.2
    positions = [("FL", [-x, hub, z]), ("FR", [x, hub, z]), ("RL", [-x, hub, -z]), ("RR", [x, hub, -z])]
    floor = r * 0.9
    shell = ((w, h + s["cabin"][1], l), (0, floor + (h + s["cabin"][1]) / 2, 0))
    seat = [-0.38, floor + 0.05, s["cabin"][3] + 0.1]
    return traffic_vehicle(b, name, car_body(b, shape, paint), (look, seat), r, 0.24, positions,
                           [(0, 1), (2, 3)], 1200, shell, shape=shape)


def traffic_bike(b, name, paint, look):
    r = 0.32
    parts = [
        b.part("Frame", "box", paint, [0, 0.6, 0], [0.3, 0.35, 1.4]),
        b.part("Tank", "box", paint, [0, 0.85, 0.25], [0.32, 0.2, 0.5]),
        b.part("Seat", "box", [0.1, 0.1, 0.1], [0, 0.82, -0.25], [0.3, 0.1, 0.6]),
        b.part("Bars", "box", [0.2, 0.2, 0.22], [0, 1.05, 0.6], [0.7, 0.05, 0.05]),
        b.part("HeadLight", "box", [1, 1, 0.85], [0, 0.9, 0.75], [0.16, 0.12, 0.05],
               emission=[1, 1, 0.85, 1], shadows=False),
    ]
    # Two wheel pairs set close together: the bike rides on four rays and stays upright.
    hub = r + 0.2
    positions = [("FL", [-0.12, hub, 0.7]), ("FR", [0.12, hub, 0.7]), ("RL", [-0.12, hub, -0.7]), ("RR", [0.12, hub, -0.7])]
    shell = ((0.5, 0.8, 1.9), (0, 0.75, 0))
    return traffic_vehicle(b, name, parts, (look, [0, 0.55, -0.2]), r, 0.12, positions, [(0, 1), (2, 3)],
                           220, shell, bike=True)


def pedestrian(b, name, look):
    breaks, _ = destruction(b, "person", look=look)
    return b.obj(name, tag="Pedestrains", layer=TRAFFIC, comps=[
        b.comp("CharacterBody", name, look=look),
        b.comp("Animator", name, controller="people"),
        b.comp("Rigidbody", name, isKinematic=True, useGravity=False),
        b.comp("CapsuleCollider", name, isTrigger=True, radius=0.3, height=1.8, center=[0, 0.9, 0]),
        b.comp("TrafficAgent", name, kind="person"),
        b.comp("TrafficWalker", name),
    ] + breaks)


def _own_ids(b, make, *args):
    """Builds one template: ids are unique within its own file, not the scene's."""
    saved, b.ids = b.ids, set()
    try:
        return make(b, *args)
    finally:
        b.ids = saved


def add_templates(b, templates):
    """Puts every traffic template into `templates` (name -> object)."""
    for name, shape, paint, look in TRAFFIC_CARS:
        templates["traffic/" + name] = _own_ids(b, traffic_car, name, shape, paint, look)
    for name, paint, look in TRAFFIC_BIKES:
        templates["traffic/" + name] = _own_ids(b, traffic_bike, name, paint, look)
    for i, look in enumerate(PEDESTRIANS):
        templates["traffic/Pedestrian%d" % (i + 1)] = _own_ids(b, pedestrian, "Pedestrian%d" % (i + 1), look)
        templates[pulled_ragdoll_name(look)] = _own_ids(b, pulled_ragdoll, look)
    templates[BIKE_WRECK] = _own_ids(b, bike_wreck)


def spawner(b):
    """The gameplay scene's `trafficSpawner`: inactive until GamePlayUI starts it."""
    cars = [tmpl("traffic/" + c[0]) for c in TRAFFIC_CARS] * 2 + [tmpl("traffic/" + k[0]) for k in TRAFFIC_BIKES]
    people = [tmpl("traffic/Pedestrian%d" % (i + 1)) for i in range(len(PEDESTRIANS))]
    return b.obj("trafficSpawner", id="trafficSpawner", active=False, comps=[
        b.comp("CityTraffic", "trafficSpawner", city=ref("city")),
        b.comp("TrafficSpawner", "trafficSpawner", maxCars=40, maxPedestrians=60, spawnRadius=60,
               despawnRadius=180, carPrefabs=cars, pedestrianPrefabs=people),
    ])
