"""Walkers and patrols: the templates missions reuse (a walker loop, a gangster walk, a hover
patrol car, a gangster car and its wreck) and a few of each going round their routes in the
open world. The gameplay builder calls these with one-line hooks; everything walkers put in
the scene comes from here.

Routes are scene objects the walkers reference, so the open world's walkers are written in
place (a template copy cannot take field values); the templates carry no route and missions
fill it in after copying.
"""

from scene import Builder, ref, refs, tmpl

ENEMY, VEHICLE, NO_SELF_COLLIDE = 11, 16, 2
WALK_AREA, ROAD_AREA = 1 << 0, 1 << 1  # navigation area masks
# Paths limited to roads (or to roads and walkable ground) do not get through the built city
# mesh's crossings yet (the cars circled their first corner), so the patrol cars' agents keep
# the default mask of every area; their routes run along the road grid, so they keep to it.
PATROL_AREAS = -1
HOVER_HEIGHT = 0.6    # a patrol car floats this high over the road (agent base offset)
GANGSTER_HEIGHT = 0.92  # a gangster car's pivot over the road (WayPointsMovement's reset height)
CAR_MASS = 1000


def _own_ids(b):
    """A builder for one template file: ids are unique per file, not across the scene's."""
    t = Builder(b.classes)
    t.dropped = b.dropped
    return t


# ---- looks ----------------------------------------------------------------------------------
def car_body(b, paint, trim, lift=0.0):
    """A car's body from primitives, pivot on the ground below its middle (another body
    builder can replace this one: it returns the children of a "Body" object)."""
    glass = [0.15, 0.2, 0.28, 0.9]
    return [
        b.part("Chassis", "box", paint, [0, lift + 0.55, 0], [1.9, 0.6, 4.2]),
        b.part("Cabin", "box", glass, [0, lift + 1.1, -0.2], [1.7, 0.55, 2.2]),
        b.part("Roof", "box", paint, [0, lift + 1.4, -0.2], [1.72, 0.08, 2.0]),
        b.part("Bumper", "box", trim, [0, lift + 0.4, 2.12], [1.95, 0.25, 0.12]),
        b.part("BumperRear", "box", trim, [0, lift + 0.4, -2.12], [1.95, 0.25, 0.12]),
    ]


def _ice(b, where, mesh_id, p):
    """The dormant freeze: CarIce saved disabled (the ice throw enables it), its effects
    hidden until then."""
    fx = dict(loop=False, playOnAwake=False, rate=0, duration=0.6, startLifetime=0.6,
              startSpeed=4, startSize=0.4, endSize=0.1, spreadAngle=80)
    children = [
        b.obj("freezeFX", id=p + "freezeFX", layer=NO_SELF_COLLIDE, pos=[0, 1, 0], comps=[
            b.comp("ParticleSystem", where, bursts=[{"time": 0, "count": 40}],
                   startColor=[0.75, 0.95, 1, 1], endColor=[0.6, 0.85, 1, 0], **fx)]),
        b.obj("shatterFX", id=p + "shatterFX", layer=NO_SELF_COLLIDE, pos=[0, 1, 0], comps=[
            b.comp("ParticleSystem", where, bursts=[{"time": 0, "count": 60}],
                   startColor=[0.85, 0.97, 1, 1], endColor=[0.7, 0.9, 1, 0], gravity=6, **fx)]),
    ]
    comp = b.comp("CarIce", where, enabled=False, frozenWaitTime=3, carMesh=ref(mesh_id),
                  freezeMaterial={"color": [0.7, 0.9, 1, 0.85], "emission": [0.3, 0.6, 0.8, 0.4]},
                  freezeFX=ref(p + "freezeFX"), shatterFX=ref(p + "shatterFX"))
    return comp, children


def _boosters(b, glow, p):
    return b.obj("Boosters", id=p + "Boosters", children=[
        b.part("Jet%s" % s, "cylinder", [0.15, 0.16, 0.2], [x, 0.25, -1.6], [0.45, 0.35, 0.45],
               emission=glow + [1], shadows=False)
        for s, x in (("L", -0.6), ("R", 0.6))])


# ---- objects (templates and open-world copies share them) -----------------------------------
def _prefix(name):
    """Ids inside one car, unique across the scene's cars."""
    return name[0].lower() + name[1:] + "_"


def _person(b, name, look, cls, where, points=(), tag="Untagged", layer=ENEMY, pos=None, yaw=0):
    return b.obj(name, tag=tag, layer=layer, pos=pos, rot=[0, yaw, 0], comps=[
        b.comp("CharacterBody", where, look=look),
        b.comp("Animator", where, controller="people"),
        b.comp("Rigidbody", where, mass=70, isKinematic=True),
        b.comp("CapsuleCollider", where, radius=0.3, height=1.8, center=[0, 0.9, 0]),
        b.comp("NavMeshAgent", where, speed=1.4, acceleration=4, radius=0.35, height=1.8,
               areaMask=WALK_AREA),
        b.comp(cls, where, points=refs(points)),
    ])


