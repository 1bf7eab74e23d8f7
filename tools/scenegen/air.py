"""The helicopter, the bicycles and the motorbikes the hero takes in the open world (near its
start, each marked on the map), and the plane of the plane openings: its engine, its look and
its flight. The gameplay builder calls `attach` once with the finished top-level objects.
"""

from scene import ref

VEHICLE, TRIGGER, MAPICON = 16, 17, 18
TYRE = [0.08, 0.08, 0.09]
DARK = [0.12, 0.13, 0.15]
STEEL = [0.6, 0.62, 0.66]
GLASS = [0.15, 0.22, 0.3, 0.85]
FREEZE_TILT = 16 | 64  # rotation about world x and z: it stands upright at rest

# name, colour, metres to the start's right, metres ahead (behind the start, in the kerb lane)
BICYCLES = [("Bicycle1", [0.1, 0.55, 0.3], 4.7, -6), ("Bicycle2", [0.85, 0.55, 0.1], 4.7, -10)]
MOTORBIKES = [("Motorbike1", [0.1, 0.3, 0.8], 6.3, -6), ("Motorbike2", [0.2, 0.2, 0.22], 6.3, -10)]
HELI_AT = ("square:3", [3, 0, -12])  # a clear stretch of the square nearest the start
HELI_ORIGIN = 1.5  # metres from the skids up to the helicopter's origin


def attach(b, objs, city, rot_y, offset):
    """Dresses the plane of the plane openings and puts the ridden vehicles under the open
    world's root."""
    by_name = {o.get("name"): o for o in objs}
    plane(b, by_name["PlaneOpening"])
    start, yaw = city.at("spawn:0")
    square = city.at(HELI_AT[0])[0]
    kids = [helicopter(b, "Helicopter", offset(square, *HELI_AT[1]), 90)]

    def at(right, ahead):  # on the road, a kerb's height below the start's pavement
        return offset(offset(start, *rot_y([right, 0, ahead], yaw)), dy=-0.15)
    kids += [bicycle(b, n, c, at(r, a), yaw) for n, c, r, a in BICYCLES]
    kids += [motorbike(b, n, c, at(r, a), yaw) for n, c, r, a in MOTORBIKES]
    by_name["openWorldMode"]["children"].append(b.obj("AirAndRides", children=kids))


def _map_icon(b, color):
    return b.obj("mapIcon", layer=MAPICON, pos=[0, 30, 0], scale=[9, 1, 9],
                 comps=[b.mesh("cylinder", color, emission=color + [1], shadows=False)])


def _entry(b, name, pos, size):
    """The entry point beside the seat: a "GetIn" trigger with a glowing ring on the ground,
    hidden while ridden."""
    return b.obj("getInObj", id=name + "getInObj", tag="GetIn", layer=TRIGGER, pos=pos, comps=[
        b.comp("BoxCollider", name, isTrigger=True, size=size, center=[0, 1, 0])], children=[
        b.part("Marker", "cylinder", [0.3, 0.9, 1], [0, 0.03, 0], [0.9, 0.02, 0.9],
               emission=[0.3, 0.9, 1, 0.8], shadows=False)])


def offset_y(pos, dy):
    return [pos[0], pos[1] + dy, pos[2]]


def _pose(pos, yaw):
    return dict(pos=[round(v, 3) for v in pos], rot=[0, round(yaw, 3), 0])


