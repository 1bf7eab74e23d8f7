"""Melee combat content: the hero's combat parts (written into the hero templates), the
melee gangster templates, the final-blow camera rig, the fight camera's orbits, the enemy
manager and the open world's first gang. The gameplay builder calls these with one-line
hooks; everything combat puts in the scene comes from here.
"""

import json

import people
from scene import Builder, ref, refs, tmpl

ENEMY = 11
NO_SELF_COLLIDE = 2
PUNCH_EFFECTS = 10
HERO_TEMPLATES = ["heroes/hero%d" % i for i in range(1, 6)]
# Children and components of the hero templates that this module owns (rewritten each run).
HERO_PARTS = {"EnemyDetection", "punchPosition", "impulseSource", "AttackTrail", "PunchEffects"}
HERO_COMPONENTS = {"CombatScript", "AttackTrailController"}
ATTACK_COOLDOWN = 0.7


def _own_ids(b):
    """A builder for one template file: ids are unique per file, not across the scene's."""
    t = Builder(b.classes)
    t.dropped = b.dropped
    return t


def _effect(b, name, where, **ps):
    return b.comp("ParticleSystem", where, loop=ps.pop("loop", True), playOnAwake=False, **ps)


# ---- the hero -------------------------------------------------------------------------------
def hero_parts(b):
    """Children and components combat adds to a hero object."""
    w = "hero combat"
    punches = []
    for i in range(PUNCH_EFFECTS):
        # Ten looks of the same burst: warm sparks of slightly different sizes and colours.
        warm = [1, 0.75 - 0.03 * i, 0.2, 1]
        punches.append(b.obj(
            "PunchEffect%d" % i, id="punchEffect%d" % i, tag="Effects", layer=NO_SELF_COLLIDE,
            comps=[_effect(b, "PunchEffect", w, loop=False, rate=0, duration=0.4,
                           bursts=[{"time": 0, "count": 24 + 2 * i}], startLifetime=0.35,
                           startSpeed=4 + 0.3 * i, startSize=0.55, endSize=0.1,
                           startColor=warm, endColor=[1, 0.35, 0.05, 0], spreadAngle=80),
                   b.comp("ParticleSystemScript", w, particle=ref("punchEffect%d" % i))]))
    children = [
        b.obj("EnemyDetection", id="enemyDetector", pos=[0, 1, 0],
              comps=[b.comp("EnemyDetection", w, layerMask=1 << ENEMY)]),
        b.obj("punchPosition", id="punchPosition", pos=[0, 1.3, 0.6]),
        b.obj("impulseSource", id="impulseSource", comps=[b.comp("ImpulseSource", w)]),
        # The strike trail; the combo clips move it onto the striking limb.
        b.obj("AttackTrail", id="AttackTrail", tag="Effects", layer=NO_SELF_COLLIDE,
              comps=[b.comp("TrailRenderer", w, time=0.25, startWidth=0.35, endWidth=0,
                            minVertexDistance=0.05, startColor=[1, 0.85, 0.4, 0.9],
                            endColor=[1, 0.5, 0.1, 0])]),
        b.obj("PunchEffects", children=punches),
    ]
    comps = [
        b.comp("CombatScript", w, attackCooldown=ATTACK_COOLDOWN,
               enemyDetection=ref("enemyDetector"), punchPosition=ref("punchPosition"),
               impulseSource=ref("impulseSource"),
               allPunchEffects=refs("punchEffect%d" % i for i in range(PUNCH_EFFECTS))),
        b.comp("AttackTrailController", w, trail=ref("AttackTrail")),
    ]
    return [c for c in comps if c], children


def patch_hero_templates(b, root):
    """Rewrites combat's parts of every hero template (the rest of each file is kept)."""
    for name in HERO_TEMPLATES:
        path = root / (name + ".json")
        if not path.exists():
            continue
        hero = json.loads(path.read_text())
        comps, children = hero_parts(_own_ids(b))
        hero["components"] = [c for c in hero.get("components", [])
                              if c.get("type") not in HERO_COMPONENTS] + comps
        hero["children"] = [c for c in hero.get("children", [])
                            if c.get("name") not in HERO_PARTS] + children
        path.write_text(json.dumps(hero, indent=1) + "\n")


