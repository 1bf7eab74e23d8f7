"""The armed vehicles of the open world: a tank (hull, turret, barrel, two tracks of wheel
colliders whose track meshes scroll their texture, a gun firing pooled shells) and an
armoured car (four wheels, a turret with a gun and a rocket pod), both entered through
`ArmedVehicleHelper`; the orbit camera rig (`a_VCamera`), their on-screen controls
(`a_V_UI`), the shell and impact pools and the rocket template.

The gameplay builder calls `open_world` (the two vehicles near the start), `camera_rig`,
`wire` (the switcher's fields, the screen's armoured camera, the pools) and `controls` (from
the screen's vehicle controls) with one-line hooks.
"""

from scene import ref, tmpl
from traffic import TYRE, wheel_parts

VEHICLE, TRIGGER, MAPICON = 16, 17, 18
NO_SELF_COLLIDE = 2
SHELL_POOL, IMPACT_POOL, POOL_SIZE = "TankShell", "TankShellImpact", 20
HULL = [0.32, 0.38, 0.26]
DARK = [0.18, 0.2, 0.16]
TRACK = [0.16, 0.16, 0.17]
CAR_PAINT = [0.26, 0.3, 0.34]
# (metres to the right, metres ahead) of the open world's start: in the kerb lane behind the
# start and past the parked cars.
TANK_SPOT = (6.2, -16)
CAR_SPOT = (5.75, 48)
HEAVY_SPRING = {"spring": 90000, "damper": 9000, "targetPosition": 0.5}


def _fx(b, name, **ps):
    return b.comp("ParticleSystem", name, **ps)


def templates(b, out):
    """The tank shell, its impact, and the armoured car's rocket."""
    w = "vehicles/TankShell"
    out[w] = b.obj("TankShell", tag="Effects", layer=NO_SELF_COLLIDE, active=False, comps=[
        b.comp("Rigidbody", w, mass=5, drag=0, angularDrag=0),
        b.comp("SphereCollider", w, radius=0.12),
        b.comp("Projectile", w),
        b.mesh("sphere", [1, 0.8, 0.3], emission=[1, 0.7, 0.2, 1], shadows=False, where=w),
        b.comp("TrailRenderer", w, time=0.12, startWidth=0.18, endWidth=0.02,
               startColor=[1, 0.85, 0.4, 0.9], endColor=[1, 0.5, 0.1, 0]),
    ], scale=[0.35, 0.35, 0.35])
    w = "vehicles/TankShellImpact"
    out[w] = b.obj("TankShellImpact", tag="Effects", layer=NO_SELF_COLLIDE, active=False, comps=[
        _fx(b, w, loop=False, playOnAwake=True, rate=0, duration=0.8,
            bursts=[{"time": 0, "count": 60}], startLifetime=0.7, startSpeed=7, startSize=0.9,
            endSize=0.2, startColor=[1, 0.7, 0.2, 1], endColor=[0.35, 0.3, 0.3, 0],
            spreadAngle=70, gravity=3),
        b.comp("AutoDisable", w, SecondsToDisable=2),
    ])
    w = "vehicles/ArmourRocket"
    out[w] = b.obj("ArmourRocket", tag="Effects", layer=NO_SELF_COLLIDE, comps=[
        b.comp("Rigidbody", w, mass=1, useGravity=False, drag=0.5),
        b.comp("SphereCollider", w, radius=0.15, isTrigger=True),
        b.comp("Rocket", w, explosion=tmpl("effects/Explosion")),
        b.comp("TrailRenderer", w, time=0.5, startWidth=0.3, endWidth=0.05,
               startColor=[0.9, 0.9, 0.9, 0.8], endColor=[0.6, 0.6, 0.6, 0]),
    ], children=[b.part("Body", "capsule", [0.85, 0.85, 0.8], [0, 0, 0], [0.22, 0.5, 0.22],
                        rot=[90, 0, 0])])


