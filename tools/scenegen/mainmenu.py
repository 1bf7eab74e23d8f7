#!/usr/bin/env python3
"""Writes the main menu scene (assets/scenes/1_mainmenu.json).

    python3 tools/scenegen/mainmenu.py            # from the repository root

gameplay.py writes it too, with the gameplay scene. The menu shows the five heroes on a stage
(the chosen one in front of the camera, another dropping in on its rope), and on a canvas laid
out at 1920x1080: hero selection, mode selection, the thirty mission cards, the exit question,
settings, privacy, the loading screen and the black fade. Objects that fill a field of a menu
script are named after the field where the game gives them no other name.
"""

import argparse
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(HERE))

from classes import ClassIndex  # noqa: E402
from scene import FULL, Builder, ref, refs, report  # noqa: E402
from widgets import AD_CLEAR, WHITE, Widgets  # noqa: E402

ROOT = HERE.parent.parent

# ---- palette -------------------------------------------------------------------------------
CARD = [0.11, 0.17, 0.3, 0.96]
BAR = [0.05, 0.09, 0.18, 0.92]  # the header bar
NIGHT = [0.07, 0.14, 0.3, 1]  # mode and mission backdrops
BUTTON = [0.2, 0.3, 0.5, 1]
GREEN = [0.16, 0.7, 0.35, 1]
ORANGE = [0.98, 0.55, 0.12, 1]
RED = [0.85, 0.25, 0.3, 1]
GREY = [0.4, 0.42, 0.5, 1]
ICE = [0.62, 0.88, 1, 1]  # titles and row labels
GOLD = [1, 0.82, 0.25, 1]
COIN_INK = [0.45, 0.3, 0, 1]
TRACK = [0.02, 0.04, 0.1, 0.9]  # slider tracks and the graphics read-out
SLIDER_FILL = [0.45, 0.8, 1, 1]
CLEAR = [0, 0, 0, 0]
NO_HANDLE = [1, 1, 1, 0]

# ---- the heroes ----------------------------------------------------------------------------
# Object, body look, card name, card face colour; the first is owned from the start.
HEROES = [
    ("IceHero1", "hero1", "FROST", [0.25, 0.6, 0.95, 1]),
    ("IceHero2", "hero2", "BLIZZARD", [0.6, 0.35, 0.9, 1]),
    ("IceHero3", "hero3", "GLACIER", [0.15, 0.75, 0.65, 1]),
    ("IceHero4", "hero4", "AVALANCHE", [0.9, 0.3, 0.35, 1]),
    ("IceHero5", "hero5", "NORTHWIND", [0.95, 0.7, 0.2, 1]),
]
HERO_PRICES = [0, 25000, 50000, 100000, 150000]
STATS = ["power", "health", "stamina", "agility"]
# The backdrop tint behind each hero: its face colour darkened, see-through.
TINT_SHADE, TINT_ALPHA = 0.55, 0.45

# ---- layout (canvas units) -----------------------------------------------------------------
HEADER_H = 130
HEADER_ROW = -HEADER_H / 2  # the header buttons' centre line
HEADER_MARGIN = 40
TITLE_Y = -190  # the screen title, below the header bar

HERO_CARD = (300, 260)
HERO_CARD_STEP = 330
HERO_CARD_Y = 160
FOOTER_H = 460

MISSIONS = 30
MISSION_CARD = (480, 560)
MISSION_STEP = 540
MISSION_PAD = 40  # before the first and after the last card
# The grid's saved scroll; MissionSelectionScript scrolls it to the furthest unlocked mission.
GRID_PIVOT_X, GRID_X = 0.3827, 5375

SETTINGS_TOP = 330  # the first row's top edge, from the card's centre
SETTINGS_WIDTH, SETTINGS_ROW_H = 1100, 90
SETTINGS_VALUE_X = 220  # the centre of every row's control
SETTINGS_LABEL = dict(pos=(-330, 0), size=(360, 70))
# The difficulty levels: fill name, x, fill colour, button text, operation.
DIFFICULTIES = [
    ("easy", SETTINGS_VALUE_X - 140, GREEN, "EASY", "OnClickEasyDifficulty"),
    ("medium", SETTINGS_VALUE_X, ORANGE, "NORMAL", "OnClickNormalDifficulty"),
    ("hard", SETTINGS_VALUE_X + 140, RED, "HARD", "OnClickHardDifficulty"),
]