def walker(b, name="WalkerLoop", look="man1", points=(), pos=None, yaw=0):
    return _person(b, name, look, "PedestrianWalk", "walkers/" + name, points, tag="Pedestrains",
                   pos=pos, yaw=yaw)


def gangster_walk(b, name="GangsterWalk", look="gangster1", points=(), pos=None, yaw=0):
    return _person(b, name, look, "GangsterWalk", "walkers/" + name, points, tag="Enemy",
                   pos=pos, yaw=yaw)


def patrol_car(b, name="PatrolCar", points=(), pos=None, yaw=0):
    """A hover patrol car: a kinematic body its agent drives on the road area; tag "Car"
    for the rope launcher and the ice throw."""
    w = "walkers/" + name
    p = _prefix(name)
    ice, ice_fx = _ice(b, w, p + "Paint", p)
    body = car_body(b, [0.12, 0.2, 0.55], [0.85, 0.85, 0.9])
    body[0] = b.obj("Chassis", id=p + "Paint", pos=[0, 0.55, 0], scale=[1.9, 0.6, 4.2],
                    comps=[b.mesh("box", [0.12, 0.2, 0.55])])
    return b.obj(name, tag="Car", layer=VEHICLE, pos=pos, rot=[0, yaw, 0], comps=[
        b.comp("Rigidbody", w, mass=CAR_MASS, isKinematic=True),
        b.comp("BoxCollider", w, size=[1.9, 1.4, 4.2], center=[0, 0.8, 0]),
        b.comp("NavMeshAgent", w, speed=9, acceleration=6, angularSpeed=90, radius=1.2,
               height=1.6, baseOffset=HOVER_HEIGHT, areaMask=PATROL_AREAS, stoppingDistance=0),
        b.comp("Patrol", w, Boosters=ref(p + "Boosters"), points=refs(points)),
        b.comp("TrafficAgent", w, kind="car"),  # the traffic keeps its gap and brakes for it
        ice,
    ], children=[b.obj("Body", children=body), _boosters(b, [0.4, 0.8, 1], p)] + ice_fx)


def gangster_car(b, name="GangsterCar", waypoints=(), pos=None, yaw=0):
    """A gangster car on its waypoints, moved by its character controller at its pivot
    height; tag "GangsterCar" on the body the rope and the ice hit; a wreck when destroyed."""
    w = "walkers/" + name
    p = _prefix(name)
    ice, ice_fx = _ice(b, w, p + "Paint", p)
    body = car_body(b, [0.1, 0.1, 0.1], [0.75, 0.6, 0.15], lift=-GANGSTER_HEIGHT)
    body[0] = b.obj("Chassis", id=p + "Paint", pos=[0, 0.55 - GANGSTER_HEIGHT, 0],
                    scale=[1.9, 0.6, 4.2], comps=[b.mesh("box", [0.1, 0.1, 0.1])])
    shell = b.obj("Body", tag="GangsterCar", layer=VEHICLE, comps=[
        b.comp("BoxCollider", w, size=[1.9, 1.4, 4.2], center=[0, 0.8 - GANGSTER_HEIGHT, 0])],
        children=body)
    return b.obj(name, layer=VEHICLE, pos=pos, rot=[0, yaw, 0], comps=[
        b.comp("Rigidbody", w, mass=CAR_MASS, isKinematic=True),
        b.comp("CharacterController", w, radius=0.9, height=1.8, stepOffset=0.3),
        b.comp("WayPointsMovement", w, Boosters=ref(p + "Boosters"), waypoint=refs(waypoints),
               patrolSpeed=7, pauseDuration=2, explodedBody=tmpl("walkers/GangsterCarWreck")),
        ice,
    ], children=[shell, b.obj("BoostersPivot", pos=[0, -GANGSTER_HEIGHT, 0],
                              children=[_boosters(b, [1, 0.5, 0.15], p)])] + ice_fx)


def wreck(b):
    burnt, soot = [0.12, 0.1, 0.09], [0.05, 0.05, 0.05]
    return b.obj("GangsterCarWreck", layer=VEHICLE, comps=[
        b.comp("BoxCollider", "walkers/GangsterCarWreck", size=[1.9, 1.0, 4.2], center=[0, 0.5, 0])],
        children=[b.obj("Body", children=car_body(b, burnt, soot, lift=-0.15)),
                  b.copy("effects/Smoke", pos=[0, 1.2, 0.5])])


