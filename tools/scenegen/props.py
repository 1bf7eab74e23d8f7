"""What the city's street props turn into: for every kind tagged "Props" a broken copy (loose
pieces that fall and are removed), a burnt copy (charred and smoking) and a frozen copy (it
freezes itself and shatters), the live props' freeze effects, and the parts file that tells
the city which components each kind carries (assets/city/props.json, read by
CityPropParts). Parking bays and bus stops stay whole: the taxi jobs use them.

The shapes mirror the city's own props (src/content/city/CityBuilder.cpp): a copy has to
look like the prop it replaces.
"""

import json

from scene import Builder, ref, tmpl

DEBRIS = 2  # layer of debris, ragdoll copies and pick-ups
PROP_FROZEN_WAIT = 2.0  # seconds from freezing to shattering
BROKEN_LIFE = 8.0  # seconds the loose pieces lie about
SMOKE_LIFE = 20.0  # seconds a burnt prop smokes

WOOD = [0.55, 0.37, 0.22]
POLE = [0.3, 0.32, 0.35]
BARK = [0.42, 0.3, 0.2]
ICE = {"color": [0.72, 0.9, 1, 0.82], "texture": "noise", "textureScale": [2, 2],
       "emission": [0.45, 0.75, 1, 0.35]}
ICE_SHELL = {"color": [0.7, 0.9, 1, 0.45], "texture": "noise", "textureScale": [1, 2],
             "emission": [0.5, 0.8, 1, 0.3]}


def _p(name, mesh, pos, size, color, texture=None, tscale=None, glow=None):
    return dict(name=name, mesh=mesh, pos=pos, size=size, color=color, texture=texture,
                tscale=tscale, glow=glow)


# Kind -> (DestructibleProp kind flag, main mesh, pieces, collider centre, collider size).
SHAPES = {
    "Bench": ("wood", "Back", [
        _p("Seat", "box", [0, 0.45, 0], [1.8, 0.08, 0.5], WOOD),
        _p("Back", "box", [0, 0.75, -0.22], [1.8, 0.45, 0.06], WOOD),
        _p("Legs", "box", [0, 0.22, 0], [1.6, 0.44, 0.4], POLE)], [0, 0.5, 0], [1.8, 1, 0.6]),
    "Sign": ("steel", "Plate", [
        _p("Pole", "cylinder", [0, 1.2, 0], [0.08, 1.2, 0.08], POLE),
        _p("Plate", "box", [0, 2.5, 0.05], [0.7, 0.7, 0.05], [0.85, 0.2, 0.15])],
        [0, 1.5, 0], [0.3, 3, 0.3]),
    "MepTree": ("wood", "Crown", [
        _p("Trunk", "cylinder", [0, 1.5, 0], [0.35, 1.5, 0.35], BARK),
        _p("Crown", "sphere", [0, 4.2, 0], [3.4, 3.0, 3.4], [0.32, 0.56, 0.26], "noise", [2, 2])],
        [0, 1.5, 0], [0.6, 3, 0.6]),
    "PalmTree": ("wood", "Fronds", [
        _p("Trunk", "cylinder", [0, 2.8, 0], [0.3, 2.8, 0.3], [0.6, 0.48, 0.34], "stripes", [1, 6]),
        _p("Fronds", "sphere", [0, 5.7, 0], [4.0, 0.7, 4.0], [0.36, 0.62, 0.22], "noise", [2, 2]),
        _p("Heart", "sphere", [0, 5.8, 0], [1.2, 0.9, 1.2], [0.3, 0.5, 0.2])],
        [0, 2.8, 0], [0.5, 5.6, 0.5]),
    "StreetLight": ("steel", "Pole", [
        _p("Pole", "cylinder", [0, 3.5, 0], [0.22, 3.5, 0.22], POLE),
        _p("Arm", "box", [0, 6.9, 0.8], [0.12, 0.12, 1.6], POLE),
        _p("Lamp", "box", [0, 6.8, 1.5], [0.35, 0.15, 0.7], [1, 0.95, 0.8], glow=[1, 0.9, 0.6, 0.4])],
        [0, 3.5, 0], [0.4, 7, 0.4]),
    "TrafficLight": ("steel", "Head", [
        _p("Pole", "cylinder", [0, 2.0, 0], [0.18, 2.0, 0.18], POLE),
        _p("Head", "box", [0, 3.6, 0], [0.4, 1.1, 0.35], [0.12, 0.12, 0.13]),
        _p("Light", "sphere", [0, 3.95, 0.17], [0.22, 0.22, 0.08], [0.9, 0.2, 0.15],
           glow=[1, 0.2, 0.1, 0.8]),
        _p("Light", "sphere", [0, 3.25, 0.17], [0.22, 0.22, 0.08], [0.2, 0.8, 0.3],
           glow=[0.2, 1, 0.3, 0.5])], [0, 2.1, 0], [0.4, 4.2, 0.4]),
    "Barrel": ("barrel", "Drum", [
        _p("Drum", "cylinder", [0, 0.45, 0], [0.6, 0.45, 0.6], [0.85, 0.4, 0.12], "stripes", [1, 3])],
        [0, 0.45, 0], [0.6, 0.9, 0.6]),
}
# The big signboards freeze (tag "BigBoards") but do not break.
BOARD_PARTS = ("Board", ["PostLeft", "PostRight"])


