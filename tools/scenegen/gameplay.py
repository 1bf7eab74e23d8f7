#!/usr/bin/env python3
"""Writes the gameplay scene (assets/scenes/2_gameplay.json), the object templates it uses
(assets/templates/{pickups,effects,challenges}/, CheckPoint, Coin) and the main menu scene
(assets/scenes/1_mainmenu.json, see mainmenu.py).

    python3 tools/scenegen/gameplay.py            # from the repository root

The city's anchors come from tools/scenegen/city_anchors.cpp (built on the fly with g++ into
a temporary folder; pass --anchors FILE to use a dump made earlier). Components of classes not
yet registered in the build, and fields their classes do not describe, are left out and
listed at the end, so the scene always loads; run the generator again once they are in.
"""

import argparse
import json
import math
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(HERE))

import air  # noqa: E402
import armed  # noqa: E402
import armour  # noqa: E402
import challenges  # noqa: E402
import combat  # noqa: E402
import cutscenes  # noqa: E402
from classes import ClassIndex  # noqa: E402
import destruction  # noqa: E402
import landmarks  # noqa: E402
import missions  # noqa: E402
import story  # noqa: E402
import story_a  # noqa: E402
import story_c  # noqa: E402
import story_b  # noqa: E402
import parked  # noqa: E402
import people  # noqa: E402
import props  # noqa: E402
import walkers  # noqa: E402
import guns  # noqa: E402
import hover as hover_rides  # noqa: E402
from levels import (ARROW_LEVELS, ARROW_MARKERS, CHALLENGE_LEVELS, CHECKPOINTS, COINS,  # noqa: E402
                    FLAGS, HELICOPTER_LEVELS, ROOFTOP_STARTS, opening_seconds)
from helpers import attach as attach_helpers  # noqa: E402
from mainmenu import write as write_menu  # noqa: E402
from scene import FULL, Builder, rect_fields, ref, refs, report  # noqa: E402
import traffic  # noqa: E402
import taxi  # noqa: E402
import tutorial  # noqa: E402
import vehicles  # noqa: E402
from ui import Ui  # noqa: E402
import powers  # noqa: E402
import police  # noqa: E402
import roster  # noqa: E402

ROOT = HERE.parent.parent

# Layers (content-inventory §1.4).
GROUND, BUILDING, ENEMY, HERO, VEHICLE, TRIGGER, MAPICON = 8, 9, 11, 15, 16, 17, 18
NO_SELF_COLLIDE = 2
ALL_BUT_MAP = -1 & ~(1 << MAPICON)

HEROES = ["IceHero1", "IceHero2", "IceHero3", "IceHero4", "IceHero5"]


def build_anchors(anchors_file):
    if anchors_file:
        return json.loads(Path(anchors_file).read_text())
    src = ROOT / "src"
    files = ["content/city/CityParams.cpp", "content/city/CityPlanner.cpp",
             "content/city/CityLayout.cpp", "content/city/CityProps.cpp",
             "platform/core/Random.cpp", "platform/core/Log.cpp", "platform/math/Math.cpp"]
    with tempfile.TemporaryDirectory() as tmp:
        exe = Path(tmp) / "city_anchors"
        subprocess.run(["g++", "-std=c++20", "-O1", "-I" + str(src), str(HERE / "city_anchors.cpp")]
                       + [str(src / f) for f in files] + ["-o", str(exe)], check=True)
        out = subprocess.run([str(exe), str(ROOT / "assets/city/city.json")], check=True,
                             capture_output=True, text=True).stdout
    return json.loads(out)


class City:
    def __init__(self, dump):
        self.d = dump
        self.anchors = dump["anchors"]
        self.roofs = {b["name"]: b for b in dump["buildings"]}

    def at(self, name):
        a = self.anchors[name]
        return a["position"], a["yaw"]

    def road(self, r, t):
        road = self.d["roads"][r]
        along = road["from"] + (road["to"] - road["from"]) * t
        if road["alongZ"]:
            return [road["coord"], 0.0, along], 0.0
        return [along, 0.0, road["coord"]], 90.0

    def on_pavement(self, p):
        """Outside every building and road (with a metre to spare): a pavement or a square."""
        for b in self.d["buildings"]:
            f = b["footprint"]
            if f[0] - 1 <= p[0] <= f[2] + 1 and f[1] - 1 <= p[2] <= f[3] + 1:
                return False
        for r in self.d["roads"]:
            c = p[0] if r["alongZ"] else p[2]
            if abs(c - r["coord"]) <= r["width"] / 2 + 0.5:
                return False
        b = self.d["bounds"]
        return b[0] < p[0] < b[2] and b[1] < p[2] < b[3]

    def pavement_near(self, p, yaw):
        for d in ([2.5, 0, 6], [-2.5, 0, 6], [2.5, 0, -6], [-2.5, 0, -6], [6, 0, 2], [-6, 0, 2],
                  [0, 0, 9], [0, 0, -9], [9, 0, 0], [-9, 0, 0]):
            q = offset(p, *rot_y(d, yaw))
            if self.on_pavement(q):
                return q
        return offset(p, *rot_y([0, 0, 9], yaw))

    def roofs_near(self, p, n, lo=12, hi=60, min_gap=25, min_from=30):
        """The n nearest roofs with heights in lo..hi, at least min_gap apart and min_from away
        from p (never the roof p stands on)."""
        out = []
        cands = sorted((b for b in self.d["buildings"] if lo <= b["roofY"] <= hi
                        and _dist2(_centre(b), p) >= min_from * min_from),
                       key=lambda b: _dist2(_centre(b), p))
        for b in cands:
            c = _centre(b)
            if all(_dist2(c, _centre(o)) >= min_gap * min_gap for o in out):
                out.append(b)
            if len(out) == n:
                break
        return ["roof:" + b["name"] for b in out]


def _centre(b):
    f = b["footprint"]
    return [(f[0] + f[2]) / 2, b["roofY"], (f[1] + f[3]) / 2]


