"""Police content: the police car template (the traffic car body in police colours, a light
bar, the "Siren" loop, two seated officers with their doors and exit points), the officer on
foot, the police helicopter, the eight spawn points that ride with the traffic spawner, and the
scene's `policeSystem`. The gameplay builder calls these with one-line hooks.
"""

import math

from scene import ref, tmpl
import traffic

TRAFFIC = traffic.TRAFFIC
PAINT = [0.08, 0.12, 0.3]  # dark blue body, white doors
DOOR_PAINT = [0.95, 0.95, 0.97]
SHAPE = "sedan"
# The ring of spawn points around the view: (radius, angle in degrees), 90 to 140 m out.
SPAWN_RING = [(100 + 30 * (i % 2) + 5 * (i % 3), 45 * i + 10) for i in range(8)]
CAR = "police/PoliceCar"
OFFICER = "police/policeManAi"


def _own(b, make):
    saved, b.ids = b.ids, set()
    try:
        return make(b)
    finally:
        b.ids = saved


def police_car(b):
    s = traffic.CAR_SHAPES[SHAPE]
    w, h, l = s["body"]
    cw, ch, cl, cz = s["cabin"]
    r, z, x = s["wheel"], s["base"], s["track"]
    floor = r * 0.9
    where = "PoliceCar"
    parts = traffic.car_body(b, SHAPE, PAINT)
    top = floor + h + ch
    parts += [
        b.part("LightBarBase", "box", [0.1, 0.1, 0.12], [0, top + 0.05, cz], [1.2, 0.1, 0.3]),
        b.part("LightRed", "box", [1, 0.1, 0.1], [-0.32, top + 0.15, cz], [0.5, 0.12, 0.26],
               emission=[1, 0.05, 0.05, 1], shadows=False),
        b.part("LightBlue", "box", [0.1, 0.3, 1], [0.32, top + 0.15, cz], [0.5, 0.12, 0.26],
               emission=[0.1, 0.3, 1, 1], shadows=False),
    ]
    # Front doors hinge at their front edge: door 0 on the left (opens to +75), 1 on the right.
    hinge_z = cz + cl / 2 - 0.05
    doors, ends, officers = [], [], []
    for i, side in enumerate((-1, 1)):
        doors.append(b.obj("Door%d" % i, id="door%d" % i, pos=[side * (w / 2 + 0.03), floor, hinge_z], children=[
            b.part("Panel", "box", DOOR_PAINT, [0, h / 2, -0.55], [0.05, h * 0.95, 1.1]),
            b.part("Window", "box", traffic.GLASS, [0, h + ch * 0.5, -0.55], [0.05, ch * 0.75, 1.0]),
        ]))
        ends.append(b.obj("ExitPoint%d" % i, id="exit%d" % i, pos=[side * (w / 2 + 1.1), 0, cz + 0.1]))
        officers.append(b.obj("PoliceMan%d" % i, id="officer%d" % i, pos=[side * 0.38, floor + 0.05, cz + 0.1], comps=[
            b.comp("CharacterBody", where, look="police%d" % (i + 1)),
            b.comp("Animator", where, controller="police"),
            b.comp("CarSittingPoliceMan", where, doorToOpen=i, car=ref("car")),
        ]))
    hub = r + 0.2
    positions = [("FL", [-x, hub, z]), ("FR", [x, hub, z]), ("RL", [-x, hub, -z]), ("RR", [x, hub, -z])]
    wheels, wheel_ids, models = traffic.wheel_parts(b, r, 0.24, positions)
    shell = ((w, h + ch, l), (0, floor + (h + ch) / 2, 0))
    comps = [
        b.comp("Rigidbody", where, mass=1300, drag=0.05, angularDrag=0.5),
        b.comp("BoxCollider", where, size=list(shell[0]), center=list(shell[1])),
        b.comp("CarController", where, maxMotorTorque=1800, topSpeed=90, wheels=[
            {"collider": ref(wid), "model": ref(mid), "steer": n.startswith("F"), "drive": n.startswith("R")}
            for (n, _), wid, mid in zip(positions, wheel_ids, models)]),
        # One of the traffic to the traffic: cars keep their gap behind it and brake for it,
        # people wait for it, and no traffic car is put down on top of it.
        b.comp("TrafficAgent", where, kind="car"),
        b.comp("PoliceCarAiController", where, allPoliceMans=[ref("officer0"), ref("officer1")],
               allDoorAnim=[ref("door0"), ref("door1")], allEndPos=[ref("exit0"), ref("exit1")],
               policeManAi=tmpl(OFFICER), speedLimit=45, cornerSpeed=20),
        b.comp("AudioSource", where, clip="Siren", loop=True, playOnAwake=True, spatialBlend=1,
               volume=0.6, minDistance=5, maxDistance=80),
        # DESTRUCTION: the broken car copy (objectToInstantiate) joins with the city's car copies.
        b.comp("DestructibleProp", where, car=True, isPoliceCar=True),
    ]
    return b.obj("PoliceCar", id="car", tag="TrafficCar", layer=TRAFFIC, comps=comps,
                 children=parts + doors + ends + officers + wheels)


