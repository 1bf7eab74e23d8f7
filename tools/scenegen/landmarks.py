"""Things that break in their own way: glass kiosks and crate stacks on the city's squares that
shatter into pieces when shot or hit hard (`DestructibleObject` with a fractured copy), and
the two landmark houses of levels 27 and 30 that burn and blow up under rocket fire
(`DestroyBuilding`). The city merges its buildings' meshes, so a landmark is a house of its
own, with its own mesh for the burnt material, on the roof of a low building near the start.
"""

import math

from scene import Builder, on_layer, ref, tmpl

CITY_PROPS = 13  # the props' layer
DEBRIS = 2  # layer of debris, ragdoll copies and pick-ups
PIECES_LIFE = 10.0  # seconds the pieces of a fractured object lie
GLASS = [0.55, 0.8, 0.9, 0.45]
FRAME = [0.25, 0.27, 0.3]
CRATE = [0.62, 0.45, 0.25]
# Level -> (what the house looks like: width, height, depth, paint).
LANDMARKS = {27: (10, 7, 9, [0.5, 0.22, 0.18]), 30: (12, 16, 12, [0.3, 0.3, 0.36])}
BURNT = {"color": [0.09, 0.08, 0.08, 1], "texture": "noise", "textureScale": [3, 3]}


def _own(b):
    t = Builder(b.classes)
    t.dropped = b.dropped
    return t


def _mesh(b, where, mesh, color, texture=None):
    m = {"color": list(color) + [1] if len(color) == 3 else list(color)}
    if texture:
        m["texture"] = texture
    return b.comp("MeshRenderer", where, mesh=mesh, materials=[m])


def _piece(b, where, name, pos, size, color, mass, rot=None, layer=None):
    comps = [_mesh(b, where, "box", color)]
    if mass:
        comps += [b.comp("BoxCollider", where, size=[1, 1, 1]), b.comp("Rigidbody", where, mass=mass)]
    return b.obj(name, layer=layer, pos=pos, rot=rot, scale=size, comps=comps)


# ---- fracturing objects ---------------------------------------------------------------------
KIOSK_PANES = [((0, 1.2, 1.2), (2.4, 2.2, 0.05)), ((0, 1.2, -1.2), (2.4, 2.2, 0.05)),
               ((1.2, 1.2, 0), (0.05, 2.2, 2.4)), ((-1.2, 1.2, 0), (0.05, 2.2, 2.4))]
CRATES = [(-0.55, 0.5, 0), (0.55, 0.5, 0.1), (0, 1.5, 0.05), (0.1, 0.5, 1.1)]


def _kiosk(b):
    w = "fracture/GlassKiosk"
    posts = [_piece(b, w, "Post", [x, 1.2, z], [0.1, 2.4, 0.1], FRAME, 0)
             for x in (-1.2, 1.2) for z in (-1.2, 1.2)]
    panes = [_piece(b, w, "Pane", list(p), list(s), GLASS, 0) for p, s in KIOSK_PANES]
    roof = _piece(b, w, "Roof", [0, 2.45, 0], [2.7, 0.12, 2.7], FRAME, 0)
    return b.obj("GlassKiosk", layer=CITY_PROPS, comps=[
        b.comp("BoxCollider", w, size=[2.5, 2.5, 2.5], center=[0, 1.25, 0]),
        b.comp("DestructibleObject", w, FracturedObject=tmpl("fracture/GlassKioskFractured"),
               TimeToDestroy=PIECES_LIFE)], children=posts + panes + [roof])


def _kiosk_fractured(b):
    w = "fracture/GlassKioskFractured"
    shards = []
    for i, (p, s) in enumerate(KIOSK_PANES):
        # Each pane falls as a grid of shards, a little apart.
        along = 0 if s[0] > s[2] else 2
        for u in range(3):
            for v in range(2):
                pos = list(p)
                pos[along] += (u - 1) * 0.8
                pos[1] = 0.7 + v * 1.1
                size = list(s)
                size[along] = 0.75
                size[1] = 1.0
                shards.append(_piece(b, w, "Shard", pos, size, GLASS, 2,
                                     rot=[(u - 1) * 9, 7 * v + i, (v - 0.5) * 12], layer=DEBRIS))
    frame = [_piece(b, w, "Post", [x, 1.2, z], [0.1, 2.4, 0.1], FRAME, 6, layer=DEBRIS)
             for x in (-1.2, 1.2) for z in (-1.2, 1.2)]
    roof = _piece(b, w, "Roof", [0, 2.45, 0], [2.7, 0.12, 2.7], FRAME, 20, layer=DEBRIS)
    return b.obj("GlassKioskFractured", tag="Debris", layer=DEBRIS,
                 children=shards + frame + [roof])


def _crates(b):
    w = "fracture/CrateStack"
    return b.obj("CrateStack", layer=CITY_PROPS, comps=[
        b.comp("BoxCollider", w, size=[2.2, 2, 2.2], center=[0, 1, 0.5]),
        b.comp("DestructibleObject", w, FracturedObject=tmpl("fracture/CrateStackFractured"),
               TimeToDestroy=PIECES_LIFE)],
        children=[_piece(b, w, "Crate", list(p), [1, 1, 1], CRATE, 0) for p in CRATES])


