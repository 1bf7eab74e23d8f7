"""The gameplay screen: touch controls, HUD, maps, notices and the level-end panels.

Laid out at the canvas reference resolution 1920x1080 for a landscape screen. Objects that fill
a field of a component are named after the field (GamePlayUI.PauseButton is "PauseButton").
"""

import armour
import guns
import powers
import tutorial
from scene import FULL, ref
from widgets import ACCENT, AD_CLEAR, WHITE, Widgets

INK = [0.07, 0.1, 0.16, 0.92]
GOLD = [1, 0.8, 0.2, 1]
RED = [0.9, 0.2, 0.25, 1]
GREEN = [0.25, 0.75, 0.4, 1]


class Ui(Widgets):
    # ---- widget helpers -------------------------------------------------------------------
    def touch(self, name, label, input_button, pos, size, color, id=None, active=True,
              down=(), up=(), children=(), anchor=(1, 0), font=34, cls="HoldButton", **fields):
        """A round on-screen button that holds a named input button while pressed (`cls` is
        HoldButton or a class derived from it, with its own `fields`)."""
        b = self.b
        return b.obj(name, id=id if id is not None else name, active=active,
                     comps=[self.rect(name, anchor=anchor, pivot=(0.5, 0.5), pos=pos,
                                      size=(size, size)),
                            self.image(name, color, sprite="circle"),
                            b.comp(cls, name, inputButton=input_button,
                                   onPointerDown=b.calls(*down), onPointerUp=b.calls(*up),
                                   **fields)],
                     children=list(children) + [self.label(label, font)])

    # ---- the canvas -----------------------------------------------------------------------
    def canvas(self):
        b = self.b
        return b.obj("GamePlayCanvas", comps=[b.comp("Canvas", "GamePlayCanvas",
                                                     referenceResolution=[1920, 1080],
                                                     matchWidthOrHeight=0.5)],
                     children=[
                         self.main_panel(),
                         self.notices(),
                         self.level_complete(),
                         self.level_fail(),
                         self.revive(),
                         self.pause(),
                         self.privacy(),
                         self.loading(),
                         self.fades(),
                     ])

    def main_panel(self):
        b = self.b
        return b.obj("MainPanel", id="MainPanel", comps=[self.rect("MainPanel", **FULL)],
                     children=[self.player_controls(), self.vehicle_controls(), self.hud(),
                               *tutorial.ui(self),
                               guns.read_out(self), guns.inventory(self),
                               self.b.obj("PauseButton", id="PauseButton",
                                          comps=[self.rect("PauseButton", anchor=(1, 1),
                                                           pos=(-74, -70), size=(88, 88)),
                                                 self.image("PauseButton", INK, sprite="circle"),
                                                 b.comp("Button", "PauseButton", onClick=b.calls(
                                                     b.call("gamePlayUI", "GamePlayUI.OnPauseClick",
                                                            where="PauseButton")))],
                                          children=[self.label("<b>II</b>", 44)])])

    def player_controls(self):
        b = self.b
        gp = "gamePlayUI"
        blue, cyan, orange = [0.2, 0.45, 0.85, 0.8], [0.2, 0.75, 0.9, 0.8], [0.95, 0.5, 0.15, 0.8]
        red, grey, ice = [0.85, 0.25, 0.25, 0.8], [0.3, 0.35, 0.45, 0.75], [0.55, 0.85, 1, 0.8]
        eye_ring = b.obj("energyFill", id="energyFill",
                         comps=[self.rect("energyFill", **FULL),
                                self.image("energyFill", [1, 0.85, 0.2, 0.95], sprite="ring",
                                           raycast=False, fillMethod="radial", fillAmount=1)])
        return b.obj("PlayerControls", id="PlayerControls", active=False,
                     comps=[self.rect("PlayerControls", **FULL)], children=[
            # The look area lies under the buttons, on the right side of the screen.
            b.obj("DragCamera", comps=[self.rect("DragCamera", anchor=(0.32, 0), anchor_max=(1, 1),
                                                 pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)),
                                       b.comp("TouchDragArea", "DragCamera")]),
            b.obj("heroJoyStick", id="heroJoyStick",
                  comps=[self.rect("heroJoyStick", anchor=(0, 0), pivot=(0.5, 0.5), pos=(300, 290),
                                   size=(380, 380)),
                         b.comp("TouchStick", "heroJoyStick", color=[1, 1, 1, 0.4])]),
            self.touch("realJumpButton", "<b>JUMP</b>", "JumpButton", (-210, 210), 220, blue, font=40),
            self.touch("AttackButton", "<b>PUNCH</b>", "ShotButton", (-460, 140), 170, orange),
            self.touch("FireButton", "<b>FIRE</b>", "ShotButton", (-440, 370), 150, red,
                       active=False),
            self.touch("EyeFireButton", "<b>EYE</b>", "EyeFireButton", (-235, 460), 160, red,
                       children=[eye_ring]),
            self.touch("RopeButton", "<b>ROPE</b>", "RopeButton", (-100, 640), 150, cyan),
            # The rope launcher's button: shoots along the hero's facing, flies while held.
            self.touch("LauncherButton", "<b>LAUNCH</b>", "", (-255, 690), 140, ice, font=28,
                       cls="RopeButton", launcher=ref("ropeLauncher")),
            self.touch("SprintButton", "<b>RUN</b>", "RunButton", (-670, 120), 140, grey),
            self.touch("SprintButton2", "<b>RUN</b>", "RunButton", (560, 170), 130, grey,
                       anchor=(0, 0), active=False),
            self.touch("ThrowIceButton", "<b>ICE</b>", "", (-660, 330), 140, ice,
                       down=powers.ice_button_calls(b)),
            self.touch("counterBtn", "<b>BLOCK</b>", "DefenseButton", (-640, 540), 130, grey,
                       active=False),
            self.touch("RollButton", "<b>ROLL</b>", "RollButton", (-430, 590), 120, grey),
            self.button("GetInCarButton", "<b>ENTER</b>", anchor=(1, 0.5), pos=(-150, 140),
                        size=(200, 110), active=False,
                        calls=[b.call("VehicalSwitcher", "VehicalSwitcher.GetInVehical",
                                      where="GetInCarButton")]),
            self.button("PlaneJumpBtn", "<b>JUMP OUT</b>", anchor=(0.5, 0), pos=(0, 220),
                        size=(420, 130), font=48, active=False, color=[0.95, 0.45, 0.15, 0.95],
                        calls=[b.call(gp, "GamePlayUI.JumpOfThePlane", where="PlaneJumpBtn")]),
            self.button("bombBtn", "<b>DEFUSE</b>", anchor=(0.5, 0), pos=(0, 360), size=(380, 120),
                        font=46, active=False, color=[0.85, 0.2, 0.2, 0.95],
                        calls=[b.call(gp, "GamePlayUI.OnClickBombDiffue", where="bombBtn")]),
            b.obj("bombSlider", id="bombSlider", active=False,
                  comps=[self.rect("bombSlider", anchor=(0.5, 0.5), pos=(0, -240), size=(640, 44)),
                         b.comp("Slider", "bombSlider", interactable=False,
                                fillColor=[0.3, 0.9, 0.4, 1])]),
            self.rope_reticle(),
            powers.aim_marker(self),
            *guns.controls(self),
            b.obj("crossHair", id="crossHair", active=False,
                  comps=[self.rect("crossHair", size=(72, 72)),
                         self.image("crossHair", [1, 1, 1, 0.85], sprite="cross", raycast=False)]),
            b.obj("crossHairPoint", id="crossHairPoint", active=False,
                  comps=[self.rect("crossHairPoint", size=(12, 12)),
                         self.image("crossHairPoint", RED, sprite="circle", raycast=False)]),
            b.obj("carRaceHandTutorial", id="carRaceHandTutorial", active=False,
                  comps=[self.rect("carRaceHandTutorial", anchor=(1, 0), pos=(-330, 330),
                                   size=(120, 120)),
                         self.image("carRaceHandTutorial", [1, 1, 1, 0.8], sprite="arrow",
                                    raycast=False)]),
        ])

    def rope_reticle(self):
        """The rope's aiming mark at the screen centre; RopeReticle colours it by target."""
        b = self.b
        return b.obj("RopeReticle", comps=[self.rect("RopeReticle", **FULL),
                                           b.comp("RopeReticle", "RopeReticle", hero=ref("hero"),
                                                  mark=ref("RopeReticleMark"),
                                                  ring=ref("RopeReticleRing"),
                                                  label=ref("RopeReticleLabel"),
                                                  missSound="RopeMiss")], children=[
            b.obj("RopeReticleMark", id="RopeReticleMark", active=False,
                  comps=[self.rect("RopeReticleMark", size=(64, 64))], children=[
                      b.obj("RopeReticleRing", id="RopeReticleRing",
                            comps=[self.rect("RopeReticleRing", **FULL),
                                   self.image("RopeReticleRing", [1, 1, 1, 0.45], sprite="ring",
                                              raycast=False)], children=[
                                # A dark rim keeps the ring readable over sky and hero alike.
                                b.obj("RopeReticleRim",
                                      comps=[self.rect("RopeReticleRim", anchor=(0, 0),
                                                       anchor_max=(1, 1), size=(14, 14)),
                                             self.image("RopeReticleRim", [0, 0, 0, 0.35],
                                                        sprite="ring", raycast=False)])]),
                      b.obj("RopeReticleDot", comps=[self.rect("RopeReticleDot", size=(8, 8)),
                                                     self.image("RopeReticleDot", [1, 1, 1, 0.8],
                                                                sprite="circle", raycast=False)]),
                      self.text("RopeReticleLabel", "", 26, id="RopeReticleLabel",
                                pos=(0, -56), size=(260, 36)),
                  ]),
        ])

    def vehicle_controls(self):
        b = self.b
        grey = [0.3, 0.35, 0.45, 0.8]

        def pad(name, text, inp, pos, anchor=(1, 0)):
            return self.touch(name, text, inp, pos, 150, grey, anchor=anchor)
        return b.obj("VehicleControls", comps=[self.rect("VehicleControls", **FULL)], children=[
            b.obj("CarControls", id="CarControls", active=False,
                  comps=[self.rect("CarControls", **FULL)], children=[
                      # The wheel: a stick whose sideways push steers (and forward push drives).
                      b.obj("SteeringWheel", comps=[
                          self.rect("SteeringWheel", anchor=(0, 0), pivot=(0.5, 0.5), pos=(300, 290),
                                    size=(380, 380)),
                          self.image("SteeringWheel", [0.3, 0.35, 0.45, 0.45], sprite="ring",
                                     raycast=False),
                          b.comp("TouchStick", "SteeringWheel", color=[1, 1, 1, 0.4])]),
                      pad("Throttle", "<b>GO</b>", "CarGas", (-180, 220)),
                      pad("Brake", "<b>BRAKE</b>", "CarReverse", (-380, 160)),
                      self.button("GetOutButton", "<b>EXIT</b>", anchor=(1, 0.5), pos=(-150, 140),
                                  size=(200, 110),
                                  calls=[b.call("VehicalSwitcher", "VehicalSwitcher.GetOutVehical",
                                                where="GetOutButton")]),
                  ]),
            b.obj("bikeControls", id="bikeControls", active=False,
                  comps=[self.rect("bikeControls", **FULL)], children=[
                      pad("BikeThrottle", "<b>GO</b>", "JumpButton", (-180, 220)),
                      pad("BikeBrake", "<b>BRAKE</b>", "NextWeaponButton", (-380, 160)),
                  ]),
            armour.controls(self),
        ])

    def bar(self, name, id, color, pos, width, height, label):
        b = self.b
        return b.obj(name + "Back", comps=[self.rect(name, anchor=(0, 1), pivot=(0, 1), pos=pos,
                                                     size=(width, height)),
                                           self.image(name, [0.05, 0.07, 0.12, 0.8], radius=height / 2)],
                     children=[
                         b.obj(name, id=id, comps=[
                             self.rect(name, anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5),
                                       pos=(0, 0), size=(-8, -8)),
                             self.image(name, color, radius=height / 2 - 4, raycast=False,
                                        fillMethod="horizontal", fillAmount=1)]),
                         self.text("Caption", label, height * 0.62, align="left",
                                   anchor=(0, 0.5), pivot=(0, 0.5), pos=(16, 0),
                                   size=(width - 24, height)),
                     ])

    def item_button(self, name, icon_name, text_name, call, pos, color, sprite):
        b = self.b
        return b.obj(name, id=name,
                     comps=[self.rect(name, anchor=(0, 1), pivot=(0, 1), pos=pos, size=(110, 110)),
                            self.image(name, INK, radius=26),
                            b.comp("Button", name, onClick=b.calls(b.call("HUD", call, where=name)))],
                     children=[
                         b.obj(icon_name, id=icon_name,
                               comps=[self.rect(icon_name, size=(70, 70)),
                                      self.image(icon_name, WHITE, sprite=sprite, raycast=False)]),
                         b.obj("Badge", comps=[self.rect("Badge", anchor=(1, 0), pos=(-10, 12),
                                                         size=(44, 44)),
                                               self.image("Badge", color, sprite="circle",
                                                          raycast=False)],
                               children=[self.text(text_name, "0", 28, id=text_name)]),
                     ])

    def hud(self):
        b = self.b
        stars = []
        for i in range(4):
            x = -470 + i * 70
            stars.append(b.obj("StarSlot%d" % (i + 1),
                               comps=[self.rect("StarSlot", anchor=(1, 1), pos=(x, -152),
                                                size=(58, 58)),
                                      self.image("StarSlot", [0, 0, 0, 0.35], sprite="circle",
                                                 raycast=False)],
                               children=[b.obj("star%d" % (i + 1), id="star%d" % (i + 1),
                                               comps=[self.rect("star", **FULL),
                                                      self.image("star", GOLD, sprite="circle",
                                                                 raycast=False)],
                                               children=[self.label("<b>*</b>", 44, [0.45, 0.3, 0, 1])])]))
        hud = b.comp(
            "HUDManager", "HUD", hudCoins=ref("hudCoins"), healthBar=ref("healthBar"),
            energyBar=ref("energyBar"), star1=ref("star1"), star2=ref("star2"), star3=ref("star3"),
            star4=ref("star4"), healthBtnText=ref("healthBtnText"),
            energyBtnText=ref("energyBtnText"), healthBtnIcon=ref("healthBtnIcon"),
            energyBtnIcon=ref("energyBtnIcon"), healthbtn=ref("healthbtn"),
            energybtn=ref("energybtn"), bulletsText=ref("bulletsText"))
        return b.obj("HUD", id="HUD", comps=[self.rect("HUD", **FULL), hud], children=[
            self.bar("healthBar", "healthBar", [0.9, 0.2, 0.25, 1], (40, -36), 470, 40, "<b>HEALTH</b>"),
            self.bar("energyBar", "energyBar", [0.25, 0.65, 1, 1], (40, -84), 470, 32, "<b>ENERGY</b>"),
            b.obj("WantedStars", comps=[self.rect("WantedStars", **FULL)], children=stars),
            b.obj("Coins", comps=[self.rect("Coins", anchor=(1, 1), pivot=(1, 1), pos=(-160, -30),
                                            size=(300, 80)),
                                  self.image("Coins", INK, radius=40)], children=[
                b.obj("CoinIcon", comps=[self.rect("CoinIcon", anchor=(0, 0.5), pos=(44, 0),
                                                   size=(56, 56)),
                                         self.image("CoinIcon", GOLD, sprite="circle", raycast=False)],
                      children=[self.label("<b>$</b>", 34, [0.45, 0.3, 0, 1])]),
                self.text("hudCoins", "0", 44, id="hudCoins", align="right", anchor=(1, 0.5),
                          pivot=(1, 0.5), pos=(-26, 0), size=(200, 70)),
            ]),
            self.text("bulletsText", "", 36, id="bulletsText", align="right", anchor=(1, 1),
                      pivot=(1, 1), pos=(-160, -196), size=(300, 50)),
            self.item_button("healthbtn", "healthBtnIcon", "healthBtnText", "HUDManager.UseHealth",
                             (40, -480), RED, "cross"),
            self.item_button("energybtn", "energyBtnIcon", "energyBtnText", "HUDManager.UseEnergy",
                             (170, -480), ACCENT, "triangle"),
            self.map_ui(),
        ])

    def map_ui(self):
        b = self.b
        game_ui = b.comp("GameUI", "MapUI",
                         panels={"miniMap": ref("miniMap"), "bigMap": ref("bigMap"),
                                 "playerControls": ref("PlayerControls")},
                         mapUI={"playerIcon": ref("playerIcon"), "miniMapView": ref("miniMapView"),
                                "bigMapView": ref("bigMapView"), "mapPlane": ref("mapPlane")},
                         player=ref("hero"), camera=ref("mainCamera"))

        def small(name, text, call, arg, pos, anchor):
            return self.button(name, text, anchor=anchor, pos=pos, size=(64, 64), font=40,
                               color=INK, sprite="circle",
                               calls=[b.call("MapUI", call, arg, where=name)])
        return b.obj("MapUI", id="MapUI", comps=[self.rect("MapUI", **FULL), game_ui], children=[
            b.obj("miniMap", id="miniMap",
                  comps=[self.rect("miniMap", anchor=(0, 1), pivot=(0, 1), pos=(40, -132),
                                   size=(320, 320)),
                         self.image("miniMap", [0.05, 0.07, 0.12, 0.9], radius=30)], children=[
                b.obj("MiniMapView", comps=[
                    self.rect("MiniMapView", anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5),
                              pos=(0, 0), size=(-16, -16)),
                    self.image("MiniMapView", WHITE, sprite="rect", texture="miniMap"),
                    b.comp("Button", "MiniMapView", onClick=b.calls(
                        b.call("MapUI", "GameUI.ShowBigMap", 1, where="MiniMapView")))]),
                small("MiniMapZoomIn", "+", "GameUI.MiniMapZoomIn", 25, (-34, -34), (1, 1)),
                small("MiniMapZoomOut", "-", "GameUI.MiniMapZoomOut", -25, (-34, -104), (1, 1)),
            ]),
            b.obj("bigMap", id="bigMap", active=False,
                  comps=[self.rect("bigMap", **FULL), self.image("bigMap", [0, 0, 0, 0.8], sprite="rect")],
                  children=[
                      # A screen-less camera under the panel: it draws only while the big map is up.
                      b.obj("bigMapView", id="bigMapView", pos=[0, 300, 0], rot=[90, 0, 0],
                            comps=[b.comp("Camera", "bigMapView", orthographic=True,
                                          orthographicSize=300, nearClip=0.3, farClip=600, depth=-6,
                                          clear="color", backgroundColor=[0.16, 0.2, 0.26, 1],
                                          targetTexture="bigMap", textureWidth=512,
                                          textureHeight=512)]),
                      # Below the banner at the top centre.
                      b.obj("BigMapView", comps=[self.rect("BigMapView", pos=(0, -60),
                                                           size=(800, 800)),
                                                 self.image("BigMapView", WHITE, sprite="rect",
                                                            texture="bigMap")]),
                      self.button("CloseMap", "<b>X</b>", anchor=(0.5, 0.5), pos=(480, 280),
                                  size=(96, 96), color=RED, sprite="circle",
                                  calls=[b.call("MapUI", "GameUI.ShowBigMap", 0, where="CloseMap")]),
                      self.button("MapZoomIn", "+", anchor=(0.5, 0.5), pos=(480, 60), size=(96, 96),
                                  color=INK, sprite="circle", font=56,
                                  calls=[b.call("MapUI", "GameUI.MapSize", -40, where="MapZoomIn")]),
                      self.button("MapZoomOut", "-", anchor=(0.5, 0.5), pos=(480, -60), size=(96, 96),
                                  color=INK, sprite="circle", font=56,
                                  calls=[b.call("MapUI", "GameUI.MapSize", 40, where="MapZoomOut")]),
                  ]),
        ])

    # ---- notices ---------------------------------------------------------------------------
    def notices(self):
        b = self.b

        def banner(name, y, h, children):
            return b.obj(name, id=name, active=False,
                         comps=[self.rect(name, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, y),
                                          size=(1000, h)),
                                self.image(name, [0.06, 0.1, 0.2, 0.9], radius=30)],
                         children=children)
        return b.obj("Notices", comps=[self.rect("Notices", **FULL)], children=[
            b.obj("cutScenePanal", id="cutScenePanal", active=False,
                  comps=[self.rect("cutScenePanal", anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0),
                                   pos=(0, 0), size=(0, 260)),
                         self.image("cutScenePanal", [0, 0, 0, 0.78], sprite="rect")],
                  children=[self.text("cutSceneDescription", "", 46, id="cutSceneDescription",
                                      anchor=(0.5, 0.5), size=(1600, 200))]),
            banner("openWorldStartNotification", -150, 190, [
                self.text("openWorldStartTitle", "", 54, GOLD, id="openWorldStartTitle",
                          anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(940, 80)),
                self.text("openWorldStartHint", "", 38, id="openWorldStartHint",
                          anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(940, 70)),
            ]),
            banner("openWorldCompleteNotification", -150, 190, [
                self.text("Title", "<b>MISSION COMPLETE</b>", 54, GOLD, anchor=(0.5, 1),
                          pivot=(0.5, 1), pos=(0, -20), size=(940, 80)),
                self.text("openWorldEarningText", "0", 46, id="openWorldEarningText",
                          anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(940, 70)),
            ]),
        ])

    # ---- level-end panels ------------------------------------------------------------------
    def readouts(self, prefix, y0=150):
        rows = []
        for i, (label, field) in enumerate([("SCORE", "scoreText"), ("TIME BONUS", "timeText"),
                                            ("COINS", "coinText"), ("TOTAL", "totalCoinsText")]):
            y = y0 - i * 72
            rows.append(self.text(label.title().replace(" ", "") + "Label", label, 40,
                                  [0.75, 0.82, 0.95, 1], align="left", anchor=(0.5, 0.5),
                                  pos=(-170, y), size=(420, 64)))
            rows.append(self.text(field, "00", 48, GOLD if field == "totalCoinsText" else WHITE,
                                  id=prefix + field, align="right", anchor=(0.5, 0.5),
                                  pos=(210, y), size=(320, 64)))
        return rows

    def level_complete(self):
        b = self.b
        p = "LevelCompletePanel"
        stars = [b.obj("Star%d" % (i + 1), id="lcStar%d" % i,
                       comps=[self.rect("Star", anchor=(0.5, 1), pos=(-150 + i * 150, -10 - (20 if i == 1 else 50)),
                                        size=(100, 100)),
                              self.image("Star", GOLD, sprite="circle", raycast=False)],
                       children=[self.label("<b>*</b>", 90, [0.45, 0.3, 0, 1])]) for i in range(3)]
        colours = [[1, 0.4, 0.4, 0.9], [0.4, 0.8, 1, 0.9], [1, 0.85, 0.3, 0.9], [0.5, 1, 0.5, 0.9],
                   [1, 0.5, 1, 0.9], [1, 1, 1, 0.9]]
        parts = [b.obj("Particle%d" % (i + 1), id="lcParticle%d" % i,
                       comps=[self.rect("Particle", anchor=(0.5, 0.5),
                                        pos=((-620, 300), (620, 280), (-680, -40), (690, -80),
                                             (-560, -330), (580, -320))[i], size=(46, 46)),
                              self.image("Particle", colours[i], sprite="circle", raycast=False)])
                 for i in range(6)]
        comp = b.comp(
            "LevelCompletePanal", p, panal=ref(p), levelCompleteText=ref("levelCompleteText"),
            scoreText=ref("lcscoreText"), timeText=ref("lctimeText"), coinText=ref("lccoinText"),
            totalCoinsText=ref("lctotalCoinsText"), doubleCoinsText=ref("doubleCoinsText"),
            menuBtns=ref("menuBtns"), noThanks=ref("noThanks"), doubleReward=ref("doubleReward"),
            particleParent=ref("particleParent"), allParticles=[ref("lcParticle%d" % i) for i in range(6)],
            allStars=[ref("lcStar%d" % i) for i in range(3)],
            Rewardnotification=ref("Rewardnotification"), SkipNotification=ref("SkipNotification"))
        lc = "LevelCompletePanel"
        return self.panel(p, comps=[comp], children=[
            b.obj("particleParent", id="particleParent", comps=[self.rect("particleParent", **FULL)],
                  children=parts),
            self.card(size=(860, 760), pos=AD_CLEAR, children=[
                b.obj("Stars", comps=[self.rect("Stars", anchor=(0.5, 1), pos=(0, 0), size=(0, 0))],
                      children=stars),
                self.text("levelCompleteText", "LEVEL COMPLETE!", 72, GOLD, id="levelCompleteText",
                          anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -165), size=(820, 100)),
                *self.readouts("lc", 100),
                self.button("doubleReward", "", id="doubleReward", anchor=(0.5, 0), pos=(-190, 90),
                            size=(420, 120), color=GREEN,
                            calls=[b.call(lc, "LevelCompletePanal.TryDoubleReward", where="doubleReward")],
                            children=[self.text("Caption", "<b>x2 REWARD</b>", 40, anchor=(0.5, 1),
                                                pivot=(0.5, 1), pos=(0, -8), size=(400, 56)),
                                      self.text("doubleCoinsText", "00", 40, GOLD, id="doubleCoinsText",
                                                anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 8),
                                                size=(400, 50))]),
                self.button("noThanks", "NO THANKS", id="noThanks", anchor=(0.5, 0), pos=(225, 90),
                            size=(330, 120), color=[0.35, 0.4, 0.5, 1],
                            calls=[b.call(lc, "LevelCompletePanal.OnClickNoThanks", where="noThanks")]),
                b.obj("menuBtns", id="menuBtns", active=False,
                      comps=[self.rect("menuBtns", anchor=(0.5, 0), pos=(0, 90), size=(820, 120))],
                      children=[
                          self.button("MainMenuButton", "<b>MENU</b>", id="lcMenu", pos=(-280, 0),
                                      size=(260, 110), color=[0.35, 0.4, 0.5, 1],
                                      calls=[b.call(lc, "LevelCompletePanal.OnClickMainMenu",
                                                    where="MainMenuButton")]),
                          self.button("RestartButton", "<b>RESTART</b>", id="lcRestart", pos=(0, 0),
                                      size=(260, 110), color=ACCENT,
                                      calls=[b.call(lc, "LevelCompletePanal.OnClickRestart",
                                                    where="RestartButton")]),
                          self.button("NextButton", "<b>NEXT</b>", id="lcNext", pos=(280, 0),
                                      size=(260, 110), color=GREEN,
                                      calls=[b.call(lc, "LevelCompletePanal.OnClickNextBtn",
                                                    where="NextButton")]),
                      ]),
            ]),
            self.toast("Rewardnotification", "REWARD DOUBLED!"),
            self.toast("SkipNotification", "LEVEL SKIPPED"),
        ])

    def toast(self, name, text):
        b = self.b
        return b.obj(name, id=name, active=False,
                     comps=[self.rect(name, anchor=(0.5, 1), pivot=(0.5, 1),
                                      pos=(AD_CLEAR[0], -150), size=(700, 110)),
                            self.image(name, [0.2, 0.65, 0.35, 0.95], radius=40)],
                     children=[self.label("<b>" + text + "</b>", 48)])

    def level_fail(self):
        b = self.b
        p = "LevelFailPanel"
        comp = b.comp("LevelFailPanal", p, panal=ref(p), scoreText=ref("lfscoreText"),
                      timeText=ref("lftimeText"), coinText=ref("lfcoinText"),
                      totalCoinsText=ref("lftotalCoinsText"))
        return self.panel(p, comps=[comp], children=[self.card(size=(860, 760), pos=AD_CLEAR, children=[
            self.text("Title", "LEVEL FAILED", 72, RED, anchor=(0.5, 1), pivot=(0.5, 1),
                      pos=(0, -40), size=(820, 100)),
            *self.readouts("lf", 200),
            self.button("SkipLevelButton", "<b>SKIP LEVEL (VIDEO)</b>", id="lfSkip", anchor=(0.5, 0),
                        pos=(0, 220), size=(640, 110), color=GREEN,
                        calls=[b.call(p, "LevelFailPanal.TrySkipLevel", where="SkipLevelButton")]),
            self.button("MainMenuButton", "<b>MENU</b>", id="lfMenu", anchor=(0.5, 0), pos=(-280, 90),
                        size=(260, 110), color=[0.35, 0.4, 0.5, 1],
                        calls=[b.call(p, "LevelFailPanal.OnClickMainMenu", where="MainMenuButton")]),
            self.button("RestartButton", "<b>RESTART</b>", id="lfRestart", anchor=(0.5, 0), pos=(0, 90),
                        size=(260, 110), calls=[b.call(p, "LevelFailPanal.OnClickRestart",
                                                       where="RestartButton")]),
            self.button("NextButton", "<b>NEXT</b>", id="lfNext", anchor=(0.5, 0), pos=(280, 90),
                        size=(260, 110), color=GREEN,
                        calls=[b.call(p, "LevelFailPanal.OnClickNextBtn", where="NextButton")]),
        ])])

    def revive(self):
        b = self.b
        p = "revivePanal"
        comp = b.comp("RevivePanal", p, openWorldEarningText=ref("reviveCountdown"),
                      countdownFill=ref("reviveRing"), timer=10.0)
        return self.panel(p, comps=[comp], children=[self.card(size=(900, 640), children=[
            self.text("Title", "REVIVE?", 76, GOLD, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -50),
                      size=(800, 100)),
            b.obj("Timer", comps=[self.rect("Timer", pos=(0, 30), size=(220, 220)),
                                  self.image("Timer", [1, 1, 1, 0.12], sprite="ring", raycast=False)],
                  children=[
                      # Drains with the countdown (RevivePanal.countdownFill).
                      b.obj("CountdownRing", id="reviveRing", comps=[
                          self.rect("CountdownRing", **FULL),
                          self.image("CountdownRing", GOLD, sprite="ring", raycast=False,
                                     fillMethod="radial", fillAmount=1)]),
                      self.text("openWorldEarningText", "10", 110, id="reviveCountdown")]),
            self.button("WatchVideoButton", "<b>REVIVE (VIDEO)</b>", id="reviveWatch", anchor=(0.5, 0),
                        pos=(-200, 90), size=(420, 120), color=GREEN,
                        calls=[b.call(p, "RevivePanal.OnClickWatchVideo", where="WatchVideoButton")]),
            self.button("NoThanksButton", "NO THANKS", id="reviveNo", anchor=(0.5, 0), pos=(230, 90),
                        size=(340, 120), color=[0.35, 0.4, 0.5, 1],
                        calls=[b.call(p, "RevivePanal.MissionFail", where="NoThanksButton")]),
        ])])

    def slider_row(self, name, label, y, call_target, call, id):
        b = self.b
        return b.obj(name + "Row", comps=[self.rect(name, pos=(0, y), size=(820, 80))], children=[
            self.text("Label", label, 40, align="left", anchor=(0, 0.5), pivot=(0, 0.5), pos=(20, 0),
                      size=(320, 70)),
            b.obj(name, id=id, comps=[
                self.rect(name, anchor=(1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(440, 44)),
                b.comp("Slider", name, onValueChanged=b.calls(b.call(call_target, call, where=name)))]),
        ])

    def pause(self):
        b = self.b
        p = "LevelPausePanel"
        gp = "gamePlayUI"
        comp = b.comp("PausePanal", p, panal=ref(p), controlSensitivity=ref("controlSensitivity"),
                      soundSliderNew=ref("soundSliderNew"), musicSliderNew=ref("musicSliderNew"),
                      privacyPolicyAddress="https://example.com/frostcity/privacy")
        graphics = [b.obj(n, id="graphics%d" % i, active=(i == 0),
                          comps=[self.rect(n, **FULL)],
                          children=[self.text("Label", "<b>" + t + "</b>", 42, GOLD)])
                    for i, (n, t) in enumerate([("High", "HIGH"), ("Medium", "MEDIUM"), ("Low", "LOW")])]
        paused = b.comp("PausedPanal", "GraphicsPanel", panal=ref("GraphicsPanel"),
                        controlSensitivity=ref("controlSensitivity"), soundSliderNew=ref("soundSliderNew"),
                        musicSliderNew=ref("musicSliderNew"), graphics=[ref("graphics%d" % i) for i in range(3)])
        return self.panel(p, comps=[comp], children=[self.card(size=(860, 780), pos=AD_CLEAR, children=[
            self.text("Title", "PAUSED", 76, WHITE, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -40),
                      size=(820, 100)),
            self.slider_row("controlSensitivity", "SENSITIVITY", 210, p, "PausePanal.OnSensitivityChange",
                            "controlSensitivity"),
            self.slider_row("soundSliderNew", "SOUND", 125, p, "PausePanal.OnSoundChange", "soundSliderNew"),
            self.slider_row("musicSliderNew", "MUSIC", 40, p, "PausePanal.OnMusicChange", "musicSliderNew"),
            b.obj("GraphicsPanel", id="GraphicsPanel", comps=[self.rect("GraphicsPanel", pos=(0, -55),
                                                                        size=(820, 90)), paused],
                  children=[
                      self.text("Label", "GRAPHICS", 40, align="left", anchor=(0, 0.5), pivot=(0, 0.5),
                                pos=(20, 0), size=(320, 70)),
                      b.obj("Selector", comps=[self.rect("Selector", anchor=(1, 0.5), pivot=(1, 0.5),
                                                         pos=(-110, 0), size=(300, 80))],
                            children=graphics),
                      self.button("GraphicsLeft", "<", anchor=(1, 0.5), pos=(-440, 0),
                                  size=(80, 80), sprite="circle",
                                  calls=[b.call("GraphicsPanel", "PausedPanal.OnClickLeftGraphics",
                                                where="GraphicsLeft")]),
                      self.button("GraphicsRight", ">", anchor=(1, 0.5), pos=(-60, 0),
                                  size=(80, 80), sprite="circle",
                                  calls=[b.call("GraphicsPanel", "PausedPanal.OnClickRightGraphics",
                                                where="GraphicsRight")]),
                  ]),
            self.button("HomeButton", "<b>HOME</b>", id="pauseHome", anchor=(0.5, 0), pos=(-280, 90),
                        size=(260, 110), color=[0.35, 0.4, 0.5, 1],
                        calls=[b.call(gp, "GamePlayUI.OnHomeClick", where="HomeButton")]),
            self.button("RestartButton", "<b>RESTART</b>", id="pauseRestart", anchor=(0.5, 0), pos=(0, 90),
                        size=(260, 110), calls=[b.call(gp, "GamePlayUI.OnRestartClick",
                                                       where="RestartButton")]),
            self.button("ResumeButton", "<b>RESUME</b>", id="pauseResume", anchor=(0.5, 0), pos=(280, 90),
                        size=(260, 110), color=GREEN,
                        calls=[b.call(gp, "GamePlayUI.OnResumeClick", where="ResumeButton")]),
            self.button("PrivacyButton", "Privacy policy", id="pausePrivacy", anchor=(0.5, 0),
                        pos=(0, 215), size=(360, 70), font=32, color=[0, 0, 0, 0],
                        calls=[b.call(gp, "GamePlayUI.OnClickPrivacyPolicy", where="PrivacyButton")]),
        ])])

    def privacy(self):
        b = self.b
        return self.panel("privacyPolicy", children=[self.card(size=(860, 700), pos=AD_CLEAR, children=[
            self.text("Title", "PRIVACY POLICY", 64, WHITE, anchor=(0.5, 1), pivot=(0.5, 1),
                      pos=(0, -50), size=(820, 90)),
            self.text("Body", "Frost City keeps your progress on this device only. Ads and "
                      "analytics follow the choices you made when the game first started.",
                      38, [0.8, 0.86, 0.95, 1], size=(780, 300)),
            self.button("OpenLinkButton", "<b>READ ONLINE</b>", id="privacyOpen", anchor=(0.5, 0),
                        pos=(-200, 90), size=(380, 110),
                        calls=[b.call("LevelPausePanel", "PausePanal.OnPrivacyLinkClicked",
                                      where="OpenLinkButton")]),
            self.button("CloseButton", "<b>CLOSE</b>", id="privacyClose", anchor=(0.5, 0),
                        pos=(220, 90), size=(300, 110), color=[0.35, 0.4, 0.5, 1]),
        ])])

    def loading(self):
        return self.panel("LoadingPanel", children=[
            self.b.obj("Backdrop", comps=[self.rect("Backdrop", **FULL),
                                          self.image("Backdrop", [0.06, 0.1, 0.2, 1], sprite="rect")]),
            self.text("Title", "<b>FROST CITY</b>", 110, WHITE, pos=(AD_CLEAR[0], AD_CLEAR[1] + 80),
                      size=(1000, 160)),
            self.text("LoadingText", "Loading...", 52, [0.75, 0.85, 1, 1],
                      pos=(AD_CLEAR[0], AD_CLEAR[1] - 60), size=(800, 90)),
        ], dim=False)

    def fades(self):
        b = self.b

        def black(name):
            return b.obj(name, id=name, active=False,
                         comps=[self.rect(name, **FULL), self.image(name, [0, 0, 0, 1], sprite="rect"),
                                b.comp("CanvasGroup", name, alpha=1, blocksRaycasts=False)])
        return b.obj("Fades", comps=[self.rect("Fades", **FULL)],
                     children=[black("blackIn"), black("blackOut")])
