"""Story content of levels 6, 8, 10, 14 and 20: their mission roots in `missions.ROOTS`.

`add(gen, scene)` runs after the scene is built and before `missions.fill`. Places are taken
from each level's cut-scene stage (`cutscenes.Stage`, ahead of the start on its pavement) and
checked to stand in the open; what a task counts stands in its own top-level group.

- Root 6 (M_Mission_6, the stolen briefcase): the briefing's cut scene holds the briefcase
  dialogue (started 5.5 s in, once the briefing is typed; its end ends the cut scene). Fight 1:
  two gangsters; once one is down the other is swapped for the snatcher, who runs off to the
  hideout where fight 2's pair waits; fight 3 is one more. The end scene is the briefcase
  handed back (its "TAP TO CONTINUE" hand-over ends it), the hero hidden.
- Root 14 (M_Mission_6): three suicide bombers up the street, one a fight; the end scene
  looks over the last one's corner.
- Root 8 (M_Mission_4, the vans): the opening cut scene holds the blast dialogue over the
  four vans; three of them hold a bomb (a `Bomb` and its trigger tagged "Bomb", shown while
  its task runs: the hero standing in it gets the defuse button), the fourth is a decoy. Each
  bomb done moves the blast scene's van counter (`MissionTask.UpdateVans`). The building
  behind the vans is the restricted one: touching it fails the level.
- Root 10 (M_Mission_8, the stolen car): three car thieves after the plane drop, the mission
  car parked at the kerb (entering it completes "GetInCar"), then the "Finish" line far down
  the start's road, on the coin circuit: the mission car crossing it completes the drive; a
  hero on foot crossing it fails the level.
- Root 20 (M_Mission_10): a phone box on the start's roof (outside the root: its trigger calls
  `StartPhoneCutScene`), the three cut scenes, the gang's base on the road below, two cars to
  wreck, three fights, the boss's place down the road and the armoured truck to board there.
"""

import combat
import cutscenes
import missions
import parked
import story
from missions import START, task
from scene import ref, refs

TRIGGER = 17
SHOT_SECONDS = 6.5  # the shots' 6 s travel; the briefing types over 5 s inside it
DIALOGUE_AT = 5.5  # a dialogue inside a briefing cut scene starts once the briefing is typed
# A cut scene holding a dialogue ends with it; this is only the end if nobody taps it through.
DIALOGUE_CUT_SCENE_SECONDS = 60.0
HANDOVER_SECONDS = 8.0  # the briefcase end scene, if the hand-over is not tapped on
GLOW = [1.0, 0.75, 0.2]
RED = [0.9, 0.12, 0.1]
# The story roots' counted fighter: a melee gangster without the freeze component (the ice
# would take him without a count); the same template as the other roots'.
FIGHTER = "missions/StoryFighter"


def _story_fighter(b):
    t = combat._gangster(b, "StoryFighter", "gangster1", False)
    t["components"] = [c for c in t["components"] if c["type"] != "CharacterIce"]
    return t


def _fighter(b, oid, name, p, face, template=FIGHTER):
    return b.copy(template, id=oid, name=name, active=False, pos=p,
                  rot=[0, cutscenes._yaw_to(p, face), 0])


def _marker(b, oid, name, p, size=(6.0, 4.0, 6.0), tag="CheckPoint", active=False, yaw=0.0):
    """A glowing ring over a trigger volume (a point to reach)."""
    return b.obj(name, id=oid, tag=tag, layer=TRIGGER, pos=p, rot=[0, yaw, 0], active=active,
                 comps=[b.comp("BoxCollider", name, isTrigger=True, size=list(size),
                               center=[0, size[1] / 2, 0])],
                 children=[
                     b.part("Ring", "cylinder", GLOW + [0.55], [0, 0.05, 0], [5, 0.05, 5],
                            emission=GLOW + [1], shadows=False),
                     b.part("Beacon", "cylinder", GLOW + [0.25], [0, 6, 0], [0.5, 6, 0.5],
                            emission=GLOW + [1], shadows=False)])


