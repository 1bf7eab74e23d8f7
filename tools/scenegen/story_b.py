"""Story content of the chase levels (4, 7, 9, 13, 15, 16, 18): their `M_Mission_7` roots
(a briefing over the cut scene, a point to reach, the chase), and the mounting of the ready
hover ride the hover levels start on.

`add(gen, scene)` runs after the scene is built and before `missions.fill`.

- Street chases (4 bank robbers, 9 shop robbers, 13 explosives van, 15 abductors, 16 the
  suspicious van, 18 kidnappers): the point is a trigger across the start's road 22 m ahead,
  under the go-to task; the getaway car ("KidnapperCar", tag "GangsterCar" on its shell)
  waits under the chase task, short of the first crossing, and drives its waypoints in the
  traffic's lane (loop off) once the chase starts. The hero on foot completes the point by
  his touch; the ready car or bike (the hero hidden) through a trigger binding filtered by
  its name, so a pass reports once. The chase ends by a catch (the car's "Catch" trigger:
  the hero's touch, or the ride through a binding) or three eye-fire hits (`CarDamage` on
  the shell). Levels 21-30 draw roots 4, 9 and 13 with the hero on foot: the start point
  faces the road, every path but the ride's stays open.
- Root 7: the point is the middle of the roof the level starts on; a helicopter circles low
  over it (a looped keyed path, tag "Helicopter", kinematic body) until three eye-fire hits
  (`CarDamage`). It carries no freeze component, so the ice cannot strand the level.
- Hover levels: the level manager shows the ready car or bike at the level's
  `carSpawnPoint` (moved into the chase's lane beside the start) at 7.2 s; a timer binding
  on the level object mounts it at 7.6 s. The car and bike riders, and the level manager's
  hover car, bike and their cameras, are wired to the ready rides (nothing in the career
  shows the mission bike; the mission car rebinds the car rider when the hero walks in).
  The ready car rams root 4's getaway car; its health bar sits in the hover car's controls,
  shown only while the car is ridden.
"""

import math

import cutscenes
import hover
import missions
import walkers
from missions import START, task
from scene import ref

CUT_SCENE_SECONDS = 6.5  # the shot's 6 s dolly, the briefing's 5 s typing inside it
TRIGGER = 17
VEHICLE = 16
GLOW = [1.0, 0.75, 0.2]
# Street chases: level -> (the ready ride, the getaway car's paint).
CAR, BIKE = "carReady", "bikeReady"
STREET = {4: (CAR, [0.1, 0.1, 0.12]), 9: (BIKE, [0.35, 0.05, 0.05]),
          13: (CAR, [0.85, 0.85, 0.82]), 15: (BIKE, [0.1, 0.2, 0.12]),
          16: (CAR, [0.25, 0.22, 0.18]), 18: (CAR, [0.08, 0.08, 0.2])}
LANE_FROM_MIDDLE = 1.75  # the city's lanes are 3.5 m wide
SPAWN_AHEAD = 4.0  # the ready ride, in the lane beside the start
CHECKPOINT_AHEAD = 22.0
CHECKPOINT_ACROSS = 21.0
# The getaway car's waypoints, metres ahead of the start; the first short of the crossing
# (about 52 m ahead on every chase road), where it waits for the ride.
ROUTE = [44.0, 100.0, 160.0, 220.0]
CITY_EDGE = 275.0
GETAWAY_SPEED = 6.0  # m/s: a running hero keeps up, the hover rides outrun it
CATCH_WIDTH = 4.4  # a reach beside the car's 1.9 m: a hero running along its side grabs it
GETAWAY_PAUSE = 2.0  # at each waypoint: the hero on foot closes in for a catch or the beam
MOUNT_AT = 7.6  # just after the ready vehicle is placed (LevelManager.kReadyDelayCareer)
MOUNT_OPS = {CAR: "ActivateHoverCarAndPlayer", BIKE: "ActivateHoverBikeAndPlayer"}
ROOF_MARK = 12.0  # the rooftop point's trigger, metres square: most of the roof's middle
HELI_RING = 12.0  # metres around the rooftop checkpoint
HELI_ABOVE = 3.5  # over the roof: inside the hero's aim sensor
HELI_LAP = 24.0  # seconds a lap


def _fwd(yaw):
    return cutscenes.rot_y([0, 0, 1], yaw)


def _round(v):
    return [round(x, 3) for x in v]