# ---- helicopter ---------------------------------------------------------------------------
def helicopter(b, name, pos, yaw):
    body = [0.85, 0.2, 0.15]
    rotor = b.obj("MainRotor", id=name + "fan", pos=[0, 2.55, 0.2], children=[
        b.part("Hub", "cylinder", DARK, [0, 0, 0], [0.3, 0.2, 0.3]),
        b.part("BladeA", "box", DARK, [0, 0.05, 0], [8.4, 0.04, 0.3]),
        b.part("BladeB", "box", DARK, [0, 0.05, 0], [0.3, 0.04, 8.4])])
    tail = b.obj("TailRotor", id=name + "rareFan", pos=[0.22, 1.75, -4.6], children=[
        b.part("BladeA", "box", DARK, [0, 0, 0], [0.04, 1.3, 0.14]),
        b.part("BladeB", "box", DARK, [0, 0, 0], [0.04, 0.14, 1.3])])
    skids = b.obj("Skids", children=[
        b.part("SkidL", "box", DARK, [-0.8, 0.06, 0.1], [0.1, 0.1, 3]),
        b.part("SkidR", "box", DARK, [0.8, 0.06, 0.1], [0.1, 0.1, 3]),
        b.part("StrutLF", "box", DARK, [-0.7, 0.35, 0.9], [0.08, 0.6, 0.08]),
        b.part("StrutRF", "box", DARK, [0.7, 0.35, 0.9], [0.08, 0.6, 0.08]),
        b.part("StrutLR", "box", DARK, [-0.7, 0.35, -0.6], [0.08, 0.6, 0.08]),
        b.part("StrutRR", "box", DARK, [0.7, 0.35, -0.6], [0.08, 0.6, 0.08])],
        comps=[b.comp("BoxCollider", name, size=[1.8, 0.2, 3], center=[0, 0.1, 0.1])])
    smoke = [0.1, 0.1, 0.1, 0.7]
    wreck = b.obj("destroyEffect", id=name + "destroyEffect", active=False, comps=[
        b.comp("AudioSource", name, clip="Crash", playOnAwake=True, spatialBlend=1, minDistance=5,
               maxDistance=80)], children=[
        b.part("Fire", "sphere", [1, 0.45, 0.1], [0, 1.6, 0.4], [1.6, 1.2, 1.6],
               emission=[1, 0.5, 0.1, 1], shadows=False),
        b.part("Smoke1", "sphere", smoke, [0, 3, 0], [2.2, 1.6, 2.2], shadows=False),
        b.part("Smoke2", "sphere", smoke, [0.4, 4.3, -0.3], [2.8, 2, 2.8], shadows=False)])
    comps = [
        b.comp("Rigidbody", name, mass=1500, drag=0.1, angularDrag=2, constraints=FREEZE_TILT),
        b.comp("BoxCollider", name, size=[1.7, 1.5, 3.4], center=[0, 1.45 - HELI_ORIGIN, 0.3]),
        b.comp("AudioSource", name, clip="HelicopterRotor", loop=True, playOnAwake=False,
               spatialBlend=1, minDistance=6, maxDistance=120),
        b.comp("HelicopterFlight", name, mainRotor=ref(name + "fan"), tailRotor=ref(name + "rareFan"),
               rotorSound=ref(name), skidDepth=HELI_ORIGIN),
        b.comp("HelicopterHelper", name, getOutPos=ref(name + "getOutPos"),
               getInObj=ref(name + "getInObj"), destroyEffect=ref(name + "destroyEffect"),
               heliMat=ref(name + "shell"), heliFan=ref(name + "fan"), heliRareFan=ref(name + "rareFan")),
    ]
    children = [
        b.obj("Shell", id=name + "shell", pos=[0, 1.45, 0.3], scale=[1.7, 1.5, 3.4],
              comps=[b.mesh("sphere", body)]),
        b.part("Canopy", "sphere", GLASS, [0, 1.6, 1.2], [1.5, 1.1, 1.6]),
        b.part("TailBoom", "box", body, [0, 1.7, -2.6], [0.35, 0.35, 3.4]),
        b.part("Fin", "box", body, [0, 2.1, -4.3], [0.08, 0.9, 0.7]),
        b.part("Stabiliser", "box", body, [0, 1.7, -3.9], [1.4, 0.06, 0.4]),
        b.part("Mast", "cylinder", DARK, [0, 2.3, 0.2], [0.2, 0.4, 0.2]),
        rotor, tail, skids, wreck,
        b.obj("getOutPos", id=name + "getOutPos", pos=[-2.6, 0, 0.4]),
        _entry(b, name, [-2.2, 0, 0.4], [2.4, 2, 3.6]),
    ]
    # The origin is at the cabin's middle, the skids HELI_ORIGIN below it.
    model = b.obj("Model", pos=[0, -HELI_ORIGIN, 0], children=children)
    return b.obj(name, id=name, layer=VEHICLE, comps=comps,
                 children=[model, _map_icon(b, [0.95, 0.35, 0.2])],
                 **_pose(offset_y(pos, HELI_ORIGIN), yaw))