def _extent(piece):
    """Half sizes of a piece (the unit cylinder is two high)."""
    s = piece["size"]
    return [s[0] / 2, s[1] if piece["mesh"] == "cylinder" else s[1] / 2, s[2] / 2]


def _bounds(pieces):
    lo = [min(p["pos"][i] - _extent(p)[i] for p in pieces) for i in range(3)]
    hi = [max(p["pos"][i] + _extent(p)[i] for p in pieces) for i in range(3)]
    return [(a + b) / 2 for a, b in zip(lo, hi)], [b - a for a, b in zip(lo, hi)]


def _material(color, texture=None, tscale=None, glow=None):
    m = {"color": list(color) + [1] if len(color) == 3 else list(color)}
    if texture:
        m["texture"] = texture
    if tscale:
        m["textureScale"] = tscale
    if glow:
        m["emission"] = glow
    return m


def _mesh(b, mesh, material, where, shadows=True):
    return b.comp("MeshRenderer", where, mesh=mesh, materials=[material],
                  castShadows=None if shadows else False)


def _particles(b, where, **ps):
    return b.comp("ParticleSystem", where, **ps)


def _sparkle(b, where):
    return _particles(b, where, loop=True, rate=30, startLifetime=0.8, startSpeed=0.6,
                      startSize=0.25, endSize=0.05, startColor=[0.85, 0.97, 1, 1],
                      endColor=[0.6, 0.85, 1, 0], spreadAngle=90, gravity=-0.3, texture="soft")


def _shatter(b, where):
    return _particles(b, where, loop=False, rate=0, duration=0.5,
                      bursts=[{"time": 0, "count": 60}], startLifetime=0.9, startSpeed=6,
                      startSize=0.35, endSize=0.08, startColor=[0.8, 0.95, 1, 1],
                      endColor=[0.6, 0.85, 1, 0], spreadAngle=85, gravity=9)


def _halves(p):
    """A long piece breaks in two along its longest axis; a crown falls apart in clumps."""
    s = p["size"]
    if p["mesh"] == "sphere" and max(s) > 1.5:
        out = []
        for k, (dx, dz) in enumerate([(-0.25, -0.15), (0.25, -0.1), (0, 0.25)]):
            q = dict(p, name="%s%d" % (p["name"], k + 1),
                     size=[s[0] * 0.55, s[1] * 0.6, s[2] * 0.55])
            q["pos"] = [p["pos"][0] + dx * s[0], p["pos"][1] - 0.1 * s[1], p["pos"][2] + dz * s[2]]
            out.append(q)
        return out
    axis = max(range(3), key=lambda i: _extent(p)[i])
    if _extent(p)[axis] * 2 < 0.8:
        return [p]
    out = []
    for k, sign in enumerate((-1, 1)):
        size = list(s)
        size[axis] = s[axis] / 2 * 0.94
        pos = list(p["pos"])
        pos[axis] += sign * _extent(p)[axis] / 2
        out.append(dict(p, name="%s%d" % (p["name"], k + 1), size=size, pos=pos))
    return out


