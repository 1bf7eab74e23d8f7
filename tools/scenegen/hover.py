"""Hover vehicles: the working parts of the mission hover board, bike and car (stand and
seat points, exit points, trails, ice effect, snow beam, the tilting body, the hovercraft
drive, the mount that starts the ride, the riders' components and their on-screen controls)
and the city's free hover car and hovercraft near the open world's start, marked on the map.

`equip(b, scene, ui, start, rot_y, offset)` fills them in on the generated scene.
"""

from scene import ref
import vehicles

HERO_COUNT = 5
MAPICON, TRIGGER, VEHICLE = 18, 17, 16
GLOW = [0.4, 0.9, 1]
ICE = [0.6, 0.9, 1, 0.7]
BEAM = [0.85, 0.95, 1, 0.6]
# name, metres ahead of the start, metres to its right: the parked cars' kerb lane behind the
# tank (the bikes and the tank hold the lane just behind the start, the parked cars and the
# armoured car the lane ahead), each with the room ahead to drive off
FREE_RIDES = [("FreeHoverCar", -32, 5.75), ("HoverCraft", -45, 5.75)]


def _walk(o):
    yield o
    for c in o.get("children", []):
        yield from _walk(c)


def _find(scene, name):
    for root in scene["objects"]:
        for o in _walk(root):
            if o.get("name") == name:
                return o
    raise KeyError(name)


def _child(o, name):
    return next(c for c in o["children"] if c.get("name") == name)


def _point(b, name, id_, pos, children=()):
    return b.obj(name, id=id_, pos=pos, children=children)


def _craft(b, where, half, height):
    """The hover drive on the object with id `where`, and its engine loop (pitch by speed)."""
    return [b.comp("HoverCraft", where, halfSize=half, hoverHeight=height, engineSound=ref(where)),
            b.comp("AudioSource", where, clip="HoverEngine", loop=True, playOnAwake=False, spatialBlend=1,
                   volume=0.7, minDistance=5, maxDistance=80)]


def _riders(kind):
    return [ref("%s%d" % (kind, i)) for i in range(HERO_COUNT)]


def _controls(b, ui, name, riders, buttons):
    """A rider's controls, shown by scale (0 until the rider is on)."""
    relay = b.comp("HoverRiderButtons", name, riders=riders)
    kids = []
    for label, inp, pos, down, up in buttons:
        calls = lambda op: [b.call(name, "HoverRiderButtons.Call", arg=op, where=name)] if op else []
        kids.append(ui.touch(name + label, "<b>%s</b>" % label, inp, pos, 150, [0.2, 0.5, 0.7, 0.6],
                             down=calls(down), up=calls(up)))
    return b.obj(name, id=name, scale=[0, 0, 0], comps=[ui.rect(name, anchor=(0, 0), anchor_max=(1, 1),
                                                                 pos=(0, 0), size=(0, 0)), relay],
                 children=kids)


STEER = [("UP", "HoverAccelerate", (-180, 380), "ForwardMove", "Idle"),
         ("DOWN", "HoverReverse", (-180, 160), "BackMove", "Idle"),
         ("LEFT", "HoverLeft", (-520, 200), "LeftMove", "Idle"),
         ("RIGHT", "HoverRight", (-340, 200), "RightMove", "Idle")]


def _exit(b, ui, name, op):
    return ui.button(name + "Exit", "<b>EXIT</b>", anchor=(1, 1), pos=(-150, -260), size=(200, 100),
                     calls=[b.call("levelManager", "LevelManager." + op, where=name)])


def _board(b, v):
    body = _child(v, "Body")
    body["id"] = "HoverBoardBody"
    b.ids.add("HoverBoardBody")
    body["children"] += [
        _point(b, "StandingPosition", "HoverBoardStand", [0, 0.52, 0]),
        b.obj("Trails", id="HoverBoardTrails", children=[
            b.part("Trail%d" % i, "box", [0.4, 0.9, 1, 0.5], [x, 0.4, -1.6], [0.08, 0.05, 1.4],
                   emission=GLOW + [1], shadows=False) for i, x in enumerate([-0.25, 0.25])]),
    ]
    v["children"] += [
        _point(b, "ExitPosition", "HoverBoardExit", [1.4, 0, 0]),
        b.obj("IceEffect", id="HoverBoardIceEffect", active=False, pos=[0, 1.4, 1.2], children=[
            b.part("Burst", "sphere", ICE, [0, 0, 0.6], [0.5, 0.5, 1.4], emission=GLOW + [1], shadows=False)]),
    ]
    v["components"] += _craft(b, v["id"], [0.35, 0.9], 0.55)
    _child(v, "MountTrigger")["components"][0]["fields"]["size"] = [2, 2.5, 2.5]


