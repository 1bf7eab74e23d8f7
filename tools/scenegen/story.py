"""Story mission content: the roots of the career levels' scripts, written into
`missions.ROOTS`, and what they fight or destroy.

`add(gen)` runs before the scene is filled. Each root opens with its timed cut scene on the
shot `cutSceneShot<root>` of cutscenes.py; that shot moves under the cut-scene task, so it
goes off with the task and its rig (above every play camera) never outlives the scene.

What a task counts stays outside the root: the hero completes a task by touching anything
under a root, so the gangsters and the target cars stand in their own top-level groups.

- Root 1 (level 1, M_Mission_1): three melee gangsters at the drug deal 16 m ahead of the
  start (where the cut scene's actors stand), the fight pose `newPos` 5 m short of them.
- Root 3 (level 3, M_Mission_2): a plane start; two dealers' vans parked past the cut
  scene's set, `DestructibleProp{car, isEnemy}` (each wreck raises `EnemyKilled`), no freeze
  component, so only fire, blasts and knocks destroy them.
"""

import cutscenes
import missions
import parked
from missions import START, task
from scene import ref, refs

CUT_SCENE_SECONDS = 6.5  # the shot's 6 s dolly, the briefing's 5 s typing inside it
DEAL_AHEAD = 16.0  # the cut scenes' stage, ahead of the start
GANG = [(0.0, 1.2), (1.04, -0.6), (-1.04, -0.6)]  # (right, fwd) around the deal spot
FIGHT_POSE_BACK = 5.0
VAN_PAINT = [0.18, 0.2, 0.24]
VANS = [(0.0, 12.0), (0.0, 20.0)]  # (right, fwd) past the stage, on the start's street
TARGET_VAN = "missions/DealerVan"


def _yaw_to(p, q):
    return cutscenes._yaw_to(p, q)


def _dealer_van(b):
    """A parked van that counts as an enemy when it is wrecked, and never freezes."""
    t = parked._own(b)
    van = parked.parked_car(t, "DealerVan", "van", VAN_PAINT, tag="Car")
    comps = []
    for c in van["components"]:
        if c["type"] == "CarIce":
            continue
        if c["type"] == "DestructibleProp":
            c.setdefault("fields", {})["isEnemy"] = True
        comps.append(c)
    van["components"] = comps
    return van


def _root1(gen):
    b = gen.b
    stage = cutscenes.Stage(gen, 1, ahead=DEAL_AHEAD)
    deal = stage.point()
    gang = b.obj("Mission1Gangsters", children=[
        b.copy("enemies/MeleeFighter", id="m1_gangster%d" % i, name="Gangster%d" % (i + 1),
               active=False, pos=_placed(gen, stage.point(right=r, fwd=f), "Gangster%d" % (i + 1)),
               rot=[0, _yaw_to(stage.point(right=r, fwd=f), stage.point(fwd=-FIGHT_POSE_BACK)), 0])
        for i, (r, f) in enumerate(GANG)])
    pose = stage.point(fwd=-FIGHT_POSE_BACK)
    entry = {
        "script": ("M_Mission_1", {"newPos": ref("m1_newPos"), "hitEffects": ref("m1_hitEffects")}),
        "status": "status",
        "tasks": [
            task("missionStart", "M_MissionStart", startPoint=START, isAirplaneStart=False),
            task("cutScene", "M_SimpleCutScene", time=CUT_SCENE_SECONDS, cam=ref("cutSceneShot1"),
                 adopt=["cutSceneShot1"]),
            task("killGangsters", "M_KillEnemy", enemiesToKill=len(GANG),
                 allEnemies=refs(["m1_gangster%d" % i for i in range(len(GANG))])),
            task("missionEnd", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [
            b.obj("newPos", id="m1_newPos", pos=pose, rot=[0, _yaw_to(pose, deal), 0]),
            b.obj("hitEffects", id="m1_hitEffects", active=False),
        ],
        "world": [gang],
    }
    return entry


def _placed(gen, p, what):
    """`p`, checked to stand in the open (not inside a building's footprint)."""
    if cutscenes._in_building(gen.city, p):
        raise ValueError("%s at %s stands inside a building" % (what, p))
    return p


def _root3(gen):
    b = gen.b
    stage = cutscenes.Stage(gen, 3, ahead=DEAL_AHEAD)
    vans = b.obj("Mission3Vans", children=[
        b.copy(TARGET_VAN, id="m3_van%d" % i, name="DealerVan%d" % (i + 1),
               pos=_placed(gen, stage.point(right=r, fwd=f), "DealerVan%d" % (i + 1)),
               rot=[0, stage.yaw + 90 * i, 0])
        for i, (r, f) in enumerate(VANS)])
    entry = {
        "script": ("M_Mission_2", {}),
        "status": "missionStatus",
        "tasks": [
            task("start", "M_MissionStart", startPoint=START, isAirplaneStart=True),
            task("startCutScene", "M_SimpleCutScene", time=CUT_SCENE_SECONDS,
                 cam=ref("cutSceneShot3"), adopt=["cutSceneShot3"]),
            task("destroyCar", "M_DestroyCars", carsToDestroy=len(VANS)),
            task("missionEnd", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [],
        "world": [vans],
    }
    return entry


def add(gen):
    """Fills `missions.ROOTS` and the templates the roots copy."""
    gen.templates[TARGET_VAN] = _dealer_van(gen.b)
    missions.ROOTS[1] = _root1(gen)
    missions.ROOTS[3] = _root3(gen)

