"""Armed gangsters of the traffic: the fighter and shooter templates (pedestrians tagged
"Pedestrains" with a walker, a traffic agent, hand and leg damage colliders, a gun for the
shooter and three traffic-only extras as children 3 to 5; the people's ragdoll and burning
bodies are their copies), their bullet, and the six of them strolling near the open world's start. The gameplay builder calls these with
one-line hooks.
"""

from combat import _own_ids
from people import burning_name, ragdoll_name
from scene import ref, tmpl

TRAFFIC = 13           # with the people of the traffic: beams, rope and blasts reach them
NO_SELF_COLLIDE = 2
FREEZE_ROTATION = 112  # RigidbodyConstraints.FreezeRotation
SHOOTING_DISTANCE = 9  # metres: a shooter stops and fires this close
# Where the six stroll, as (metres to the right, metres ahead) of the open world's start:
# past its clear 12 m and the melee gang 16 to 19 m ahead, within 60 m. Fighters and
# shooters alternate, a fighter first.
SPOTS = [(0, 26), (0, 34), (0, -22), (0, -36), (0, 44), (0, 54)]
LOOKS = ["gangster2", "man2", "man3"]


def _damage_collider(b, name, pos, radius):
    """A trigger that hurts the hero once a strike, switched on by the strike's events."""
    w = "armed gangster"
    return b.obj(name, id=name, layer=NO_SELF_COLLIDE, active=False, pos=pos, comps=[
        b.comp("SphereCollider", w, radius=radius, isTrigger=True),
        b.comp("EnemyDamageCollider", w),
        b.comp("NpcDamageDealer", w, damage=5),
    ])


def gangster(b, name, look, shooter):
    b = _own_ids(b)
    w = "enemies/" + name
    children = [
        _damage_collider(b, "handDamage", [0.2, 1.35, 0.75], 0.45),
        _damage_collider(b, "legDamage", [0, 0.7, 0.85], 0.45),
        b.obj("Firepoint", id="Firepoint", pos=[0.25, 1.4, 0.55]),
        # Traffic-only extras, hidden while it fights.
        b.part("ShoppingBag", "box", [0.75, 0.6, 0.35], [0.38, 0.8, 0.05], [0.12, 0.3, 0.25]),
        b.part("Newspaper", "box", [0.9, 0.9, 0.85], [-0.34, 1.0, 0.12], [0.05, 0.28, 0.2]),
        b.part("Earphones", "box", [0.1, 0.1, 0.12], [0, 1.78, 0], [0.24, 0.05, 0.08]),
    ]
    states = dict(enemyProfile={"canFight": not shooter, "canShoot": shooter},
                  runSpeed=4, shootingDistance=SHOOTING_DISTANCE,
                  handColliders=[ref("handDamage")], legsCollides=[ref("legDamage")],
                  enTarget=ref("self"))
    comps = [
        b.comp("CharacterBody", w, look=look),
        b.comp("Animator", w, controller="armed_enemy"),
        b.comp("Rigidbody", w, mass=70, isKinematic=True, useGravity=False,
               constraints=FREEZE_ROTATION),
        b.comp("CapsuleCollider", w, isTrigger=True, radius=0.3, height=1.8, center=[0, 0.9, 0]),
        b.comp("TrafficAgent", w, kind="person"),
        b.comp("TrafficWalker", w, joinNearest=True, moveParameter="Speed", runParameter=""),
        b.comp("DestructibleProp", w, person=True, objectToInstantiate=tmpl(ragdoll_name(look)),
               fireEffect=tmpl(burning_name(look))),
        b.comp("EnemyTarget", w, h_bones=["Head", "Chest", "Hips"]),
    ]
    if shooter:
        states["gunE"] = ref("self")
        comps += [
            b.comp("AudioSource", w, clip="EnemyGunShot", playOnAwake=False),
            b.comp("EnemyGun", w, Firepoint=ref("Firepoint"), Bullet=tmpl("enemies/ArmedBullet")),
        ]
    comps.append(b.comp("EnemyStates", w, **states))
    return b.obj(name, id="self", tag="Pedestrains", layer=TRAFFIC, comps=comps, children=children)


def templates(b, out):
    """The fighters and shooters in three looks, and their bullet."""
    for i, look in enumerate(LOOKS):
        out["enemies/ArmedFighter%d" % (i + 1)] = gangster(b, "ArmedFighter%d" % (i + 1), look, False)
        out["enemies/ArmedShooter%d" % (i + 1)] = gangster(b, "ArmedShooter%d" % (i + 1), look, True)
    t = _own_ids(b)
    out["enemies/ArmedBullet"] = t.obj("ArmedBullet", tag="Effects", layer=NO_SELF_COLLIDE, comps=[
        t.comp("Rigidbody", "ArmedBullet", mass=0.1, useGravity=False),
        t.comp("SphereCollider", "ArmedBullet", radius=0.12, isTrigger=True),
        t.comp("NpcDamageDealer", "ArmedBullet", damage=5, destroyOnHit=True, lifeTime=3),
    ], children=[t.part("Slug", "sphere", [1, 0.85, 0.3], [0, 0, 0], [0.1, 0.1, 0.1],
                        emission=[1, 0.7, 0.2, 1], shadows=False)])


def open_world_gangsters(b, at, yaw, rot_y, offset):
    """Six armed gangsters walking the pavements near the open world's start."""
    kids = []
    for i, (right, ahead) in enumerate(SPOTS):
        kind = "Shooter" if i % 2 else "Fighter"
        facing = yaw if ahead < 0 else yaw + 180  # toward the start, along the pavement
        kids.append(b.copy("enemies/Armed%s%d" % (kind, i // 2 + 1), id="armedGangster%d" % i,
                           name="ArmedGangster%d" % i,
                           pos=offset(at, *rot_y([right, 0, ahead], yaw)), rot=[0, facing, 0]))
    return b.obj("ArmedGangsters", children=kids)