# ---- the flying hero ---------------------------------------------------------------------
# In the camera's space: it drops on its rope from high above to the display spot in front of
# the stage, touching the landing trigger (tagged MainCamera, which SelectionPlayer lands on)
# on the way, and flies off again later.
FLYER_SPOT = (-1.15, -1.3, 7.5)
FLYER_DROP = 13.3  # metres above the spot the drop starts
LANDING_ABOVE = 1.0
FLYER_YAW = 170
FLYER_KEYS = [(0, FLYER_DROP), (1.4, 0.6), (1.8, 0)]  # (time, height above the spot)
FLYER_EVENTS = [(0, "ShowPlayer"), (5.5, "FlyUp")]


def above(p, h):
    return [p[0], round(p[1] + h, 3), p[2]]


class MainMenu(Widgets):
    def __init__(self, classes):
        super().__init__(Builder(classes))

    # ---- small widgets ---------------------------------------------------------------------
    def call(self, target, call, arg=None):
        return self.b.call(target, call, arg, where=target)

    def at(self, pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
        """A rect's keywords: placed at `pos` from `anchor`, centred unless `pivot` says."""
        return dict(anchor=anchor, pivot=pivot, pos=pos, size=size)

    def box(self, name, color, rect, children=(), id=None, active=True, **image):
        """A rect with an image and no behaviour."""
        return self.b.obj(name, id=id, active=active,
                          comps=[self.rect(name, **rect), self.image(name, color, **image)],
                          children=children)

    def backdrop(self, id, color):
        return self.box("backGround", color, FULL, id=id, sprite=None, raycast=False)

    def slider(self, name, rect, calls=(), **fields):
        b = self.b
        return b.obj(name, id=name, comps=[
            self.rect(name, **rect),
            b.comp("Slider", name, maxValue=1, onValueChanged=b.calls(*calls) or None, **fields)])

    # ---- the stage ---------------------------------------------------------------------------
    def world(self):
        b = self.b
        return [
            b.copy("GameManager", id="gameManager"),
            b.obj("Environment", [b.comp("Environment", "Environment")]),
            b.obj("Camera", tag="MainCamera", pos=(0, 1.3, -6.2), comps=[
                b.comp("Camera", "Camera", clear="color", backgroundColor=[0.09, 0.16, 0.3, 1],
                       fieldOfView=40),
                b.comp("CameraRotation", "Camera", vehicleRoot=ref("vehicleRoot"), x=0.15),
                # The heroes' 3-D sounds are heard from here.
                b.comp("AudioListener", "Camera"),
            ], children=[self.flyer()]),
            b.obj("vehicleRoot", id="vehicleRoot", pos=(0, 1.05, 0)),
            b.obj("Stage", [b.comp("MeshRenderer", "Stage", mesh="cylinder")], pos=(0, -0.05, 0),
                  scale=(2.2, 0.1, 2.2)),
            b.obj("characterModelParent", id="characterModelParent", active=False, children=[
                b.obj(name, id="hero%d" % i, active=i == 0, rot=(0, 180, 0), pos=(0, 0, 0), comps=[
                    b.comp("CharacterBody", name, look=look),
                    b.comp("Animator", name, controller="hero")])
                for i, (name, look, _, _) in enumerate(HEROES)]),
            b.obj("MainMenuInstance", [b.comp(
                "MainMenuInstance", "MainMenuInstance", blackPanal=ref("blackPanal"),
                characterPrices=HERO_PRICES,
                allPanals=refs(["mainMenu", "modeSelection", "missionSelection", "settingPanal",
                                "privacyPanal"]),
                mainMenu=ref("mainMenu"))]),
        ]

    def flyer(self):
        b = self.b
        rot = [0, FLYER_YAW, 0]
        keys = [{"time": t, "position": above(FLYER_SPOT, h), "rotation": rot}
                for t, h in FLYER_KEYS]
        return b.obj("MenuFlyer", children=[
            b.obj("HeroDisplayPosition", id="flyerSpot", pos=FLYER_SPOT),
            b.obj("LandingSpot", tag="MainCamera", pos=above(FLYER_SPOT, LANDING_ABOVE), comps=[
                b.comp("SphereCollider", "LandingSpot", radius=0.35, isTrigger=True)]),
            b.obj("FlyingHero", id="flyingHero", pos=above(FLYER_SPOT, FLYER_DROP), rot=rot, comps=[
                b.comp("Rigidbody", "FlyingHero", isKinematic=True, useGravity=False),
                b.comp("CapsuleCollider", "FlyingHero", radius=0.3, height=1.8, center=[0, 0.9, 0]),
                b.comp("SelectionPlayer", "FlyingHero", Rope=ref("flyerRope"),
                       HeroDisplayPosition=ref("flyerSpot")),
                b.comp("LegacyAnimation", "FlyingHero", keys=keys,
                       events=[{"time": t, "function": f} for t, f in FLYER_EVENTS]),
            ], children=[
                b.obj("Figure", scale=(0.9, 0.9, 0.9), comps=[
                    b.comp("CharacterBody", "Figure", look="hero2"),
                    b.comp("Animator", "Figure", controller="selection")]),
                # The unit cylinder is 2 m tall: 20 m of rope whose lower end hangs 1.6 m above
                # the feet, over the raised hands.
                b.obj("Rope", id="flyerRope", active=False, pos=(0.25, 11.6, 0),
                      scale=(0.025, 10, 0.025),
                      comps=[b.mesh("cylinder", [0.92, 0.95, 1, 1], emission=[0.9, 0.95, 1, 0.35],
                                    where="Rope")]),
            ]),
        ])

    # ---- the canvas --------------------------------------------------------------------------
    def canvas(self):
        b = self.b
        return b.obj("MainMenu", comps=[b.comp("Canvas", "MainMenu")], children=[
            self.hero_selection(),
            self.mode_selection(),
            self.mission_selection(),
            self.exit_question(),
            self.settings(),
            self.privacy(),
            self.loading(),
            self.box("blackPanal", CLEAR, FULL, id="blackPanal", sprite=None, raycast=False),
        ])

    def screen(self, name, id, script, fields, children):
        """A full-screen panel of the menu, run by its Panal script."""
        b = self.b
        return b.obj(name, id=id, active=False,
                     comps=[self.rect(name, **FULL), b.comp(script, name, panal=ref(id), **fields)],
                     children=children)

    def header(self, id, title, panel, script, back, coins, more=True):
        """The bar over a screen: its title below it, back on the left, coins on the right, and
        (on the first two screens) settings, privacy and rating."""
        (back_name, back_id, back_text), (coins_name, text_name, text_id) = back, coins

        def tool(name, text, x, anchor, pivot, width, op):
            return self.button(name, text, id=None, color=BUTTON, font=34, anchor=anchor,
                               pivot=pivot, pos=(x, HEADER_ROW), size=(width, 84),
                               calls=[self.call(panel, script + "." + op)])
        left, right = ((0, 1), (0, 0.5)), ((1, 1), (1, 0.5))
        coin_box = self.box(coins_name, [0, 0, 0, 0.45], radius=42, rect=self.at(
            (-HEADER_MARGIN, HEADER_ROW), (330, 84), *right), children=[
            self.box("CoinIcon", GOLD, self.at((44, 0), (56, 56), anchor=(0, 0.5)),
                     sprite="circle", children=[self.label("$", 36, COIN_INK)]),
            self.text(text_name, "0", 46, GOLD, id=text_id, **self.at((30, 0), (230, 70))),
        ])
        tools = [tool("SettingsButton", "SETTINGS", -400, *right, 190, "OnClickSettings"),
                 tool("PrivacyButton", "PRIVACY", 250, *left, 170, "OnClickPrivacyPolicy"),
                 tool("RateUsButton", "RATE US", 430, *left, 170, "OnClickRateUs")] if more else []
        return self.box("header", BAR, id=id, sprite=None, rect=dict(
            anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, HEADER_H)),
            children=[
                self.text("Title", title, 64, ICE, **self.at((0, TITLE_Y), (1000, 100),
                                                               anchor=(0.5, 1))),
                self.button(back_name, back_text, id=back_id, color=BUTTON, anchor=left[0],
                            pivot=left[1], pos=(HEADER_MARGIN, HEADER_ROW), size=(200, 84),
                            calls=[self.call(panel, script + ".OnClickBack")]),
                coin_box,
            ] + tools)

    # ---- hero selection ----------------------------------------------------------------------
    def hero_selection(self):
        s = "MainMenuScript"
        fields = dict(
            backGround=ref("heroBackGround"), header=ref("HeroHeader"), footer=ref("heroFooter"),
            nextPanal=ref("modeSelection"), backPanal=ref("backPanal"), backBtn=ref("HeroBack"),
            settingPanal=ref("settingPanal"), privacyPanal=ref("privacyPanal"),
            playerCoins=ref("HeroCoinText"), playerCoinsTextMesh=ref("HeroCoinText"),
            buyBtn=ref("buyBtn"), playBtn=ref("playBtn"), lockImage=ref("lockImage"),
            priceText=ref("priceText"))
        fields.update({"%sText" % st: ref("%sText" % st) for st in STATS})
        fields.update({"%sSlider" % st: ref("%sSlider" % st) for st in STATS})
        fields.update(
            characterModelParent=ref("characterModelParent"),
            characters=refs("hero%d" % i for i in range(len(HEROES))),
            characterUIObj=refs("card%d" % i for i in range(len(HEROES))),
            heroColors=[[round(c * TINT_SHADE, 4) for c in face[:3]] + [TINT_ALPHA]
                        for _, _, _, face in HEROES])

        def arrow(name, text, x, op):
            return self.button(name, text, id=None, color=[0.2, 0.3, 0.5, 0.9], font=56,
                               radius=50, pos=(x, 60), size=(100, 100),
                               calls=[self.call("mainMenu", s + "." + op)])
        return self.screen("MainMenuPanal", "mainMenu", s, fields, [
            self.backdrop("heroBackGround", [0.2, 0.35, 0.6, 0.45]),
            self.header("HeroHeader", "<b>CHOOSE YOUR HERO</b>", "mainMenu", s,
                        ("backBtn", "HeroBack", "<b>EXIT</b>"),
                        ("HeroCoins", "playerCoins", "HeroCoinText")),
            self.stats(),
            self.buy_panel(),
            arrow("LeftButton", "<b><</b>", -300, "OnClickLeft"),
            arrow("RightButton", "<b>></b>", 300, "OnClickRight"),
            # Clear and below the buy panel on wide screens: taps pass through to PLAY.
            self.box("footer", CLEAR, id="heroFooter", sprite=None, raycast=False, rect=dict(
                anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, FOOTER_H)),
                children=[self.hero_card(i) for i in range(len(HEROES))]),
        ])

    def stats(self):
        rows = []
        for k, st in enumerate(STATS):
            row = st.capitalize() + "Row"
            rows.append(self.b.obj(row, comps=[self.rect(row, **self.at((0, 70 - 80 * k), (460, 70)))],
                                   children=[
                self.text("Label", "<b>%s</b>" % st.upper(), 32, ICE, align="left",
                          **self.at((-150, 0), (160, 60))),
                self.slider(st + "Slider", self.at((40, 0), (220, 26)), interactable=False,
                            fillColor=SLIDER_FILL, backgroundColor=TRACK, handleColor=NO_HANDLE,
                            calls=[self.call("mainMenu", "MainMenuScript.OnSliderValueChange")]),
                self.text(st + "Text", "00", 36, id=st + "Text", **self.at((195, 0), (80, 60))),
            ]))
        return self.box("StatsPanel", CARD, self.at((110, 40), (520, 400), (0, 0.5), (0, 0.5)),
                        radius=32, children=[
            self.text("StatsTitle", "<b>HERO STATS</b>", 40, GOLD, **self.at((0, 150), (460, 60))),
        ] + rows)

    def buy_panel(self):
        s = "MainMenuScript"
        return self.box("BuyPanel", CARD, self.at((-110, 40), (460, 400), (1, 0.5), (1, 0.5)),
                        radius=32, children=[
            self.box("lockImage", [0, 0, 0, 0.5], self.at((0, 120), (110, 110)), id="lockImage",
                     active=False, sprite="circle", raycast=False,
                     children=[self.label("<b>LOCKED</b>", 24, GOLD)]),
            self.text("priceText", "OWNED", 60, GOLD, id="priceText", **self.at((0, 20), (420, 80))),
            self.button("buyBtn", "<b>BUY</b>", active=False, color=GREEN, font=52, pos=(0, -110),
                        size=(360, 110), calls=[self.call("mainMenu", s + ".OnClickBuyCharacter")]),
            self.button("playBtn", "<b>PLAY</b>", color=ORANGE, font=56, pos=(0, -110),
                        size=(360, 110), calls=[self.call("mainMenu", s + ".OnClickNext")]),
        ])

    def hero_card(self, i):
        b = self.b
        _, _, title, face = HEROES[i]
        no_ray = dict(raycast=False)
        name = "HeroCard%d" % (i + 1)
        return self.button(name, None, id="card%d" % i, color=CARD, radius=28,
                           anchor=(0.5, 0), pivot=(0.5, 0.5),
                           pos=((i - len(HEROES) // 2) * HERO_CARD_STEP, HERO_CARD_Y),
                           size=HERO_CARD,
                           calls=[self.call("mainMenu", "MainMenuScript.OnClickHero", i)],
                           children=[b.obj("Frame", comps=[self.rect("Frame", **FULL)], children=[
            self.box("Portrait", CLEAR, self.at((0, 28), (270, 190)), sprite=None, **no_ray,
                     children=[
                self.box("Face", face, self.at((0, 20), (110, 110)), sprite="circle", **no_ray,
                         children=[self.label("<b>%d</b>" % (i + 1), 56)]),
                self.text("Name", "<b>%s</b>" % title, 34, **self.at((0, -62), (270, 50))),
            ]),
            # Shown by the script on the chosen hero's card.
            self.box("Highlight", [0.62, 0.88, 1, 0.28], self.at((0, 0), HERO_CARD),
                     active=False, radius=28, **no_ray),
            self.text("Status", "LOCKED", 30, [0.75, 0.8, 0.9, 1], **self.at((0, -100), (280, 44))),
            self.box("Lock", [0, 0, 0, 0.55], self.at((112, 100), (60, 60)), active=HERO_PRICES[i] > 0,
                     sprite="circle", **no_ray, children=[self.label("<b>L</b>", 30, GOLD)]),
        ])])

    # ---- mode selection ----------------------------------------------------------------------
    def mode_selection(self):
        s = "ModeSelectionScript"

        def mode(name, badge, letter, title, line, x, ops):
            return self.button(name, None, id=None, color=CARD, radius=40, pos=(x, -30),
                               size=(620, 560), calls=[self.call("modeSelection", s + "." + op)
                                                       for op in ops], children=[
                self.box("Badge", badge, self.at((0, 110), (260, 260)), sprite="circle",
                         raycast=False, children=[self.label("<b>%s</b>" % letter, 140)]),
                self.text("Title", "<b>%s</b>" % title, 60, **self.at((0, -90), (560, 80))),
                self.text("Line", line, 34, [0.75, 0.82, 0.95, 1], **self.at((0, -170), (540, 90))),
            ])
        return self.screen("ModeSelectionPanal", "modeSelection", s, dict(
            backGround=ref("modeBackGround"), header=ref("ModeHeader"),
            nextPanal=ref("missionSelection"), backPanal=ref("mainMenu"), backBtn=ref("ModeBack"),
            settingPanal=ref("settingPanal"), privacyPanal=ref("privacyPanal"),
            playerCoins=ref("ModeCoinText"), loadingPanal=ref("loadingPanal")), [
            self.backdrop("modeBackGround", NIGHT),
            self.header("ModeHeader", "<b>SELECT MODE</b>", "modeSelection", s,
                        ("BackButton", "ModeBack", "<b>BACK</b>"),
                        ("ModeCoins", "ModeCoinText", "ModeCoinText")),
            mode("StoryModeButton", [0.25, 0.6, 0.95, 1], "S", "STORY MODE",
                 "Thirty missions across the frozen city.", -380,
                 ["OnClickMissionMode", "OnClickNext"]),
            mode("OpenWorldButton", ORANGE, "O", "OPEN WORLD",
                 "Roam the city freely and stop crime.", 380, ["OnClickOpenWorld"]),
        ])

    # ---- mission selection -------------------------------------------------------------------
    def mission_selection(self):
        b = self.b
        s = "MissionSelectionScript"
        grid = b.obj("MissionsGrid", id="MissionsGrid", comps=[self.rect(
            "MissionsGrid", pivot=(GRID_PIVOT_X, 0.5), pos=(GRID_X, 0),
            size=(2 * MISSION_PAD + MISSIONS * MISSION_STEP, 600))],
            children=[self.mission_card(i) for i in range(MISSIONS)])
        return self.screen("MissionSelectionPanal", "missionSelection", s, dict(
            backGround=ref("missionBackGround"), header=ref("MissionHeader"),
            nextPanal=ref("loadingPanal"), backPanal=ref("modeSelection"),
            backBtn=ref("MissionBack"), settingPanal=ref("settingPanal"),
            privacyPanal=ref("privacyPanal"), playerCoins=ref("MissionCoinText"),
            Missions=refs("m%d" % i for i in range(MISSIONS)), highlightedColor=[1, 0.78, 0.2, 1],
            MissionsGrid=ref("MissionsGrid")), [
            self.backdrop("missionBackGround", NIGHT),
            self.header("MissionHeader", "<b>SELECT MISSION</b>", "missionSelection", s,
                        ("BackButton", "MissionBack", "<b>BACK</b>"),
                        ("MissionCoins", "MissionCoinText", "MissionCoinText"), more=False),
            b.obj("MissionsView", comps=[
                self.rect("MissionsView", anchor=(0, 0.5), anchor_max=(1, 0.5), pivot=(0.5, 0.5),
                          pos=(0, -40), size=(0, 640)),
                b.comp("ScrollArea", "MissionsView", content=ref("MissionsGrid"), horizontal=True,
                       vertical=False)], children=[grid]),
            self.text("Hint", "Drag to see every mission", 34, [0.7, 0.78, 0.92, 1],
                      **self.at((0, 70), (1200, 60), anchor=(0.5, 0))),
        ])

    def mission_card(self, i):
        """A mission's card. The script reads its second child's first child (the ribbon's
        plain mark) and colours every text of the unlocked cards."""
        no_ray = dict(raycast=False)
        x = MISSION_PAD + MISSION_STEP / 2 + i * MISSION_STEP
        return self.button("Mission%d" % (i + 1), None, id="m%d" % i, color=[0.25, 0.35, 0.55, 1],
                           radius=36, anchor=(0, 0.5), pivot=(0.5, 0.5), pos=(x, 0),
                           size=MISSION_CARD,
                           calls=[self.call("missionSelection", "MissionSelectionScript.OnClickMission", i)],
                           children=[
            self.box("Face", CARD, self.at((0, 0), (464, 544)), radius=30, **no_ray, children=[
                self.text("Number", "<b>%d</b>" % (i + 1), 100, **self.at((0, 170), (440, 110)))]),
            self.box("Ribbon", CLEAR, self.at((0, 60), (440, 8)), sprite=None, **no_ray, children=[
                self.box("Plain", [0.45, 0.8, 1, 0.7], FULL, sprite=None, **no_ray)]),
            self.text("Title", "<b>LEVEL %d</b>" % (i + 1), 50, ICE, **self.at((0, 0), (440, 80))),
            self.box("Play", [1, 1, 1, 0.12], self.at((0, -170), (300, 90)), radius=45, **no_ray,
                     children=[self.label("<b>PLAY</b>", 44)]),
            self.box("LockOverlay", [0.02, 0.03, 0.08, 0.78], FULL, radius=36, children=[
                self.box("LockBadge", [0.06, 0.08, 0.16, 0.95], self.at((0, -165), (150, 150)),
                         sprite="circle", **no_ray, children=[self.label("<b>LOCKED</b>", 28, GOLD)])]),
        ])

    # ---- dialogs -----------------------------------------------------------------------------
    def exit_question(self):
        b = self.b
        m = "MainMenuScript"
        return b.obj("ExitQuestion", id="exitQuestion", active=False,
                     comps=[self.rect("ExitQuestion", **FULL)], children=[
            self.box("backPanal", [0, 0, 0, 0.65], FULL, id="backPanal", active=False, sprite=None,
                     children=[
                # Shown with the square banner: right of it and below the banner.
                self.box("Card", CARD, self.at(AD_CLEAR, (900, 440)), radius=44, children=[
                    self.text("Question", "<b>Exit the game?</b>", 64,
                              **self.at((0, 110), (800, 100))),
                    self.button("YesButton", "<b>YES</b>", id=None, color=RED, font=48,
                                pos=(-180, -90), size=(300, 100),
                                calls=[self.call("mainMenu", m + ".OnClickExit")]),
                    self.button("NoButton", "<b>NO</b>", id=None, color=GREEN, font=48,
                                pos=(180, -90), size=(300, 100),
                                calls=[self.call("mainMenu", m + ".OnClickNo")]),
                ])]),
        ])

    def settings(self):
        b = self.b
        p = "settingPanal"
        s = "SettingScript"

        def rows(table):
            """The rows stacked down from SETTINGS_TOP, each as tall as it says."""
            out, top = [], SETTINGS_TOP
            for name, label, height, children in table:
                out.append(b.obj(name, comps=[self.rect(name, **self.at(
                    (0, top - height / 2), (SETTINGS_WIDTH, height)))], children=[
                    self.text("Label", "<b>%s</b>" % label, 38, ICE, align="left",
                              **self.at(**SETTINGS_LABEL))] + children))
                top -= height
            return out

        def toggle(name, text, color, op, active=True):
            return self.button(name, "<b>%s</b>" % text, color=color, active=active,
                               pos=(SETTINGS_VALUE_X, 0), size=(220, 80),
                               calls=[self.call(p, s + "." + op)])

        def volume(name, value, op):
            return self.slider(name, self.at((SETTINGS_VALUE_X, 0), (420, 30)), value=value,
                               fillColor=SLIDER_FILL, backgroundColor=TRACK,
                               calls=[self.call(p, s + "." + op)])

        def level(name, text, x, op):
            return self.button(name, text, id=None, color=BUTTON, font=28, pos=(x, -50),
                               size=(130, 56), calls=[self.call(p, s + "." + op)])

        def fill(name, color, x, active):
            return self.box(name, color, self.at((x, 0), (130, 36)), id=name, active=active,
                            radius=18, raycast=False)

        def arrow(name, text, x, op):
            return self.button(name, text, id=None, color=BUTTON, font=44, radius=40, pos=(x, 0),
                               size=(80, 80), calls=[self.call(p, s + "." + op)])

        graphics = [self.box(name, TRACK, self.at((SETTINGS_VALUE_X, 0), (240, 80)),
                             id="graphics%d" % i, active=i == 0, radius=40, raycast=False,
                             children=[self.label("<b>%s</b>" % text, 40, GOLD)])
                    for i, (name, text) in enumerate([("graphicsHigh", "HIGH"),
                                                      ("graphicsMedium", "MEDIUM"),
                                                      ("graphicsLow", "LOW")])]
        fields = dict(
            characters=ref("characterModelParent"), controlSensitivity=ref("controlSensitivity"),
            soundSliderNew=ref("soundSliderNew"), musicSliderNew=ref("musicSliderNew"),
            graphics=refs("graphics%d" % i for i in range(3)), bgmOn=ref("bgmOn"),
            bgmOf=ref("bgmOf"), soundFxOn=ref("soundFxOn"), soundFxOf=ref("soundFxOf"),
            difficultySlider=ref("difficultySlider"), easyFill=ref("easyFill"),
            mediumFill=ref("mediumFill"), hardFill=ref("hardFill"))
        return b.obj(p, id=p, active=False, comps=[
            self.rect(p, **FULL), self.image(p, [0, 0, 0, 0.6], sprite=None),
            b.comp(s, p, panal=ref(p), **fields)], children=[
            # Below the banner at the top centre.
            self.box("Card", CARD, self.at((0, AD_CLEAR[1]), (1240, 860)), radius=44, children=[
                self.text("Title", "<b>SETTINGS</b>", 66, GOLD, **self.at((0, 368), (800, 90))),
                *rows([
                    ("MusicRow", "MUSIC", SETTINGS_ROW_H, [
                        toggle("bgmOn", "ON", GREEN, "OnclickOnBGM"),
                        toggle("bgmOf", "OFF", GREY, "OnclickOffBGM", active=False)]),
                    ("EffectsRow", "EFFECTS", SETTINGS_ROW_H, [
                        toggle("soundFxOn", "ON", GREEN, "OnclickOnSoundFx"),
                        toggle("soundFxOf", "OFF", GREY, "OnclickOffSoundFx", active=False)]),
                    ("MusicVolumeRow", "MUSIC VOLUME", SETTINGS_ROW_H, [
                        volume("musicSliderNew", 1, "OnMusicChange")]),
                    ("EffectsVolumeRow", "EFFECTS VOLUME", SETTINGS_ROW_H, [
                        volume("soundSliderNew", 1, "OnSoundChange")]),
                    ("SensitivityRow", "SENSITIVITY", SETTINGS_ROW_H, [
                        volume("controlSensitivity", 0.5, "OnSensitivityChange")]),
                    # Taller: the level buttons sit under the fills that mark the chosen level.
                    ("DifficultyRow", "DIFFICULTY", 120, [
                        self.slider("difficultySlider", self.at((SETTINGS_VALUE_X, 40), (420, 16)),
                                    interactable=False, fillColor=[1, 0.78, 0.2, 0],
                                    backgroundColor=[0.02, 0.04, 0.1, 0], handleColor=NO_HANDLE),
                        *[fill(n + "Fill", c, x, n == "easy") for n, x, c, _, _ in DIFFICULTIES],
                        *[level(t.capitalize() + "Button", t, x, op)
                          for _, x, _, t, op in DIFFICULTIES]]),
                    ("GraphicsRow", "GRAPHICS", SETTINGS_ROW_H, [
                        arrow("GraphicsLeftButton", "<b><</b>", SETTINGS_VALUE_X - 180,
                              "OnClickLeftGraphics"),
                        *graphics,
                        arrow("GraphicsRightButton", "<b>></b>", SETTINGS_VALUE_X + 180,
                              "OnClickRightGraphics")]),
                ]),
                self.button("CloseSettingsButton", "<b>CLOSE</b>", id=None, color=ORANGE, font=44,
                            pos=(0, -375), size=(300, 90), calls=[self.call(p, s + ".OnClickBack")]),
            ])])

    def privacy(self):
        b = self.b
        p = "privacyPanal"
        link = "PrivacyLinkButton"
        return b.obj(p, id=p, active=False, comps=[
            self.rect(p, **FULL), self.image(p, [0, 0, 0, 0.6], sprite=None),
            b.comp("PrivacyPanal", p, panal=ref(p), characters=ref("characterModelParent"))],
            children=[
            self.box("Card", [0.97, 0.98, 1, 1], self.at((0, -20), (1100, 640)), radius=44,
                     children=[
                self.text("Title", "<b>PRIVACY</b>", 66, [0.1, 0.2, 0.38, 1],
                          **self.at((0, 230), (800, 90))),
                self.text("Notice", "Frost City keeps your progress on this device. Ads and "
                          "analytics use your data as our privacy policy explains.", 38,
                          [0.2, 0.24, 0.32, 1], **self.at((0, 70), (960, 200))),
                # A link: its text is the button.
                b.obj(link, comps=[
                    self.rect(link, **self.at((0, -70), (520, 70))),
                    b.comp("Button", link, onClick=b.calls(
                        self.call(p, "PrivacyPanal.OnPrivacyLinkClicked"))),
                    b.comp("Text", link, text="<b>Read the privacy policy</b>", fontSize=40,
                           color=[0.15, 0.4, 0.85, 1])]),
                self.button("ClosePrivacyButton", "<b>CLOSE</b>", id=None, color=ORANGE, font=44,
                            pos=(0, -210), size=(300, 90),
                            calls=[self.call(p, "PrivacyPanal.OnClickBack")]),
            ])])

    def loading(self):
        x = AD_CLEAR[0]  # shown with the square banner: centred right of it
        return self.box("loadingPanal", [0.05, 0.09, 0.18, 1], FULL, id="loadingPanal",
                        active=False, sprite=None, children=[
            self.text("Title", "<b>FROST CITY</b>", 150, ICE,
                      **self.at((x, AD_CLEAR[1] + 120), (1000, 200))),
            self.text("LoadingText", "Loading...", 54, WHITE,
                      **self.at((x, AD_CLEAR[1] - 80), (800, 80))),
            self.text("Tip", "Tip: freeze a car before it reaches you.", 36, [0.7, 0.78, 0.92, 1],
                      **self.at((x, 120), (1100, 60), anchor=(0.5, 0))),
        ])

    def scene(self):
        return {"name": "MainMenu", "objects": self.world() + [self.canvas()]}


def write(classes, out):
    """Writes the menu scene under the asset folder `out`; returns what was left out."""
    m = MainMenu(classes)
    scene = m.scene()
    (out / "scenes").mkdir(parents=True, exist_ok=True)
    (out / "scenes/1_mainmenu.json").write_text(json.dumps(scene, indent=1) + "\n")
    return m.b.dropped


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=str(ROOT / "assets"), help="asset folder to write")
    args = ap.parse_args()
    out = Path(args.out)
    report(write(ClassIndex(ROOT / "src"), out))
    print("wrote %s" % (out / "scenes/1_mainmenu.json"))


if __name__ == "__main__":
    main()