def templates(b, out):
    """The walker loop, the gangster walk, the patrol car, the gangster car and its wreck."""
    out["walkers/WalkerLoop"] = walker(_own_ids(b))
    out["walkers/GangsterWalk"] = gangster_walk(_own_ids(b))
    out["walkers/PatrolCar"] = patrol_car(_own_ids(b))
    out["walkers/GangsterCar"] = gangster_car(_own_ids(b))
    out["walkers/GangsterCarWreck"] = wreck(_own_ids(b))


# ---- the open world -------------------------------------------------------------------------
# Block loops by the road grid's crossings (x, z of the corners, as lines of the city's
# roads), chosen 60 m and more from the start pose and its gang.
PATROL_LOOPS = [((71.0, 144.5), (71.0, 144.5)), ((-147.0, -73.5), (-147.0, -73.5)),
                ((-73.5, 0.0), (71.0, 144.5))]
GANGSTER_LOOPS = [((71.0, 144.5), (-73.5, 0.0)), ((-218.0, -147.0), (0.0, 71.0))]
PAVEMENT_INSET = 2.0  # from the road's edge to the pavement's middle line
LANE_OFFSET = 1.75    # from a road's middle line to its inner lane's (half the city's lane width)


def _corners(xs, zs, y=0.0, out=0.0):
    """A block loop's corners in driving order, `out` metres outside the road lines: the
    loops run with the block on their left, so the outer lane keeps to the traffic's side."""
    (x0, x1), (z0, z1) = xs, zs
    x0, x1, z0, z1 = x0 - out, x1 + out, z0 - out, z1 + out
    return [[x0, y, z0], [x1, y, z0], [x1, y, z1], [x0, y, z1]]


def _route(b, prefix, pts):
    ids = ["%s_p%d" % (prefix, i) for i in range(len(pts))]
    return ids, b.obj("Route", children=[b.obj("Point%d" % i, id=ids[i], pos=p)
                                         for i, p in enumerate(pts)])


def _pavement_loop(city, at, yaw, rot_y, offset, ahead, length, side):
    """Two points on the pavement the start pose stands on (or across its road), `ahead`
    and `ahead + length` metres along its facing."""
    road = next(r for r in city.d["roads"]
                if not r["alongZ"] and abs(abs(at[2] - r["coord"]) - (r["width"] / 2 + PAVEMENT_INSET)) < 0.6)
    z = road["coord"] + side * (at[2] - road["coord"])
    return [offset([at[0], 0.0, z], *rot_y([0, 0, d], yaw)) for d in (ahead, ahead + length)]


def open_world(b, city, rot_y, offset):
    """Patrol cars round three blocks, gangster cars round two, and walkers on the start's
    street beyond its gang (26 m and more ahead of the start pose)."""
    at, yaw = city.at("spawn:0")
    groups = []
    for i, loop in enumerate(PATROL_LOOPS):
        # In its lane, not on the road's middle line where it grazed both lanes' cars.
        corners = _corners(*loop, out=LANE_OFFSET)
        ids, route = _route(b, "patrolCar%d" % i, corners)
        start = corners[0]
        groups.append(b.obj("PatrolCar%dLoop" % i, children=[
            patrol_car(b, "PatrolCar%d" % i, ids, pos=start, yaw=90), route]))
    for i, loop in enumerate(GANGSTER_LOOPS):
        pts = _corners(*loop, y=GANGSTER_HEIGHT, out=LANE_OFFSET)
        ids, route = _route(b, "gangsterCar%d" % i, pts)
        groups.append(b.obj("GangsterCar%dLoop" % i, children=[
            gangster_car(b, "GangsterCar%d" % i, ids, pos=pts[0], yaw=90), route]))
    # (name, look, metres ahead, loop length, this pavement or across the road, maker): all
    # within the start's block, past its gang.
    walks = [("Walker0", "man2", 30, 18, 1, walker), ("Walker1", "woman1", 26, 22, -1, walker),
             ("Walker2", "woman3", 36, 12, 1, walker),
             ("GangsterWalker0", "gangster2", 30, 16, -1, gangster_walk)]
    for i, (name, look, ahead, length, side, make) in enumerate(walks):
        pts = _pavement_loop(city, at, yaw, rot_y, offset, ahead, length, side)
        pts = [p if city.on_pavement(p) else None for p in pts]
        if None in pts:
            raise ValueError("%s: its loop leaves the pavement" % name)
        ids, route = _route(b, _prefix(name)[:-1], pts)
        groups.append(b.obj(name + "Loop", children=[
            make(b, name, look, ids, pos=pts[0], yaw=yaw), route]))
    return b.obj("Walkers", children=groups)
