"""The hero's guns in the content: the rack of five guns under every hero template (written
into assets/templates/heroes/*.json, whose other parts are kept), the bullet, rocket, casing,
flash, impact and hole templates, the street guns and ammunition boxes of the open world, the
gun buttons and the read-out of the gameplay screen, and the weapon inventory panel. The
gameplay builder calls these with one-line hooks.
"""

import json

from scene import Builder, ref, refs, tmpl

NO_SELF_COLLIDE = 2
PICKUP = 14
TRIGGER = 17
HERO_TEMPLATES = ["heroes/hero%d" % i for i in range(1, 6)]
HERO_PARTS = {"PivotWeapons"}
# What a shot's ray hits: everything but effects (2), pick-ups (14) and the hero (15).
CROSSHAIR_MASK = ~(1 << 2 | 1 << 14 | 1 << 15) & 0xFFFFFFFF
CROSSHAIR_MASK = CROSSHAIR_MASK - (1 << 32) if CROSSHAIR_MASK >= 1 << 31 else CROSSHAIR_MASK

# name, switch id, fire mode, magazine, seconds between shots, hand position, aim mode,
# aiming field of view, bullet, body colour, length
GUNS = [
    ("Pistol", "SemiAuto", 12, 0.25, 0, "CameraApproach", 50, "guns/Bullet", [0.2, 0.2, 0.22, 1], 0.22),
    ("Rifle", "Auto", 30, 0.1, 1, "CameraApproach", 45, "guns/Bullet", [0.25, 0.27, 0.2, 1], 0.6),
    ("Shotgun", "Shotgun", 6, 0.8, 1, "CameraApproach", 50, "guns/Bullet", [0.35, 0.22, 0.12, 1], 0.7),
    ("Sniper", "Sniper", 5, 1.2, 1, "Scope", 20, "guns/Bullet", [0.15, 0.2, 0.15, 1], 0.9),
    ("RocketLauncher", "BoltAction", 1, 1.5, 2, "CameraApproach", 50, "guns/Rocket",
     [0.3, 0.35, 0.25, 1], 0.9),
]
# Hand positions (under the pivot at the spine): one hand, two hands, on the shoulder.
HAND_POSITIONS = [[0.22, -0.1, 0.45], [0.18, -0.05, 0.35], [0.2, 0.15, 0.1]]


def _own_ids(b):
    t = Builder(b.classes)
    t.dropped = b.dropped
    return t


def _gun_body(b, name, color, length):
    metal = [0.1, 0.1, 0.11, 1]
    return [
        b.part("Body", "box", color, [0, 0, length * 0.25], [0.07, 0.09, length * 0.7]),
        b.part("Barrel", "cylinder", metal, [0, 0.02, length * 0.65], [0.035, length * 0.3, 0.035],
               rot=[90, 0, 0]),
        b.part("Grip", "box", metal, [0, -0.09, 0], [0.05, 0.12, 0.06], rot=[15, 0, 0]),
    ]


def gun(b, name, sid, fire, magazine, rate, hand, aim, fov, bullet, color, length, where,
        street=False):
    """One gun of primitives: muzzle, left-hand grip and slide points, full magazine and two
    in reserve. A street gun carries only the rounds it gives."""
    b = _own_ids(b) if not street else b
    pre = name.lower()
    # A street gun's points are looked up by nobody, so they carry no ids.
    muzzle, grip, slide = (None, None, None) if street else (pre + "Muzzle", pre + "Grip",
                                                           pre + "Slide")
    children = _gun_body(b, name, color, length) + [
        b.obj("Muzzle", id=muzzle, pos=[0, 0.02, length * 0.8 + 0.02]),
        b.obj("LeftGrip", id=grip, pos=[-0.05, -0.03, length * 0.45]),
        b.obj("Slide", id=slide, children=[
            b.part("Top", "box", [0.12, 0.12, 0.13, 1], [0, 0.055, length * 0.2],
                   [0.06, 0.03, length * 0.4])]),
    ]
    fields = dict(WeaponName=name.upper() if name != "RocketLauncher" else "ROCKET",
                  WeaponSwitchID=sid, WeaponPositionID=hand, Unlocked=False,
                  BulletsPerMagazine=magazine, BulletsAmounts=magazine, TotalBullets=2 * magazine,
                  Fire_Rate=rate, FireMode=fire, AimMode=aim, CameraFOV=fov,
                  CameraAimingPosition=[0.45, 0.15, -1.1], Precision=2,
                  LossOfAccuracyPerShot=0.1, BulletPrefab=tmpl(bullet),
                  MuzzleFlashParticlePrefab=tmpl("guns/MuzzleFlash"),
                  BulletCasingPrefab=tmpl("guns/Casing"), Shoot_Position=ref(muzzle),
                  GunSlider=ref(slide), IK_Position_LeftHand=ref(grip),
                  RecoilForce=0.04 if sid < 4 else 0.1, RecoilForceRotation=2,
                  ShootAudio="GunShot%d" % sid, ReloadAudio="Reload%d" % sid)
    if street:
        return b.obj("StreetGun" + name, layer=PICKUP, children=children, comps=[
            b.comp("BoxCollider", where, isTrigger=True, size=[1.2, 1.2, 1.2], center=[0, 0.4, 0]),
            b.comp("Weapon", where, WeaponName=fields["WeaponName"], WeaponSwitchID=sid,
                   BulletsAmounts=magazine, Unlocked=False, BulletsPerMagazine=magazine,
                   FireMode=fire, GenerateProceduralAnimation=False)])
    return b.obj(name, id="gun" + name, children=children,
                 comps=[b.comp("Weapon", where, **fields)])