def _crates_fractured(b):
    w = "fracture/CrateStackFractured"
    planks = []
    for i, (x, y, z) in enumerate(CRATES):
        for k in range(4):
            dx, dz = [(-0.4, 0), (0.4, 0), (0, -0.4), (0, 0.4)][k]
            size = [0.18, 0.95, 0.95] if dz == 0 else [0.95, 0.95, 0.18]
            planks.append(_piece(b, w, "Plank", [x + dx, y, z + dz], size, CRATE, 3,
                                 rot=[k * 5, i * 20, -k * 4], layer=DEBRIS))
    return b.obj("CrateStackFractured", tag="Debris", layer=DEBRIS, children=planks)


def templates(b, out):
    out["fracture/GlassKiosk"] = _kiosk(_own(b))
    out["fracture/GlassKioskFractured"] = on_layer(_kiosk_fractured(_own(b)), DEBRIS)
    out["fracture/CrateStack"] = _crates(_own(b))
    out["fracture/CrateStackFractured"] = on_layer(_crates_fractured(_own(b)), DEBRIS)


def squares(b, anchors):
    """A kiosk and a crate stack at the edge of every square."""
    out = []
    for name in sorted(k for k in anchors if k.startswith("square:")):
        p = anchors[name]["position"]
        out.append(b.copy("fracture/GlassKiosk", pos=[p[0] + 9, p[1], p[2] - 6]))
        out.append(b.copy("fracture/CrateStack", pos=[p[0] - 9, p[1], p[2] + 7], rot=[0, 30, 0]))
    return b.obj("FracturingObjects", children=out)


# ---- landmark houses ------------------------------------------------------------------------
def _landmark_roof(buildings, start, w, d):
    """The nearest low building 40 to 120 m from the start whose roof holds the house."""
    def fits(bd):
        x0, z0, x1, z1 = bd["footprint"]
        return x1 - x0 >= w + 4 and z1 - z0 >= d + 4 and bd["roofY"] <= 24

    def centre(bd):
        x0, z0, x1, z1 = bd["footprint"]
        return [(x0 + x1) / 2, bd["roofY"], (z0 + z1) / 2]

    cands = [bd for bd in buildings if fits(bd)
             and 40 <= math.dist(centre(bd)[::2], [start[0], start[2]]) <= 120]
    cands.sort(key=lambda bd: math.dist(centre(bd)[::2], [start[0], start[2]]))
    return centre(cands[0]) if cands else None


def landmark(b, lid, buildings, start, prefix):
    """Level `lid`'s landmark house, or None when the level has none."""
    if lid not in LANDMARKS:
        return None
    w, h, d, paint = LANDMARKS[lid]
    at = _landmark_roof(buildings, start, w, d)
    if at is None:
        return None
    where = "Level%d landmark" % lid
    fire_id, blast_id, mesh_id = prefix + "LandmarkFire", prefix + "LandmarkBlast", prefix + "LandmarkMesh"
    fire = b.obj("Fire", id=fire_id, active=False, pos=[0, h * 0.6, 0], children=[
        b.obj("Flames%d" % i, pos=[x, 0, z], comps=[
            b.comp("ParticleSystem", where, loop=True, rate=50, startLifetime=1.2, startSpeed=3,
                   startSize=2.2, endSize=0.5, startColor=[1, 0.55, 0.1, 1],
                   endColor=[0.9, 0.1, 0, 0], spreadAngle=25, gravity=-2.5, additive=True,
                   texture="soft")])
        for i, (x, z) in enumerate([(-w / 3, d / 2), (w / 3, d / 2), (0, -d / 2), (w / 2, 0)])] + [
        b.obj("Smoke", pos=[0, h * 0.5, 0], comps=[
            b.comp("ParticleSystem", where, loop=True, rate=16, startLifetime=5, startSpeed=3,
                   startSize=3, endSize=10, startColor=[0.12, 0.12, 0.13, 0.8],
                   endColor=[0.4, 0.4, 0.42, 0], spreadAngle=15, gravity=-0.4,
                   texture="soft")])])
    blast = b.obj("Blast", id=blast_id, active=False, pos=[0, h / 2, 0], comps=[
        b.comp("ParticleSystem", where, loop=False, rate=0, duration=1.5,
               bursts=[{"time": 0, "count": 200}], startLifetime=1.4, startSpeed=16,
               startSize=3, endSize=0.6, startColor=[1, 0.8, 0.3, 1],
               endColor=[0.6, 0.1, 0, 0], spreadAngle=90, gravity=3, additive=True)])
    house = b.obj("House", id=mesh_id, pos=[0, h / 2, 0], scale=[w, h, d],
                  comps=[_mesh(b, where, "box", paint, "stripes")])
    audio_id = prefix + "LandmarkAudio"
    return b.obj("Landmark", id=audio_id, layer=9, pos=at, comps=[
        b.comp("BoxCollider", where, size=[w, h, d], center=[0, h / 2, 0]),
        b.comp("AudioSource", where, clip="Carblast", spatialBlend=1, volume=1, minDistance=10,
               maxDistance=200),
        b.comp("DestroyBuilding", where, destroyMaterial=BURNT, fire=ref(fire_id),
               blast=ref(blast_id), audioSource=ref(audio_id), bigblastSound="Carblast"),
    ], children=[house, fire, blast])
