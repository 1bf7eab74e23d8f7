"""Story mission roots of levels 2, 5, 11, 12, 17 and 19, written into `missions.ROOTS` in the
pattern of story.py (targets in their own top-level groups, the cut-scene shot moved under the
cut-scene task).

- Root 2 (M_Mission_3): a plane start; one sniper, a kit rifleman who holds his place on the
  street edge of the roof the level's trail ends on. Punches (30 a hit) kill him, or the eye
  beam burns him (`DestructibleProp{isEnemy}`: two events, K11); `enemiesToKill` 1.
- Root 5 (M_Mission_5): a plane start; two "aliens" (melee fighters with a glowing visor).
- Root 11 (M_Mission_1): four gangsters before the jewellery shop ahead of the start.
- Root 12 (M_Mission_9): a plane start; four fires on the façade of the building beside the
  start (objects named "Fire", tagged "Enemy", which the ice passes by). The eye beam puts one
  out with two events (K11), a blast with one: `enemiesToKill` 4 is reached by every mix.
- Root 17 (M_Mission_2): five criminal cars in free parking bays by the level's five arrow
  markers; `carsToDestroy` 5 (a beamed car counts twice, so fewer may do).
- Root 19 (M_Mission_3 on the hover-board level): the hero starts on foot at the level's start
  with its board beside him (no plane seat: a seated hero would leave the board behind). The
  script's plane still flies over after the briefing; its jump button hands the controls back
  where the hero stands. Two gangsters wait on the street below, where the coins run.

No counted target carries a freeze component (the ice would destroy it without an event).
"""

import math

import combat
import cutscenes
import missions
import parked
import people
import story
from levels import ARROW_MARKERS, CHECKPOINTS
from missions import START, task
from scene import ref, refs, tmpl

CUT_SCENE_SECONDS = story.CUT_SCENE_SECONDS
FIGHTER = story.FIGHTER
ALIEN = "missions/Alien"
ENEMY = 11  # the enemies' layer: punches, the beam and the aim sensor reach it
ROOF_EDGE = 0.6  # metres inside the roof's edge: seen from the street below
SHOP_GANG = [(0.0, 1.2), (1.2, -0.4), (-1.2, -0.4), (0.0, -1.6)]  # (right, fwd) at the shop
ALIENS = [(1.5, 0.0), (-1.5, 0.5)]
FIRE_SPOTS = [(-4.5, 2.5), (-1.5, 6.0), (1.5, 3.5), (4.5, 7.5)]  # (along, up) the façade
FIRE_OUT = 0.6  # metres the fires stand out from the wall
PAVEMENT = 0.15  # the pavements' height
STUNT_GANG = [(-1.2, 2.0), (1.2, 3.5)]  # (right, fwd) past the landing spot
STUNT_CLEAR = 1.0  # metres from the pavement's edge to the landing spot
STREET_ROOM = 12  # metres of open ground past it: a street, not an alley


def _templates(gen):
    b = gen.b
    alien = story.no_freeze(combat._gangster(b, "Alien", "gangster1", False))
    glow = [0.3, 1, 0.45]
    alien["children"].append(b.part("Visor", "box", glow, [0, 1.68, 0.12], [0.26, 0.07, 0.06],
                                    emission=glow + [1], shadows=False))
    gen.templates[ALIEN] = alien


def _sniper(b, pos, rot):
    """A kit rifleman: holds his place (run speed 0) and fires far at the hero (named: he
    wakes while the hero still sits hidden in the plane); a solid body on the enemy layer for
    punches and the beam; burns like a gangster."""
    w = "Mission2Sniper/RoofSniper"
    return b.obj("RoofSniper", id="m2_sniper", tag="Morvane AI", layer=ENEMY, active=False, pos=pos,
                 rot=rot, comps=[
        b.comp("CharacterBody", w, look="gangster2"),
        b.comp("Animator", w, controller="police"),
        b.comp("Rigidbody", w, isKinematic=True, useGravity=False),
        b.comp("CapsuleCollider", w, radius=0.35, height=1.8, center=[0, 0.9, 0]),
        b.comp("NpcAgent", w),
        b.comp("NpcFighter", w, runSpeed=0, fireRange=45, fireInterval=2.5, firstShotDelay=4,
               target=ref("hero"), bullet=tmpl("enemies/ArmedBullet"), firePoint=ref("sniperMuzzle"),
               speedParameter="vertical", strikeParameter="", shootParameter=""),
        b.comp("DestructibleProp", w, isEnemy=True,
               fireEffect=tmpl(people.burning_name("gangster2"))),
    ], children=[
        b.obj("Muzzle", id="sniperMuzzle", pos=[0.2, 1.45, 0.7]),
        b.part("Rifle", "box", [0.1, 0.1, 0.12], [0.2, 1.4, 0.35], [0.06, 0.08, 0.9]),
    ])