def _static_shot(gen, sid, at, eye):
    """A static rig at `eye` looking at `at`, over what stands there."""
    b = gen.b
    return b.obj("CutSceneShot", id=sid, active=False, children=[
        b.obj("Focus", id=sid + "Focus", pos=at),
        cutscenes._rig(b, "Rig", sid + "Rig", eye, sid + "Focus")])


def _ended_by(gen, scene, panel_id, task_id):
    """The dialogue panel `panel_id`, going off, ends the mission cut scene `task_id`."""
    b = gen.b
    panel = cutscenes._find({"children": scene["objects"]}, lambda o: o.get("id") == panel_id)
    panel["components"].append(
        b.comp("SceneBinding", panel_id, source="disabled",
               calls=b.calls(b.call(task_id, "M_SimpleCutScene.EndCutSceneByDialogue",
                                    where=panel_id))))
    return panel


def _dialogue_cue(b, panel_id, where):
    """A child of a cut-scene task: DIALOGUE_AT seconds after the task comes on, the dialogue
    on `panel_id` starts."""
    return b.obj("DialogueCue", comps=[
        b.comp("SceneBinding", where, source="timer", seconds=DIALOGUE_AT,
               calls=b.calls(b.call(panel_id, "CutSceneObj.StartCutScene", where=where)))])


def _opening(b, i, field, plane=False, dialogue=None):
    """The start task and the briefing's cut scene `field` over the shot `cutSceneShot<i>`;
    with `dialogue` (a dialogue panel's id) the dialogue plays in it and ends it."""
    shot = "cutSceneShot%d" % i
    cue = [_dialogue_cue(b, dialogue, "MissionRoot%d/%s" % (i, field))] if dialogue else []
    return [task("missionStart", "M_MissionStart", startPoint=START, isAirplaneStart=plane),
            task(field, "M_SimpleCutScene", cam=ref(shot), adopt=[shot], children=cue,
                 time=DIALOGUE_CUT_SCENE_SECONDS if dialogue else SHOT_SECONDS)]


# ---- root 6: the briefcase -------------------------------------------------------------------
# (right, fwd) of the stage: at the kerb and into the road, clear of the walls the hero
# would climb in a fight.
SNATCH = [(3.0, 0.8), (2.0, -0.6)]
HIDEOUT_FWD = 4.0  # every fight within 25 m of the start: the gangs see the hero there and come
HIDEOUT = [(3.5, 0.0), (2.3, 0.8)]
LAST_FWD = 7.0


def _runner(b, oid, p, route_ids, face):
    """The snatcher on the run: a body with its own look, running its route once."""
    w = "m6_snatcher"
    return b.obj("Snatcher", id=oid, tag="Untagged", active=False, pos=p,
                 rot=[0, cutscenes._yaw_to(p, face), 0],
                 comps=[b.comp("CharacterBody", w, look="gangster1"),
                        b.comp("Animator", w, controller="people"),
                        b.comp("CharacterController", w, radius=0.35, height=1.8,
                               center=[0, 0.9, 0]),
                        b.comp("WayPointsMovement", w, waypoint=refs(route_ids), patrolSpeed=5.5,
                               loop=False, character=ref(oid))])