def _lane(city, start, yaw):
    """The lane of the road on the start's right whose traffic runs along the start's heading
    (the far one: traffic keeps right): a function of metres ahead (or the road's middle),
    each point clamped inside the city."""
    f = _fwd(yaw)
    r = cutscenes.rot_y([1, 0, 0], yaw)
    along_z = abs(f[2]) > 0.5
    axis = 0 if along_z else 2  # the road's cross coordinate
    side = 1 if r[axis] > 0 else -1
    roads = [rd for rd in city.d["roads"] if rd["alongZ"] == along_z
             and 0 < (rd["coord"] - start[axis]) * side < 20]
    if not roads:
        raise ValueError("no road on the right of the start %s" % start)
    road = min(roads, key=lambda rd: abs(rd["coord"] - start[axis]))
    lane = road["coord"] + side * LANE_FROM_MIDDLE

    def at(d, y=0.0, middle=False):
        p = [start[0] + f[0] * d, y, start[2] + f[2] * d]
        p[axis] = road["coord"] if middle else lane
        k = 2 if along_z else 0
        p[k] = max(-CITY_EDGE, min(CITY_EDGE, p[k]))
        return _round(p)
    return at


def _checkpoint(b, i, pos, yaw=0.0, across=8.0, deep=8.0, binding=None):
    """A glowing ring with a trigger volume `across` by `deep` metres; `binding` (a vehicle
    name) also reports the root's script when that vehicle drives through."""
    comps = [b.comp("BoxCollider", "m%d_checkpoint" % i, isTrigger=True, size=[across, 4, deep],
                    center=[0, 2, 0])]
    if binding:
        comps.append(b.comp("SceneBinding", "m%d_checkpoint" % i, source="trigger", name=binding,
                            once=True, calls=b.calls(b.call("missionRoot%d" % i, "M_Mission_7.TaskisCompleted",
                                                            where="m%d_checkpoint" % i))))
    return b.obj("GoToPoint%d" % i, id="m%d_checkpoint" % i, layer=TRIGGER, pos=pos, rot=[0, yaw, 0],
                 active=False,
                 comps=comps, children=[
                     b.part("Ring", "cylinder", GLOW + [0.55], [0, 0.05, 0], [6, 0.05, 6],
                            emission=GLOW + [1], shadows=False),
                     b.part("Beacon", "cylinder", GLOW + [0.25], [0, 6, 0], [0.6, 6, 0.6],
                            emission=GLOW + [1], shadows=False)])


def _getaway_car(b, i, lane, yaw, paint, ride):
    """The chased car: a gangster car without its freeze, named "KidnapperCar", stopped by
    three eye-fire hits and caught by touch."""
    name = "KidnapperCar%d" % i
    pts = [lane(d, walkers.GANGSTER_HEIGHT) for d in ROUTE]
    ids = ["m%d_route%d" % (i, k) for k in range(len(pts))]
    car = walkers.gangster_car(b, name, ids, pos=pts[0], yaw=yaw)
    b._claim_id(car, "m%d_kidnapperCar" % i)
    car["name"] = "KidnapperCar"
    car["tag"] = "GangsterCar"
    car["components"] = [c for c in car["components"] if c["type"] != "CarIce"]
    for c in car["components"]:
        if c["type"] == "WayPointsMovement":
            c["fields"].update(loop=False, patrolSpeed=GETAWAY_SPEED, pauseDuration=GETAWAY_PAUSE)
    car["children"] = [c for c in car["children"] if c.get("name") not in ("freezeFX", "shatterFX")]
    shell = car["children"][0]
    shell["components"].append(b.comp("CarDamage", name))
    # The beam aims a metre over the car's pivot (0.92 m up), over its roof: the loot boxes
    # strapped on top take the hit.
    for c in shell["components"]:
        if c["type"] == "BoxCollider":
            c["fields"].update(size=[1.9, 2.2, 4.2], center=[0, 1.2 - walkers.GANGSTER_HEIGHT, 0])
    shell["children"].append(b.part("LootBoxes", "box", [0.35, 0.25, 0.12],
                                    [0, 1.75 - walkers.GANGSTER_HEIGHT, -0.3], [1.5, 0.6, 1.8]))
    for part in shell["children"]:
        if part.get("name") == "Chassis":
            part["components"][0]["fields"]["materials"][0]["color"] = paint + [1]
    catch = b.comp("SceneBinding", name, source="trigger", name=ride, once=True,
                   calls=b.calls(b.call("m%d_carChase" % i, "M_ChaseMission.CompleteTask", where=name)))
    car["children"].append(b.obj("Catch", layer=TRIGGER, pos=[0, -walkers.GANGSTER_HEIGHT, 0], comps=[
        b.comp("BoxCollider", name, isTrigger=True, size=[CATCH_WIDTH, 2.4, 5.6], center=[0, 1.1, 0]),
        catch]))
    route = b.obj("Route", children=[b.obj("Point%d" % k, id=ids[k], pos=p) for k, p in enumerate(pts)])
    return car, route