def pools():
    """The pools the gun draws its shells and impacts from."""
    return [{"tag": SHELL_POOL, "objectTemplate": tmpl("vehicles/TankShell"), "size": POOL_SIZE},
            {"tag": IMPACT_POOL, "objectTemplate": tmpl("vehicles/TankShellImpact"),
             "size": POOL_SIZE}]


def _map_icon(b, name, color):
    """What marks the vehicle on the maps: a flat square the map cameras see from above."""
    return b.obj(name + "MapIcon", layer=MAPICON, pos=[0, 125, 0], scale=[10, 1, 10],
                 comps=[b.mesh("box", color, emission=list(color) + [1], shadows=False,
                               where=name)])


def _entry(b, name, side):
    """The entry point beside the vehicle, also its trigger (tagged "GetIn")."""
    return b.obj("getInObj", id=name + "getInObj", tag="GetIn", layer=TRIGGER, pos=[side, 1, 0],
                 comps=[b.comp("BoxCollider", name, isTrigger=True, size=[2.2, 2, 3.5])])


def _gun(b, name, eject, flash, barrel_src, recoil, tube, **fields):
    return b.comp("GunsController", name, ShellPrefab=tmpl("vehicles/TankShell"),
                  hitPrefab=tmpl("vehicles/TankShellImpact"), ejectPoint=ref(eject),
                  muzzleFlash=ref(flash), barrelSource=ref(barrel_src), shotSound="TankShot",
                  recoilPosition=ref(recoil), recoilBarrelTransform=ref(tube),
                  ammoShellString=SHELL_POOL, impactString=IMPACT_POOL, **fields)


def _muzzle(b, name, fid, pos):
    return b.obj("MuzzleFlash", id=fid, pos=pos, comps=[
        _fx(b, name, loop=False, playOnAwake=False, rate=0, duration=0.2,
            bursts=[{"time": 0, "count": 30}], startLifetime=0.18, startSpeed=6, startSize=1.1,
            endSize=0.3, startColor=[1, 0.85, 0.4, 1], endColor=[1, 0.4, 0.1, 0], spreadAngle=25,
            additive=True)])