# ---- bicycle ------------------------------------------------------------------------------
def _wheel_collider(b, name, wid, pos, radius):
    return b.obj("Wheel" + wid, id=name + wid, pos=pos, comps=[
        b.comp("WheelCollider", name, radius=radius, suspensionDistance=0.45, frictionSlip=1.4,
               suspensionSpring={"spring": 4000, "damper": 500, "targetPosition": 0.5})])


def _tyre(b, name, pos, radius, width=0.06):
    return b.part(name, "cylinder", TYRE, pos, [radius * 2, width, radius * 2], rot=[0, 0, 90])


def bicycle(b, name, color, pos, yaw):
    r, hub = 0.34, 0.34
    # The wheel colliders hang from above the axles, so their rays start clear of the road.
    front, rear = [0, hub + 0.3, 0.55], [0, hub + 0.3, -0.55]
    rider = name + "rider"
    frame = b.obj("Frame", id=name + "frame", children=[
        b.part("TopTube", "box", color, [0, 0.82, 0.05], [0.05, 0.05, 0.75], rot=[-8, 0, 0]),
        b.part("DownTube", "box", color, [0, 0.6, 0.25], [0.05, 0.05, 0.75], rot=[40, 0, 0]),
        b.part("SeatTube", "box", color, [0, 0.66, -0.18], [0.05, 0.6, 0.05], rot=[-15, 0, 0]),
        b.part("Fork", "box", STEEL, [0, 0.6, 0.5], [0.05, 0.6, 0.05], rot=[-15, 0, 0]),
        b.part("Saddle", "box", DARK, [0, 0.98, -0.24], [0.14, 0.05, 0.26]),
        b.part("Bars", "box", DARK, [0, 1.02, 0.42], [0.56, 0.04, 0.04]),
        _tyre(b, "FrontTyre", [0, hub, 0.55], r),
        b.obj("Crank", id=name + "crank", pos=[0, 0.36, 0], children=[
            b.part("Arm", "box", STEEL, [0, 0, 0], [0.24, 0.03, 0.34]),
            b.part("PedalL", "box", DARK, [-0.13, 0, 0.16], [0.1, 0.03, 0.06]),
            b.part("PedalR", "box", DARK, [0.13, 0, -0.16], [0.1, 0.03, 0.06])]),
        b.obj("SwingArm", id=name + "swingArm", pos=[0, 0.36, 0], children=[
            b.part("Stays", "box", color, [0, 0, -0.28], [0.12, 0.04, 0.56]),
            _tyre(b, "RearTyre", [0, hub - 0.36, -0.55], r)]),
        b.obj("sitPos", id=name + "sitPos", pos=[0, 0.05, -0.2]),
        b.obj("CameraPoint", id=name + "camPoint", pos=[0, 2.2, -4]),
        b.obj("LeftHand", id=name + "lHand", pos=[-0.26, 1.02, 0.42]),
        b.obj("RightHand", id=name + "rHand", pos=[0.26, 1.02, 0.42]),
        b.obj("LeftLeg", id=name + "lLeg", pos=[-0.13, 0.36, 0.16]),
        b.obj("RightLeg", id=name + "rLeg", pos=[0.13, 0.36, -0.16]),
    ])
    comps = [
        b.comp("Rigidbody", name, mass=90, drag=0.1, angularDrag=1, constraints=FREEZE_TILT),
        b.comp("BoxCollider", name, size=[0.35, 0.5, 1.5], center=[0, 0.8, 0]),
        b.comp("BicyclePedals", name, rider=ref(rider), crank=ref(name + "crank"),
               rearWheel=ref(name + "WR")),
        b.comp("BicycleSuspension", name, rearWheel=ref(name + "WR"), swingArm=ref(name + "swingArm")),
        b.comp("BicycleSounds", name, rider=ref(rider), rollSound=ref(name + "roll"),
               skidSound=ref(name + "skid")),
        b.comp("BicycleSkids", name, rider=ref(rider), rearWheel=ref(name + "WR"),
               marks=ref(name + "marks")),
        b.comp("BicycleHelper", name, biker=ref(rider), pedals=ref(name),
               rearSuspension=ref(name), sounds=ref(name), skids=ref(name), character=ref(rider),
               getInObj=ref(name + "getInObj"), getOutPos=ref(name + "getInObj"),
               sitPos=ref(name + "sitPos")),
    ]
    children = [
        frame,
        _wheel_collider(b, name, "WF", front, r),
        _wheel_collider(b, name, "WR", rear, r),
        # The bicycle's own rider logic: its settings, targets and camera point are handed to
        # whoever rides.
        b.obj("Rider", id=rider, active=False, comps=[
            b.comp("BicycleRider", name, enabled=False, bicycle=ref(name), frontWheel=ref(name + "WF"),
                   rearWheel=ref(name + "WR"), leanPivot=ref(name + "frame"),
                   cameraPoint=ref(name + "camPoint"), leftHandTarget=ref(name + "lHand"),
                   rightHandTarget=ref(name + "rHand"), leftLegTarget=ref(name + "lLeg"),
                   rightLegTarget=ref(name + "rLeg"))]),
        b.obj("RollSound", id=name + "roll", comps=[
            b.comp("AudioSource", name, clip="BicycleRoll", loop=True, playOnAwake=False,
                   spatialBlend=1, minDistance=2, maxDistance=25)]),
        b.obj("SkidSound", id=name + "skid", comps=[
            b.comp("AudioSource", name, clip="Skid", loop=False, playOnAwake=False,
                   spatialBlend=1, minDistance=2, maxDistance=30)]),
        b.obj("SkidMarks", id=name + "marks", comps=[
            b.comp("LineRenderer", name, useWorldSpace=True, startWidth=0.07, endWidth=0.07,
                   startColor=[0.05, 0.05, 0.05, 0.8], endColor=[0.05, 0.05, 0.05, 0.8])]),
        _entry(b, name, [-0.8, 0, 0], [1.4, 2, 2]),
        _map_icon(b, [0.3, 0.9, 0.4]),
    ]
    return b.obj(name, id=name, layer=VEHICLE, comps=comps, children=children, **_pose(pos, yaw))