def _fighters(gen, template, group, prefix, spots, face):
    """Inactive melee enemies (the kill task switches them on) at `spots`, facing `face`."""
    b = gen.b
    out, ids = [], []
    for i, p in enumerate(spots):
        name = "%s%d" % (prefix, i + 1)
        oid = "%s_%s" % (group, name)
        out.append(b.copy(template, id=oid, name=name, active=False,
                          pos=story._placed(gen, p, name), rot=[0, story._yaw_to(p, face), 0]))
        ids.append(oid)
    return b.obj(group, children=out), ids


def _kill_root(script, status, opening, cut_scene, fight, end, root, plane, victims, count):
    """The common chain: start, the timed cut scene on its shot, one kill task, the end."""
    tasks = [task(opening, "M_MissionStart", startPoint=START, isAirplaneStart=plane)]
    if cut_scene:
        tasks.append(task(cut_scene, "M_SimpleCutScene", time=CUT_SCENE_SECONDS,
                          cam=ref("cutSceneShot%d" % root), adopt=["cutSceneShot%d" % root]))
    tasks += [task(fight, "M_KillEnemy", enemiesToKill=count, allEnemies=refs(victims)),
              task(end, "M_MissionEnd", timeToComplete=1)]
    return {"script": (script, {}), "status": status, "tasks": tasks, "children": [], "world": []}


# ---- root 2: the sniper ----------------------------------------------------------------------
def _roof_edge_towards(building, p):
    f = building["footprint"]
    x = min(max(p[0], f[0] + ROOF_EDGE), f[2] - ROOF_EDGE)
    z = min(max(p[2], f[1] + ROOF_EDGE), f[3] - ROOF_EDGE)
    return [round(x, 3), round(building["roofY"], 3), round(z, 3)]


def sniper_tower(gen, lid=2):
    """The roof the level's trail ends on (the level object's last checkpoint roof)."""
    start, _ = gen.city.at(gen.start_anchor(lid)[0])
    roofs = gen.city.roofs_near(start, CHECKPOINTS[lid], min_gap=30)
    return gen.city.roofs[roofs[-1].split(":", 1)[1]], start


def _root2(gen):
    b = gen.b
    tower, start = sniper_tower(gen)
    at = _roof_edge_towards(tower, start)
    sniper = _sniper(b, at, [0, story._yaw_to(at, start), 0])
    e = _kill_root("M_Mission_3", "mission3Status", "missionStart", "simpleCutScene",
                   "killEnemys", "missionComplete", 2, True, ["m2_sniper"], 1)
    e["world"] = [b.obj("Mission2Sniper", children=[sniper])]
    return e


# ---- root 5: the aliens ----------------------------------------------------------------------
def _root5(gen):
    stage = cutscenes.Stage(gen, 5, ahead=story.DEAL_AHEAD)
    face = stage.point(fwd=-10)
    group, ids = _fighters(gen, ALIEN, "Mission5Aliens", "Alien",
                           [stage.point(right=r, fwd=f + 10) for r, f in ALIENS], face)
    e = _kill_root("M_Mission_5", "mission5Status", "missionStart", "startCutScene",
                   "killEnemies", "endMission", 5, True, ids, len(ids))
    e["world"] = [group]
    return e


# ---- root 11: the jewellery shop -------------------------------------------------------------
def _shop(gen, stage):
    """The jewellery shop's front: a glass counter, a gold sign and its awning."""
    b = gen.b
    # Against the building's wall: the farthest step toward it that stays in the open.
    at = next((stage.point(right=-r) for r in (4.2, 3.6, 3.0, 2.5)
               if not cutscenes._in_building(gen.city, stage.point(right=-r))),
              stage.point(right=-2.5))
    gold = [1, 0.78, 0.25]
    rot = [0, story._yaw_to(at, stage.point()), 0]
    return b.obj("JewelleryShop", pos=story._placed(gen, at, "JewelleryShop"), rot=rot, children=[
        b.part("Counter", "box", [0.7, 0.85, 0.95], [0, 0.5, 0], [3.2, 1.0, 0.8]),
        b.part("Gems", "box", [0.5, 0.9, 1], [0, 1.05, 0], [2.6, 0.1, 0.5],
               emission=[0.4, 0.8, 1, 0.6], shadows=False),
        b.part("Sign", "box", gold, [0, 3.0, -0.3], [3.6, 0.7, 0.12], emission=gold + [0.5]),
        b.part("Awning", "box", [0.55, 0.1, 0.2], [0, 2.5, 0.4], [3.8, 0.08, 1.2]),
    ])


