"""The open world's challenges: the markers in the city, the offer panel, and each challenge
level's goal and the objects it is won against.

- `icons(b, city, rot_y, offset)`: `ChallengeIcons` (under `openWorldMode`) with the
  `ChallengeOffer` component and the markers: a gold ring whose trigger, entered by the hero,
  calls `ChallengeOffer.Offer` through a scene binding, and a map icon.
- `offer_panel(ui)`: the "ChallengeOffer" panel: the drawn level's briefing and the buttons
  "AcceptChallenge" (`StarOpenWorldLevel`, `DisableCutSceneCamera`) and "DeclineChallenge"
  (`DestroyOnDecline`), bound straight to the level manager.
- `equip(b, city, lid, level, start, yaw)`: a challenge template's `ChallengeGoal` and its
  objective objects, from the level's story (`GOALS`).
"""

from scene import ref, refs
from walkers import GANGSTER_HEIGHT, gangster_car

TRIGGER, MAPICON = 17, 18
GOLD = [1, 0.78, 0.15]

# Challenge levels that would start with the hero hidden and no hover vehicle: they get one.
HOVER_ADDED = {10: dict(UseHoverCar=True)}

# Level -> the goal: "trail" (its checkpoints), "cash" (the catalog's CashToCollect),
# "enemies"/"sniper" (fighters on the pavement / a shooter on a roof), "cars" (gangster cars
# round the block to stop), "stop" (targets needed, 0: all).
GOALS = {
    1: dict(trail=True),                          # the rope trail over the roofs
    2: dict(trail=True, sniper=1),                # the trail, then the sniper on a roof
    3: dict(cars=2),                              # two cars to hit with the ice
    4: dict(cars=1),                              # the bank robbers' car, by hover car
    5: dict(cash=True),                           # coins on the roads
    6: dict(trail=True, enemies=1),               # the bag snatcher, by hover board
    9: dict(cars=1),                              # the shop robbers' car, by hover bike
    10: dict(cash=True),                          # coins, driven by hover car
    11: dict(trail=True, enemies=4),              # the trail and the four robbers
    13: dict(cars=1),                             # the van with explosives, by hover car
    15: dict(cars=1),                             # the abductors' car, by hover bike
    19: dict(cash=True),                          # the stunt coins, by hover board
}

# Markers: (anchor, metres right and ahead of the anchor's heading). The first stands behind
# the open world's start, the others on three squares.
MARKERS = [("spawn:0", (0.0, -6.0)), ("square:0", (-5.0, -5.0)), ("square:2", (-5.0, -5.0)),
           ("square:3", (-5.0, -5.0))]


# ---- markers and the offer ----------------------------------------------------------------
def _marker(b, i, pos):
    w = "ChallengeMarker%d" % i
    glow = GOLD + [0.9]
    return b.obj(w, layer=TRIGGER, pos=pos, comps=[
        b.comp("SphereCollider", w, isTrigger=True, radius=2.2, center=[0, 1.2, 0]),
        b.comp("SceneBinding", w, source="trigger", tag="Player", name="IceHeroPlayer",
               calls=b.calls(b.call("challengeIcons", "ChallengeOffer.Offer", where=w))),
    ], children=[
        b.part("Ring", "cylinder", GOLD + [0.6], [0, 0.05, 0], [4, 0.1, 4], emission=glow,
               shadows=False),
        b.part("Beam", "cylinder", GOLD + [0.25], [0, 10, 0], [1, 20, 1], emission=glow,
               shadows=False),
        b.part("Star", "sphere", GOLD + [1], [0, 2.2, 0], [0.7, 0.7, 0.7], emission=glow),
        b.obj("MapIcon", id="challengeIcon%d" % i, layer=MAPICON, pos=[0, 30, 0],
              scale=[12, 1, 12], comps=[b.mesh("cylinder", GOLD, emission=glow, shadows=False)]),
    ])


def icons(b, city, rot_y, offset):
    markers = []
    for i, (anchor, (right, ahead)) in enumerate(MARKERS):
        p, yaw = city.at(anchor)
        q = offset(p, *rot_y([right, 0, ahead], yaw))
        if not city.on_pavement(q):
            raise ValueError("challenge marker %d (%s): off the pavement at %s" % (i, anchor, q))
        markers.append(_marker(b, i, q))
    return b.obj("ChallengeIcons", id="challengeIcons", children=markers, comps=[
        b.comp("ChallengeOffer", "ChallengeIcons", offerPanel=ref("ChallengeOffer"),
               description=ref("challengeDescription"))])