def hero_parts(b):
    """The pivot with its hand positions and the five guns, and the controller's fields."""
    b = _own_ids(b)
    w = "hero guns"
    hands = [b.obj("HandPosition%d" % i, id="handPosition%d" % i, pos=p)
             for i, p in enumerate(HAND_POSITIONS)]
    guns = [gun(b, g[0], i, *g[1:], where=w) for i, g in enumerate(GUNS)]
    pivot = b.obj("PivotWeapons", id="PivotWeapons", pos=[0, 1.35, 0], children=hands + guns)
    fields = dict(Weapons=refs("gun" + g[0] for g in GUNS), PivotWeapons=ref("PivotWeapons"),
                  WeaponPositions=refs("handPosition%d" % i for i in range(len(HAND_POSITIONS))),
                  useOldRotation=True, CrosshairHitMask=CROSSHAIR_MASK)
    return pivot, fields


def patch_hero_templates(b, root):
    """Rewrites the guns' parts of every hero template (the rest of each file is kept)."""
    for name in HERO_TEMPLATES:
        path = root / (name + ".json")
        if not path.exists():
            continue
        hero = json.loads(path.read_text())
        pivot, fields = hero_parts(b)
        hero["children"] = [c for c in hero.get("children", [])
                            if c.get("name") not in HERO_PARTS] + [pivot]
        for comp in hero["components"]:
            if comp["type"] == "ThirdPersonController":
                comp["fields"].update(fields)
        path.write_text(json.dumps(hero, indent=1) + "\n")


# ---- templates --------------------------------------------------------------------------------
def templates(b, out):
    """Bullet, rocket, casing, muzzle flash, impact, hole and blast."""
    def effect(name, **ps):
        base = dict(loop=False, rate=0, duration=0.3, playOnAwake=True, additive=True)
        base.update(ps)
        return b.obj(name, tag="Effects", layer=NO_SELF_COLLIDE,
                     comps=[b.comp("ParticleSystem", "guns/" + name, **base)])

    def projectile(name, speed, rocket, mesh, color, scale, life=None):
        w = "guns/" + name
        comps = [b.comp("Rigidbody", w, mass=0.05, useGravity=False, continuousCollision=True),
                 b.comp("SphereCollider", w, isTrigger=True, radius=0.08 if rocket else 0.04),
                 b.comp("Bullet", w, BulletVelocity=speed, MovementType="Calculated",
                        DestroyBulletParticle=tmpl("guns/Impact"), BulletHole=tmpl("guns/BulletHole"),
                        isRocket=rocket,
                        rocketBlastEffect=tmpl("guns/RocketBlast") if rocket else None)]
        return b.obj(name, tag="Bullet", layer=0, comps=comps, children=[
            b.part("Tracer", mesh, color, [0, 0, 0], scale, emission=color, shadows=False)])

    out["guns/Bullet"] = projectile("Bullet", 180, False, "box", [1, 0.85, 0.4, 1], [0.03, 0.03, 0.5])
    out["guns/Rocket"] = projectile("Rocket", 45, True, "cylinder", [0.9, 0.9, 0.8, 1],
                                    [0.12, 0.3, 0.12])
    out["guns/Rocket"]["children"][0]["rotation"] = [90, 0, 0]
    out["guns/Casing"] = b.obj("Casing", tag="Effects", layer=NO_SELF_COLLIDE, children=[
        b.part("Shell", "cylinder", [0.85, 0.65, 0.2, 1], [0, 0, 0], [0.015, 0.03, 0.015],
               shadows=False)])
    out["guns/MuzzleFlash"] = effect("MuzzleFlash", bursts=[{"time": 0, "count": 12}],
                                     startLifetime=0.06, startSpeed=3, startSize=0.25, endSize=0.05,
                                     startColor=[1, 0.9, 0.5, 1], endColor=[1, 0.5, 0.1, 0],
                                     spreadAngle=15)
    out["guns/Impact"] = effect("Impact", bursts=[{"time": 0, "count": 14}], startLifetime=0.3,
                                startSpeed=3, startSize=0.12, endSize=0.02,
                                startColor=[1, 0.85, 0.5, 1], endColor=[0.5, 0.5, 0.5, 0],
                                spreadAngle=60, gravity=4)
    out["guns/BulletHole"] = b.obj("BulletHole", tag="Effects", layer=NO_SELF_COLLIDE, children=[
        b.part("Mark", "cylinder", [0.05, 0.05, 0.05, 1], [0, 0, 0], [0.08, 0.002, 0.08],
               rot=[90, 0, 0], shadows=False)])
    blast = effect("RocketBlast", duration=1, bursts=[{"time": 0, "count": 90}], startLifetime=0.9,
                   startSpeed=10, startSize=1.4, endSize=0.2, startColor=[1, 0.75, 0.2, 1],
                   endColor=[0.6, 0.1, 0, 0], spreadAngle=90, gravity=4)
    blast["components"].append(b.comp("AudioSource", "guns/RocketBlast", clip="RocketBlast",
                                      playOnAwake=True, spatialBlend=1))
    blast["components"] = [c for c in blast["components"] if c]
    out["guns/RocketBlast"] = blast