def _broken(b, kind, pieces):
    w = "props/%sBroken" % kind
    loose = []
    for i, p in enumerate(q for piece in pieces for q in _halves(piece)):
        mass = max(2.0, min(40.0, 60 * p["size"][0] * p["size"][1] * p["size"][2]))
        # A slight tilt each, so the pieces topple apart instead of standing in place.
        tilt = [(-1) ** i * 6, 15 * i, (-1) ** (i + 1) * 8]
        loose.append(b.obj(p["name"], layer=DEBRIS, pos=p["pos"], rot=tilt, scale=p["size"],
                           comps=[_mesh(b, p["mesh"], _material(p["color"], p["texture"],
                                                                p["tscale"]), w),
                                  b.comp("BoxCollider", w, size=[0.95, 0.95, 0.95]),
                                  b.comp("Rigidbody", w, mass=round(mass, 2))]))
    return b.obj(kind + "Broken", tag="Debris", layer=DEBRIS,
                 comps=[b.comp("DestroyObject", w, WaitTimeBeforeDestroy=BROKEN_LIFE)],
                 children=loose)


def _char(color):
    """Burnt: most of the colour gone, a warm tinge left."""
    return [round(0.16 + 0.12 * color[0], 3), round(0.12 + 0.06 * color[1], 3),
            round(0.1 + 0.04 * color[2], 3)]


def _burnt(b, kind, pieces, centre, size):
    w = "props/%sBurnt" % kind
    parts = []
    for p in pieces:
        s = p["size"]
        # Leaves burn down to a smaller, dark husk; the rest keeps its shape.
        shrink = 0.7 if p["mesh"] == "sphere" else 1.0
        parts.append(b.obj(p["name"], layer=DEBRIS, pos=p["pos"],
                           scale=[s[0] * shrink, s[1] * shrink, s[2] * shrink],
                           comps=[_mesh(b, p["mesh"], _material(_char(p["color"]), "noise",
                                                                [2, 2]), w)]))
    top = max(p["pos"][1] + _extent(p)[1] for p in pieces)
    smoke = b.obj("Smoke", layer=DEBRIS, pos=[0, top * 0.8, 0],
                  comps=[_particles(b, w, loop=True, rate=10, startLifetime=3, startSpeed=1.2,
                                    startSize=0.6, endSize=2.6,
                                    startColor=[0.22, 0.22, 0.23, 0.75],
                                    endColor=[0.45, 0.45, 0.47, 0], spreadAngle=18,
                                    gravity=-0.4, texture="soft"),
                         b.comp("DestroyObject", w, WaitTimeBeforeDestroy=SMOKE_LIFE)])
    embers = b.obj("Embers", layer=DEBRIS, pos=[0, top * 0.5, 0],
                   comps=[_particles(b, w, loop=False, rate=40, duration=2.5, startLifetime=0.7,
                                     startSpeed=2, startSize=0.5, endSize=0.1,
                                     startColor=[1, 0.55, 0.1, 1], endColor=[0.8, 0.1, 0, 0],
                                     spreadAngle=25, gravity=-1.5, additive=True,
                                     texture="soft"),
                          b.comp("AutoDestroy", w, SecondsToDestroy=3.5)])
    return b.obj(kind + "Burnt", tag="Debris", layer=DEBRIS,
                 comps=[b.comp("BoxCollider", w, center=centre, size=size)],
                 children=parts + [smoke, embers])


def _freeze_fx(b, kind, pieces, where, shell=True):
    """The freeze's sparkle (and, on a live prop, a block of ice round the whole prop, as
    only its main mesh takes the ice); it goes with the prop."""
    centre, size = _bounds(pieces)
    children = []
    if shell:
        children.append(b.obj("Shell", layer=DEBRIS, pos=centre,
                              scale=[round(x * 1.1 + 0.1, 3) for x in size],
                              comps=[_mesh(b, "box", ICE_SHELL, where, shadows=False)]))
    return b.obj("FreezeFX", layer=DEBRIS, active=False, pos=[0, 0, 0],
                 comps=[_sparkle(b, where),
                        b.comp("DestroyObject", where,
                               WaitTimeBeforeDestroy=PROP_FROZEN_WAIT + 0.25)],
                 children=children)


