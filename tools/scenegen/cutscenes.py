"""Cut scenes: the dialogue scenes (two speech bubbles, the "NextDailogue" and "SkipCutScene"
buttons, a voice clip a line), the briefcase dialogue of level 6, the blast dialogue of level 8
with its van cameras, the briefcase end rig, and one camera shot for each timed mission cut
scene (a static rig or a dolly track over staged actors).

A dialogue scene is a `CutSceneObj` on a full-screen panel of the gameplay canvas; its
`CutSceneManager` sits on a child object that is switched off until the scene starts, so the
music is turned down only while a dialogue plays. `cutSceneCamera` is the shot's set in the
world (the rig, the staged hero): shown when the dialogue opens and hidden when it ends.

Bubbles are seated by their speakers: the even lines (the opening one too) go in `friendChat`,
the odd ones in `heroChat`; in the briefcase dialogue the hero speaks the even lines, so
`friendChat` sits by the hero's side of the shot.

Shots of timed cut scenes are named "CutSceneShot<root>" (root = mission root index, 1..20;
root 19 runs M_Mission_9, which has none); a mission's `M_SimpleCutScene.cam` names one. Each
holds its actors for at least SHOT_SECONDS.
"""

import math

from scene import FULL, ref
from widgets import WHITE, Widgets

DIALOGUE_PRIORITY = 30  # above the opening flight (15) and the play rigs (5..8)
SHOT_PRIORITY = 28
PHYSICS_STEP = 0.02
SHOT_SECONDS = 6.0  # a dolly shot's travel; the briefing types over 5 s, cut scenes last >= 5.5 s
INK = [0.08, 0.1, 0.16, 1]
BUBBLE = [0.97, 0.97, 0.93, 0.96]

BRIEFCASE_LINES = 7
BLAST_TEXT = ("Damn The Boss Sent two Van Full of Explosions. We need to stop it as soon as "
              "possible.*I am Going to stop the Vans.")

# Mission root -> script, and what the script's timed cut scene stages: actor looks and props
# around the staging point, and whether the camera rides a dolly track.
ROOT_SCRIPTS = {1: 1, 2: 3, 3: 2, 4: 7, 5: 5, 6: 6, 7: 7, 8: 4, 9: 7, 10: 8, 11: 1, 12: 9,
                13: 7, 14: 6, 15: 7, 16: 7, 17: 2, 18: 7, 19: 3, 20: 10}
SHOT_KINDS = {
    1: dict(actors=["gangster1", "gangster2", "gangster1"], props=["van"], dolly=True),
    2: dict(actors=["gangster2"], props=["van", "sedan"], dolly=False),
    3: dict(actors=["gangster1", "gangster2", "gangster1"], props=[], dolly=True),
    4: dict(actors=["gangster2"], props=["bomb", "bomb", "bomb"], dolly=False),
    5: dict(actors=["gangster2"], props=["sports"], dolly=True),
    6: dict(actors=["gangster1", "gangster2"], props=["briefcase"], dolly=False),
    7: dict(actors=["gangster1"], props=["van"], dolly=True),
    8: dict(actors=["gangster1", "gangster2"], props=["suv"], dolly=False),
    10: dict(actors=["hero1"], props=["phone"], dolly=True),
}


def rot_y(v, yaw):
    r = math.radians(yaw)
    return [v[0] * math.cos(r) + v[2] * math.sin(r), v[1], -v[0] * math.sin(r) + v[2] * math.cos(r)]


def along(p, yaw, right=0.0, up=0.0, fwd=0.0):
    d = rot_y([right, up, fwd], yaw)
    return [round(p[0] + d[0], 3), round(p[1] + d[1], 3), round(p[2] + d[2], 3)]


def _in_building(city, p, margin=0.5):
    for bd in city.d["buildings"]:
        f = bd["footprint"]
        if f[0] - margin <= p[0] <= f[2] + margin and f[1] - margin <= p[2] <= f[3] + margin:
            return True
    return False


