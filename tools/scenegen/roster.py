"""The hero roster in the content: the skin helper and the state mirror on every hero template
(assets/templates/heroes/*.json, whose other parts are kept), with the transformation's effect.
One hero object serves all five heroes; HeroHelper puts the selected hero's look on it.
"""

import json

from scene import Builder, ref

HERO_TEMPLATES = ["heroes/hero%d" % i for i in range(1, 6)]
SKINS = ["hero%d" % i for i in range(1, 6)]
HERO_COMPONENTS = {"HeroHelper", "CharStateHelper"}
HERO_PARTS = {"ConvertEffect"}
NO_SELF_COLLIDE = 2


def hero_parts(classes):
    b = Builder(classes)
    w = "hero roster"
    effect = b.obj("ConvertEffect", id="ConvertEffect", active=False, layer=NO_SELF_COLLIDE,
                   pos=[0, 1, 0], comps=[
                       b.comp("ParticleSystem", w, loop=True, playOnAwake=True, rate=120,
                              startLifetime=0.6, startSpeed=2.5, startSize=0.35, endSize=0.05,
                              startColor=[0.7, 0.95, 1, 1], endColor=[0.4, 0.7, 1, 0],
                              spreadAngle=180, additive=True)])
    comps = [b.comp("HeroHelper", w, heroMat=SKINS, heroBody=ref("hero"), anim=ref("hero"),
                    convertEffect=ref("ConvertEffect"), handGun=ref("gunPistol")),
             b.comp("CharStateHelper", w, thirdPerson=ref("hero"))]
    return [c for c in comps if c], [effect], b.dropped


def patch_hero_templates(classes, root):
    """Rewrites the roster's parts of every hero template (the rest of each file is kept)."""
    dropped = []
    for name in HERO_TEMPLATES:
        path = root / (name + ".json")
        if not path.exists():
            continue
        hero = json.loads(path.read_text())
        comps, children, dropped = hero_parts(classes)
        hero["components"] = [c for c in hero.get("components", [])
                              if c.get("type") not in HERO_COMPONENTS] + comps
        hero["children"] = [c for c in hero.get("children", [])
                            if c.get("name") not in HERO_PARTS] + children
        path.write_text(json.dumps(hero, indent=1) + "\n")
    return dropped
