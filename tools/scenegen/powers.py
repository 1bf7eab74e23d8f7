"""The hero's powers in the content: the beam, ice, sensor, marker and carried people on the
hero templates (assets/templates/heroes/*.json, whose other parts are kept as they are), the
aim marker's image in the gameplay canvas, and the ICE button's binding.

The hero templates cannot point into the scene, so the marker finds its image by name and
IceHeroPlayer finds the cameras and the look area at start.
"""

import json

GROUND, BUILDING, ENEMY, DESTRUCTIBLE, VEHICLE = 8, 9, 11, 13, 16
NO_SELF_COLLIDE = 2

BEAM_MASK = 1 << 0 | 1 << GROUND | 1 << BUILDING | 1 << ENEMY | 1 << DESTRUCTIBLE | 1 << VEHICLE
ENEMY_MASK = 1 << ENEMY
SENSOR_MASK = 1 << ENEMY | 1 << VEHICLE  # gangsters and cars; props are not aimed at
EYES = [0, 1.68, 0.18]
BEAM_LENGTH = 230
MARKER_IMAGE = "intelligentMapMarkerImage"

# Children this module owns on a hero template; rewritten on every run.
OWNED = {"EyeFire", "EyeFireLine", "RedFlare", "EyeFireStartPoint", "EyeFireEndPoint", "Effect",
         "powerSensor", "Man", "Girl", "CoinParticle"}


def _obj(name, pos=(0, 0, 0), comps=(), children=(), active=True, tag="Untagged",
         layer=NO_SELF_COLLIDE, rot=(0, 0, 0), scale=None):
    o = {"id": name, "name": name, "tag": tag, "layer": layer, "active": active,
         "position": list(pos), "rotation": list(rot)}
    if scale:
        o["scale"] = list(scale)
    if comps:
        o["components"] = [{"type": t, "fields": f} for t, f in comps]
    if children:
        o["children"] = list(children)
    return o


def _part(name, mesh, color, pos, scale, emission=None, rot=(0, 0, 0)):
    m = {"color": color}
    if emission:
        m["emission"] = emission
    return {"name": name, "tag": "Effects", "layer": NO_SELF_COLLIDE, "active": True,
            "position": list(pos), "rotation": list(rot), "scale": list(scale),
            "components": [{"type": "MeshRenderer",
                            "fields": {"mesh": mesh, "materials": [m], "castShadows": False}}]}


def _particles(**f):
    base = {"playOnAwake": False, "loop": False, "rate": 0, "additive": True}
    base.update(f)
    return ("ParticleSystem", base)


def _person(name, color):
    """A carried person on the hero's back, hidden until the hero picks one up."""
    return _obj(name, pos=(0, 1.0, -0.35), active=False, children=[
        _part("Body", "capsule", color, (0, 0, 0), (0.32, 0.45, 0.32)),
        _part("Head", "sphere", [0.9, 0.75, 0.6, 1], (0, 0.55, 0), (0.22, 0.22, 0.22))])