def _camera_side(city, stage, yaw, distance):
    """+1 or -1: the side of the heading where a camera `distance` away stands in the open."""
    for s in (1, -1):
        if not _in_building(city, along(stage, yaw, right=s * distance)):
            return s
    return 1


class Stage:
    """Where a scene is played: a point on the level start's pavement, ahead of the start."""

    def __init__(self, gen, root, ahead=10.0):
        anchor, yaw = gen.start_anchor(root)
        start, _ = gen.city.at(anchor)
        self.yaw = yaw
        self.at = along(start, yaw, fwd=ahead)
        self.side = _camera_side(gen.city, self.at, yaw, 5.0)

    def point(self, right=0.0, up=0.0, fwd=0.0):
        return along(self.at, self.yaw, right=right * self.side, up=up, fwd=fwd)


def _yaw_to(p, q):
    return round(math.degrees(math.atan2(q[0] - p[0], q[2] - p[2])), 2)


def _actor(b, name, look, pos, face, controller="people", comps=(), id=None, active=True):
    return b.obj(name, id=id, active=active, pos=pos, rot=[0, _yaw_to(pos, face), 0],
                 comps=[b.comp("CharacterBody", name, look=look),
                        b.comp("Animator", name, controller=controller)] + list(comps))


def _prop(b, kind, pos, face):
    import traffic  # the city's car bodies
    rot = [0, _yaw_to(pos, face), 0]
    if kind in traffic.CAR_SHAPES:
        paint = [0.2, 0.22, 0.25] if kind == "van" else [0.55, 0.1, 0.12]
        return b.obj(kind.capitalize(), pos=pos, rot=rot, children=traffic.car_body(b, kind, paint))
    shapes = {
        "bomb": [b.part("Case", "box", [0.25, 0.25, 0.22], [0, 0.25, 0], [0.6, 0.5, 0.4]),
                 b.part("Light", "sphere", [1, 0.1, 0.1], [0, 0.56, 0], [0.12, 0.12, 0.12],
                        emission=[1, 0.1, 0.1, 1])],
        "briefcase": [b.part("Case", "box", [0.35, 0.2, 0.1], [0, 0.2, 0], [0.5, 0.38, 0.14])],
        "phone": [b.part("Booth", "box", [0.2, 0.4, 0.7], [0, 1.1, 0], [0.9, 2.2, 0.9])],
    }
    return b.obj(kind.capitalize(), pos=pos, rot=rot, children=shapes[kind])


def _rig(b, name, id, pos, focus_id, track=None, seconds=SHOT_SECONDS, priority=SHOT_PRIORITY):
    """A camera rig looking at `focus_id`: static, or riding `track` (waypoints) end to end in
    `seconds` (DollyTrackAnimator adds its step every physics step)."""
    if track is None:
        return b.obj(name, id=id, pos=pos,
                     comps=[b.comp("VirtualCamera", name, priority=priority, lookAt=ref(focus_id),
                                   body="none", aim="lookAt")])
    step = (len(track) - 1) / (seconds / PHYSICS_STEP)
    return b.obj(name, id=id, pos=track[0],
                 comps=[b.comp("VirtualCamera", name, priority=priority, lookAt=ref(focus_id),
                               body="dolly", aim="lookAt",
                               dolly={"path": ref(id + "Track"), "pathPosition": 0,
                                      "positionUnits": 0}),
                        b.comp("DollyTrackAnimator", name, animateVal=round(step, 5))])


# ---- dialogue scenes -----------------------------------------------------------------------
def _bubble(w, name, text_name, pos):
    b = w.b
    return b.obj(name, id=name + "_" + text_name, active=False,
                 comps=[w.rect(name, anchor=(0.5, 1), pivot=(0.5, 0.5), pos=pos, size=(780, 250)),
                        w.image(name, BUBBLE, radius=46)],
                 children=[
                     w.text(text_name, "", 38, color=INK, id=text_name, align="left",
                            pos=(0, 0), size=(720, 210))])