def _bike(b, v, tag):
    body = _child(v, "Body")
    body["children"].append(_point(b, "SeatPosition", tag + "Seat", [0, 1.15, -0.3]))
    v["children"] += [
        _point(b, "GetOnPosition", tag + "GetOn", [-0.9, 0, -0.3]),
        _point(b, "ExitPosition", tag + "Exit", [-1.5, 0, 0]),
        b.obj("SnowBeam", id=tag + "SnowBeam", active=False, pos=[0, 0.9, 1.5], children=[
            b.part("Beam", "cylinder", BEAM, [0, 0, 6], [0.3, 6, 0.3], rot=[90, 0, 0],
                   emission=GLOW + [1], shadows=False)]),
    ]
    v["components"] += _craft(b, tag, [0.3, 1.1], 0.6)


def _car(b, v, tag):
    body = _child(v, "Body")
    body["name"] = "hoverBody"
    body["id"] = tag + "Body"
    b.ids.add(tag + "Body")
    body["children"].append(_point(b, "DrivingPosition", tag + "Drive", [-0.45, 0.75, 0]))
    v["children"] += [
        _point(b, "GetInPosition", tag + "GetIn", [-1.7, 0, 0]),
        b.obj("carDoorIndicator", id=tag + "Door", pos=[-1.7, 0.05, 0], children=[
            b.part("Ring", "cylinder", GLOW + [0.6], [0, 0, 0], [1.2, 0.03, 1.2], emission=GLOW + [1],
                   shadows=False)]),
        b.obj("Smoke", id=tag + "Smoke", active=False, pos=[0, 1.6, -1.8], children=[
            b.part("Puff", "sphere", [0.2, 0.2, 0.22, 0.6], [0, 0, 0], [1.2, 1, 1.2], shadows=False)]),
        b.obj("SnowBeam", id=tag + "SnowBeam", active=False, pos=[0, 1, 2.2], children=[
            b.part("Beam", "cylinder", BEAM, [0, 0, 6], [0.4, 6, 0.4], rot=[90, 0, 0],
                   emission=GLOW + [1], shadows=False)]),
        b.obj("Trails", id=tag + "Trails", children=[
            b.part("Trail%d" % i, "box", [0.4, 0.9, 1, 0.5], [x, 0.5, -2.6], [0.1, 0.06, 1.6],
                   emission=GLOW + [1], shadows=False) for i, x in enumerate([-1.1, 1.1])]),
    ]
    v["components"] += [
        *_craft(b, tag, [0.9, 1.8], 0.7),
        b.comp("HoverCar", tag, Smoke=ref(tag + "Smoke"), PlayerGetInCarPosition=ref(tag + "GetIn"),
               PlayerDrivingPositionOnCar=ref(tag + "Drive"), snowBeam=ref(tag + "SnowBeam"),
               hoverBody=ref(tag + "Body"), carDoorIndicator=ref(tag + "Door"),
               hovericon=ref(tag + "Icon")),
    ]


def _mission_vehicle(b, v, op):
    """Dynamic on its hover drive, a rig camera the view blends to, the map icon named."""
    tag = v["id"]
    v["components"][0]["fields"]["isKinematic"] = False
    cam = v["children"][0]
    cam["components"] = [b.comp("VirtualCamera", cam["name"], priority=9, body="none", aim="none")]
    icon = _child(v, "hovericon")
    icon["id"] = tag + "Icon"
    b.ids.add(tag + "Icon")
    trigger = _child(v, "MountTrigger")
    trigger["components"].append(b.comp("HoverMount", tag, onMount=b.calls(
        b.call("levelManager", "LevelManager." + op, where=tag))))