def _root11(gen):
    b = gen.b
    stage = cutscenes.Stage(gen, 11, ahead=story.DEAL_AHEAD)
    pose = stage.point(fwd=-story.FIGHT_POSE_BACK)
    group, ids = _fighters(gen, FIGHTER, "Mission11Gangsters", "ShopGangster",
                           [stage.point(right=r, fwd=f) for r, f in SHOP_GANG], pose)
    group["children"].append(_shop(gen, stage))
    e = _kill_root("M_Mission_1", "status", "missionStart", "cutScene", "killGangsters",
                   "missionEnd", 11, False, ids, len(ids))
    e["script"] = ("M_Mission_1", {"newPos": ref("m11_newPos"), "hitEffects": ref("m11_hitEffects")})
    e["children"] = [
        b.obj("newPos", id="m11_newPos", pos=pose, rot=[0, story._yaw_to(pose, stage.point()), 0]),
        b.obj("hitEffects", id="m11_hitEffects", active=False),
    ]
    e["world"] = [group]
    return e


# ---- root 12: the burning façade -------------------------------------------------------------
def burning_facade(gen, p):
    """The building nearest `p` and its face toward `p`: (building, wall point, outward, along),
    vectors on the ground plane."""
    def gap(bd):
        f = bd["footprint"]
        dx = max(f[0] - p[0], 0, p[0] - f[2])
        dz = max(f[1] - p[2], 0, p[2] - f[3])
        return dx * dx + dz * dz
    bd = min(gen.city.d["buildings"], key=gap)
    f = bd["footprint"]
    faces = [(p[0] - f[2], [f[2], (f[1] + f[3]) / 2], [1, 0], [0, 1]),
             (f[0] - p[0], [f[0], (f[1] + f[3]) / 2], [-1, 0], [0, 1]),
             (p[2] - f[3], [(f[0] + f[2]) / 2, f[3]], [0, 1], [1, 0]),
             (f[1] - p[2], [(f[0] + f[2]) / 2, f[1]], [0, -1], [1, 0])]
    _, mid, out, along = max(faces, key=lambda x: x[0])
    return bd, mid, out, along


def _fire(gen, oid, pos, yaw):
    b = gen.b
    w = "Mission12Fires"
    flame = [1, 0.45, 0.1]
    return b.obj("Fire", id=oid, tag="Enemy", layer=ENEMY, active=False, pos=pos, rot=[0, yaw, 0],
                 comps=[b.comp("BoxCollider", w, size=[1.8, 1.4, 0.6], center=[0, 0.7, 0]),
                        b.comp("DestructibleProp", w, isEnemy=True, fireEffect=tmpl("effects/Smoke"))],
                 children=[b.part("Flames", "sphere", flame, [0, 0.7, 0], [1.6, 1.4, 0.5],
                                  emission=flame + [1], shadows=False),
                           b.copy("effects/Fire", name="Blaze", pos=[0, 0.4, 0])])


def _root12(gen):
    b = gen.b
    stage = cutscenes.Stage(gen, 12, ahead=story.DEAL_AHEAD)
    bd, mid, out, along = burning_facade(gen, stage.point())
    fires, ids = [], []
    yaw = story._yaw_to([0, 0, 0], [out[0], 0, out[1]])
    for i, (s, up) in enumerate(FIRE_SPOTS):
        up = min(up, bd["roofY"] - 1.5)
        pos = [round(mid[0] + out[0] * FIRE_OUT + along[0] * s, 3), round(up, 3),
               round(mid[1] + out[1] * FIRE_OUT + along[1] * s, 3)]
        ids.append("m12_fire%d" % i)
        fires.append(_fire(gen, ids[-1], pos, yaw))
    e = _kill_root("M_Mission_9", "mission9Status", "missionStart", None, "killZombie",
                   "endMission", 12, True, ids, len(ids))
    e["world"] = [b.obj("Mission12Fires", children=fires)]
    return e


# ---- root 17: five criminal cars -------------------------------------------------------------
def free_bay(gen, p, taken):
    """The parking bay nearest `p` that no parked car and no earlier pick holds: off the
    traffic lanes, where passing cars would shove a target away."""
    anchors = gen.city.anchors
    starts = [a["position"] for k, a in anchors.items() if k.startswith("spawn:")]
    used = {name for name, _, _ in parked.bays(anchors, starts)} | taken
    name = min((k for k in anchors if k.startswith("parking:") and k not in used),
               key=lambda k: math.dist(anchors[k]["position"], p))
    taken.add(name)
    q = anchors[name]["position"]
    return [q[0], q[1] + 0.02, q[2]], anchors[name]["yaw"]


