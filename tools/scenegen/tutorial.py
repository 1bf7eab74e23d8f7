"""The tutorial: seven lessons on the pavement of the second spawn, each a TutorialTask under
the `tutorial` object (its FullTutorial), with a typed instruction, a start pose, its own
content, an on-screen hint at the control it teaches and that control; and the scripted
tutorial's root, saved inactive (nothing starts it).

A lesson's marker lies under the `tutorial` object, so the hero touching it completes the
lesson. The guide points of `tutorialMode` lead lessons 0 and 6 (FullTutorial shows them).
"""

import math

from props import SHAPES
from scene import FULL, ref, tmpl

TRIGGER, ENEMY, PROP = 17, 11, 13

# index, instruction, the control taught (a GamePlayUI button), hint: (anchor, pos, sprite)
LESSONS = [
    ("Use the joystick to walk to the marker", "heroJoyStick", ((0, 0), (70, 290), "arrow")),
    ("Drag on the screen to look around", None, ((0.66, 0.5), (0, 0), "arrow")),
    ("Tap PUNCH to hit the dummy", "AttackButton", ((1, 0), (-460, 290), "arrow")),
    ("Hold EYE to burn 4 props with your eye beam", "EyeFireButton", ((1, 0), (-235, 610), "arrow")),
    ("Hold RUN to sprint into 4 props", "SprintButton", ((1, 0), (-670, 270), "arrow")),
    ("Hold ROPE and swing onto the roof", "RopeButton", ((1, 0), (-100, 790), "arrow")),
    ("Walk to the car and get in", None, ((0, 0), (70, 290), "arrow")),
]
CAR_LESSON = 6
PROPS_PER_LESSON = 5  # one more than the lesson needs


def _offset(p, dx=0.0, dy=0.0, dz=0.0):
    return [p[0] + dx, p[1] + dy, p[2] + dz]


def _rot_y(v, yaw):
    r = math.radians(yaw)
    return [v[0] * math.cos(r) + v[2] * math.sin(r), v[1], -v[0] * math.sin(r) + v[2] * math.cos(r)]


def _heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def ui(w):
    """The instruction line, the well-done panel and the lessons' hints, on the main panel."""
    b = w.b
    hints = []
    for i, (_, _, (anchor, pos, sprite)) in enumerate(LESSONS):
        name = "TutorialHint%d" % i
        hints.append(b.obj(name, id=name, active=False, comps=[
            w.rect(name, anchor=anchor, pivot=(0.5, 0.5), pos=pos, size=(130, 130)),
            w.image(name, [1, 0.85, 0.2, 0.95], sprite=sprite, raycast=False)]))
    return [
        # Below the top banner's 120 units.
        w.text("tutorialDesCription", "", 52, id="tutorialDesCription", align="center",
               anchor=(0.5, 1), pos=(0, -200), size=(1300, 90)),
        b.obj("welldonePanal", id="welldonePanal", active=False,
              comps=[w.rect("welldonePanal", pos=(0, 80), size=(720, 200)),
                     w.image("welldonePanal", [0.07, 0.1, 0.16, 0.85], radius=40)],
              children=[w.label("<b>WELL DONE!</b>", 80, [1, 0.8, 0.2, 1])]),
        b.obj("TutorialHints", comps=[w.rect("TutorialHints", **FULL)], children=hints),
    ]


def _prop(b, name, pos, yaw, layer=PROP):
    """A street barrel that burns and breaks as the city's do. The eye lesson's barrels sit on
    the enemy layer, where the hero's auto-aim looks: else it aims the beam at the nearest
    car or gangster in the street and never at them."""
    flag, _, pieces, centre, size = SHAPES["Barrel"]
    w = "tutorial " + name
    children = [dict(b.part(p["name"], p["mesh"], p["color"], p["pos"], p["size"],
                            texture=p["texture"]), layer=PROP) for p in pieces]
    return b.obj(name, tag="Props", layer=layer, pos=pos, rot=[0, yaw, 0], comps=[
        b.comp("BoxCollider", w, center=centre, size=size),
        b.comp("DestructibleProp", w, objectToInstantiate=tmpl("props/BarrelBroken"),
               iceEffect=tmpl("props/BarrelFrozen"), fireEffect=tmpl("props/BarrelBurnt"),
               **{flag: True})], children=children)


def _dummy(b, pos, yaw):
    w = "tutorial dummy"
    return b.obj("PracticeDummy", layer=ENEMY, pos=pos, rot=[0, yaw + 180, 0], comps=[
        b.comp("CapsuleCollider", w, radius=0.4, height=1.8, center=[0, 0.9, 0]),
        b.comp("Animator", w),
        b.comp("TutorialFighter", w)], children=[
        dict(b.part("Body", "capsule", [0.8, 0.65, 0.4], [0, 0.9, 0], [0.7, 0.9, 0.7]), layer=ENEMY),
        dict(b.part("Head", "sphere", [0.8, 0.65, 0.4], [0, 1.95, 0], [0.45, 0.45, 0.45]),
             layer=ENEMY)])