def _equip_mission(b, scene, ui):
    board = _find(scene, "HoverBoard")
    _board(b, board)
    _mission_vehicle(b, board, "ActivateHoverBoardAndPlayer")
    for name in ("HoverBike", "bikeReady"):
        v = _find(scene, name)
        _bike(b, v, v["id"])
        _mission_vehicle(b, v, "ActivateHoverBikeAndPlayer")
    for name in ("HoverCar", "carReady"):
        v = _find(scene, name)
        _car(b, v, v["id"])
        _mission_vehicle(b, v, "ActivateHoverCarAndPlayer")
    for i in range(HERO_COUNT):
        r = _find(scene, "HoverBoardPlayers%d" % (i + 1))
        r["components"].append(b.comp(
            "HoverBoardPlayer", r["id"], HoverBody=ref("HoverBoardBody"),
            PlayerStandingPositionOnHoverBoard=ref("HoverBoardStand"),
            PlayerExitPosition=ref("HoverBoardExit"), PlayerExitPositionTemp=ref("HoverBoardExit"),
            HoverControls=ref("HoverBoardControls"), PlayerControls=ref("PlayerControls"),
            Trails=ref("HoverBoardTrails"), Effect=ref("HoverBoardIceEffect"),
            HoverBodyRotationSpeed=4, PlayerAnimator=ref(r["id"]), HoverBoardRigidbody=ref("HoverBoard"),
            hovericon=ref("HoverBoardIcon")))
        r = _find(scene, "HoverBikePlayers%d" % (i + 1))
        r["components"].append(b.comp(
            "HoverBikePlayer", r["id"], HoverBody=ref("HoverBike"),
            PlayerSittingPositionOnHoverBike=ref("HoverBikeSeat"),
            PlayerGetOnBikePosition=ref("HoverBikeGetOn"), PlayerExitPosition=ref("HoverBikeExit"),
            HoverControls=ref("HoverBikeControls"), PlayerControls=ref("PlayerControls"),
            SnowBeam=ref("HoverBikeSnowBeam"), PlayerAnimator=ref(r["id"]),
            HoverBikeRigidbody=ref("HoverBike"), hovericon=ref("HoverBikeIcon")))
        r = _find(scene, "HoverCarPlayers%d" % (i + 1))
        r["components"].append(b.comp(
            "HoverCarPlayer", r["id"], HoverBody=ref("HoverCarBody"),
            PlayerGetInCarPosition=ref("HoverCarGetIn"), PlayerDrivingPositionOnCar=ref("HoverCarDrive"),
            HoverCarRigidBody=ref("HoverCar"), HoverControls=ref("HoverCarControls"),
            PlayerControls=ref("PlayerControls"), SnowBeam=ref("HoverCarSnowBeam"),
            Trails=ref("HoverCarTrails"), PlayerAnimator=ref(r["id"]), hovericon=ref("HoverCarIcon")))
    _find(scene, "VehicleControls")["children"] += [
        _controls(b, ui, "HoverBoardControls", _riders("HoverBoardPlayers"), STEER + [
            ("ICE", "", (-520, 420), "ThrowIce", None)]),
        _controls(b, ui, "HoverBikeControls", _riders("HoverBikePlayers"), [
            s for s in STEER if s[0] in ("LEFT", "RIGHT", "UP", "DOWN")] + [
            ("BEAM", "", (-520, 420), "FireSnowBeam", "StopSnowBeam")]),
        _controls(b, ui, "HoverCarControls", _riders("HoverCarPlayers"), [
            (l, i, p, None, None) for l, i, p, _, _ in STEER] + [
            ("BEAM", "", (-520, 420), "FireSnowBeam", "StopSnowBeam")]),
    ]
    for name, op in (("HoverBoardControls", "DeactivateHoverBoardAndPlayer"),
                     ("HoverBikeControls", "DeactivateHoverBikeAndPlayer"),
                     ("HoverCarControls", "DeactivateHoverCarAndPlayer")):
        _find(scene, name)["children"].append(_exit(b, ui, name, op))