def tank(b):
    name = "Tank"
    # Five wheels a side on stiff springs; each side's meshes ride inside a track belt.
    xs, zs, r = 1.35, [-2.3, -1.15, 0, 1.15, 2.3], 0.45
    parts, wheel_ids, model_ids = wheel_parts(
        b, r, 0.5, [("%s%s%d" % (name, s, i), [x, 0.75, z]) for s, x in (("L", -xs), ("R", xs))
                    for i, z in enumerate(zs)], HEAVY_SPRING)
    left = {"enable": True, "wheelsCollider": [ref(w) for w in wheel_ids[:5]],
            "wheelsTransform": [ref(m) for m in model_ids[:5]]}
    right = {"enable": True, "wheelsCollider": [ref(w) for w in wheel_ids[5:]],
             "wheelsTransform": [ref(m) for m in model_ids[5:]]}

    def belt(side, x):
        return b.obj("Track" + side, id=name + "Track" + side, pos=[x, 0.7, 0],
                     scale=[0.62, 1.05, 6.2],
                     comps=[b.comp("MeshRenderer", name, mesh="box", materials=[
                         {"color": TRACK + [1], "texture": "stripes", "textureScale": [1, 8]}])])
    barrel = b.obj("Barrel", id="TankBarrel", pos=[0, 0.25, 0.9], children=[
        b.obj("BarrelTube", id="TankBarrelTube", children=[
            b.part("Tube", "cylinder", DARK, [0, 0, 2.1], [0.26, 2.2, 0.26], rot=[90, 0, 0]),
            b.part("Brake", "cylinder", DARK, [0, 0, 4.25], [0.38, 0.3, 0.38], rot=[90, 0, 0]),
        ]),
        b.obj("EjectPoint", id="TankEjectPoint", pos=[0, 0, 4.9]),
        b.obj("RecoilPoint", id="TankRecoil", pos=[0, 0, 4.3], rot=[0, 180, 0]),
        _muzzle(b, name, "TankMuzzle", [0, 0, 4.6]),
        b.obj("BarrelSound", id="TankBarrelSound",
              comps=[b.comp("AudioSource", name, clip="TankShot", playOnAwake=False,
                            spatialBlend=1)]),
    ])
    turret = b.obj("Turret", id="TankTurret", pos=[0, 1.95, -0.2], children=[
        b.part("TurretBody", "box", HULL, [0, 0.25, -0.2], [2.1, 0.7, 2.8]),
        b.part("Hatch", "cylinder", DARK, [0.45, 0.65, -0.6], [0.7, 0.12, 0.7]),
        barrel,
        b.obj("CameraTarget", id="TankCamTarget", pos=[0, 1.1, 0]),
    ])
    comps = [
        b.comp("Rigidbody", name, mass=6000, drag=0.1, angularDrag=2),
        b.comp("BoxCollider", name, size=[3.3, 1.2, 6.6], center=[0, 1.25, 0]),
        b.comp("AudioSource", name, clip="TankEngine", loop=True, playOnAwake=False,
               spatialBlend=1),
        b.comp("TanksController", name, leftTrack=left, rightTrack=right,
               leftTracksMat=ref(name + "TrackL"), rightTracksMat=ref(name + "TrackR"),
               centerOfMass=[0, 0.4, 0]),
        b.comp("TurretController", name, baseTurret=ref("TankTurret"),
               barrelTurret=ref("TankBarrel"), cameraTarget=ref("TankCamTarget")),
        _gun(b, name, "TankEjectPoint", "TankMuzzle", "TankBarrelSound", "TankRecoil",
             "TankBarrelTube", recoilForce=1500, kickBackRecoilBarrel=[0, 0, 0.6]),
        b.comp("ArmedVehicleHelper", name, isTank=True, getInObj=ref(name + "getInObj")),
    ]
    children = [
        b.part("Hull", "box", HULL, [0, 1.3, 0], [2.5, 0.9, 6.4]),
        b.part("Glacis", "box", HULL, [0, 1.2, 3.2], [2.5, 0.55, 0.6], rot=[-30, 0, 0]),
        b.part("Skirt", "box", DARK, [0, 1.55, 0], [3.3, 0.12, 6.2]),
        belt("L", -xs), belt("R", xs),
        turret,
        _entry(b, name, -2.6),
        _map_icon(b, name, [0.45, 0.75, 0.25]),
    ] + parts
    return b.obj(name, id=name, tag="Vehicles", layer=VEHICLE, comps=comps, children=children)