def _shatter_fx(b, where, pos):
    return b.obj("ShatterFX", layer=DEBRIS, active=False, pos=pos,
                 comps=[_shatter(b, where), b.comp("AutoDestroy", where, SecondsToDestroy=1.5)])


def _frozen(b, kind, main, pieces):
    w = "props/%sFrozen" % kind
    centre, _ = _bounds(pieces)
    parts = [b.obj(p["name"], id=p["name"] if p["name"] == main else None, layer=DEBRIS,
                   pos=p["pos"], scale=p["size"], comps=[_mesh(b, p["mesh"], ICE, w)])
             for p in pieces]
    return b.obj(kind + "Frozen", tag="Debris", layer=DEBRIS,
                 comps=[b.comp("PropsIce", w, frozenWaitTime=PROP_FROZEN_WAIT,
                               propMesh=ref(main), freezeMaterial=ICE,
                               freezeFX=ref("freezeFX"), shatterFX=ref("shatterFX"),
                               freezeOnStart=True)],
                 children=parts + [dict(_freeze_fx(b, kind, pieces, w, shell=False),
                                        id="freezeFX"),
                                   dict(_shatter_fx(b, w, centre), id="shatterFX")])


def _own(b):
    t = Builder(b.classes)
    t.dropped = b.dropped
    return t


def templates(b, out):
    """The copies of every prop kind and the live props' effects, into `out`."""
    for kind, (_, main, pieces, centre, size) in SHAPES.items():
        out["props/%sBroken" % kind] = _broken(_own(b), kind, pieces)
        out["props/%sBurnt" % kind] = _burnt(_own(b), kind, pieces, centre, size)
        out["props/%sFrozen" % kind] = _frozen(_own(b), kind, main, pieces)
        out["props/%sFreezeFX" % kind] = _freeze_fx(_own(b), kind, pieces,
                                                    "props/%sFreezeFX" % kind)
        out["props/%sShatterFX" % kind] = _shatter_fx(_own(b), "props/%sShatterFX" % kind,
                                                      _bounds(pieces)[0])
    board = [_p("Board", "box", [0, 5.6, 0], [8, 3.4, 0.3], [1, 1, 1]),
             _p("PostLeft", "cylinder", [-2.8, 2.2, 0], [0.25, 2.2, 0.25], POLE)]
    out["props/BigBoardFreezeFX"] = _freeze_fx(_own(b), "BigBoard", board, "props/BigBoardFreezeFX",
                                               shell=False)
    out["props/BigBoardShatterFX"] = _shatter_fx(_own(b), "props/BigBoardShatterFX", [0, 5.6, 0])


def _effects(kind):
    return [{"name": "FreezeFX", "template": "props/%sFreezeFX" % kind},
            {"name": "ShatterFX", "template": "props/%sShatterFX" % kind}]


def parts(b):
    """The parts file: which components the city puts on each kind of prop."""
    out = {}
    ice = dict(frozenWaitTime=PROP_FROZEN_WAIT, freezeMaterial=ICE, freezeFX=ref("FreezeFX"),
               shatterFX=ref("ShatterFX"))
    for kind, (flag, main, _, _, _) in SHAPES.items():
        w = "city props " + kind
        out[kind] = {"components": [c for c in [
            b.comp("DestructibleProp", w, objectToInstantiate=tmpl("props/%sBroken" % kind),
                   iceEffect=tmpl("props/%sFrozen" % kind),
                   fireEffect=tmpl("props/%sBurnt" % kind), **{flag: True}),
            b.comp("PropsIce", w, propMesh=ref(main), **ice)] if c],
            "effects": _effects(kind)}
    main, children = BOARD_PARTS
    out["BigBoard"] = {"components": [c for c in [
        b.comp("BigSignboardsIce", "city props BigBoard", propMesh=ref(main),
               childMeshes=[ref(c) for c in children], **ice)] if c],
        "effects": _effects("BigBoard")}
    return out


def write_parts(b, assets):
    path = assets / "city/props.json"
    path.write_text(json.dumps(parts(b), indent=1) + "\n")
    return path