def _dialogue_panel(w, key, text, voices, shot_id, friend_id, even_left):
    """The full-screen panel of one dialogue scene: its CutSceneObj, the manager and its UI."""
    b = w.b
    pid = key + "CutScene"
    mid = key + "CutSceneManager"
    # Hung from the top, clear of the banner (120 units) at every screen shape.
    left, right = (-450, -265), (450, -265)
    friend_pos, hero_pos = (left, right) if even_left else (right, left)
    friend_bubble = _bubble(w, "friendChat", key + "FriendTxt", friend_pos)
    hero_bubble = _bubble(w, "heroChat", key + "HeroTxt", hero_pos)
    manager = b.obj("CutSceneManager", id=mid, active=False,
                    comps=[w.rect("CutSceneManager", **FULL),
                           b.comp("CutSceneManager", "CutSceneManager",
                                  friendChat=ref(friend_bubble["id"]),
                                  heroChat=ref(hero_bubble["id"]),
                                  friendTxt=ref(key + "FriendTxt"), heroTxt=ref(key + "HeroTxt"),
                                  heroAnimator=ref(key + "CutSceneHero"),
                                  cloud=ref(key + "cloud"), thiefImage=ref(key + "thiefImage"),
                                  carImage=ref(key + "carImage"),
                                  jailRender=ref(key + "jailRender"))],
                    children=[
                        friend_bubble, hero_bubble,
                        w.button("NextDailogue", "NEXT", id=key + "NextDailogue",
                                 calls=[b.call(mid, "CutSceneManager.NextDailogue",
                                               where="NextDailogue")],
                                 anchor=(1, 0), pos=(-230, 150), size=(300, 110)),
                        w.button("SkipCutScene", "SKIP", id=key + "SkipCutScene",
                                 calls=[b.call(mid, "CutSceneManager.SkipCutScene",
                                               where="SkipCutScene")],
                                 anchor=(1, 0), pos=(-520, 150), size=(220, 90), font=34,
                                 color=[0.3, 0.35, 0.45, 0.9]),
                        # The pictures the scene's events show (a thought cloud with the thief or
                        # the car); the prison picture has no reader.
                        b.obj("cloud", id=key + "cloud", active=False,
                              comps=[w.rect("cloud", pos=(0, 40), size=(420, 300)),
                                     w.image("cloud", [1, 1, 1, 0.9], sprite="circle")]),
                        b.obj("thiefImage", id=key + "thiefImage", active=False,
                              comps=[w.rect("thiefImage", pos=(0, 40), size=(160, 220)),
                                     w.image("thiefImage", [0.15, 0.15, 0.18, 1])]),
                        b.obj("carImage", id=key + "carImage", active=False,
                              comps=[w.rect("carImage", pos=(0, 40), size=(300, 140)),
                                     w.image("carImage", [0.55, 0.1, 0.12, 1])]),
                        b.obj("jailRender", id=key + "jailRender", active=False),
                    ])
    return b.obj(key + "CutScene", id=pid, active=False,
                 comps=[w.rect(pid, **FULL),
                        b.comp("CutSceneObj", pid, friendAnim=ref(friend_id),
                               cutSceneCamera=ref(shot_id), cutSceneManager=ref(mid),
                               s=text, dailogsSounds=voices,
                               cutSceneAudioSource=ref(pid), **(_blast_fields() if key == "Blast"
                                                                else {})),
                        b.comp("AudioSource", pid, playOnAwake=False)],
                 children=[manager])


def _blast_fields():
    return dict(isBlastCutScene=True,
                cams=[ref("BlastVanCam%d" % i) for i in range(4)])