def _root(gen, i, goal, chase):
    """The `M_Mission_7` chain of root `i`: start, cut scene, `goal` (the checkpoint under the
    go-to task), `chase` (what is chased, under the chase task)."""
    shot = "cutSceneShot%d" % i
    return {
        "script": ("M_Mission_7", {}),
        "status": "mission7Status",
        "tasks": [
            task("missionStart", "M_MissionStart", startPoint=START, isAirplaneStart=False),
            task("simpleCutScene", "M_SimpleCutScene", time=CUT_SCENE_SECONDS, cam=ref(shot),
                 adopt=[shot]),
            task("goToPoint", "M_GoToPoint", checkPoint=ref("m%d_checkpoint" % i), children=[goal],
                 taskTitle="Reach the marked point"),
            task("carChase", "M_ChaseMission", children=chase, taskTitle="Stop them"),
            task("missionComplete", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [],
        "world": [],
    }


def _street_root(gen, i):
    ride, paint = STREET[i]
    anchor, yaw = gen.start_anchor(i)
    start, _ = gen.city.at(anchor)
    lane = _lane(gen.city, start, yaw)
    car, route = _getaway_car(gen.b, i, lane, yaw, paint, ride)
    # Across the road and both kerbs: a ride or a walker passing that point touches it.
    goal = _checkpoint(gen.b, i, lane(CHECKPOINT_AHEAD, middle=True), yaw=yaw, across=CHECKPOINT_ACROSS,
                       binding=ride)
    return _root(gen, i, goal, [car, route])


def _helicopter(b, i, centre):
    """Circles the rooftop checkpoint on a looped keyed path, facing along it."""
    w = "m%d_helicopter" % i
    keys = []
    steps = 8
    for k in range(steps + 1):
        a = 2 * math.pi * k / steps
        p = [centre[0] + HELI_RING * math.sin(a), centre[1] + HELI_ABOVE, centre[2] + HELI_RING * math.cos(a)]
        keys.append({"time": round(HELI_LAP * k / steps, 3), "position": _round(p),
                     "rotation": [0, round(math.degrees(a) + 90, 2), 0]})
    dark, red = [0.15, 0.16, 0.18], [0.6, 0.1, 0.1]
    return b.obj("CriminalHelicopter", id=w, tag="Helicopter", layer=VEHICLE, pos=keys[0]["position"],
                 rot=keys[0]["rotation"], comps=[
                     b.comp("Rigidbody", w, mass=1500, isKinematic=True),
                     b.comp("BoxCollider", w, size=[2.4, 2.4, 6], center=[0, 0, 0]),
                     b.comp("LegacyAnimation", w, keys=keys, loop=True, playOnEnable=True),
                     b.comp("HelicopterMoving", w),
                     b.comp("CarDamage", w),
                     b.comp("AudioSource", w, clip="HelicopterRotor", loop=True, playOnAwake=True,
                            spatialBlend=1, volume=0.8, minDistance=6, maxDistance=120),
                 ], children=[
                     b.part("Cabin", "sphere", red, [0, 0, 0.6], [2.2, 2.0, 3.2]),
                     b.part("Tail", "box", dark, [0, 0.3, -2.6], [0.35, 0.35, 3.4]),
                     b.part("Rotor", "box", dark, [0, 1.2, 0.4], [7.5, 0.06, 0.3]),
                     b.part("Skids", "box", dark, [0, -1.05, 0.4], [1.8, 0.08, 2.6]),
                 ])


def _heli_root(gen, i):
    """The point is the middle of the roof the rooftop start stands on, the helicopter circles
    that roof: the hero walks to it and fires from there."""
    anchor, _ = gen.start_anchor(i)
    start, _ = gen.city.at(anchor)
    roof = next(bd for bd in gen.city.d["buildings"]
                if bd["footprint"][0] <= start[0] <= bd["footprint"][2]
                and bd["footprint"][1] <= start[2] <= bd["footprint"][3])
    p, _ = gen.city.at("roof:" + roof["name"])
    goal = _checkpoint(gen.b, i, _round([p[0], p[1] + 0.05, p[2]]), across=ROOF_MARK, deep=ROOF_MARK)
    return _root(gen, i, goal, [_helicopter(gen.b, i, p)])


def _find(scene, key):
    """The object named or identified `key` (level objects share names with their start poses)."""
    for root in scene["objects"]:
        for o in hover._walk(root):
            if key in (o.get("name"), o.get("id")):
                return o
    raise KeyError(key)


def _set(o, type_, **fields):
    for c in o.get("components", []):
        if c["type"] == type_:
            c.setdefault("fields", {}).update(fields)
            return
    raise KeyError("%s has no %s" % (o.get("name"), type_))


def _ride_ready(gen, scene):
    """The riders and the level manager take the ready vehicles; hover levels mount them."""
    b = gen.b
    for i in range(5):
        _set(_find(scene, "HoverCarPlayers%d" % (i + 1)), "HoverCarPlayer",
             HoverBody=ref("carReadyBody"), PlayerGetInCarPosition=ref("carReadyGetIn"),
             PlayerDrivingPositionOnCar=ref("carReadyDrive"), HoverCarRigidBody=ref("carReady"),
             SnowBeam=ref("carReadySnowBeam"), Trails=ref("carReadyTrails"),
             hovericon=ref("carReadyIcon"))
        _set(_find(scene, "HoverBikePlayers%d" % (i + 1)), "HoverBikePlayer",
             HoverBody=ref("bikeReady"), PlayerSittingPositionOnHoverBike=ref("bikeReadySeat"),
             PlayerGetOnBikePosition=ref("bikeReadyGetOn"), PlayerExitPosition=ref("bikeReadyExit"),
             SnowBeam=ref("bikeReadySnowBeam"), HoverBikeRigidbody=ref("bikeReady"),
             hovericon=ref("bikeReadyIcon"))
    _set(_find(scene, "levelManager"), "LevelManager", HoverCar=ref("carReadyBody"),
         HoverCarCamera=ref("carReadyCam"), HoverBike=ref("bikeReady"),
         HoverBikeCamera=ref("bikeReadyCam"))
    controls = _find(scene, "HoverCarControls")
    controls["children"].append(gen.ui.bar("KidnapperCarHealth", "KidnapperCarHealth",
                                           [0.95, 0.35, 0.15, 1], (540, -150), 400, 32,
                                           "<b>GETAWAY CAR</b>"))
    _set(_find(scene, "carReady"), "HoverCar", KidnapperCarHealth=ref("KidnapperCarHealth"),
         KidnapperCar=ref("m4_kidnapperCar"))
    for lid, (ride, _) in STREET.items():
        anchor, yaw = gen.start_anchor(lid)
        lane = _lane(gen.city, gen.city.at(anchor)[0], yaw)
        spawn = _find(scene, "level%dcarSpawnPoint" % lid)
        spawn["position"] = lane(SPAWN_AHEAD, spawn["position"][1])
        level = _find(scene, "level%d" % lid)
        level.setdefault("components", []).append(b.comp(
            "SceneBinding", "Level%d" % lid, source="timer", seconds=MOUNT_AT, once=True,
            calls=b.calls(b.call("levelManager", "LevelManager." + MOUNT_OPS[ride],
                                 where="Level%d" % lid))))


def _face_the_road(gen, scene, i):
    """The root's start point takes the level start's heading: drawn by levels 21-30, the
    hero on foot starts facing along the chase's road (or across the roof)."""
    _, yaw = gen.start_anchor(i)
    root = _find(scene, "MissionRoot%d" % i)
    start = next(c for c in root["children"] if c.get("name") == "startPoint")
    start["rotation"] = [0, yaw, 0]


def add(gen, scene):
    for i in STREET:
        missions.ROOTS[i] = _street_root(gen, i)
    missions.ROOTS[7] = _heli_root(gen, 7)
    for i in list(STREET) + [7]:
        _face_the_road(gen, scene, i)
    _ride_ready(gen, scene)