def armoured_car(b):
    name = "ArmouredCar"
    x, z, r = 1.05, 1.55, 0.5
    parts, wheel_ids, model_ids = wheel_parts(
        b, r, 0.4, [(name + n, p) for n, p in (("FL", [-x, 0.75, z]), ("FR", [x, 0.75, z]),
                                               ("RL", [-x, 0.75, -z]), ("RR", [x, 0.75, -z]))],
        HEAVY_SPRING)
    wheels = [{"wheelC": ref(wheel_ids[i]), "wheelT": ref(model_ids[i]), "steering": i < 2,
               "steeringAngle": 28} for i in range(4)]
    barrel = b.obj("Barrel", id="CarBarrel", pos=[0, 0.15, 0.5], children=[
        b.obj("BarrelTube", id="CarBarrelTube", children=[
            b.part("Tube", "cylinder", DARK, [0, 0, 0.9], [0.14, 0.9, 0.14], rot=[90, 0, 0])]),
        b.obj("EjectPoint", id="CarEjectPoint", pos=[0, 0, 2.0]),
        b.obj("RecoilPoint", id="CarRecoil", pos=[0, 0, 1.8], rot=[0, 180, 0]),
        _muzzle(b, name, "CarMuzzle", [0, 0, 1.9]),
        b.obj("BarrelSound", id="CarBarrelSound",
              comps=[b.comp("AudioSource", name, clip="TankShot", playOnAwake=False,
                            spatialBlend=1, volume=0.6)]),
    ])
    pod = b.obj("RocketPod", pos=[0.75, 0.25, 0], children=[
        b.part("Pod", "box", DARK, [0, 0, 0], [0.45, 0.45, 1.1]),
        b.obj("RocketFirePoint", id="CarRocketPoint", pos=[0, 0, 0.8]),
        b.obj("RocketFireEffect", id="CarRocketEffect", active=False, pos=[0, 0, 0.7], comps=[
            _fx(b, name, loop=True, rate=60, startLifetime=0.3, startSpeed=3, startSize=0.5,
                endSize=1.2, startColor=[1, 0.6, 0.2, 1], endColor=[0.4, 0.4, 0.4, 0],
                spreadAngle=30)]),
    ])
    turret = b.obj("Turret", id="CarTurret", pos=[0, 1.95, -0.1], children=[
        b.part("TurretBody", "cylinder", CAR_PAINT, [0, 0.15, 0], [1.3, 0.3, 1.3]),
        barrel, pod,
        b.obj("CameraTarget", id="CarCamTarget", pos=[0, 0.9, 0]),
    ])
    comps = [
        b.comp("Rigidbody", name, mass=3000, drag=0.05, angularDrag=1),
        b.comp("BoxCollider", name, size=[2.3, 1.3, 4.6], center=[0, 1.25, 0]),
        b.comp("AudioSource", name, clip="TankEngine", loop=True, playOnAwake=False,
               spatialBlend=1, pitch=1.3),
        b.comp("VehicleController", name, wheels=wheels, motorForce=1200, topSpeed=70,
               centerOfMass=[0, 0.5, 0]),
        b.comp("TurretController", name, baseTurret=ref("CarTurret"),
               barrelTurret=ref("CarBarrel"), cameraTarget=ref("CarCamTarget"), turnRate=60),
        _gun(b, name, "CarEjectPoint", "CarMuzzle", "CarBarrelSound", "CarRecoil",
             "CarBarrelTube", recoilForce=600, kickBackRecoilBarrel=[0, 0, 0.15],
             shellVelocity=350),
        b.comp("RocketFire", name, enabled=False, rocketFirePoint=ref("CarRocketPoint"),
               rocketPrefab=tmpl("vehicles/ArmourRocket"), rocketfireEffect=ref("CarRocketEffect")),
        b.comp("ArmedVehicleHelper", name, isArmouredVehicle=True, getInObj=ref(name + "getInObj")),
    ]
    children = [
        b.part("Body", "box", CAR_PAINT, [0, 1.25, 0], [2.2, 1.1, 4.5]),
        b.part("Nose", "box", CAR_PAINT, [0, 1.05, 2.35], [2.0, 0.7, 0.5], rot=[-25, 0, 0]),
        b.part("Windows", "box", [0.1, 0.14, 0.18], [0, 1.5, 1.6], [1.8, 0.35, 0.9],
               emission=[0.1, 0.2, 0.3, 0.3]),
        turret,
        _entry(b, name, -2.1),
        _map_icon(b, name, [0.85, 0.65, 0.2]),
    ] + parts
    return b.obj(name, id=name, tag="Vehicles", layer=VEHICLE, comps=comps, children=children)


def open_world(b, start, yaw, rot_y, offset):
    """The tank and the armoured car, ready near the open world's start."""
    def pose(spot):
        right, ahead = spot
        p = offset(start, *rot_y([right, 0, ahead], yaw))
        return {"position": [round(v, 3) for v in p], "rotation": [0, round(yaw, 3), 0]}
    return b.obj("ArmedVehicles", children=[dict(tank(b), **pose(TANK_SPOT)),
                                            dict(armoured_car(b), **pose(CAR_SPOT))])


