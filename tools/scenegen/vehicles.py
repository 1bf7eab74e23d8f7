"""Vehicles the hero can take over: the parked cars near the open world's start (built on the
traffic car body, with the car kit's wheels beside the traffic wheels), the scene's vehicle
switcher and the car camera rig.
"""

from scene import ref
from traffic import CAR_SHAPES, GLASS, TRAFFIC, car_body, wheel_parts

# The hero's "SeatHeight" by car shape: low seats stretch the legs forward, high ones sit
# upright with the feet down; the rest keep the usual 0.5.
SEAT_HEIGHTS = {"sports": 0.3, "suv": 0.7, "van": 0.75, "pickup": 0.7}

# name, shape, paint, metres ahead of the start, metres to its right (the kerb lane)
PARKED_CARS = [
    ("ParkedCar1", "sedan", [0.2, 0.55, 0.85], 9, 5.75),
    ("ParkedCar2", "sports", [0.85, 0.15, 0.2], 30, 5.75),
]


def parked_car(b, name, shape, paint):
    """A car standing still with nobody in it: traffic wheels shown, the kit's drive off until
    the hero gets in on the driver's (left) side."""
    s = CAR_SHAPES[shape]
    w, h, l = s["body"]
    r, z, x = s["wheel"], s["base"], s["track"]
    hub = r + 0.2
    floor = r * 0.9
    positions = [("FL", [-x, hub, z]), ("FR", [x, hub, z]), ("RL", [-x, hub, -z]), ("RR", [x, hub, -z])]
    # Wheel ids are the scene's: each car names its own.
    traffic, _, traffic_models = wheel_parts(b, r, 0.24, [(name + n, p) for n, p in positions])
    kit, kit_wheels, kit_models = wheel_parts(b, r, 0.24, [(name + "Kit" + n, p) for n, p in positions])
    kit_colliders = [c for c in kit if not c["name"].startswith("WheelModel")]
    kit_meshes = [c for c in kit if c["name"].startswith("WheelModel")]
    cabin_h = s["cabin"][1]
    shell = ((w, h + cabin_h, l), (0, floor + (h + cabin_h) / 2, 0))
    seat = [-0.38, floor + 0.05, s["cabin"][3] + 0.1]
    side = -(w / 2 + 0.7)
    wheels = [{"collider": ref(kit_wheels[i]), "model": ref(kit_models[i]), "steer": i < 2,
               "drive": i >= 2} for i in range(4)]
    drivers = [b.obj("Driver%d" % i, id=name + "driver%d" % i, active=False, pos=seat)
               for i in range(2)]
    comps = [
        b.comp("Rigidbody", name, mass=1200, drag=0.05, angularDrag=0.5),
        b.comp("BoxCollider", name, size=list(shell[0]), center=list(shell[1])),
        b.comp("CarController", name, enabled=False, wheels=wheels, canControl=False),
        b.comp("CarUserControl", name),
        b.comp("DriverSelector", name, drivers=[ref(d["id"]) for d in drivers]),
        b.comp("CarHelper", name, carController=ref(name), getInObj=ref(name + "getInObj"),
               getOutPos=ref(name + "getInObj"), getInCol=ref(name + "getInCol"),
               sitPos=ref(name + "sitPos"), driver=ref(name),
               kitWheelColliders=ref(name + "kitWheels"), kitWheelModel=ref(name + "kitModels"),
               trafficWheelModels=[ref(m) for m in traffic_models], leftDoor=ref(name + "door"),
               seatHeight=SEAT_HEIGHTS.get(shape, 0.5)),
    ]
    children = car_body(b, shape, paint) + traffic + [
        driver_door(b, name, shape, paint),
        b.obj("kitWheelColliders", id=name + "kitWheels", active=False, children=kit_colliders),
        b.obj("kitWheelModel", id=name + "kitModels", active=False, children=kit_meshes),
        b.obj("sitPos", id=name + "sitPos", pos=seat),
        b.obj("getInObj", id=name + "getInObj", pos=[side, 0, s["cabin"][3]]),
        b.obj("getInCol", id=name + "getInCol", tag="GetIn", pos=[side + 0.3, 1, s["cabin"][3]],
              comps=[b.comp("BoxCollider", name, isTrigger=True, size=[1.6, 2, 2.6])]),
    ] + drivers
    return b.obj(name, id=name, tag="TrafficCar", layer=TRAFFIC, comps=comps, children=children)


def driver_door(b, name, shape, paint):
    """The left front door, hinged at its front edge: "Open" on its animator swings it out and
    back shut with a clunk (assets/anim/car_door.json turns the "Hinge" child)."""
    s = CAR_SHAPES[shape]
    w, h, _ = s["body"]
    _, ch, cl, cz = s["cabin"]
    floor = s["wheel"] * 0.9
    return hinged_door(b, name, [-(w / 2 + 0.03), floor, cz + cl / 2 - 0.05], h, ch, paint)


def hinged_door(b, name, pos, panel_h, window_h, paint, length=1.1):
    """A driver door at `pos` (its front edge) on the left of vehicle `name`: a panel with a
    window above it on the "Hinge" child that the car_door controller swings."""
    return b.obj("DriverDoor", id=name + "door", pos=pos, comps=[
        b.comp("Animator", name, controller="car_door"),
        b.comp("AudioSource", name, clip="CarDoor", playOnAwake=False, spatialBlend=1, minDistance=3,
               maxDistance=30),
    ], children=[b.obj("Hinge", children=[
        b.part("Panel", "box", paint, [0, panel_h / 2, -length / 2], [0.05, panel_h * 0.95, length]),
        b.part("Window", "box", GLASS, [0, panel_h + window_h * 0.5, -length / 2],
               [0.05, window_h * 0.75, length - 0.1]),
    ])])


def parked_cars(b, start, yaw, rot_y, offset):
    """The parked cars in the kerb lane on the right of the open world's start."""
    return b.obj("ParkedCars", children=[
        dict(parked_car(b, name, shape, paint),
             **_pose(offset(offset(start, *rot_y([right, 0, ahead], yaw)), dy=-0.15), yaw))
        for name, shape, paint, ahead, right in PARKED_CARS])


def _pose(pos, yaw):
    return {"position": [round(v, 3) for v in pos], "rotation": [0, round(yaw, 3), 0]}


def car_camera_rig(b):
    """The car camera rig: off until a car is entered; above the hero rig's priority."""
    return b.obj("carCameraController", id="carCameraController", active=False, comps=[
        b.comp("VirtualCamera", "carCameraController", priority=9, body="none", aim="none"),
        b.comp("CarCamera", "carCameraController"),
    ])


def switcher(b):
    return b.obj("VehicalSwitcher", id="VehicalSwitcher", comps=[
        b.comp("VehicalSwitcher", "VehicalSwitcher", character=ref("hero"),
               CharacterCameraController=ref("thirdPersonCamera"), characterUI=ref("PlayerControls"),
               carCameraController=ref("carCameraController"), carUI=ref("CarControls"),
               getInButton=ref("GetInCarButton")),
    ])