def _root6(gen, scene):
    b = gen.b
    stage = cutscenes.Stage(gen, 6, ahead=16.0)
    pt = lambda r, f, what: story._placed(gen, stage.point(right=r, fwd=f), what)  # noqa: E731
    hero_side = stage.point(fwd=-5)
    fight1 = [_fighter(b, "m6_gangster%d" % i, "Gangster%d" % (i + 1), pt(r, f, "m6 gangster"),
                       hero_side) for i, (r, f) in enumerate(SNATCH)]
    fight2 = [_fighter(b, "m6_hideout%d" % i, "HideoutGangster%d" % (i + 1),
                       pt(r, HIDEOUT_FWD + f, "m6 hideout"), stage.point(fwd=0))
              for i, (r, f) in enumerate(HIDEOUT)]
    last = _fighter(b, "m6_last", "LastGangster", pt(3.0, LAST_FWD, "m6 last"),
                    stage.point(fwd=HIDEOUT_FWD))
    route = [pt(2.5, f, "m6 run") for f in (4.0, 12.0, 24.0)]
    route_ids = ["m6_run%d" % k for k in range(len(route))]
    runner = _runner(b, "m6_snatcher", route[0], route_ids, route[-1])
    world = b.obj("Mission6Gangsters", children=fight1 + fight2 + [last, runner, b.obj(
        "SnatcherRoute", children=[b.obj("Point%d" % k, id=route_ids[k], pos=p)
                                   for k, p in enumerate(route)])])
    _ended_by(gen, scene, "BriefcaseCutScene", "m6_simpleCutScene")
    return {
        "script": ("M_Mission_6", {"hitEffects": ref("m6_hitEffects")}),
        "status": "mission6Status",
        "tasks": [
            *_opening(b, 6, "simpleCutScene", dialogue="BriefcaseCutScene"),
            task("killEnemy", "M_KillEnemy", enemiesToKill=1,
                 allEnemies=refs(o["id"] for o in fight1), isOneEnemyRunAway=True,
                 runAwayTarget=ref("m6_snatcher"), taskTitle="Stop the snatcher"),
            task("killEnemy2", "M_KillEnemy", enemiesToKill=len(fight2),
                 allEnemies=refs(o["id"] for o in fight2), taskTitle="Beat his gang"),
            task("killEnemy3", "M_KillEnemy", enemiesToKill=1, allEnemies=[ref("m6_last")],
                 taskTitle="Get the briefcase back"),
            task("endCutScene", "M_SimpleCutScene", time=HANDOVER_SECONDS,
                 cam=ref("briefcaseEndScene"), adopt=["briefcaseEndScene"]),
            task("missionComplete", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [b.obj("hitEffects", id="m6_hitEffects", active=False)],
        "world": [world],
    }


# ---- root 14: three bombers ------------------------------------------------------------------
# (right, fwd) of the stage, at the kerb; within 25 m of the start, so each sees the hero there
BOMBERS = [(3.0, 0.0), (1.5, 4.0), (3.0, 8.0)]


def _root14(gen):
    b = gen.b
    stage = cutscenes.Stage(gen, 14, ahead=16.0)
    bombers = []
    for i, (r, f) in enumerate(BOMBERS):
        p = story._placed(gen, stage.point(right=r, fwd=f), "Bomber%d" % (i + 1))
        bombers.append(_fighter(b, "m14_bomber%d" % i, "Bomber%d" % (i + 1), p,
                                stage.point(fwd=f - 6)))
    last = stage.point(right=BOMBERS[-1][0], fwd=BOMBERS[-1][1])
    end_shot = _static_shot(gen, "m14_endShot", cutscenes.along(last, 0, up=1.2),
                            stage.point(right=6, up=3.0, fwd=BOMBERS[-1][1] - 5))
    fights = [task(field, "M_KillEnemy", enemiesToKill=1, allEnemies=[ref(o["id"])],
                   taskTitle="Stop the bomber")
              for field, o in zip(("killEnemy", "killEnemy2", "killEnemy3"), bombers)]
    return {
        "script": ("M_Mission_6", {"hitEffects": ref("m14_hitEffects")}),
        "status": "mission6Status",
        "tasks": [
            *_opening(b, 14, "simpleCutScene"),
            *fights,
            task("endCutScene", "M_SimpleCutScene", time=SHOT_SECONDS, cam=ref("m14_endShot"),
                 children=[end_shot]),
            task("missionComplete", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [b.obj("hitEffects", id="m14_hitEffects", active=False)],
        "world": [b.obj("Mission14Bombers", children=bombers)],
    }


# ---- root 8: bombs in the vans -----------------------------------------------------------------
BOMB_VAN = "missions/BombVan"
FROZEN_BOMB = "missions/FrozenBomb"
VAN_PAINT = [0.2, 0.22, 0.25]
BOMB_HEALTH = 10
BOMB_ZONE = [6.0, 3.0, 8.5]  # the trigger over a van where the defuse button shows


def _van_spots(stage):
    """The four vans under the blast scene's cameras."""
    return [cutscenes.blast_van(stage, i) for i in range(4)]


def _bomb_van(b):
    van = parked.parked_car(parked._own(b), "BombVan", "van", VAN_PAINT, tag="Car")
    return van


def _frozen_bomb(b):
    ice = [0.6, 0.85, 1.0]
    return b.obj("FrozenBomb", active=False, children=[
        b.part("Case", "box", ice, [0, 0.25, 0], [0.62, 0.52, 0.42], emission=ice + [0.4])])


def _bomb(b, i, p, yaw):
    """A bomb in the back of its van and the zone around the van where it can be defused."""
    w = "m8_bomb%d" % i
    return [
        b.obj("Bomb", id=w, pos=cutscenes.along(p, yaw, up=1.0),
              comps=[b.comp("Bomb", w, bombHealth=BOMB_HEALTH, icePrefab={"template": FROZEN_BOMB})],
              children=cutscenes._prop(b, "bomb", [0, 0, 0], [0, 0, 1])["children"]),
        b.obj("BombZone", id=w + "Zone", tag="Bomb", layer=TRIGGER, pos=p, rot=[0, yaw, 0],
              comps=[b.comp("BoxCollider", w, isTrigger=True, size=BOMB_ZONE,
                            center=[0, BOMB_ZONE[1] / 2, 0])]),
    ]


def _restricted(gen, stage):
    """The building nearest the vans' far end, fenced by a trigger at its walls."""
    b = gen.b
    far = stage.point(right=-6, fwd=40)
    best = min(gen.city.d["buildings"],
               key=lambda d: ((d["footprint"][0] + d["footprint"][2]) / 2 - far[0]) ** 2
               + ((d["footprint"][1] + d["footprint"][3]) / 2 - far[2]) ** 2)
    f = best["footprint"]
    size = [f[2] - f[0] + 0.6, 4.0, f[3] - f[1] + 0.6]
    centre = [(f[0] + f[2]) / 2, 0.0, (f[1] + f[3]) / 2]
    tape = RED + [0.5]
    return b.obj("RestrictedBuilding", id="m8_building", tag="Finish", layer=TRIGGER, pos=centre,
                 comps=[b.comp("BoxCollider", "m8_building", isTrigger=True, size=size,
                               center=[0, 2.0, 0])],
                 children=[b.part("Tape", "box", tape, [0, 1.0, 0], [size[0], 0.08, size[2]],
                                  emission=tape, shadows=False)])


def _root8(gen, scene):
    b = gen.b
    stage = cutscenes.Stage(gen, 8)
    spots = [story._placed(gen, p, "BombVan%d" % (i + 1)) for i, p in enumerate(_van_spots(stage))]
    yaw = stage.yaw
    vans = [b.copy(BOMB_VAN, id="m8_van%d" % i, name="BombVan%d" % (i + 1), pos=p,
                   rot=[0, yaw, 0]) for i, p in enumerate(spots)]
    counter = b.obj("VanTask", id="m8_vanTask", comps=[
        b.comp("MissionTask", "m8_vanTask", vanFreezTask=True,
               vans=refs(v["id"] for v in vans))])
    blast = cutscenes._find({"children": scene["objects"]}, lambda o: o.get("id") == "BlastCutScene")
    for c in blast["components"]:
        if c["type"] == "CutSceneObj":
            c["fields"]["task"] = ref("m8_vanTask")
    _ended_by(gen, scene, "BlastCutScene", "m8_startCutScene")
    bombs = ("diffuseBomb1", "diffuseBomb2", "diffuseBomb3")
    # Each defuse moves the blast scene's van counter on.
    button = cutscenes._find({"children": scene["objects"]}, lambda o: o.get("name") == "bombBtn")
    for c in button["components"]:
        if c["type"] == "Button":
            c["fields"]["onClick"].append(b.call("m8_vanTask", "MissionTask.UpdateVans",
                                                 where="bombBtn"))
    return {
        "script": ("M_Mission_4", {"building": ref("m8_building")}),
        "status": "mission4Status",
        "tasks": [
            *_opening(b, 8, "startCutScene", plane=True, dialogue="BlastCutScene"),
            *[task(f, "M_DiffuseBomb", children=_bomb(b, i, spots[i], yaw))
              for i, f in enumerate(bombs)],
            task("endMission", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [],
        "world": [b.obj("Mission8Vans", children=vans + [counter]), _restricted(gen, stage)],
    }


# ---- root 10: the stolen car --------------------------------------------------------------------
THIEVES = [(0.0, 1.0), (1.1, -0.5), (-1.1, -0.5)]
CAR_PAINT = [0.1, 0.3, 0.7]
CAR_RIGHT = 10.25  # metres right of the stage: the middle of the road's far lane
CAR_FWD = -12.0  # behind the fight, near the start: the drive runs the block's length
FINISH_AHEAD = 140.0  # metres down the start's road at most: a drive, not a walk


def _start_road(gen, p):
    roads = gen.city.d["roads"]
    return min(roads, key=lambda r: abs(r["coord"] - (p[0] if r["alongZ"] else p[2])))


def _finish(gen, start, yaw):
    """A line across the start's road, FINISH_AHEAD metres along the way the start faces."""
    b = gen.b
    road = _start_road(gen, start)
    fwd = cutscenes.rot_y([0, 0, 1], yaw)
    axis = 2 if road["alongZ"] else 0
    sign = 1 if fwd[axis] >= 0 else -1
    along = start[axis] + sign * FINISH_AHEAD
    # Short of the first crossing road ahead: the drive never waits in a junction's traffic.
    for r in gen.city.d["roads"]:
        if r["alongZ"] != road["alongZ"] and 0 < sign * (r["coord"] - start[axis]) < FINISH_AHEAD:
            along = sign * min(sign * along, sign * (r["coord"] - sign * (r["width"] / 2 + 6)))
    along = max(road["from"] + 8, min(road["to"] - 8, along))
    p = [road["coord"], 0.0, along] if road["alongZ"] else [along, 0.0, road["coord"]]
    line_yaw = 0.0 if road["alongZ"] else 90.0
    return b.obj("Finish", id="m10_finish", tag="Finish", layer=TRIGGER, pos=p,
                 rot=[0, line_yaw, 0], active=False,
                 comps=[b.comp("BoxCollider", "m10_finish", isTrigger=True,
                               size=[road["width"], 4.0, 3.0], center=[0, 2.0, 0])],
                 children=[b.part("Line", "box", [1, 1, 1, 0.8], [0, 0.03, 0],
                                  [road["width"], 0.04, 1.2], emission=[1, 1, 1, 1],
                                  shadows=False),
                           b.part("Arch", "box", GLOW + [0.6], [0, 4.2, 0],
                                  [road["width"], 0.4, 0.4], emission=GLOW + [1])])


def _mission_car(gen, stage):
    import vehicles  # the drivable car kit
    b = gen.b
    car = vehicles.parked_car(b, "MissionCar", "sedan", CAR_PAINT)
    for c in car["components"]:
        if c["type"] == "CarHelper":
            c["fields"]["isMissionCar"] = True
    # It collects the circuit's coins while it is driven.
    car["components"].append(b.comp("CollectCoins", "MissionCar"))
    for c in car["children"]:
        if c.get("name") == "getInCol":
            c["name"] = "GetIn"  # the mission car's entry, named as it is tagged
    # In the far lane, where the traffic runs the way it faces: nothing queues head-on at it.
    p = story._placed(gen, stage.point(right=CAR_RIGHT, fwd=CAR_FWD), "MissionCar")
    return dict(car, position=p, rotation=[0, round(stage.yaw, 3), 0])


def _root10(gen):
    b = gen.b
    stage = cutscenes.Stage(gen, 10, ahead=16.0)
    anchor, yaw = gen.start_anchor(10)
    start, _ = gen.city.at(anchor)
    thieves = [_fighter(b, "m10_thief%d" % i, "CarThief%d" % (i + 1),
                        story._placed(gen, stage.point(right=r, fwd=f + 4), "CarThief"),
                        stage.point(fwd=-4))
               for i, (r, f) in enumerate(THIEVES)]
    return {
        "script": ("M_Mission_8", {}),
        "status": "mission8Status",
        "tasks": [
            *_opening(b, 10, "conversationCutScene", plane=True),
            task("killEnemies", "M_KillEnemy", enemiesToKill=len(thieves),
                 allEnemies=refs(o["id"] for o in thieves), taskTitle="Beat the car thieves"),
            task("getInCar", "M_GoToPoint", taskTitle="Get in your car"),
            task("reachDestination", "M_GoToPoint", checkPoint=ref("m10_finish"),
                 taskTitle="Drive to the finish"),
            task("missionComplete", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [_finish(gen, start, yaw)],
        "world": [b.obj("Mission10Thieves", children=thieves), _mission_car(gen, stage)],
    }


# ---- root 20: the boss ------------------------------------------------------------------------
BASE_CARS = [-9.0, 9.0]  # metres along the road from the base
FIGHTS = [18.0, 30.0, 42.0]
BOSS_ALONG = 64.0
BOSS_PLACE = 16.0  # the boss place's marker, metres short of the truck (clear of its boarding)


def _road_below(gen, p):
    """The point of the nearest road's middle to `p` (at street level) and the road's yaw."""
    best = None
    for r in gen.city.d["roads"]:
        a, c = (p[2], p[0]) if r["alongZ"] else (p[0], p[2])
        t = max(r["from"] + 10, min(r["to"] - 10, a))
        d = abs(c - r["coord"]) + max(0.0, abs(a - t))
        if best is None or d < best[0]:
            q = [r["coord"], 0.0, t] if r["alongZ"] else [t, 0.0, r["coord"]]
            best = (d, q, 0.0 if r["alongZ"] else 90.0, r)
    return best[1], best[2], best[3]


def _roof_of(gen, p):
    for d in gen.city.d["buildings"]:
        f = d["footprint"]
        if f[0] <= p[0] <= f[2] and f[1] <= p[2] <= f[3]:
            return d
    return None


def _phone(gen, start, yaw):
    """The phone box on the start's roof; the hero stepping in takes the call."""
    b = gen.b
    roof = _roof_of(gen, start)
    p = None
    for right, fwd in ((0, 4), (3, 3), (-3, 3), (3, 0), (-3, 0)):
        q = cutscenes.along(start, yaw, right=right, fwd=fwd)
        f = roof["footprint"] if roof else None
        if f is None or (f[0] + 1 <= q[0] <= f[2] - 1 and f[1] + 1 <= q[2] <= f[3] - 1):
            p = q
            break
    p = p or cutscenes.along(start, yaw, fwd=2)
    booth = cutscenes._prop(b, "phone", [0, 0, 0], [0, 0, -1])
    call = b.comp("SceneBinding", "PhoneBox", source="trigger", tag="Player", once=True,
                  calls=b.calls(b.call("missionRoot20", "M_Mission_10.StartPhoneCutScene",
                                       where="PhoneBox")))
    return b.obj("PhoneBox", id="m20_phone", layer=TRIGGER, pos=p,
                 rot=[0, cutscenes._yaw_to(p, start), 0],
                 comps=[b.comp("BoxCollider", "PhoneBox", isTrigger=True, size=[2.6, 2.6, 2.6],
                               center=[0, 1.3, 0]), call],
                 children=booth["children"])


def _armoured_truck(b, p, yaw):
    """The boss's armoured truck: a hull to board (its trigger completes the boarding)."""
    hull, dark = [0.3, 0.36, 0.26], [0.16, 0.18, 0.15]
    return b.obj("BossTank", pos=p, rot=[0, yaw, 0], children=[
        b.part("Hull", "box", hull, [0, 1.0, 0], [3.2, 1.4, 6.4]),
        b.part("Turret", "box", hull, [0, 2.1, -0.3], [2.0, 0.8, 2.4]),
        b.part("Barrel", "box", dark, [0, 2.2, 2.2], [0.25, 0.25, 3.2]),
        b.part("TrackL", "box", dark, [-1.75, 0.5, 0], [0.5, 1.0, 6.6]),
        b.part("TrackR", "box", dark, [1.75, 0.5, 0], [0.5, 1.0, 6.6]),
        _marker(b, "m20_boardTank", "BoardTank", [0, 0, -4.6], size=(4.0, 3.0, 3.0),
                active=True)])


def _root20(gen):
    b = gen.b
    anchor, yaw = gen.start_anchor(20)
    start, _ = gen.city.at(anchor)
    base, road_yaw, road = _road_below(gen, start)
    # Along the road, away from the city's edge.
    mid = (road["from"] + road["to"]) / 2
    axis = 2 if road["alongZ"] else 0
    sign = 1 if base[axis] < mid else -1

    def on_road(d, across=0.0):
        q = list(base)
        q[axis] += sign * d
        q[0 if axis == 2 else 2] += across
        return [round(v, 3) for v in q]

    facing = road_yaw if sign > 0 else road_yaw + 180
    cars = [b.copy(story.TARGET_VAN, id="m20_car%d" % i, name="GangCar%d" % (i + 1),
                   pos=on_road(d, across=road["width"] / 4), rot=[0, facing, 0])
            for i, d in enumerate(BASE_CARS)]
    fights, gang = [], []
    for k, d in enumerate(FIGHTS):
        ids = []
        for j, across in enumerate((-1.2, 1.2)):
            oid = "m20_gangster%d_%d" % (k, j)
            p = on_road(d, across=across)
            gang.append(_fighter(b, oid, "Criminal%d" % (2 * k + j + 1), p, on_road(d - 6)))
            ids.append(oid)
        fights.append(ids)
    boss = on_road(BOSS_ALONG)
    shot2 = _static_shot(gen, "m20_shot2", cutscenes.along(base, 0, up=1.0),
                         cutscenes.along(on_road(-14), 0, up=6.0))
    shot3 = _static_shot(gen, "m20_shot3", cutscenes.along(boss, 0, up=1.5),
                         cutscenes.along(on_road(BOSS_ALONG - 14), 0, up=5.0))
    fight_tasks = [task(field, "M_KillEnemy", enemiesToKill=2, allEnemies=refs(ids),
                        taskTitle="Beat the gang")
                   for field, ids in zip(("killEnemy", "killEnemy2", "killEnemy3"), fights)]
    return {
        "script": ("M_Mission_10", {}),
        "status": "mission10Status",
        "tasks": [
            *_opening(b, 20, "simpleCutScene"),
            task("simpleCutScene2", "M_SimpleCutScene", time=SHOT_SECONDS, cam=ref("m20_shot2"),
                 children=[shot2]),
            task("simpleCutScene3", "M_SimpleCutScene", time=SHOT_SECONDS, cam=ref("m20_shot3"),
                 children=[shot3]),
            task("goToEnemyBase", "M_GoToPoint", checkPoint=ref("m20_base"),
                 children=[_marker(b, "m20_base", "EnemyBase", base, size=(road["width"], 4, 8),
                                   yaw=road_yaw)], taskTitle="Find the gang's base"),
            # The cars come with their task, so none burns before it counts.
            task("destroyCars", "M_DestroyCars", carsToDestroy=len(cars), children=cars),
            *fight_tasks,
            task("goToBossLocation", "M_GoToPoint", checkPoint=ref("m20_bossPlace"),
                 children=[_marker(b, "m20_bossPlace", "BossPlace", on_road(BOSS_ALONG - BOSS_PLACE),
                                   size=(road["width"], 4, 6), yaw=road_yaw)],
                 taskTitle="Find the boss"),
            task("BossFight", "M_GetOnTank",
                 children=[_armoured_truck(b, boss, facing)]),
            task("missionComplete", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [],
        "world": [b.obj("Mission20Gang", children=gang), _phone(gen, start, yaw)],
    }


def add(gen, scene):
    """Fills roots 6, 8, 10, 14 and 20 of `missions.ROOTS` and the templates they copy."""
    if FIGHTER not in gen.templates:
        gen.templates[FIGHTER] = _story_fighter(gen.b)
    gen.templates[BOMB_VAN] = _bomb_van(gen.b)
    gen.templates[FROZEN_BOMB] = _frozen_bomb(gen.b)
    missions.ROOTS[6] = _root6(gen, scene)
    missions.ROOTS[14] = _root14(gen)
    missions.ROOTS[8] = _root8(gen, scene)
    missions.ROOTS[10] = _root10(gen)
    missions.ROOTS[20] = _root20(gen)