def hero_children():
    beam = _obj("EyeFire", pos=EYES, active=False, tag="Effects", comps=[
        _particles(loop=True, rate=50, startLifetime=0.25, startSpeed=1, startSize=0.18,
                   endSize=0.02, startColor=[1, 0.35, 0.1, 1], endColor=[1, 0.1, 0, 0],
                   spreadAngle=20, playOnAwake=True)])
    line = _obj("EyeFireLine", tag="Effects", comps=[
        ("LineRenderer", {"positions": [EYES, [0, EYES[1], BEAM_LENGTH]], "useWorldSpace": True,
                          "startWidth": 0.08, "endWidth": 0.05,
                          "startColor": [1, 0.25, 0.1, 1], "endColor": [1, 0.6, 0.2, 0.9]})])
    beam["children"] = [line]  # shown and hidden with the beam
    flare = _obj("RedFlare", pos=[0, EYES[1], BEAM_LENGTH], tag="Effects", children=[
        _part("Glow", "sphere", [1, 0.3, 0.1, 0.9], (0, 0, 0), (0.5, 0.5, 0.5),
              emission=[1, 0.3, 0.05, 1])])
    beam["children"].append(flare)
    ice = _obj("Effect", pos=(0, 1.4, 0.6), active=False, tag="Effects", comps=[
        _particles(loop=True, rate=90, startLifetime=0.6, startSpeed=14, startSize=0.35,
                   endSize=0.05, startColor=[0.75, 0.95, 1, 1], endColor=[0.6, 0.85, 1, 0],
                   spreadAngle=8, playOnAwake=True)])
    sensor = _obj("powerSensor", comps=[
        ("TriggerSensor", {"center": [0, 1, 12], "size": [30, 8, 30],
                           "detectLayers": SENSOR_MASK}),
        ("MapMarker", {"imageName": MARKER_IMAGE, "targetOffset": [0, 1, 0]})])
    coin = _obj("CoinParticle", pos=(0, 1, 0), tag="Effects", comps=[
        _particles(duration=0.6, bursts=[{"time": 0, "count": 20}], startLifetime=0.5,
                   startSpeed=3, startSize=0.2, endSize=0.05, startColor=[1, 0.85, 0.2, 1],
                   endColor=[1, 0.7, 0.1, 0], spreadAngle=60, gravity=3)])
    return [beam, _obj("EyeFireStartPoint", pos=EYES),
            _obj("EyeFireEndPoint", pos=[0, EYES[1], BEAM_LENGTH]),
            ice, sensor, _person("Man", [0.25, 0.35, 0.6, 1]), _person("Girl", [0.8, 0.3, 0.45, 1]),
            coin]


def _ref(i):
    return {"ref": i}


CONTROLLER_FIELDS = {
    "EyeFire": _ref("EyeFire"), "EyeFireLine": _ref("EyeFireLine"), "RedFlare": _ref("RedFlare"),
    "EyeFireStartPoint": _ref("EyeFireStartPoint"), "EyeFireEndPoint": _ref("EyeFireEndPoint"),
    "IceAndFireMask": BEAM_MASK, "WhatIsEnemy": ENEMY_MASK, "sensor": _ref("powerSensor"),
    "intelligentMapMarker": _ref("powerSensor"),
    "PunchCollisionParticle": {"template": "effects/PunchHit"},
}
POWERS_FIELDS = {
    "CanThrowIce": True, "Effect": _ref("Effect"), "EyeFire": _ref("EyeFire"),
    "RedFlare": _ref("RedFlare"), "EyeFireLine": _ref("EyeFireLine"),
    "EyeFireStartPoint": _ref("EyeFireStartPoint"), "EyeFireEndPoint": _ref("EyeFireEndPoint"),
    "Man": _ref("Man"), "Girl": _ref("Girl"), "CoinParticle": _ref("CoinParticle"),
}


def patch_hero(hero, classes):
    """Puts the powers on one hero template object (a dict), in place."""
    hero["children"] = [c for c in hero.get("children", []) if c["name"] not in OWNED]
    hero["children"] += hero_children()
    for comp in hero["components"]:
        wanted = {"ThirdPersonController": CONTROLLER_FIELDS,
                  "IceHeroPlayer": POWERS_FIELDS}.get(comp["type"], {})
        known = classes.all_fields(comp["type"])
        comp["fields"].update({k: v for k, v in wanted.items() if k in known})


def patch_hero_templates(root, classes):
    for path in sorted((root / "assets/templates/heroes").glob("hero*.json")):
        hero = json.loads(path.read_text())
        patch_hero(hero, classes)
        path.write_text(json.dumps(hero, indent=1) + "\n")


def aim_marker(ui):
    """The auto-aim marker's image in the gameplay canvas, hidden until a target is picked."""
    b = ui.b
    return b.obj(MARKER_IMAGE, active=False,
                 comps=[ui.rect(MARKER_IMAGE, anchor=(0, 0), pivot=(0.5, 0.5), pos=(0, 0),
                                size=(90, 90)),
                        ui.image(MARKER_IMAGE, [1, 0.3, 0.2, 0.9], sprite="ring", raycast=False)])


def ice_button_calls(b):
    """The ICE button throws the hero's ice (one hero object serves every hero)."""
    return [b.call("hero", "IceHeroPlayer.SetIceEffect", where="ThrowIceButton")]