# ---- the open world ---------------------------------------------------------------------------
def ammo_box(b, name, pos):
    return b.obj(name, layer=TRIGGER, pos=pos, comps=[
        b.comp("BoxCollider", name, isTrigger=True, size=[1.2, 1.2, 1.2], center=[0, 0.5, 0]),
        b.comp("AmmoBox", name, AmmoCount=32)], children=[
        b.part("Crate", "box", [0.3, 0.4, 0.2, 1], [0, 0.3, 0], [0.7, 0.45, 0.45]),
        b.part("Band", "box", [0.95, 0.75, 0.2, 1], [0, 0.3, 0], [0.72, 0.1, 0.47],
               emission=[0.9, 0.7, 0.1, 0.4])])


def street_gun(b, index, pos):
    g = GUNS[index]
    o = gun(b, g[0], index, *g[1:], where="StreetGun" + g[0], street=True)
    o["position"] = list(pos)
    return o


def open_world(b, at, yaw, rot_y, offset, squares):
    """A rifle and a box of rounds beside the open world's start (behind it, out of the
    start's clear stretch ahead and away from the first gang), and more at the squares."""
    near = [street_gun(b, 1, offset(at, *rot_y([2.5, 0, -3], yaw))),
            ammo_box(b, "AmmoBox", offset(at, *rot_y([-2.5, 0, -3], yaw)))]
    far = []
    for i, p in enumerate(squares):
        far.append(street_gun(b, (i % 4) + 1 if i % 4 != 3 else 4, offset(p, dx=-4, dz=-4)))
        far.append(ammo_box(b, "AmmoBox", offset(p, dx=-4, dz=-6)))
    return b.obj("StreetGuns", children=near + far)


# ---- the gameplay screen ----------------------------------------------------------------------
def controls(ui):
    """AIM, RELOAD, NEXT and PREVIOUS gun and PICK UP beside the FIRE button."""
    grey, green = [0.3, 0.35, 0.45, 0.75], [0.25, 0.7, 0.4, 0.85]
    return [
        ui.touch("AimButton", "<b>AIM</b>", "AmingButton", (-620, 760), 120, grey, active=False,
                 font=28),
        ui.touch("ReloadButton", "<b>RELOAD</b>", "ReloadButton", (-470, 800), 110, grey,
                 active=False, font=22),
        ui.touch("NextWeaponButton", "<b>GUN ></b>", "NextWeaponButton", (-820, 120), 110, grey,
                 font=24),
        ui.touch("PreviousWeaponButton", "<b>< GUN</b>", "PreviousWeaponButton", (-820, 250), 100,
                 grey, font=22),
        ui.touch("PickupButton", "<b>PICK UP</b>", "PickupButton", (-800, 420), 120, green,
                 active=False, font=24),
    ]


def read_out(ui):
    """The weapon-UI component on its own object: the read-out and the gun controls."""
    b = ui.b
    return b.obj("WeaponUI", comps=[b.comp(
        "Game", "WeaponUI", IsMobile=True, hudManager=ref("HUD"), AimButton=ref("AimButton"),
        ReloadButton=ref("ReloadButton"), PickupButton=ref("PickupButton"))])


ENTRIES = [("PUNCH", "OnClickPunch", "circle"), ("PISTOL", "OnClickPistol", "triangle"),
           ("RIFLE", "OnClickRifel", "rounded"), ("SHOTGUN", "OnClickShotGun", "rounded"),
           ("SNIPER", "OnClickSniper", "cross"), ("ROCKET", "OnClickRocketLauncher", "arrow")]


