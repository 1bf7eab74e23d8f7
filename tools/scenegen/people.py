"""What a person turns into: for every look of the city's people and gangsters a ragdoll body
(run over, pulled by the rope), a burning body (eye fire; `DestroyHuman.FiredBody`) and an ice
body that freezes itself, shatters and is gone (`CharacterIce`, enabled). The live people and
gangsters point their `DestructibleProp` and `DestroyHuman` at these.

A template cannot name the body's meshes (CharacterBody builds them when the copy is made), so
the ice bodies leave `bodySkinMesh` unset: the freeze then ices the whole built body.
"""

from scene import Builder, ref, tmpl

DEBRIS = 2  # layer of debris, ragdoll copies and pick-ups
LOOKS = ["man1", "man2", "man3", "woman1", "woman2", "woman3", "gangster1", "gangster2"]
PERSON_FROZEN_WAIT = 1.6  # seconds from freezing to shattering
RAGDOLL_LIFE = 12.0  # seconds a fallen body lies
BURN_LIFE = 9.0  # seconds a burning body burns before it is gone
PERSON_ICE = {"color": [0.7, 0.9, 1, 0.9], "texture": "noise", "textureScale": [2, 2],
              "emission": [0.45, 0.75, 1, 0.4]}


def _own(b):
    t = Builder(b.classes)
    t.dropped = b.dropped
    return t


def ragdoll_name(look):
    return "people/%sRagdoll" % look


def burning_name(look):
    return "people/%sBurning" % look


def ice_name(look):
    return "people/%sIce" % look


def _body(b, where, look, limp=True, controller="people"):
    comps = [b.comp("CharacterBody", where, look=look)]
    if limp:
        comps.append(b.comp("Ragdoll", where, totalMass=70, buildOnStart=True, limpOnStart=True))
    else:
        # Still: the pose the ice caught, held.
        comps.append(b.comp("Animator", where, controller=controller, speed=0))
    return comps


def _ragdoll(b, look):
    w = ragdoll_name(look)
    return b.obj(look + "Ragdoll", tag="Debris", layer=DEBRIS,
                 comps=_body(b, w, look) +
                 [b.comp("DestroyObject", w, WaitTimeBeforeDestroy=RAGDOLL_LIFE)])


def _flames(b, where, name, pos, rate, size):
    return b.obj(name, layer=DEBRIS, pos=pos, comps=[
        b.comp("ParticleSystem", where, loop=True, rate=rate, startLifetime=0.7, startSpeed=1.8,
               startSize=size, endSize=0.15, startColor=[1, 0.6, 0.12, 1],
               endColor=[0.9, 0.12, 0, 0], spreadAngle=20, gravity=-2.2, additive=True,
               texture="soft")])


def _burning(b, look):
    w = burning_name(look)
    smoke = b.obj("Smoke", layer=DEBRIS, pos=[0, 1.4, 0], comps=[
        b.comp("ParticleSystem", w, loop=True, rate=8, startLifetime=2.5, startSpeed=1.2,
               startSize=0.5, endSize=2, startColor=[0.2, 0.2, 0.21, 0.7],
               endColor=[0.45, 0.45, 0.47, 0], spreadAngle=15, gravity=-0.5, texture="soft")])
    return b.obj(look + "Burning", tag="Debris", layer=DEBRIS,
                 comps=_body(b, w, look) +
                 [b.comp("DestroyObject", w, WaitTimeBeforeDestroy=BURN_LIFE)],
                 children=[_flames(b, w, "Flames", [0, 0.9, 0], 45, 0.8),
                           _flames(b, w, "FlamesLow", [0, 0.3, 0], 25, 0.5), smoke])


def ice_effects(b, where, parent_id=""):
    """The freeze's sparkle and the shatter burst of a person (hidden until used); ids are
    `<parent_id>freezeFX` and `<parent_id>shatterFX`."""
    fx, sh = parent_id + "freezeFX", parent_id + "shatterFX"
    freeze = b.obj("FreezeFX", id=fx, layer=DEBRIS, active=False, pos=[0, 0.9, 0], comps=[
        b.comp("ParticleSystem", where, loop=True, rate=30, startLifetime=0.8, startSpeed=0.6,
               startSize=0.25, endSize=0.05, startColor=[0.85, 0.97, 1, 1],
               endColor=[0.6, 0.85, 1, 0], spreadAngle=90, gravity=-0.3, texture="soft"),
        b.comp("DestroyObject", where, WaitTimeBeforeDestroy=PERSON_FROZEN_WAIT + 0.35)])
    shatter = b.obj("ShatterFX", id=sh, layer=DEBRIS, active=False, pos=[0, 0.9, 0], comps=[
        b.comp("ParticleSystem", where, loop=False, rate=0, duration=0.5,
               bursts=[{"time": 0, "count": 70}], startLifetime=0.9, startSpeed=5,
               startSize=0.3, endSize=0.06, startColor=[0.8, 0.95, 1, 1],
               endColor=[0.6, 0.85, 1, 0], spreadAngle=85, gravity=9),
        b.comp("AutoDestroy", where, SecondsToDestroy=1.5)])
    return [freeze, shatter], ice_fields(fx, sh)


def ice_fields(fx, sh):
    return dict(frozenWaitTime=PERSON_FROZEN_WAIT, freezeMaterial=PERSON_ICE,
                freezeFX=ref(fx), shatterFX=ref(sh))


def _ice(b, look):
    w = ice_name(look)
    controller = "melee_enemy" if look.startswith("gangster") else "people"
    children, fields = ice_effects(b, w)
    return b.obj(look + "Ice", tag="Debris", layer=DEBRIS,
                 comps=_body(b, w, look, limp=False, controller=controller) +
                 [b.comp("CharacterIce", w, **fields)],
                 children=children)


def person_parts(b, where, look, enemy=False):
    """A live person's replaceable-prop and burn components pointing at its look's copies,
    and its dormant CharacterIce (enabled by the ice throw) with the effects it needs:
    (components, children)."""
    children, fields = ice_effects(b, where)
    flags = dict(person=True, isEnemy=True) if enemy else dict(person=True)
    comps = [
        b.comp("DestructibleProp", where, objectToInstantiate=tmpl(ragdoll_name(look)),
               iceEffect=tmpl(ice_name(look)), fireEffect=tmpl(burning_name(look)), **flags),
        b.comp("DestroyHuman", where, FiredBody=tmpl(burning_name(look))),
        b.comp("CharacterIce", where, enabled=False, **fields),
    ]
    return [c for c in comps if c], children


def templates(b, out):
    for look in LOOKS:
        out[ragdoll_name(look)] = _ragdoll(_own(b), look)
        out[burning_name(look)] = _burning(_own(b), look)
        out[ice_name(look)] = _ice(_own(b), look)