def _dist2(a, b):
    return (a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2


def offset(p, dx=0.0, dy=0.0, dz=0.0):
    return [p[0] + dx, p[1] + dy, p[2] + dz]


def rot_y(v, yaw):
    r = math.radians(yaw)
    return [v[0] * math.cos(r) + v[2] * math.sin(r), v[1], -v[0] * math.sin(r) + v[2] * math.cos(r)]


class Gameplay:
    def __init__(self, classes, city):
        self.b = Builder(classes)
        self.city = city
        self.ui = Ui(self.b)
        self.templates = {}  # name -> object

    # ==== templates ==========================================================================
    def make_templates(self):
        b = self.b
        # Checkpoint ring: a trigger the hero touches, seen from afar by its light column.
        self.templates["CheckPoint"] = b.obj(
            "CheckPoint", tag="CheckPoint", layer=TRIGGER,
            comps=[b.comp("SphereCollider", "CheckPoint", isTrigger=True, radius=2.5,
                          center=[0, 1.5, 0])],
            children=[
                b.part("Ring", "cylinder", [0.2, 0.85, 1, 0.55], [0, 0.05, 0], [5, 0.1, 5],
                       emission=[0.2, 0.8, 1, 0.8], shadows=False),
                b.part("Beam", "cylinder", [0.3, 0.9, 1, 0.25], [0, 12, 0], [1.2, 24, 1.2],
                       emission=[0.3, 0.9, 1, 1], shadows=False),
            ])
        self.templates["Coin"] = b.obj(
            "Coin", tag="Coin", layer=TRIGGER,
            comps=[b.comp("SphereCollider", "Coin", isTrigger=True, radius=0.7, center=[0, 1, 0])],
            children=[b.part("Face", "cylinder", [1, 0.8, 0.15], [0, 1, 0], [0.8, 0.08, 0.8],
                             rot=[90, 0, 0], emission=[1, 0.7, 0.1, 0.4], shadows=False)])

        def pickup(name, cls, color, mesh="box", size=(0.6, 0.6, 0.6)):
            return b.obj(name, layer=NO_SELF_COLLIDE,
                         comps=[b.comp("SphereCollider", name, isTrigger=True, radius=0.8,
                                       center=[0, 0.8, 0]), b.comp(cls, name)],
                         children=[b.part("Body", mesh, color, [0, 0.8, 0], size,
                                          emission=list(color[:3]) + [0.5])])
        self.templates["pickups/EnergyPickUp"] = pickup("EnergyPickUp", "EnergyPickUp", [0.2, 0.6, 1])
        self.templates["pickups/HealthPickUp"] = pickup("HealthPickUp", "HealthPickUp", [0.9, 0.15, 0.2])
        self.templates["pickups/MedicPickUp"] = pickup("MedicPickUp", "HealthPickUp", [0.95, 0.95, 0.95])
        self.templates["pickups/MoneyBagPickUp"] = pickup("MoneyBagPickUp", "MoneyBagPickUp",
                                                          [0.3, 0.65, 0.25], "sphere", (0.8, 0.8, 0.8))
        self.templates["pickups/PickUpMoney"] = pickup("PickUpMoney", "PickUpMoney", [0.35, 0.8, 0.35],
                                                       "box", (0.7, 0.15, 0.4))

        def effect(name, life, **ps):
            return b.obj(name, tag="Effects", layer=NO_SELF_COLLIDE,
                         comps=[b.comp("ParticleSystem", name, **ps)])
        fx = self.templates
        fx["effects/Fire"] = effect("Fire", 3, loop=True, rate=40, startLifetime=0.8, startSpeed=2.5,
                                    startSize=0.9, endSize=0.2, startColor=[1, 0.6, 0.1, 1],
                                    endColor=[0.9, 0.1, 0, 0], spreadAngle=15, gravity=-2)
        fx["effects/Smoke"] = effect("Smoke", 4, loop=True, rate=12, startLifetime=2.5, startSpeed=1.5,
                                     startSize=1, endSize=3, startColor=[0.3, 0.3, 0.32, 0.7],
                                     endColor=[0.5, 0.5, 0.5, 0], spreadAngle=20, gravity=-0.5)
        fx["effects/Explosion"] = effect("Explosion", 2, loop=False, rate=0, duration=1,
                                         bursts=[{"time": 0, "count": 80}], startLifetime=0.9,
                                         startSpeed=9, startSize=1.2, endSize=0.2,
                                         startColor=[1, 0.75, 0.2, 1], endColor=[0.6, 0.1, 0, 0],
                                         spreadAngle=90, gravity=4)
        fx["effects/IceBurst"] = effect("IceBurst", 1.5, loop=False, rate=0, duration=1,
                                        bursts=[{"time": 0, "count": 50}], startLifetime=0.7,
                                        startSpeed=6, startSize=0.4, endSize=0.1,
                                        startColor=[0.75, 0.95, 1, 1], endColor=[0.6, 0.85, 1, 0],
                                        spreadAngle=80, gravity=6)
        fx["effects/PunchHit"] = effect("PunchHit", 0.6, loop=False, rate=0, duration=0.5,
                                        bursts=[{"time": 0, "count": 24}], startLifetime=0.35,
                                        startSpeed=5, startSize=0.25, endSize=0.05,
                                        startColor=[1, 1, 0.8, 1], endColor=[1, 0.6, 0.2, 0],
                                        spreadAngle=70)
        fx["effects/CoinParticle"] = effect("CoinParticle", 1, loop=False, rate=0, duration=0.6,
                                            bursts=[{"time": 0, "count": 20}], startLifetime=0.5,
                                            startSpeed=3, startSize=0.2, endSize=0.05,
                                            startColor=[1, 0.85, 0.2, 1], endColor=[1, 0.7, 0.1, 0],
                                            spreadAngle=60, gravity=3)
        combat.templates(b, self.templates)
        props.templates(b, self.templates)
        people.templates(b, self.templates)
        parked.templates(b, self.templates)
        landmarks.templates(b, self.templates)
        guns.templates(b, self.templates)
        armed.templates(b, self.templates)
        armour.templates(b, self.templates)

        traffic.add_templates(b, self.templates)
        walkers.templates(b, self.templates)
        police.add_templates(b, self.templates)

    def write_templates(self, root):
        for name, o in self.templates.items():
            path = root / (name + ".json")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(json.dumps(o, indent=1) + "\n")

    # ==== scene ==============================================================================
    def scene(self):
        b = self.b
        objs = [
            b.obj("GamePlay"),
            b.obj("Environment", rot=[50, -35, 0],
                  comps=[b.comp("Environment", "Environment", fogDensity=0.0022, shadowDistance=90)]),
            b.obj("MainCamera", id="mainCamera", tag="MainCamera", pos=[-77, 5.5, -215], rot=[4, 8, 0],
                  comps=[b.comp("Camera", "MainCamera", fieldOfView=60, farClip=900,
                                cullingMask=ALL_BUT_MAP),
                         b.comp("CameraBrain", "MainCamera", defaultBlend=1.5),
                         b.comp("AudioListener", "MainCamera")]),
            b.obj("City", id="city",
                  comps=[b.comp("CityGenerator", "City", paramFile="city/city.json")]),
            b.obj("EventManager", comps=[b.comp("EventManager", "EventManager")]),
            destruction.pooler(b),
        ]
        hero = self.hero()
        levels, starts = self.levels()
        hover = self.hover_vehicles()
        cams = self.camera_rigs()
        canvas = self.ui.canvas()
        challenges.add_panel(canvas, challenges.offer_panel(self.ui))
        objs += [
            b.obj("LevelManager", id="levelManager", comps=[self.level_manager()]),
            b.obj("GamePlayUI", id="gamePlayUI", comps=[self.gameplay_ui()]),
            b.obj("MissionManager", id="missions",
                  comps=[b.comp("MissionManager", "MissionManager",
                                Missions=refs("missionRoot%d" % i for i in range(1, 21)))]),
            taxi.manager(b, self.city, self.templates, offset),
            tutorial.root(b, self.city, self.tutorial_car),
            tutorial.script_root(b),
            police.ride_with(b, traffic.spawner(b)),
            parked.parked(b, self.city.anchors),
            landmarks.squares(b, self.city.anchors),
            combat.enemy_manager(b),
            police.system(b),
            police.helicopter(b, self.city.at("spawn:0")[0]),
            b.obj("lineNavigator", id="lineNavigator",
                  comps=[b.comp("LineRenderer", "lineNavigator", startWidth=0.6, endWidth=0.6,
                                startColor=[0.2, 0.8, 1, 0.8], endColor=[0.2, 0.8, 1, 0.8])]),
            vehicles.switcher(b),
            hero,
            self.rope_launcher(),
            cams,
            combat.final_blow_rig(b, cams),
            self.arrow(),
            self.map_objects(),
            self.plane(),
            hover,
            starts,
            levels,
            self.open_world_root(),
            # Story mission roots (index = level Id - 1; levels 21-30 draw one of 1..14). Top-level
            # objects: the hero completes a task by touching a trigger under a mission root.
            *[b.obj("MissionRoot%d" % i, id="missionRoot%d" % i, active=False,
                    children=[b.obj("startPoint", pos=self.city.at(self.start_anchor(i)[0])[0])])
              for i in range(1, 21)],
            self.tutorial_root(),
            canvas,
        ]
        cutscenes.add(self, objs)
        armour.wire(b, objs)
        air.attach(b, objs, self.city, rot_y, offset)
        return hover_rides.equip(b, {"name": "GamePlay", "objects": objs}, self.ui, self.city.at("spawn:0"), rot_y, offset)

    # ---- hero ---------------------------------------------------------------------------------
    def hero(self):
        b = self.b
        pos, yaw = self.city.at("spawn:0")
        # One hero object for all five heroes (IceHeroPlayers[0..4] and heros[0] name it); the
        # selected hero's skin is put on it at run time.
        if (ROOT / "assets/templates/heroes/hero1.json").exists():
            return b.copy("heroes/hero1", id="hero", name="IceHeroPlayer", pos=pos, rot=[0, yaw, 0])
        ground = (1 << 0) | (1 << GROUND) | (1 << BUILDING) | (1 << 13)
        probes = [("headHitReff", [0, 1.7, 0.2]), ("topHitReff", [0, 1.95, 0.3]),
                  ("bottomHitReff", [0, 0.5, 0.3]), ("edgeUpReff", [0, 2.15, 0.5]),
                  ("edgeBottomReff", [0, 1.5, 0.5]), ("faceForwardReff", [0, 1.2, 0.3]),
                  ("headDownForward", [0, 1.6, 0.6]), ("frontRotationPoint", [0, 1.0, 0.6]),
                  ("backRotationPoint", [0, 1.0, -0.3])]
        return b.obj("IceHeroPlayer", id="hero", tag="Player", layer=HERO, pos=pos, rot=[0, yaw, 0],
                     comps=[b.comp("CharacterBody", "hero", look="hero1"),
                            b.comp("Animator", "hero", controller="hero"),
                            b.comp("Rigidbody", "hero", mass=70, constraints=112),
                            b.comp("CapsuleCollider", "hero", radius=0.35, height=1.8,
                                   center=[0, 0.9, 0]),
                            b.comp("HeroCameraFade", "hero"),
                            b.comp("ThirdPersonController", "hero", WhatIsGround=ground),
                            b.comp("PlayerHealth", "hero"),
                            b.comp("FreeClimb", "hero", ignoreCharCollider=1 << BUILDING,
                                   climbEndLayer=1 << 10,
                                   **{n: ref("hero" + n) for n, _ in probes})],
                     children=[b.obj(n, id="hero" + n, pos=p) for n, p in probes])

    def rope_launcher(self):
        """The rope launcher (after the hero, so that its flight step places the hero last).
        It borrows the spiral rope, the hand and the animator from the hero's IceHeroPlayer;
        its own are the drawn rope and the speed effect on the hero."""
        b = self.b
        mask = (1 << 0) | (1 << BUILDING) | (1 << ENEMY) | (1 << 13) | (1 << VEHICLE)
        return b.obj("RopeLauncher", id="ropeLauncher",
                     comps=[b.comp("Player", "RopeLauncher", Force=45, MaximumDistanceToSetRope=80,
                                   ropeLayerMask=mask, Rope=ref("launcherRope"),
                                   SpeedEffect=ref("hero/SpeedEffect"))],
                     children=[b.obj("LauncherRope", id="launcherRope", tag="Effects", layer=2,
                                     comps=[b.comp("LineRenderer", "LauncherRope",
                                                   positions=[[0, 0, 0], [0, 0, 0]],
                                                   useWorldSpace=True, startWidth=0.06,
                                                   endWidth=0.04, startColor=[0.8, 0.93, 1, 1],
                                                   endColor=[0.55, 0.85, 1, 1])])])

    # ---- cameras ------------------------------------------------------------------------------
    def camera_rigs(self):
        b = self.b
        rig = "CameraRigs"
        return b.obj("CameraRigs", children=[
            # The hero-follow rig; LevelManager shows it when the player gets control.
            b.obj("ThirdPersonCamera", id="thirdPersonCamera", active=False,
                  # Framing body and pan-tilt aim: the player's look drag alone turns it, so
                  # the stick's "forward" does not turn with the hero. Dragging up looks up.
                  comps=[b.comp("VirtualCamera", rig, priority=8, follow=ref("hero"),
                                body="framing", aim="panTilt",
                                framing={"distance": 5, "trackedOffset": [0, 1.6, 0],
                                         "damping": 0.08},
                                panTilt={"vertical": {"maxSpeed": -300, "minValue": -70,
                                                      "maxValue": 70, "wrap": False}},
                                noise={"amplitudeGain": 0, "frequencyGain": 1}),
                         b.comp("CameraRigCustomInput", rig, cam=ref("thirdPersonCamera")),
                         b.comp("CameraCollider", rig)]),
            b.obj("FightCamera", id="FightCamera",
                  comps=[b.comp("FreeLookCamera", rig, priority=6, follow=ref("hero"),
                                lookAt=ref("hero"), lookAtAim={"trackedOffset": [0, 1.4, 0]}),
                         b.comp("FreeLookCustomInput", rig, cam=ref("FightCamera"))]),
            b.obj("cinematicCamera", id="cinematicCamera", pos=[0, 40, -60], rot=[25, 0, 0],
                  comps=[b.comp("VirtualCamera", rig, priority=7, lookAt=ref("hero"), aim="lookAt")]),
            b.obj("planeCamera", id="planeCamera", active=True,
                  comps=[b.comp("VirtualCamera", rig, priority=0, follow=ref("airPlaneBody"),
                                lookAt=ref("airPlaneBody"), body="follow", aim="lookAt",
                                followBody={"offset": [0, 6, -18], "damping": 0.3})]),
            b.obj("levelFailCamera", id="levelFailCamera", active=False,
                  comps=[b.comp("VirtualCamera", rig, priority=20, follow=ref("hero"),
                                lookAt=ref("hero"), body="follow", aim="lookAt",
                                followBody={"offset": [4, 9, -9], "bindingMode": "world",
                                            "damping": 1})]),
            vehicles.car_camera_rig(b),
        ])

    def arrow(self):
        b = self.b
        glow = [1, 0.75, 0.1]
        return b.obj("Arrow", id="Arrow", active=False,
                     comps=[b.comp("ArrowFollowTarget", "Arrow", PositionToFollow=ref("hero"))],
                     children=[
            b.obj("Mesh", rot=[90, 0, 0], children=[
                b.part("Shaft", "box", glow, [0, -0.6, 0], [0.35, 1.2, 0.12], emission=glow + [0.6]),
                b.part("Head", "cone", glow, [0, 0.35, 0], [0.9, 0.8, 0.25], emission=glow + [0.6]),
            ])])

    def map_objects(self):
        b = self.b
        return b.obj("MapObjects", children=[
            # The plane the maps are drawn over: above the tallest roof, so the map cameras see
            # the whole city below them.
            b.obj("mapPlane", id="mapPlane", pos=[0, 120, 0],
                  comps=[b.comp("MoveMap", "mapPlane", enabled=False, mapCamera=ref("bigMapView"))]),
            # The icon turns with the hero (pitch 90, its yaw): its local +Y is the heading, so a
            # cone lying along +Y shows from above as an arrow pointing where the hero faces.
            b.obj("playerIcon", id="playerIcon", layer=MAPICON, pos=[0, 125, 0], children=[
                b.obj("Icon", layer=MAPICON, scale=[16, 26, 16],
                      comps=[b.mesh("cone", [1, 0.2, 0.2], emission=[1, 0.2, 0.2, 1], shadows=False)])]),
            b.obj("MiniMapCamera", id="MiniMapCamera", pos=[0, 20, 0]),
            b.obj("miniMapView", id="miniMapView", pos=[0, 130, 0], rot=[90, 0, 0],
                  comps=[b.comp("Camera", "miniMapView", orthographic=True, orthographicSize=-150,
                                nearClip=0.3, farClip=400, depth=-5, clear="color",
                                backgroundColor=[0.16, 0.2, 0.26, 1], targetTexture="miniMap",
                                textureWidth=256, textureHeight=256)]),
        ])

    def plane(self):
        b = self.b
        grey = [0.85, 0.87, 0.9]
        pts = []
        for i in range(12):
            a = math.radians(i * 30)
            pts.append(b.obj("planeStartPoint%d" % (i + 1), id="planeStart%d" % i,
                             pos=[260 * math.sin(a), 140, 260 * math.cos(a)],
                             rot=[0, (i * 30 + 180) % 360, 0]))
        return b.obj("PlaneOpening", children=[
            # The plane's root stays at the origin, so its body (moved to a start point's local
            # pose and flown by AirPlaneHelper) is where the start point is.
            b.obj("airPlane", id="airPlane", active=False, children=[
                b.obj("Body", id="airPlaneBody", pos=[0, 140, -260], children=[
                    b.part("Fuselage", "capsule", grey, [0, 0, 0], [2.2, 7, 2.2], rot=[90, 0, 0]),
                    b.part("Wings", "box", grey, [0, 0, 0.5], [22, 0.3, 3]),
                    b.part("Tail", "box", grey, [0, 1.8, -6], [0.3, 3, 2]),
                    b.part("Stabiliser", "box", grey, [0, 0.4, -6.2], [7, 0.25, 1.6]),
                    b.obj("airPlaneStart", id="airPlaneStart", pos=[0, 0.5, 1]),
                ])]),
            b.obj("planeStartPoints", children=pts),
        ])

    # ---- hover vehicles and riders -----------------------------------------------------------
    def hover_vehicle(self, kind, tag, color, body_parts, id_=None, name=None):
        b = self.b
        name = name or kind
        id_ = id_ or kind
        cam = b.obj(kind + "Camera", id=id_ + "Camera" if id_ == kind else id_ + "Cam",
                    pos=[0, 2.6, -6.5], rot=[12, 0, 0],
                    comps=[b.comp("Camera", name, fieldOfView=60, farClip=150, depth=1,
                                  cullingMask=ALL_BUT_MAP)])
        return b.obj(name, id=id_, active=False, layer=VEHICLE,
                     comps=[b.comp("Rigidbody", name, mass=250, isKinematic=True),
                            b.comp("BoxCollider", name, size=[1.6, 0.8, 3.2], center=[0, 0.6, 0])],
                     children=[cam,
                               b.obj("Body", children=body_parts),
                               b.obj("MountTrigger", tag=tag, layer=TRIGGER,
                                     comps=[b.comp("BoxCollider", name, isTrigger=True,
                                                   size=[3, 2.5, 4.5], center=[0, 1, 0])]),
                               b.obj("hovericon", layer=MAPICON, pos=[0, 30, 0], scale=[10, 1, 10],
                                     comps=[b.mesh("cylinder", color, emission=color + [1],
                                                   shadows=False)])])

    def hover_vehicles(self):
        b = self.b
        teal, red, purple = [0.1, 0.75, 0.8], [0.85, 0.2, 0.25], [0.55, 0.3, 0.85]
        dark = [0.15, 0.16, 0.2]
        glow = [0.4, 0.9, 1]

        def board():
            return [b.part("Deck", "box", teal, [0, 0.45, 0], [0.8, 0.12, 2.0]),
                    b.part("Jet", "cylinder", dark, [0, 0.3, -0.7], [0.35, 0.2, 0.35],
                           emission=glow + [0.8])]

        def bike():
            return [b.part("Frame", "box", red, [0, 0.8, 0], [0.6, 0.5, 2.4]),
                    b.part("Seat", "box", dark, [0, 1.1, -0.3], [0.5, 0.15, 0.9]),
                    b.part("Nose", "sphere", red, [0, 0.85, 1.2], [0.6, 0.5, 0.7]),
                    b.part("Jet", "cylinder", dark, [0, 0.5, -1.1], [0.5, 0.3, 0.5],
                           rot=[90, 0, 0], emission=glow + [0.8])]

        def car():
            return [b.part("Chassis", "box", purple, [0, 0.8, 0], [2.0, 0.6, 4.2]),
                    b.part("Cabin", "box", [0.2, 0.25, 0.35, 0.85], [0, 1.35, -0.2], [1.7, 0.6, 2.2]),
                    b.part("PodL", "cylinder", dark, [-1.1, 0.5, 0], [0.5, 1.8, 0.5], rot=[90, 0, 0],
                           emission=glow + [0.8]),
                    b.part("PodR", "cylinder", dark, [1.1, 0.5, 0], [0.5, 1.8, 0.5], rot=[90, 0, 0],
                           emission=glow + [0.8])]

        def riders(kind, controller, field):
            out = []
            for i, h in enumerate(HEROES):
                out.append(b.obj("%s%d" % (field, i + 1), id="%s%d" % (field, i), active=False,
                                 layer=HERO, tag="Player",
                                 comps=[b.comp("CharacterBody", field, look="rider%d" % (i + 1)),
                                        b.comp("Animator", field, controller=controller)]))
            return b.obj(field, children=out)

        return b.obj("HoverVehicles", children=[
            self.hover_vehicle("HoverBoard", "HoverBoard", teal, board()),
            self.hover_vehicle("HoverCar", "HoverCar", purple, car()),
            self.hover_vehicle("HoverBike", "HoverBike", red, bike()),
            self.hover_vehicle("HoverCar", "HoverCar", purple, car(), id_="carReady", name="carReady"),
            self.hover_vehicle("HoverBike", "HoverBike", red, bike(), id_="bikeReady", name="bikeReady"),
            riders("board", "rider_board", "HoverBoardPlayers"),
            riders("car", "rider_car", "HoverCarPlayers"),
            riders("bike", "rider_bike", "HoverBikePlayers"),
        ])

    # ---- levels -------------------------------------------------------------------------------
    def start_anchor(self, lid):
        """The level's start anchor and heading: a street spawn, or for the rooftop stories the
        roof spawn of a mid-height roof near downtown. Both are the city's clear starts."""
        if lid in ROOFTOP_STARTS:
            cands = [x for x in self.city.d["buildings"] if 25 <= x["roofY"] <= 45
                     and "roofspawn:" + x["name"] in self.city.anchors]
            cands.sort(key=lambda x: _dist2(_centre(x), [0, 0, 0]))
            name = "roofspawn:" + cands[sorted(ROOFTOP_STARTS).index(lid) * 2]["name"]
        else:
            name = "spawn:%d" % ((lid - 1) % 8)
        return name, self.city.at(name)[1]

    def levels(self):
        b = self.b
        levels, starts = [], []
        for lid in range(1, 31):
            anchor, yaw = self.start_anchor(lid)
            pos, _ = self.city.at(anchor)
            starts.append(b.obj("Level%d" % lid, id="start%d" % lid, pos=offset(pos, dy=0.05),
                                rot=[0, yaw, 0]))
            levels.append(self.level(lid, pos, yaw))
        return (b.obj("Missions", children=levels),
                b.obj("MissionStartPositions", children=starts))

    def level(self, lid, start, yaw, extra_flags=None):
        b = self.b
        L = "level%d" % lid
        where = "Level%d" % lid
        children = []
        # Opening flight: a descending arc around the start, ending behind the hero.
        back = rot_y([0, 0, -1], yaw)
        side = rot_y([1, 0, 0], yaw)
        way = []
        for k, (s, h, d) in enumerate([(-70, 55, -60), (-35, 35, -45), (-10, 16, -22), (0, 6, -9)]):
            way.append([round(start[0] + side[0] * s - back[0] * d, 2),
                        round(start[1] + h, 2),
                        round(start[2] + side[2] * s - back[2] * d, 2)])
        children.append(b.obj("CameraPath", id=L + "CameraPath",
                              comps=[b.comp("DollyTrack", where, waypoints=way)]))
        children.append(b.obj("StartCamera", id=L + "StartCamera", pos=way[0],
                              comps=[b.comp("VirtualCamera", where, priority=15,
                                            follow=None, lookAt=ref(L + "Focus"), body="dolly",
                                            aim="lookAt",
                                            dolly={"path": ref(L + "CameraPath"), "pathPosition": 0,
                                                   "positionUnits": 2}),
                                     b.comp("CameraFlight", where, duration=opening_seconds(lid))]))
        children.append(b.obj("Focus", id=L + "Focus", pos=offset(start, dy=1.5)))
        # Phases.
        children.append(b.obj("missionStart", id=L + "missionStart"))
        children.append(b.obj("missionReal", id=L + "missionReal", active=False))
        children.append(b.obj("missionEnd", id=L + "missionEnd", active=False))
        # Two passers-by chatting near the start (decoration).
        side_p = self.city.pavement_near(start, yaw)
        looks = [("man%d" % (lid % 3 + 1)), ("woman%d" % ((lid + 1) % 3 + 1))]
        children.append(b.obj("DummyPeopleTalking", id=L + "DummyPeopleTalking", pos=side_p,
                              rot=[0, yaw, 0], children=[
            b.obj("Talker%d" % (k + 1), pos=[(-0.6 if k == 0 else 0.6), 0, 0],
                  rot=[0, 90 if k == 0 else -90, 0],
                  comps=[b.comp("CharacterBody", where, look=looks[k]),
                         b.comp("Animator", where, controller="people")])
            for k in range(2)]))
        if FLAGS[lid].get("IsRescueLevel"):
            children.append(self.rescue(lid, start, where))
        # Checkpoint trail on nearby roofs.
        cps = []
        n = CHECKPOINTS.get(lid, 0)
        if n:
            roofs = self.city.roofs_near(start, n, min_gap=30 if n < 6 else 22)
            for i, r in enumerate(roofs):
                p, _ = self.city.at(r)
                cps.append(b.copy("CheckPoint", id="%sCP%d" % (L, i), name="CheckPoint%d" % (i + 1),
                                  pos=offset(p, dy=0.05)))
            children.append(b.obj("CheckPoints", children=cps))
        cp_ids = ["%sCP%d" % (L, i) for i in range(len(cps))]
        # Arrow targets: the trail, or markers at the objectives.
        arrow_ids = []
        if lid in ARROW_LEVELS:
            if cp_ids:
                arrow_ids = cp_ids
            else:
                m = ARROW_MARKERS.get(lid, 1)
                roofs = self.city.roofs_near(offset(start, dx=120), m, lo=6, hi=90, min_gap=60)
                marks = []
                for i, r in enumerate(roofs):
                    p, _ = self.city.at(r)
                    # Objectives sit in the street beside the building the anchor names.
                    marks.append(b.obj("ArrowTarget%d" % (i + 1), id="%sAT%d" % (L, i),
                                       pos=[p[0], 0.2, p[2]]))
                    arrow_ids.append("%sAT%d" % (L, i))
                children.append(b.obj("ArrowTargets", children=marks))
        # Ready hover vehicles stand by a road near the start.
        flags = dict(FLAGS[lid], **(extra_flags or {}))
        car_spawn = None
        if flags.get("UseHoverCar") or flags.get("UseHoverBike"):
            car_spawn = L + "carSpawnPoint"
            children.append(b.obj("carSpawnPoint", id=car_spawn, pos=offset(start, *rot_y([3, 0, 4], yaw)),
                                  rot=[0, yaw, 0]))
        heli = None
        if lid in HELICOPTER_LEVELS:
            heli = L + "HelicopterPath"
            c = self.city.roofs_near(start, 1, lo=40, hi=95)[0]
            p, _ = self.city.at(c)
            ring = [[round(p[0] + 35 * math.sin(math.radians(a)), 2), round(p[1] + 12, 2),
                     round(p[2] + 35 * math.cos(math.radians(a)), 2)] for a in range(0, 360, 45)]
            children.append(b.obj("HelicopterPath", id=heli,
                                  comps=[b.comp("DollyTrack", where, waypoints=ring, looped=True)]))
        if lid in COINS:
            children.append(self.coins(lid, start, COINS[lid]))
        children.append(landmarks.landmark(b, lid, self.city.d["buildings"], start, L))
        data = b.comp("LevelsData", where, StartCamera=ref(L + "StartCamera"),
                      CameraPath=ref(L + "CameraPath"),
                      HelicopterPath=ref(heli) if heli else None,
                      DummyPeopleTalking=ref(L + "DummyPeopleTalking"),
                      missionStart=ref(L + "missionStart"), missionReal=ref(L + "missionReal"),
                      missionEnd=ref(L + "missionEnd"),
                      carSpawnPoint=ref(car_spawn) if car_spawn else None,
                      ArrowTargets=refs(arrow_ids), CheckPoints=refs(cp_ids),
                      PeopleToHit=[], levelID=lid, **flags)
        return b.obj("Level%d" % lid, id=L, active=False, comps=[data], children=children)

    def rescue(self, lid, start, where):
        """The people to rescue: a trigger tagged "People" on a roof, holding "Man" and "Girl"."""
        b = self.b
        roof = self.city.roofs_near(start, 1, lo=20, hi=50, min_from=60)[0]
        p, _ = self.city.at(roof)
        return b.obj("People", tag="People", layer=TRIGGER, pos=offset(p, dy=0.05),
                     comps=[b.comp("BoxCollider", where, isTrigger=True, size=[4, 2.5, 4],
                                   center=[0, 1.25, 0])],
                     children=[b.obj("Man", pos=[-0.7, 0, 0],
                                     comps=[b.comp("CharacterBody", where, look="man2"),
                                            b.comp("Animator", where, controller="rescue")]),
                               b.obj("Girl", pos=[0.7, 0, 0],
                                     comps=[b.comp("CharacterBody", where, look="woman2"),
                                            b.comp("Animator", where, controller="rescue")])])

    def coins(self, lid, start, count):
        """Coins in lines along the roads nearest the start, 6 m apart."""
        b = self.b
        roads = self.city.d["roads"]
        near = sorted(range(len(roads)), key=lambda r: abs(roads[r]["coord"] -
                      (start[0] if roads[r]["alongZ"] else start[2])))[:4]
        out = []
        per = (count + len(near) - 1) // len(near)
        for k, r in enumerate(near):
            road = roads[r]
            centre = start[2] if road["alongZ"] else start[0]
            for i in range(per):
                if len(out) == count:
                    break
                along = centre + (i - per / 2) * 6
                along = max(road["from"] + 5, min(road["to"] - 5, along))
                lane = (1 if (i // 10) % 2 else -1) * road["width"] / 4
                p = ([road["coord"] + lane, 0, along] if road["alongZ"] else [along, 0, road["coord"] + lane])
                out.append(b.copy("Coin", name="Coin", pos=p))
        return b.obj("Coins", children=out)

    # ---- roots --------------------------------------------------------------------------------
    def open_world_root(self):
        b = self.b
        # The first child's third child is hidden in open world and kept in the tutorial.
        return b.obj("openWorldMode", id="openWorldMode", active=False, children=[
            b.obj("OpenWorldContent", children=[
                b.obj("Vehicles"), challenges.icons(b, self.city, rot_y, offset),
                b.obj("TutorialOnly")]),
            b.obj("PickUps", children=[
                b.copy(t, pos=offset(self.city.at("square:%d" % (i % 4))[0], dx=3 * (i // 4), dz=4))
                for i, t in enumerate(["pickups/HealthPickUp", "pickups/EnergyPickUp",
                                       "pickups/MoneyBagPickUp", "pickups/PickUpMoney"] * 2)]),
            combat.open_world_gang(b, *self.city.at("spawn:0"), rot_y, offset),
            walkers.open_world(b, self.city, rot_y, offset),
            vehicles.parked_cars(b, *self.city.at("spawn:0"), rot_y, offset),
            guns.open_world(b, *self.city.at("spawn:0"), rot_y, offset,
                            [self.city.at("square:%d" % i)[0] for i in range(4)]),
            armed.open_world_gangsters(b, *self.city.at("spawn:0"), rot_y, offset),
            armour.open_world(b, *self.city.at("spawn:0"), rot_y, offset),
        ])

    def tutorial_root(self):
        b = self.b
        p, yaw = self.city.at("spawn:1")
        # The checkpoint on the spawn's kept-free pavement; the car and the parking place in
        # the kerb lane of the road on the spawn's right, past the pavement's props.
        def ahead(d, right=0.0):
            return offset(p, *rot_y([right, 0, d], yaw))
        car = offset(ahead(30, 5.75), dy=-0.15)
        park = offset(ahead(60, 5.75), dy=-0.15)
        return b.obj("tutorialMode", id="tutorialMode", active=False, children=[
            b.obj("TutorialMode", id="TutorialMode", pos=p, active=False),
            b.obj("TutorialModeCarPickPoint", id="TutorialModeCarPickPoint", pos=car, active=False),
            b.obj("TutorialModeCar", id="TutorialModeCar", pos=car, active=False),
            b.obj("TutorialModeParkingPoint", id="TutorialModeParkingPoint", tag="Parking", pos=park,
                  active=False),
        ])

    def tutorial_car(self, pos, yaw):
        car = vehicles.parked_car(self.b, "TutorialCar", "sedan", [0.95, 0.75, 0.15])
        return dict(car, position=[round(v, 3) for v in pos], rotation=[0, round(yaw, 3), 0])

    # ---- managers -----------------------------------------------------------------------------
    def level_manager(self):
        b = self.b
        w = "LevelManager"
        return b.comp(
            "LevelManager", w,
            Missions=refs("level%d" % i for i in range(1, 31)),
            MissionStartPositions=refs("start%d" % i for i in range(1, 31)),
            ThrowIceButton=ref("ThrowIceButton"),
            IceHeroPlayers=refs(["hero"] * 5),
            ThirdPersonCamera=ref("thirdPersonCamera"),
            HoverBoard=ref("HoverBoard"), HoverBoardCamera=ref("HoverBoardCamera"),
            HoverBoardPlayers=refs("HoverBoardPlayers%d" % i for i in range(5)),
            HoverCar=ref("HoverCar"), HoverCarCamera=ref("HoverCarCamera"),
            HoverCarPlayers=refs("HoverCarPlayers%d" % i for i in range(5)),
            HoverBike=ref("HoverBike"), HoverBikeCamera=ref("HoverBikeCamera"),
            HoverBikePlayers=refs("HoverBikePlayers%d" % i for i in range(5)),
            TutorialMode=ref("TutorialMode"), TutorialModeCheckPoint=ref("TutorialModeCheckPoint"),
            TutorialModeCarPickPoint=ref("TutorialModeCarPickPoint"),
            TutorialModeCar=ref("TutorialModeCar"),
            TutorialModeParkingPoint=ref("TutorialModeParkingPoint"),
            BlackIn=ref("blackIn"), BlackOut=ref("blackOut"), Arrow=ref("Arrow"),
            PlayerControls=ref("PlayerControls"), ThirdPersonHeroCombatAndShooter=ref("hero"),
            tutorialMode=ref("tutorialMode"), openWorldMode=ref("openWorldMode"),
            carReady=ref("carReady"), bikeReady=ref("bikeReady"), MapUI=ref("MapUI"),
            missionPrefabs=[{"template": "challenges/Challenge%02d" % i}
                            for i in range(1, 13)])

    def gameplay_ui(self):
        b = self.b
        w = "GamePlayUI"
        objs = ["GetInCarButton", "PlaneJumpBtn", "RopeButton", "AttackButton", "FireButton",
                "EyeFireButton", "SprintButton", "SprintButton2", "realJumpButton", "PauseButton",
                "heroJoyStick", "counterBtn", "bombBtn", "crossHair", "crossHairPoint",
                "bikeControls", "CarControls", "PlayerControls", "MainPanel", "MiniMapCamera",
                "LevelCompletePanel", "LevelFailPanel", "revivePanal", "LevelPausePanel",
                "LoadingPanel", "privacyPolicy", "blackIn", "blackOut", "cutScenePanal",
                "openWorldCompleteNotification", "openWorldStartNotification",
                "openWorldEarningText", "openWorldStartTitle", "openWorldStartHint",
                "cutSceneDescription", "bombSlider", "energyFill"]
        fields = {k: ref(k) for k in objs}
        return b.comp(
            "GamePlayUI", w,
            thirdPersonCamera=ref("thirdPersonCamera"), cinematicCamera=ref("cinematicCamera"),
            planeCamera=ref("planeCamera"), levelFailCamera=ref("levelFailCamera"),
            FightCamera=ref("FightCamera"), currentCamera=ref("thirdPersonCamera"),
            camBrain=ref("mainCamera"), cameraShake=ref("thirdPersonCamera"),
            mainCamera=ref("mainCamera"), heroCam=ref("mainCamera"), carCam=ref("mainCamera"), mainCameraObj=ref("mainCamera"),
            heros=refs(["hero"]), VehicalSwitcher=ref("VehicalSwitcher"),
            openWorldMissionManager=ref("openWorldMissionManager"), missions=ref("missions"),
            tutorial=ref("tutorial"), trafficSpawner=ref("trafficSpawner"),
            hudManager=ref("HUD"), enemyManager=ref("enemyManager"),
            lineNavigator=ref("lineNavigator"), airPlane=ref("airPlane"),
            airPlaneStart=ref("airPlaneStart"),
            planeStartPoints=refs("planeStart%d" % i for i in range(12)),
            enemyDetector=ref("hero/enemyDetector"), policeSystem=ref("policeSystem"),
            PickupRandomChance=4, carRaceHandTutorial=ref("carRaceHandTutorial"), **fields)

    # ==== challenges ===========================================================================
    def challenges(self):
        """The twelve open-world challenge templates, each a level object with its own flight."""
        saved = self.b.ids
        for n, lid in enumerate(CHALLENGE_LEVELS, start=1):
            self.b.ids = set()
            # At the level's own start: accepting puts the hero at that level's start pose.
            anchor, yaw = self.start_anchor(lid)
            pos, _ = self.city.at(anchor)
            o = self.level(lid, pos, yaw, challenges.HOVER_ADDED.get(lid))
            # Saved inactive: the copy waits until the offer is accepted (StarOpenWorldLevel).
            o["name"] = "Challenge%02d" % n
            challenges.equip(self.b, self.city, lid, o, pos, yaw, rot_y, offset)
            self.templates["challenges/Challenge%02d" % n] = o
        self.b.ids = saved


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--anchors", help="city anchor dump (default: build and run city_anchors)")
    ap.add_argument("--out", default=str(ROOT / "assets"), help="asset folder to write")
    args = ap.parse_args()
    classes = ClassIndex(ROOT / "src")
    city = City(build_anchors(args.anchors))
    g = Gameplay(classes, city)
    g.make_templates()
    powers.patch_hero_templates(ROOT, classes)
    scene = g.scene()
    g.challenges()
    story.add(g)
    story_a.add(g)
    story_c.add(g, scene)
    story_b.add(g, scene)
    missions.fill(g.b, scene)
    attach_helpers(g.b, scene, g.templates)
    out = Path(args.out)
    (out / "scenes").mkdir(parents=True, exist_ok=True)
    (out / "scenes/2_gameplay.json").write_text(json.dumps(scene, indent=1) + "\n")
    g.write_templates(out / "templates")
    combat.patch_hero_templates(g.b, out / "templates")
    props.write_parts(g.b, out)
    guns.patch_hero_templates(g.b, out / "templates")
    g.b.dropped += roster.patch_hero_templates(classes, out / "templates")
    report(g.b.dropped + write_menu(classes, out))
    print("wrote %s, %s and %d templates" % (out / "scenes/2_gameplay.json",
                                             out / "scenes/1_mainmenu.json", len(g.templates)))


if __name__ == "__main__":
    main()