def _dialogue_shot(gen, key, stage, hero_look, friend_look, even_left):
    """The set of a dialogue: a static rig on the open side, the staged hero and the friend
    face to face, the speaker of the even lines on the screen's left."""
    b = gen.b
    shot = key + "DialogueShot"
    a = stage.point(fwd=-0.8)
    f = stage.point(fwd=0.8)
    # Seen from the camera's side, +fwd runs to the screen's right when the camera stands on
    # the heading's right (side +1), and to the left otherwise.
    even_at, odd_at = (a, f) if even_left else (f, a)
    hero_at, friend_at = (even_at, odd_at) if key == "Briefcase" else (odd_at, even_at)
    focus = stage.point(up=1.55)
    cam = stage.point(right=4.6, up=1.75, fwd=0.0)
    return b.obj(shot, id=shot, active=False, children=[
        b.obj("Focus", id=shot + "Focus", pos=focus),
        _rig(b, "Rig", shot + "Rig", cam, shot + "Focus", priority=DIALOGUE_PRIORITY),
        _actor(b, "CutSceneHero", hero_look, hero_at, friend_at, controller="cutscene_hero",
               comps=[b.comp("CutSceneHero", "CutSceneHero")], id=key + "CutSceneHero"),
        _actor(b, "Friend", friend_look, friend_at, hero_at, controller="friend",
               id=key + "Friend", active=False),
    ])


def blast_van(stage, i):
    """Where van `i` of the blast scene stands: in the road's near lane, ahead of the stage."""
    return stage.point(right=4.5, fwd=14 + 9 * i)


def _blast_cams(gen, stage):
    """The blast scene's van cameras: one rig per van still to come, each over its van (the
    vans are level 8's, parked there by its story content)."""
    b = gen.b
    cams = []
    for i in range(4):
        van = blast_van(stage, i)
        cams.append(b.obj("BlastVanCam%d" % i, id="BlastVanCam%d" % i, active=False, children=[
            b.obj("Focus", id="BlastVanCam%dFocus" % i, pos=along(van, 0, up=1.2)),
            _rig(b, "Rig", "BlastVanCam%dRig" % i, stage.point(right=-1.5, up=3.5, fwd=8 + 9 * i),
                 "BlastVanCam%dFocus" % i, priority=DIALOGUE_PRIORITY + 1 + i),
        ]))
    return cams


# ---- timed shots ---------------------------------------------------------------------------
def _shot(gen, root):
    b = gen.b
    kind = SHOT_KINDS[ROOT_SCRIPTS[root]]
    stage = Stage(gen, root, ahead=16.0)
    sid = "cutSceneShot%d" % root
    focus = stage.point(up=1.3)
    children = [b.obj("Focus", id=sid + "Focus", pos=focus)]
    n = len(kind["actors"])
    for k, look in enumerate(kind["actors"]):
        a = math.radians(360.0 * k / max(n, 1) + 90)
        p = stage.point(right=1.2 * math.sin(a), fwd=1.2 * math.cos(a))
        children.append(_actor(b, "Actor%d" % (k + 1), look, p, stage.point()))
    for k, prop in enumerate(kind["props"]):
        p = stage.point(right=-3.2, fwd=(k - (len(kind["props"]) - 1) / 2) * 5.5)
        children.append(_prop(b, prop, p, stage.point(right=-3.2, fwd=20)))
    if kind["dolly"]:
        track = [stage.point(right=9, up=4.5, fwd=-7), stage.point(right=7, up=3.0, fwd=0),
                 stage.point(right=5, up=2.2, fwd=6)]
        children.append(b.obj("Track", id=sid + "RigTrack",
                              comps=[b.comp("DollyTrack", sid, waypoints=track)]))
        children.append(_rig(b, "Rig", sid + "Rig", None, sid + "Focus", track=track))
    else:
        children.append(_rig(b, "Rig", sid + "Rig", stage.point(right=7, up=2.6, fwd=-3),
                             sid + "Focus"))
    return b.obj("CutSceneShot%d" % root, id=sid, active=False, children=children)