# ---- gangsters ------------------------------------------------------------------------------
def _gangster(b, name, look, shooter):
    b = _own_ids(b)
    w = "enemies/" + name
    fx = dict(rate=30, startLifetime=0.5, startSpeed=1.5, startSize=0.3, endSize=0.05,
              spreadAngle=40, additive=True)
    children = [
        b.obj("counterParticle", id="counterParticle", pos=[0, 2.1, 0], layer=NO_SELF_COLLIDE,
              comps=[_effect(b, "counter", w, startColor=[1, 0.9, 0.2, 1],
                             endColor=[1, 0.6, 0, 0], **fx)]),
        b.obj("blockParticles", id="blockParticles", pos=[0, 1.2, 0.4], layer=NO_SELF_COLLIDE,
              comps=[_effect(b, "block", w, startColor=[0.5, 0.8, 1, 1],
                             endColor=[0.3, 0.5, 1, 0], **fx)]),
        b.obj("rageParticles", id="rageParticles", pos=[0, 1, 0], layer=NO_SELF_COLLIDE,
              comps=[_effect(b, "rage", w, startColor=[1, 0.2, 0.1, 1],
                             endColor=[0.6, 0, 0, 0], **fx)]),
        # The on-screen target mark over the head; hidden at death.
        b.obj("targetMarker", id="targetMarker", pos=[0, 2.35, 0], rot=[180, 0, 0],
              layer=NO_SELF_COLLIDE, children=[
                  b.part("Mark", "cone", [1, 0.3, 0.2], [0, 0, 0], [0.25, 0.25, 0.25],
                         emission=[1, 0.3, 0.2, 0.8], shadows=False)]),
    ]
    fields = dict(enemyType={"isFighter": not shooter, "isShooter": shooter},
                  counterParticle=ref("counterParticle"), blockParticles=ref("blockParticles"),
                  rageParticles=ref("rageParticles"))
    if shooter:
        children.append(b.obj("shootPoint", id="shootPoint", pos=[0.35, 1.5, 0.5]))
        fields.update(projectile=tmpl("enemies/EnemyProjectile"), shootPoint=ref("shootPoint"))
    # Ice, eye fire and a car's hit reach a gangster through these.
    breaks, effects = people.person_parts(b, w, look, enemy=True)
    return b.obj(name, tag="Enemy", layer=ENEMY, comps=[
        b.comp("CharacterBody", w, look=look),
        b.comp("Animator", w, controller="melee_enemy"),
        b.comp("CharacterController", w, radius=0.35, height=1.8, center=[0, 0.9, 0]),
        b.comp("EnemyScript", w, **fields),
    ] + breaks, children=children + effects)


def templates(b, out):
    """The melee gangsters for missions to copy, and the shooter's throw."""
    out["enemies/MeleeFighter"] = _gangster(b, "MeleeFighter", "gangster1", False)
    out["enemies/MeleeShooter"] = _gangster(b, "MeleeShooter", "gangster2", True)
    out["enemies/EnemyProjectile"] = b.obj(
        "EnemyProjectile", tag="Effects", layer=NO_SELF_COLLIDE, comps=[
            b.comp("Rigidbody", "EnemyProjectile", mass=1, useGravity=False),
            b.comp("SphereCollider", "EnemyProjectile", radius=0.2, isTrigger=True),
            b.comp("EnemyProjectile", "EnemyProjectile", lifeTime=3),
        ], children=[b.part("Body", "sphere", [0.35, 0.3, 0.25], [0, 0, 0], [0.3, 0.3, 0.3])])


# ---- the gameplay scene ---------------------------------------------------------------------
def enemy_manager(b):
    return b.obj("enemyManager", id="enemyManager",
                 comps=[b.comp("EnemyManager", "enemyManager")])


def final_blow_rig(b, cams):
    """The final blow's camera (live while active, above every resting rig) beside the other
    rigs, looking low from the side at its focus object, and the fight camera's orbits wide
    enough to keep a fight of three in view."""
    cams["children"].append(b.obj(
        "lastHitCamera", id="lastHitCamera", active=False,
        comps=[b.comp("VirtualCamera", "lastHitCamera", priority=30,
                      follow=ref("lastHitFocusObject"), lookAt=ref("lastHitFocusObject"),
                      body="follow", aim="lookAt",
                      followBody={"offset": [3.2, 0.5, -1.2], "bindingMode": "world",
                                  "damping": 0})]))
    for rig in cams["children"]:
        if rig.get("name") == "FightCamera":
            for c in rig.get("components", []):
                if c["type"] == "FreeLookCamera":
                    c.setdefault("fields", {}).update(
                        topRig={"height": 6, "radius": 4}, middleRig={"height": 3.2, "radius": 7},
                        bottomRig={"height": 0.8, "radius": 5})
    return b.obj("lastHitFocusObject", id="lastHitFocusObject")


def open_world_gang(b, at, yaw, rot_y, offset):
    """The player's first fight: three fighters 16 to 19 m ahead of the open world's start,
    past its clear 12 m and well inside the group loop's 25."""
    spots = [(16, 0), (18.5, -1.6), (18.5, 1.6)]
    return b.obj("MeleeGang", children=[
        b.copy("enemies/MeleeFighter", id="meleeFighter%d" % i, name="MeleeFighter%d" % i,
               pos=offset(at, *rot_y([r, 0, d], yaw)), rot=[0, yaw + 180, 0])
        for i, (d, r) in enumerate(spots)])