def _marker(b, name, pos, id=None):
    return b.copy("CheckPoint", id=id, name=name, pos=pos)


def root(b, city, car):
    """The `tutorial` object: FullTutorial and its seven lessons; `car` builds a parked car."""
    p, yaw = city.at("spawn:1")

    def ahead(d, right=0.0, dy=0.0):
        return _offset(p, *_rot_y([right, dy, d], yaw))

    roof = city.roofs_near(p, 1, lo=6, hi=24, min_from=30)[0]
    roof_pos, _ = city.at(roof)
    building = city.roofs[roof.split(":", 1)[1]]
    f = building["footprint"]
    # The rope lesson's start: 14 m back from the building's nearest side, facing it.
    nearest = [min(max(p[0], f[0]), f[2]), 0, min(max(p[2], f[1]), f[3])]
    away = _heading(nearest, p)
    rope_start = city.pavement_near(_offset(nearest, *_rot_y([0, 0, 14], away)), away)
    rope_yaw = _heading(rope_start, nearest)

    starts = [(p, yaw), (ahead(15), yaw), (ahead(18), yaw), (ahead(18), yaw), (ahead(18), yaw),
              (rope_start, rope_yaw), (ahead(18), yaw)]
    content = [
        [_marker(b, "TutorialModeCheckPoint", ahead(12), id="TutorialModeCheckPoint")],
        [],
        [_dummy(b, ahead(19.0), yaw)],
        [_prop(b, "EyeProp%d" % i, ahead(22.4 + 0.4 * i), yaw, layer=ENEMY)
         for i in range(PROPS_PER_LESSON)],
        # Zigzag, 2.4 m from side to side: a prop burnt by the runner leaves its burnt copy
        # (a collider) where it stood, so the next one must not lie straight behind it.
        [_prop(b, "RunProp%d" % i, ahead(21 + 3 * i, 1.2 * (-1) ** i), yaw)
         for i in range(PROPS_PER_LESSON)],
        [_marker(b, "RoofCheckPoint", _offset(roof_pos, dy=0.05))],
        # Child 0: the ring beside the car's door, hidden once the hero is in (not a trigger).
        [b.part("CarMarker", "cylinder", [0.2, 0.85, 1, 0.55], ahead(30, 3.6, 0.05), [2, 0.1, 2],
                emission=[0.2, 0.8, 1, 0.8], shadows=False),
         car(ahead(30, 5.75, -0.15), yaw)],
    ]
    lessons = []
    for i, ((text, control, _), (pos, heading), items) in enumerate(zip(LESSONS, starts, content)):
        name = "Lesson%d" % i
        w = "tutorial " + name
        # Lesson 0 places the hero too: tutorial mode leaves it at the open world's start,
        # beside the open world's first fight and 40 m from the marker.
        fields = dict(heroStartPos=ref(name + "Start"), uiData=ref("TutorialHint%d" % i),
                      tutorialDesCription=ref("tutorialDesCription"), description=text)
        if items:
            fields["tutorialData"] = ref(name + "Content")
        if control:
            fields["tutorailBtn"] = ref(control)
        children = [b.obj(name + "Start", id=name + "Start", pos=pos, rot=[0, heading, 0])]
        if items:
            children.append(b.obj(name + "Content", id=name + "Content", active=False,
                                  children=items))
        lessons.append(b.obj(name, id=name, active=False,
                             comps=[b.comp("TutorialTask", w, **fields)], children=children))
    return b.obj("tutorial", id="tutorial", active=False, comps=[
        b.comp("FullTutorial", "tutorial", welldonePanal=ref("welldonePanal"),
               allTutorialTasks=[ref("Lesson%d" % i) for i in range(len(LESSONS))])],
        children=lessons)


SCRIPT_HINTS = ["tutorialStartCutScene", "fightHint", "changeCostumeHint", "moveToPointHint",
                "selectGunHint", "shootHint", "fireHint", "iceHint", "ropeHint", "GoToFriendHint",
                "pickUpWeapon", "selectGunHand1", "selectGunHand2", "selectGunHand3", "gunReward",
                "bulletReward", "blackScreen"]


def script_root(b):
    """The scripted tutorial with its hints, eleven tasks and task 8's dialogue, saved inactive:
    nothing starts it, and beside FullTutorial it would run a second tutorial at once."""
    w = "NewTutorial"
    hints = [b.obj(h, id="newTutorial" + h, active=False) for h in SCRIPT_HINTS]
    tasks = [b.obj("Task%d" % i, id="newTutorialTask%d" % i, active=False,
                   children=[b.obj("Dialogue")] if i == 8 else [])
             for i in range(11)]
    fields = {h: ref("newTutorial" + h) for h in SCRIPT_HINTS}
    return b.obj("NewTutorial", id="NewTutorial", active=False, comps=[
        b.comp("CanvasGroup", w),
        b.comp("NewTutorialScript", w, mainGroup=ref("NewTutorial"),
               tasks=[ref("newTutorialTask%d" % i) for i in range(11)], **fields)],
        children=hints + tasks)