def _briefcase_end(gen):
    """Level 6's end scene: the briefcase handed back. Its animation stops at the hand-over
    with a "tap to continue" prompt and, played on, reports the task done."""
    b = gen.b
    w = Widgets(b)
    stage = Stage(gen, 6, ahead=22.0)
    case_at = stage.point(up=1.0)
    return b.obj("BriefcaseEndScene", id="briefcaseEndScene", active=False, children=[
        b.obj("Focus", id="briefcaseEndFocus", pos=case_at),
        _rig(b, "Rig", "briefcaseEndRig", stage.point(right=3.2, up=1.6, fwd=-1), "briefcaseEndFocus",
             priority=DIALOGUE_PRIORITY),
        b.obj("Briefcase", id="briefcaseEndCase", pos=case_at,
              comps=[b.comp("Animator", "Briefcase", controller="briefcase"),
                     b.comp("BriefcaseCutSceneControl", "Briefcase",
                            briefCaseAnim=ref("briefcaseEndCase"),
                            taptoContinue=ref("taptoContinue"))],
              children=[b.obj("Case", children=_prop(b, "briefcase", [0, -0.2, 0],
                                                     [0, 0, 1])["children"])]),
    ]), w.button("taptoContinue", "TAP TO CONTINUE", id="taptoContinue", active=False,
                 calls=[b.call("briefcaseEndCase", "BriefcaseCutSceneControl.StartAnimation",
                               where="taptoContinue")],
                 anchor=(0.5, 0), pos=(0, 170), size=(520, 110))


def _voices(prefix, n):
    return ["Voice%s%d" % (prefix, i) for i in range(n)]


def _find(o, pred):
    if pred(o):
        return o
    for c in o.get("children", []):
        r = _find(c, pred)
        if r is not None:
            return r
    return None


def add(gen, objs):
    """Adds the cut scenes to the gameplay scene's top-level `objs`: the sets in the world, the
    dialogue panels on the canvas, and level 6's start of its dialogue."""
    b = gen.b
    w = Widgets(b)
    brief = Stage(gen, 6)
    blast = Stage(gen, 8)
    # With the camera on the heading's right (+1), -fwd is the screen's left.
    brief_left = brief.side > 0
    blast_left = blast.side > 0
    # The van cameras sit in the blast shot's set, so they go off with it.
    blast_set = _dialogue_shot(gen, "Blast", blast, "hero1", "man3", blast_left)
    blast_set["children"] += _blast_cams(gen, blast)
    sets = [_dialogue_shot(gen, "Briefcase", brief, "hero1", "man2", brief_left), blast_set]
    end_set, tap = _briefcase_end(gen)
    shots = [_shot(gen, r) for r in sorted(ROOT_SCRIPTS) if ROOT_SCRIPTS[r] in SHOT_KINDS]
    objs.append(b.obj("CutScenes", children=sets + [end_set] + shots))
    canvas = _find({"children": objs}, lambda o: o.get("name") == "GamePlayCanvas")
    # Over the play screen and its notices, under the level-end, pause and loading panels and
    # the fades.
    names = [o.get("name") for o in canvas["children"]]
    at = names.index("Notices") + 1 if "Notices" in names else 1
    canvas["children"][at:at] = ([
        # Briefcase: the hero speaks the even lines, the friend the odd ones.
        _dialogue_panel(w, "Briefcase", None, _voices("Briefcase", BRIEFCASE_LINES),
                        "BriefcaseDialogueShot", "BriefcaseFriend", brief_left),
        # Blast: the friend warns (even line), the hero answers.
        _dialogue_panel(w, "Blast", BLAST_TEXT, _voices("Blast", 2), "BlastDialogueShot",
                        "BlastFriend", blast_left),
        tap,
    ])
    # Level 6's story chain starts the dialogue inside its briefing's cut scene; the controls
    # come back when its panel goes off.
    panel = _find({"children": objs}, lambda o: o.get("id") == "BriefcaseCutScene")
    panel["components"].append(
        b.comp("SceneBinding", "BriefcaseCutScene", source="disabled",
               calls=b.calls(b.call("gamePlayUI", "GamePlayUI.ShowAllControls",
                                    where="BriefcaseCutScene"))))