def _root17(gen):
    b = gen.b
    start, _ = gen.city.at(gen.start_anchor(17)[0])
    # Where the level's arrow markers stand (the level object's own placement).
    roofs = gen.city.roofs_near([start[0] + 120, start[1], start[2]], ARROW_MARKERS[17], lo=6, hi=90,
                                min_gap=60)
    cars, taken = [], set()
    for i, r in enumerate(roofs):
        p, yaw = free_bay(gen, gen.city.at(r)[0], taken)
        cars.append(b.copy(story.TARGET_VAN, id="m17_car%d" % i, name="CriminalCar%d" % (i + 1),
                           pos=story._placed(gen, p, "CriminalCar%d" % (i + 1)), rot=[0, yaw, 0]))
    return {
        "script": ("M_Mission_2", {}),
        "status": "missionStatus",
        "tasks": [
            task("start", "M_MissionStart", startPoint=START, isAirplaneStart=True),
            task("startCutScene", "M_SimpleCutScene", time=CUT_SCENE_SECONDS,
                 cam=ref("cutSceneShot17"), adopt=["cutSceneShot17"]),
            task("destroyCar", "M_DestroyCars", carsToDestroy=len(cars)),
            task("missionEnd", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [],
        "world": [b.obj("Mission17Cars", children=cars)],
    }


# ---- root 19: the stunt level's gangsters ----------------------------------------------------
def below_the_roof(gen, lid):
    """Where a jump over the rim of a rooftop start comes down on a street: the first pavement
    point past the building's face, ahead of the start or else to a side or behind, with a
    street's room beyond it (not an alley). The point and its heading."""
    start, yaw = gen.city.at(gen.start_anchor(lid)[0])
    for turn in (0, 90, -90, 180):
        h = yaw + turn
        ahead = next((a for a in range(1, 60)
                      if gen.city.on_pavement(cutscenes.along(start, h, fwd=a))), None)
        if ahead is None:
            continue
        p = cutscenes.along(start, h, fwd=ahead + STUNT_CLEAR)
        p[1] = PAVEMENT
        if not any(cutscenes._in_building(gen.city, cutscenes.along(p, h, fwd=f))
                   for f in range(0, STREET_ROOM)):
            return p, h
    raise ValueError("level %d: no street below the rooftop start" % lid)


def _street_shot(gen, at, yaw, spots):
    """The briefing's shot over the gangsters on the street (the shared shot is staged ahead
    of the start, which on this roof looks into the next building): a static rig on the open
    side, two staged actors where the fighters wait."""
    b = gen.b
    sid = "m19_shot"
    focus = cutscenes.along(at, yaw, up=1.3, fwd=2.5)
    side = next((k for k in (1, -1) if not cutscenes._in_building(
        gen.city, cutscenes.along(at, yaw, right=7 * k, fwd=-3))), 1)
    actors = [cutscenes._actor(b, "Actor%d" % (i + 1), look, p, focus)
              for i, (look, p) in enumerate(zip(["gangster1", "gangster2"], spots))]
    rig = cutscenes._rig(b, "Rig", sid + "Rig",
                         cutscenes.along(at, yaw, right=7 * side, up=2.6, fwd=-3), sid + "Focus")
    return b.obj("StreetShot", id=sid, children=[b.obj("Focus", id=sid + "Focus", pos=focus),
                                                 rig] + actors)


def _root19(gen):
    at, yaw = below_the_roof(gen, 19)
    spots = [cutscenes.along(at, yaw, right=r, fwd=f) for r, f in STUNT_GANG]
    group, ids = _fighters(gen, FIGHTER, "Mission19Gangsters", "StuntGangster", spots,
                           cutscenes.along(at, yaw, fwd=-20))
    e = _kill_root("M_Mission_3", "mission3Status", "missionStart", "simpleCutScene",
                   "killEnemys", "missionComplete", 19, False, ids, len(ids))
    cut = e["tasks"][1]
    cut["fields"]["cam"] = ref("m19_shot")
    cut["adopt"] = []
    cut["children"] = [_street_shot(gen, at, yaw, spots)]
    e["world"] = [group]
    return e


ROOTS = {2: _root2, 5: _root5, 11: _root11, 12: _root12, 17: _root17, 19: _root19}


def add(gen):
    """Fills this module's `missions.ROOTS` entries and the templates they copy."""
    _templates(gen)
    for i, build in ROOTS.items():
        missions.ROOTS[i] = build(gen)