# ---- motorbike ----------------------------------------------------------------------------
def motorbike(b, name, color, pos, yaw):
    r = 0.32
    hub = r + 0.35
    wheels = [("FL", [-0.12, hub, 0.7]), ("FR", [0.12, hub, 0.7]), ("RL", [-0.12, hub, -0.7]),
              ("RR", [0.12, hub, -0.7])]
    colliders = [b.obj("Wheel" + w, id=name + "w" + w, pos=p, comps=[
        b.comp("WheelCollider", name, radius=r, suspensionDistance=0.45, frictionSlip=1.3,
               suspensionSpring={"spring": 9000, "damper": 1200, "targetPosition": 0.5})])
        for w, p in wheels]
    models = [b.obj("WheelModel" + w, id=name + "m" + w, pos=p, children=[
        _tyre(b, "Tyre", [0, 0, 0], r, 0.1)]) for w, p in wheels]
    look = b.obj("Lean", id=name + "lean", children=[
        b.part("Frame", "box", color, [0, 0.6, 0], [0.3, 0.35, 1.4]),
        b.part("Tank", "box", color, [0, 0.85, 0.25], [0.32, 0.2, 0.5]),
        b.part("Seat", "box", DARK, [0, 0.82, -0.25], [0.3, 0.1, 0.6]),
        b.part("Bars", "box", STEEL, [0, 1.05, 0.6], [0.7, 0.05, 0.05]),
        b.part("Exhaust", "cylinder", STEEL, [0.2, 0.4, -0.45], [0.1, 0.4, 0.1], rot=[90, 0, 0]),
        b.part("HeadLight", "box", [1, 1, 0.85], [0, 0.9, 0.75], [0.16, 0.12, 0.05],
               emission=[1, 1, 0.85, 1], shadows=False),
        b.obj("sitPos", id=name + "sitPos", pos=[0, 0.12, -0.2]),
    ])
    comps = [
        b.comp("Rigidbody", name, mass=220, drag=0.05, angularDrag=0.5, constraints=FREEZE_TILT),
        b.comp("BoxCollider", name, size=[0.5, 0.6, 1.9], center=[0, 0.85, 0]),
        b.comp("Vehicle", name, TypeOfVehicle="Motorcycle", MaxVelocity=22, TorqueForce=220,
               BreakForce=1500, Friction=30, WheelAngleMax=30, MotocycleAngleMax=20,
               MotorcycleBodyPivot=ref(name + "pivot"), MotorcycleRotZ=ref(name + "lean"),
               PlayerLocation=ref(name + "sitPos"), CenterOfMassPosition=ref(name + "com"),
               WheelColliders=[ref(name + "w" + w) for w, _ in wheels],
               Wheels=[ref(name + "m" + w) for w, _ in wheels]),
        b.comp("BikeHelper", name, bike=ref(name), getInObj=ref(name + "getInObj"),
               getOutPos=ref(name + "getInObj"), sitPos=ref(name + "sitPos"),
               carPhyics=ref(name + "engine")),
    ]
    children = colliders + models + [
        b.obj("BodyPivot", id=name + "pivot", children=[look]),
        b.obj("CenterOfMass", id=name + "com", pos=[0, 0.5, 0]),
        b.obj("Engine", id=name + "engine", active=False, comps=[
            b.comp("AudioSource", name, clip="MotorbikeEngine", loop=True, playOnAwake=False,
                   spatialBlend=1, minDistance=3, maxDistance=45),
            b.comp("EngineSound", name, topSpeed=22)]),
        _entry(b, name, [-0.9, 0, 0], [1.4, 2, 2.2]),
        _map_icon(b, [0.3, 0.5, 1]),
    ]
    return b.obj(name, id=name, layer=VEHICLE, comps=comps, children=children, **_pose(pos, yaw))