def inventory(ui):
    """The inventory panel: a card below the top banner with six entries, the big picture and
    EQUIP; the GUNS button beside the item buttons opens it."""
    b = ui.b
    w = "HeroInventryUI"
    call = lambda op, where: b.calls(b.call("inventoryUI", "HeroInventryUI." + op, where=where))
    entries, highlights, pictures = [], [], []
    for i, (label, op, sprite) in enumerate(ENTRIES):
        x, y = -300 + (i % 3) * 200, 140 - (i // 3) * 200
        colour = [0.85, 0.85 - 0.08 * i, 0.3 + 0.1 * i, 1]
        highlights.append(b.obj("Highlight%d" % i, id="invHighlight%d" % i, active=False, comps=[
            ui.rect("Highlight", pos=(x, y), size=(190, 190)),
            ui.image("Highlight", [1, 0.8, 0.2, 0.9], radius=24, raycast=False)]))
        entries.append(b.obj("Entry%d" % i, id="invEntry%d" % i, comps=[
            ui.rect("Entry", pos=(x, y), size=(170, 170)), ui.image("Entry", [0.1, 0.14, 0.22, 1],
                                                                    radius=20),
            b.comp("Button", w, onClick=call(op, "Entry%d" % i))], children=[
            b.obj("Mark", active=False, comps=[ui.rect("Mark", anchor=(1, 1), pos=(-20, -20),
                                                       size=(26, 26)),
                                               ui.image("Mark", [0.3, 0.9, 0.4, 1], sprite="circle",
                                                        raycast=False)]),
            b.obj("Picture", comps=[ui.rect("Picture", pos=(0, 14), size=(90, 90)),
                                    ui.image("Picture", colour, sprite=sprite, raycast=False)]),
            ui.text("Name", "<b>%s</b>" % label, 24, pos=(0, -58), size=(160, 36))]))
        pictures.append(b.obj("BigPicture%d" % i, id="invPicture%d" % i, active=i == 0, comps=[
            ui.rect("BigPicture", pos=(330, 90), size=(220, 220)),
            ui.image("BigPicture", colour, sprite=sprite, raycast=False)]))
    panel = b.obj("InventoryPanel", id="inventoryPanel", active=False, comps=[
        ui.rect("InventoryPanel", pos=(0, -90), size=(1060, 640)),
        ui.image("InventoryPanel", [0.07, 0.1, 0.16, 0.95], radius=30)],
        children=highlights + entries + pictures + [
            b.obj("SelectedImage", id="invSelected", comps=[
                ui.rect("SelectedImage", pos=(330, -90), size=(90, 90)),
                ui.image("SelectedImage", [1, 1, 1, 1], sprite="circle", raycast=False)]),
            b.obj("ActionPicture", id="invAction", comps=[
                ui.rect("ActionPicture", pos=(-120, -250), size=(80, 80)),
                ui.image("ActionPicture", [0.95, 0.5, 0.15, 1], sprite="circle", raycast=False)]),
            b.obj("PunchPicture", id="invPunch", active=False, comps=[
                ui.rect("PunchPicture", size=(10, 10)),
                ui.image("PunchPicture", [0.95, 0.5, 0.15, 1], sprite="circle", raycast=False)]),
            b.obj("ShootPicture", id="invShoot", active=False, comps=[
                ui.rect("ShootPicture", size=(10, 10)),
                ui.image("ShootPicture", [0.85, 0.25, 0.25, 1], sprite="cross", raycast=False)]),
            ui.button("EquipButton", "<b>EQUIP</b>", pos=(330, -250), size=(260, 90), font=36,
                      calls=[b.call("inventoryUI", "HeroInventryUI.OnClickEquip",
                                    where="EquipButton")]),
        ])
    opener = ui.button("InventoryButton", "<b>GUNS</b>", anchor=(0, 1), pivot=(0, 1),
                       pos=(300, -480), size=(150, 110), font=30,
                       calls=[b.call("inventoryUI", "HeroInventryUI.OnClickInventry",
                                     where="InventoryButton")])
    comp = b.comp(w, w, inventryUi=ref("inventoryPanel"),
                  inventryObjs=refs("invEntry%d" % i for i in range(6)),
                  allHighlights=refs("invHighlight%d" % i for i in range(6)),
                  allImages=refs("invPicture%d" % i for i in range(6)),
                  selectedImage=ref("invSelected"), actionBtn=ref("invAction"),
                  punch=ref("invPunch"), shoot=ref("invShoot"))
    return b.obj("HeroInventry", id="inventoryUI", comps=[comp], children=[opener, panel])
