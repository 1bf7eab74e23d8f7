"""Display settings and scene helpers put on what the other generators built: the main
camera's per-layer culling and the layer matrix in the gameplay scene, spinning coins and
pick-ups, pick-up icons that face the camera, one-shot effects that remove themselves, and
flowing textures on the rope and the route line.

    attach(builder, scene, templates)   # after the scene and the templates are made
"""

# Layers the main camera culls early (content layers: 11 enemies and people, 13 props and
# other destructibles, 16 vehicles), metres.
CULL_DISTANCES = [(11, 150), (13, 200), (16, 300)]
FLOW = ["flow0", "flow1", "flow2", "flow3"]
LINES = ("lineNavigator", "LauncherRope")  # object names of the route line and the rope


def _children(o):
    return o.get("children", [])


def _walk(o):
    yield o
    for c in _children(o):
        yield from _walk(c)


def _add(o, comp):
    if comp is not None:
        o.setdefault("components", []).append(comp)


def _child(o, name):
    return next((c for c in _children(o) if c.get("name") == name), None)


def _effect_life(o):
    """Seconds a one-shot effect shows: its emission time plus its particles' lifetime."""
    for c in o.get("components", []):
        f = c.get("fields", {})
        if c["type"] == "ParticleSystem" and not f.get("loop", True):
            return round(f.get("duration", 0) + f.get("startLifetime", 0) + 0.05, 2)
    return None


def _templates(b, templates):
    coin = templates.get("Coin")
    if coin and _child(coin, "Face"):
        _add(_child(coin, "Face"), b.comp("rotate", "Coin", XSpeed=0, YSpeed=3, ZSpeed=0))
    for name, o in templates.items():
        if name.startswith("pickups/") and _child(o, "Body"):
            _add(_child(o, "Body"), b.comp("rotate", name, XSpeed=0, YSpeed=1.5, ZSpeed=0))
            colour = next((m["color"] for c in _child(o, "Body").get("components", [])
                           for m in c.get("fields", {}).get("materials", [])), [1, 1, 1, 1])
            # A soft disc behind the pick-up that always faces the camera: seen from afar.
            icon = b.obj("Icon", layer=o.get("layer"), pos=[0, 0.8, 0], rot=[90, 0, 0],
                         scale=[1.6, 0.01, 1.6],
                         comps=[b.mesh("cylinder", colour[:3] + [0.35], texture="soft",
                                       emission=colour[:3] + [0.6], shadows=False, where=name),
                                b.comp("BillboardFX", name)])
            o.setdefault("children", []).append(icon)
        if name.startswith("effects/"):
            life = _effect_life(o)
            if life:
                _add(o, b.comp("AutoDestroy", name, SecondsToDestroy=life))


def _scene(b, scene):
    objs = scene["objects"]
    for root in objs:
        for o in _walk(root):
            if o.get("id") == "mainCamera":
                _add(o, b.comp("DistanceCameraCulling", "MainCamera",
                               layers=[{"layerIndex": l, "distance": d} for l, d in CULL_DISTANCES]))
            if o.get("name") in LINES and any(c["type"] == "LineRenderer"
                                               for c in o.get("components", [])):
                _add(o, b.comp("LineRendererAnim", o["name"], AnimationTextures=FLOW))
    matrix = b.comp("SetPhysicsLayersMatrix", "PhysicsLayers")
    if matrix:
        objs.insert(1, b.obj("PhysicsLayers", comps=[matrix]))


def attach(b, scene, templates):
    _templates(b, templates)
    _scene(b, scene)
