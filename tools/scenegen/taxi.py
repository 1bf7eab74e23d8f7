"""Taxi jobs of the open world: the taxis parked near the start (rear doors that open, a walk
point by each, a back seat), six taxi missions each with its own pick-up and drop-off stop at
the city's bus stops, and the passenger templates. Everything hangs under
`openWorldMissionManager` (a root without a mission script, so the hero touching a stop on
foot completes nothing); the gameplay builder calls `manager` once.
"""

import math

from scene import Builder, ref, tmpl
import vehicles

TRIGGER, MAPICON = 17, 18
YELLOW = [0.95, 0.75, 0.1]
# The parking bays near the open world's start that the parked cars leave free (they take
# one bay in three), off the lanes, so no car, police car or ride near the start is boxed in.
TAXIS = [("Taxi1", "parking:238"), ("Taxi2", "parking:77"), ("Taxi3", "parking:79")]
PASSENGER_LOOKS = ["man1", "woman1", "man3", "woman2"]
# (pick-up bus stop, drop-off bus stop, passengers waiting): a few blocks apart each
MISSIONS = [(4, 1, 2), (5, 7, 1), (3, 5, 3), (1, 0, 2), (2, 6, 1), (4, 3, 3)]
SIDEWALK = 4.0  # the city's sidewalk width; a shelter stands 0.55 of it in from the road
STOP_LANE = SIDEWALK * 0.55 + 1.9  # shelter to the middle of the kerb lane


def _own(b):
    t = Builder(b.classes)
    t.dropped = b.dropped
    return t


def _rot_y(v, yaw):
    r = math.radians(yaw)
    return [v[0] * math.cos(r) + v[2] * math.sin(r), v[1], -v[0] * math.sin(r) + v[2] * math.cos(r)]


def _add(p, d):
    return [round(p[i] + d[i], 3) for i in range(3)]


# ---- passengers ---------------------------------------------------------------------------
def passenger_name(look):
    return "taxi/Passenger_" + look


def passenger(b, look):
    """A fare: a person with a capsule and an upright body, walking on "vertical", sitting on
    "Sit"."""
    w = passenger_name(look)
    return b.obj("Passenger", tag="Passenger", comps=[
        b.comp("CharacterBody", w, look=look),
        b.comp("Animator", w, controller="passenger"),
        b.comp("Rigidbody", w, mass=60, constraints=112),
        b.comp("CapsuleCollider", w, radius=0.3, height=1.75, center=[0, 0.875, 0]),
        b.comp("Passenger", w),
    ])


# ---- taxis --------------------------------------------------------------------------------
def _rear_door(b, name, side, s, paint):
    """A rear door on the "car_door" swing ("Open" turns its "Hinge" +70 degrees and back). The
    left one hangs at its front edge, the right one at its rear edge, so that turn swings
    each out from the body."""
    w, h, _ = s["body"]
    _, ch, _, cz = s["cabin"]
    floor = s["wheel"] * 0.9
    front = cz - 0.05
    pivot, panel = (front, -0.5) if side < 0 else (front - 1.0, 0.5)
    return b.obj("RearDoor" + ("L" if side < 0 else "R"), id=name + ("doorBL" if side < 0 else "doorBR"),
                 pos=[side * (w / 2 + 0.03), floor, pivot], comps=[
        b.comp("Animator", name, controller="car_door"),
        b.comp("AudioSource", name, clip="CarDoor", playOnAwake=False, spatialBlend=1, minDistance=3,
               maxDistance=30),
    ], children=[b.obj("Hinge", children=[
        b.part("Panel", "box", paint, [0, h / 2, panel], [0.05, h * 0.95, 1.0]),
        b.part("Window", "box", vehicles.GLASS, [0, h + ch * 0.5, panel], [0.05, ch * 0.75, 0.9]),
    ])])


def taxi(b, name):
    """A parked car of the taxi shape whose helper is the taxi's, with its rear doors, a walk
    point beside each and the back seat."""
    s = vehicles.CAR_SHAPES["taxi"]
    o = vehicles.parked_car(b, name, "taxi", YELLOW)
    w = s["body"][0]
    cz = s["cabin"][3]
    floor = s["wheel"] * 0.9
    # No traffic drivers: a taxi waits empty, and their draw at start would shift the scene's
    # random sequence for everything after it.
    o["components"] = [c for c in o["components"] if c["type"] != "DriverSelector"]
    o["children"] = [c for c in o["children"] if not c.get("name", "").startswith("Driver")
                     or c.get("name") == "DriverDoor"]
    for c in o["components"]:
        if c["type"] == "CarHelper":
            fields = {k: v for k, v in c.get("fields", {}).items() if k != "driver"}
            t = b.comp("TaxiHelper", name, taxiPointLeft=ref(name + "pointL"),
                       taxiPointRight=ref(name + "pointR"), rigid=ref(name),
                       doorBL=ref(name + "doorBL"), doorBR=ref(name + "doorBR"),
                       backSitPos=ref(name + "backSit"))
            if t:
                t["fields"] = dict(fields, **t.get("fields", {}))
                c.clear()
                c.update(t)
    o["children"] += [
        _rear_door(b, name, -1, s, YELLOW),
        _rear_door(b, name, 1, s, YELLOW),
        b.obj("taxiPointLeft", id=name + "pointL", pos=[-(w / 2 + 1.0), 0, cz - 0.6]),
        b.obj("taxiPointRight", id=name + "pointR", pos=[w / 2 + 1.0, 0, cz - 0.6]),
        b.obj("backSitPos", id=name + "backSit", pos=[0.35, floor - 0.3, cz - 0.75]),
        b.obj("mapIcon", layer=MAPICON, pos=[0, 30, 0], scale=[9, 1, 9],
              comps=[b.mesh("cylinder", YELLOW, emission=YELLOW + [1], shadows=False)]),
    ]
    return o