def _free_ride(b, name, helper, look, half, height, seat, side, door=None, seat_height=0.5):
    icon = b.obj("MapIcon", layer=MAPICON, pos=[0, 30, 0], scale=[10, 1, 10],
                 children=[], comps=[b.mesh("cylinder", GLOW, emission=GLOW + [1], shadows=False)])
    return b.obj(name, id=name, layer=VEHICLE, comps=[
        b.comp("Rigidbody", name, mass=600, drag=0.1, angularDrag=1.5),
        b.comp("BoxCollider", name, size=[2 * half[0] + 0.2, 0.8, 2 * half[1] + 0.4], center=[0, 0.6, 0]),
        *_craft(b, name, half, height),
        b.comp(helper, name, getInObj=ref(name + "getInObj"), getOutPos=ref(name + "getInObj"),
               sitPos=ref(name + "sitPos"), controls=ref("mobileBtns"), seatHeight=seat_height,
               **({"leftDoor": ref(name + "door")} if door else {})),
    ], children=[
        b.obj("Body", children=look + ([door] if door else [])),
        b.obj("sitPos", id=name + "sitPos", pos=seat),
        # On the street beside the ride (it floats about 0.4 m up), so the hero does not drop.
        b.obj("getInObj", id=name + "getInObj", pos=[side, -0.4, 0]),
        b.obj("getInCol", tag="GetIn", layer=TRIGGER, pos=[side + 0.3, 1, 0],
              comps=[b.comp("BoxCollider", name, isTrigger=True, size=[1.6, 2, 2.6])]),
        icon,
    ])


def _free_rides(b, scene, ui, start, rot_y, offset):
    purple, dark, orange = [0.55, 0.3, 0.85], [0.15, 0.16, 0.2], [0.95, 0.55, 0.1]
    car = [b.part("Chassis", "box", purple, [0, 0.8, 0], [2.0, 0.6, 4.2]),
           b.part("Cabin", "box", [0.2, 0.25, 0.35, 0.85], [0, 1.35, -0.2], [1.7, 0.6, 2.2]),
           b.part("PodL", "cylinder", dark, [-1.1, 0.5, 0], [0.5, 1.8, 0.5], rot=[90, 0, 0], emission=GLOW + [0.8]),
           b.part("PodR", "cylinder", dark, [1.1, 0.5, 0], [0.5, 1.8, 0.5], rot=[90, 0, 0], emission=GLOW + [0.8])]
    craft = [b.part("Skirt", "box", dark, [0, 0.5, 0], [2.2, 0.5, 3.6]),
             b.part("Deck", "box", orange, [0, 0.85, 0], [1.8, 0.25, 3.0]),
             b.part("Fan", "cylinder", dark, [0, 1.3, -1.3], [1.2, 0.3, 1.2], rot=[90, 0, 0], emission=GLOW + [0.6])]
    looks = {"FreeHoverCar": ("HoverCarHelper", car, [0.9, 1.8], 0.7, [-0.45, 0.75, 0], -1.7),
             "HoverCraft": ("HoverCraftHelper", craft, [0.9, 1.5], 0.6, [0, 1.0, 0], -1.6)}
    rides = []
    for name, ahead, right in FREE_RIDES:
        helper, look, half, height, seat, side = looks[name]
        # The hover car's driver door covers its side from the chassis to the cabin roof; its
        # low seat stretches the hero's legs forward, clear of the chassis floor.
        door = (vehicles.hinged_door(b, name, [-1.03, 0.5, 0.85], 0.6, 0.55, [0.55, 0.3, 0.85])
                if name == "FreeHoverCar" else None)
        o = _free_ride(b, name, helper, look, half, height, seat, side, door,
                       0.2 if door else 0.5)
        o["position"] = [round(v, 3) for v in offset(start[0], *rot_y([right, 0, ahead], start[1]))]
        o["rotation"] = [0, round(start[1], 3), 0]
        rides.append(o)
    _find(scene, "openWorldMode")["children"].append(b.obj("HoverRides", children=rides))
    grey = [0.25, 0.3, 0.35, 0.6]
    _find(scene, "VehicleControls")["children"].append(
        b.obj("mobileBtns", id="mobileBtns", active=False,
              comps=[ui.rect("mobileBtns", anchor=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0))],
              children=[ui.touch("Hover" + l, "<b>%s</b>" % l, i, p, 150, grey) for l, i, p, _, _ in STEER] + [
                  ui.button("HoverGetOut", "<b>EXIT</b>", anchor=(1, 1), pos=(-150, -260), size=(200, 100),
                            calls=[b.call("VehicalSwitcher", "VehicalSwitcher.GetOutVehical",
                                          where="HoverGetOut")])]))


def equip(b, scene, ui, start, rot_y, offset):
    _equip_mission(b, scene, ui)
    _free_rides(b, scene, ui, start, rot_y, offset)
    return scene