def camera_rig(b):
    """`a_VCamera`, the pivot that sits on the turret, with the orbit camera behind it as its
    first child (the turret's aiming camera); above the car rig's priority, so the brain
    blends to it when it comes on."""
    return b.obj("ArmouredVehicleCamera", id="a_VCamera", active=False, children=[
        b.obj("OrbitCamera", id="a_VOrbit", pos=[0, 0, -10], comps=[
            b.comp("VirtualCamera", "a_VCamera", priority=10, body="none", aim="none",
                   fieldOfView=75),
            b.comp("CameraOrbit", "a_VCamera", aimingTime=5, stabilizeWeapons=True,
                   MouseSensitivity=0.25, minRotation=-30, maxRotation=60)])])


def _by_id(objs, oid):
    for o in objs:
        if o.get("id") == oid:
            return o
        found = _by_id(o.get("children", []), oid)
        if found:
            return found
    return None


def _fields(o, type):
    return next(c for c in o["components"] if c and c.get("type") == type).setdefault("fields", {})


def wire(b, objs):
    """Adds the orbit camera rig, and sets the switcher's armoured fields, the screen's
    armoured camera and the pools on the objects the other builders made."""
    objs.append(camera_rig(b))
    _fields(_by_id(objs, "VehicalSwitcher"), "VehicalSwitcher").update(
        a_V_vehicle=ref("Tank"), a_VCamera=ref("a_VCamera"), a_V_UI=ref("a_V_UI"))
    _fields(_by_id(objs, "gamePlayUI"), "GamePlayUI").update(armouredVehicleCam=ref("mainCamera"))
    _fields(_by_id(objs, "ObjectPooler"), "ObjectPooler")["pools"] += pools()


def controls(ui):
    """`a_V_UI`: the move stick, FIRE (holds "TankShootBtn"), ROCKET (the armoured car's
    pod), AIM (holds "RunButton": the orbit camera zooms in), EXIT, and a look-drag area."""
    b = ui.b
    grey, red, amber = [0.3, 0.35, 0.45, 0.8], [0.85, 0.25, 0.25, 0.85], [0.95, 0.6, 0.15, 0.85]
    return b.obj("ArmouredControls", id="a_V_UI", active=False,
                 comps=[ui.rect("a_V_UI", anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5),
                                pos=(0, 0), size=(0, 0))], children=[
        b.obj("DragCamera", comps=[ui.rect("DragCamera", anchor=(0.32, 0), anchor_max=(1, 1),
                                           pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)),
                                   b.comp("TouchDragArea", "a_V_UI")]),
        b.obj("ArmouredStick", comps=[
            ui.rect("ArmouredStick", anchor=(0, 0), pivot=(0.5, 0.5), pos=(300, 290),
                    size=(380, 380)),
            b.comp("TouchStick", "ArmouredStick", color=[1, 1, 1, 0.4])]),
        ui.touch("TankShootBtn", "<b>FIRE</b>", "TankShootBtn", (-220, 230), 220, red, font=40),
        ui.touch("RocketFireBtn", "<b>ROCKET</b>", "", (-470, 170), 160, amber, font=30,
                 down=[b.call("ArmouredCar", "RocketFire.FireRocket", where="RocketFireBtn")]),
        ui.touch("AimBtn", "<b>AIM</b>", "RunButton", (-420, 400), 140, grey),
        ui.touch("ArmouredBrake", "<b>BRAKE</b>", "CarBrake", (-170, 470), 130, grey, font=28),
        ui.button("ArmouredExitButton", "<b>EXIT</b>", anchor=(1, 0.5), pos=(-150, 140),
                  size=(200, 110),
                  calls=[b.call("VehicalSwitcher", "VehicalSwitcher.GetOutVehical",
                                where="ArmouredExitButton")]),
        ui.text("ShellsCaption", "<b>SHELLS</b>", 26, align="right", anchor=(1, 1), pivot=(1, 1),
                pos=(-160, -240), size=(300, 40)),
    ])