def police_man(b):
    where = "policeManAi"
    return b.obj("policeManAi", id="policeManAi", tag="Morvane AI", layer=TRAFFIC, comps=[
        b.comp("CharacterBody", where, look="police1"),
        b.comp("Animator", where, controller="police"),
        b.comp("Rigidbody", where, isKinematic=True, useGravity=False),
        b.comp("CapsuleCollider", where, isTrigger=True, radius=0.3, height=1.8, center=[0, 0.9, 0]),
        b.comp("NpcAgent", where),
        # The NPC AI kit's fighting: chases on the navigation mesh, punches close up and fires
        # the armed gangsters' bullet at range; every hit goes through PlayerHealth.
        b.comp("NpcFighter", where, runSpeed=4, fireRange=10, bullet=tmpl("enemies/ArmedBullet"),
               speedParameter="vertical", strikeParameter="", shootParameter=""),
        # DESTRUCTION: the person's ragdoll copy (objectToInstantiate) joins with the city's.
        b.comp("DestructibleProp", where, person=True, isPoliceMan=True),
    ])


def add_templates(b, templates):
    templates[CAR] = _own(b, police_car)
    templates[OFFICER] = _own(b, police_man)


def spawn_points(b):
    """The eight spawn points, children of the traffic spawner (they follow the view)."""
    out = []
    for i, (radius, angle) in enumerate(SPAWN_RING):
        a = math.radians(angle)
        out.append(b.obj("PoliceCarSpawnPoint%d" % i, id="policeSpawn%d" % i,
                         pos=[radius * math.sin(a), 0, radius * math.cos(a)],
                         comps=[b.comp("PoliceCarSpawnPoint", "policeSpawn")]))
    return out


def helicopter(b, hero_pos):
    """The police helicopter: inactive, shown by the wanted system from four stars."""
    body = [0.08, 0.12, 0.3]
    return b.obj("PoliceHelicopter", id="policeHelicopter", active=False,
                 pos=[hero_pos[0] - 60, 45, hero_pos[2] - 60],
                 comps=[b.comp("PoliceHelicopterController", "PoliceHelicopter", Player=ref("hero"))],
                 children=[
                     b.part("Body", "sphere", body, [0, 0, 0], [2.4, 2, 4]),
                     b.part("Tail", "box", body, [0, 0.3, -3.6], [0.4, 0.4, 3.6]),
                     b.part("Rotor", "box", [0.1, 0.1, 0.1], [0, 1.2, 0], [9, 0.06, 0.3]),
                     b.part("Light", "box", [1, 1, 0.9], [0, -0.9, 1.2], [0.4, 0.2, 0.4],
                            emission=[1, 1, 0.9, 1], shadows=False),
                 ])


def system(b):
    """The scene's `policeSystem`."""
    return b.obj("policeSystem", id="policeSystem", comps=[
        b.comp("PoliceWantedSystem", "policeSystem", policeCarPrefab=tmpl(CAR),
               spawnPoints=[ref("policeSpawn%d" % i) for i in range(len(SPAWN_RING))],
               heroObj=ref("hero"), helicopters=[ref("policeHelicopter")], helicopterStars=4),
    ])


def ride_with(b, spawner):
    """The traffic spawner with the spawn points hung under it."""
    spawner.setdefault("children", []).extend(spawn_points(b))
    return spawner