# ---- stops and missions -------------------------------------------------------------------
def bus_stop(b, mid, kind, anchor, count):
    """A stop beside the shelter at `anchor`: the trigger over the kerb lane (off until its
    step wakes it), the route target in that lane, and three spots on the pavement."""
    pos, yaw = anchor["position"], anchor["yaw"]
    out = _rot_y([0, 0, 1], yaw)  # from the shelter toward the road
    along = _rot_y([1, 0, 0], yaw)
    sid = "taxi%d%s" % (mid, kind)

    def at(a, o):
        return _add(pos, [along[i] * a + out[i] * o for i in range(3)])
    spots = [b.obj("spot%d" % i, id="%sSpot%d" % (sid, i), pos=at(a, 1.2), rot=[0, yaw, 0])
             for i, a in enumerate([0, -1.6, 1.6])]
    lane = at(0, STOP_LANE)
    collider = b.obj("BusStopTrigger", id=sid + "Trigger", tag="BusStop", layer=TRIGGER, active=False,
                     pos=lane, rot=[0, yaw, 0],
                     comps=[b.comp("BoxCollider", sid, isTrigger=True, size=[12, 3, 5], center=[0, 1.5, 0])],
                     children=[b.part("Marker", "cylinder", YELLOW, [0, 0.04, 0], [4, 0.02, 4],
                                      emission=YELLOW + [0.7], shadows=False)])
    nav = b.obj("navPoint", id=sid + "Nav", pos=lane)
    return b.obj(("PickStop" if kind == "Pick" else "DropStop"), id=sid + "Stop", comps=[
        b.comp("TaxiBusStop", sid, allPrefabs=[tmpl(passenger_name(l)) for l in PASSENGER_LOOKS],
               allPoints=[ref(s["id"]) for s in spots], numberOfPassanger=count,
               colliderObj=ref(sid + "Trigger")),
    ], children=spots + [collider, nav])


def mission(b, mid, pick_anchor, drop_anchor, count):
    m = "taxiMission%d" % mid
    pick = bus_stop(b, mid, "Pick", pick_anchor, count)
    drop = bus_stop(b, mid, "Drop", drop_anchor, 1)

    def step(field, cls, **fields):
        return b.obj(field, id=m + field, active=False, comps=[b.comp(cls, m + field, **fields)])
    steps = [
        step("start", "TaxiMissionStart"),
        step("pick", "TaxiMissionPick", navPoint=ref("taxi%dPickNav" % mid), busStop=ref("taxi%dPickStop" % mid)),
        step("pickCutScene", "TaxiMissionPickUpCutScene"),
        step("drop", "TaxiMissionDrop", navPoint=ref("taxi%dDropNav" % mid), busStop=ref("taxi%dDropStop" % mid)),
        step("dropCutScene", "TaxiMissionDropCutScene"),
        step("end", "TaxiMissionEnd"),
    ]
    fields = {s["name"]: ref(s["id"]) for s in steps}
    return b.obj("TaxiMission%d" % mid, id=m, active=False,
                 comps=[b.comp("TaxiMission", m, **fields)], children=steps + [pick, drop])


def manager(b, city, templates, offset):
    """`openWorldMissionManager`: the open world's job manager and the taxi missions, the
    taxis (`missionVehicals`) and their map icons (`missionIcons`), shown 2 s after start."""
    for look in PASSENGER_LOOKS:
        templates[passenger_name(look)] = passenger(_own(b), look)
    taxis = []
    icons = []
    for name, bay in TAXIS:
        p, yaw = city.at(bay)
        p = offset(p, dy=0.02)
        t = taxi(b, name)
        t["position"] = [round(v, 3) for v in p]
        t["rotation"] = [0, round(yaw, 3), 0]
        taxis.append(t)
        icons.append(b.obj("taxiRank" + name[-1], layer=MAPICON, pos=offset(p, dy=29), scale=[14, 1, 14],
                           comps=[b.mesh("cylinder", [0.3, 0.25, 0.05], emission=YELLOW + [0.4],
                                         shadows=False)]))
    missions = [mission(b, i + 1, city.anchors["busstop:%d" % p], city.anchors["busstop:%d" % d], n)
                for i, (p, d, n) in enumerate(MISSIONS)]
    return b.obj("openWorldMissionManager", id="openWorldMissionManager", active=False, comps=[
        b.comp("OpenWorldMissionManager", "openWorldMissionManager", taxiManager=ref("openWorldMissionManager"),
               missionIcons=ref("missionIcons"), missionVehicals=ref("missionVehicals")),
        b.comp("TaxiMissionManager", "openWorldMissionManager",
               allMissions=[ref(m["id"]) for m in missions]),
    ], children=[
        b.obj("missionVehicals", id="missionVehicals", active=False, children=taxis),
        b.obj("missionIcons", id="missionIcons", active=False, children=icons),
    ] + missions)