def offer_panel(ui):
    """The offer card over the lower middle of the screen; the game runs on behind it."""
    b = ui.b
    p = "ChallengeOffer"
    close = b.call("challengeIcons", "ChallengeOffer.Close", where=p)
    return ui.panel(p, dim=False, children=[ui.card(size=(940, 500), pos=(0, -60), children=[
        ui.text("Title", "<b>CHALLENGE</b>", 60, [1, 0.8, 0.2, 1], anchor=(0.5, 1),
                pivot=(0.5, 1), pos=(0, -30), size=(940, 80)),
        ui.text("challengeDescription", "", 38, id="challengeDescription", anchor=(0.5, 0.5),
                pos=(0, 30), size=(920, 220)),
        ui.button("AcceptChallenge", "<b>ACCEPT</b>", anchor=(0.5, 0), pos=(200, 50),
                  size=(340, 110), color=[0.25, 0.75, 0.4, 1], calls=[
                      b.call("levelManager", "LevelManager.StarOpenWorldLevel", where=p),
                      b.call("levelManager", "LevelManager.DisableCutSceneCamera", where=p),
                      close]),
        ui.button("DeclineChallenge", "<b>DECLINE</b>", anchor=(0.5, 0), pos=(-200, 50),
                  size=(340, 110), color=[0.9, 0.2, 0.25, 1], calls=[
                      b.call("levelManager", "LevelManager.DestroyOnDecline", where=p), close]),
    ])])


def add_panel(canvas, panel):
    """Puts the panel over the notices, under the level-end panels and the fades."""
    kids = canvas["children"]
    at = next(i for i, c in enumerate(kids) if c.get("name") == "Notices") + 1
    kids.insert(at, panel)


# ---- goals --------------------------------------------------------------------------------
def _block_loop(city, start):
    """The crossings of the block round `start`: the nearest road lines either side of it."""
    roads = city.d["roads"]

    def around(along_z, c):
        lines = sorted({r["coord"] for r in roads if r["alongZ"] == along_z})
        lo = max((x for x in lines if x < c - 3), default=None)
        hi = min((x for x in lines if x > c + 3), default=None)
        return lo, hi
    x0, x1 = around(True, start[0])
    z0, z1 = around(False, start[2])
    if None in (x0, x1, z0, z1):
        raise ValueError("no block round %s for a challenge car" % start)
    y = GANGSTER_HEIGHT
    return [[x0, y, z0], [x1, y, z0], [x1, y, z1], [x0, y, z1]]


def _cars(b, city, lid, start, n):
    corners = _block_loop(city, start)
    out, ids = [], []
    for k in range(n):
        # Each car starts at its own corner and drives the loop from there.
        order = corners[k:] + corners[:k]
        pts = ["c%dCar%dP%d" % (lid, k, i) for i in range(4)]
        name = "GangsterCar" if n == 1 else "GangsterCar%d" % k
        car = gangster_car(b, name, pts, pos=order[0], yaw=90)
        b._claim_id(car, "c%dCar%d" % (lid, k))
        ids.append(car["id"])
        route = b.obj("Route", children=[b.obj("Point%d" % i, id=pts[i], pos=p)
                                         for i, p in enumerate(order)])
        out.append(b.obj(name + "Loop", children=[car, route]))
    return out, ids


def _fighters(b, city, lid, start, yaw, n, rot_y, offset):
    base = city.pavement_near(offset(start, *rot_y([0, 0, 14], yaw)), yaw)
    spots = [(0, 0), (1.6, 1.2), (-1.6, 1.2), (0, 2.4)]
    ids = ["c%dFoe%d" % (lid, k) for k in range(n)]
    foes = [b.copy("enemies/MeleeFighter", id=ids[k], name="Robber%d" % k if n > 1 else "Snatcher",
                   pos=offset(base, *rot_y([spots[k][0], 0, spots[k][1]], yaw)),
                   rot=[0, yaw + 180, 0]) for k in range(n)]
    return foes, ids


def _sniper(b, city, lid, start):
    roof = city.roofs_near(start, 1, lo=14, hi=40, min_from=40)[0]
    p, _ = city.at(roof)
    sid = "c%dSniper" % lid
    return [b.copy("enemies/MeleeShooter", id=sid, name="Sniper", pos=offset_up(p))], [sid]


def offset_up(p):
    return [p[0], p[1] + 0.1, p[2]]


def equip(b, city, lid, level, start, yaw, rot_y, offset):
    """Gives the challenge template `level` its goal and objective objects."""
    g = GOALS[lid]
    objects, targets = [], []
    if g.get("cars"):
        objects, targets = _cars(b, city, lid, start, g["cars"])
    if g.get("enemies"):
        objects, targets = _fighters(b, city, lid, start, yaw, g["enemies"], rot_y, offset)
    if g.get("sniper"):
        objects, targets = _sniper(b, city, lid, start)
    if objects:
        level.setdefault("children", []).append(b.obj("Objectives", children=objects))
    goal = b.comp("ChallengeGoal", level["name"], needsTrail=bool(g.get("trail")),
                  targets=refs(targets), needsCash=bool(g.get("cash")))
    if goal is not None:
        level.setdefault("components", []).append(goal)