# ---- the plane of the plane openings --------------------------------------------------------
def plane(b, opening):
    """Gives the airplane's body (the child moved to a start point) its flight, its engine and
    propellers."""
    air = next(c for c in opening["children"] if c.get("name") == "airPlane")
    body = air["children"][0]
    body.setdefault("components", []).extend(c for c in [
        b.comp("AirPlaneHelper", "airPlane", Speed=20),
        b.comp("AudioSource", "airPlane", clip="PlaneEngine", loop=True, playOnAwake=True,
               spatialBlend=1, minDistance=10, maxDistance=200, volume=0.7),
    ] if c)
    grey = [0.3, 0.32, 0.36]
    # Engines under the wings and a window band; the seat (airPlaneStart) stays last.
    extra = []
    for side in (-1, 1):
        extra.append(b.part("Engine", "cylinder", grey, [side * 4.5, -0.5, 1.4], [0.9, 1.6, 0.9],
                            rot=[90, 0, 0]))
        extra.append(b.part("Propeller", "box", DARK, [side * 4.5, -0.5, 2.25], [2.4, 0.15, 0.05]))
    extra.append(b.part("Windows", "box", [0.15, 0.2, 0.3], [0, 0.45, 1.5], [2.25, 0.35, 8]))
    extra.append(b.part("Cockpit", "sphere", [0.15, 0.2, 0.3], [0, 0.3, 3.6], [1.6, 1.1, 1.4]))
    body["children"][-1:-1] = extra
