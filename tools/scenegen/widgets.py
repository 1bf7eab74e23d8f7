"""Widget helpers shared by the gameplay screen (ui.py) and the main menu (mainmenu.py).

Every helper writes through the Builder, so a widget of a class not yet built is left out and
reported like any other component.
"""

from scene import FULL, rect_fields

WHITE = [1, 1, 1, 1]
PANEL = [0.1, 0.15, 0.26, 0.97]
ACCENT = [0.25, 0.6, 0.95, 1]
DIM = [0, 0, 0, 0.55]

# The ads' boxes on the canvas, in canvas units: the banner (720x120) at the top centre and the
# square banner (720x600) at the bottom left. Panels shown with the square banner centre their
# card in the area right of it and below the banner: the card's centre is offset by AD_CLEAR
# from the screen's, whatever the screen's shape. Cards stay within 860x780 so they fit that
# area from 16:9 to 20:9.
AD_CLEAR = (360, -55)

# `button(id=BY_NAME)`: the button's scene id is its name (id=None: no id).
BY_NAME = object()


class Widgets:
    def __init__(self, b):
        self.b = b

    def rect(self, where, **kw):
        return self.b.comp("UiRect", where, **rect_fields(**kw))

    def image(self, where, color, sprite="rounded", radius=None, raycast=None, **kw):
        return self.b.comp("Image", where, color=color, sprite=sprite, cornerRadius=radius,
                           raycastTarget=raycast, **kw)

    def text(self, name, text, font, color=WHITE, id=None, align=None, active=True, **rk):
        b = self.b
        comps = [self.rect(name, **rk)] if rk else []
        comps.append(b.comp("Text", name, text=text, fontSize=font, color=color, alignment=align))
        return b.obj(name, id=id, active=active, comps=comps)

    def label(self, text, size, color=WHITE):
        # "<" and ">" alone are shown as typed, not read as rich-text tags.
        plain = text in ("<", ">")
        return self.b.obj("Label", comps=[self.b.comp("Text", "Label", text=text, fontSize=size,
                                                      color=color, richText=False if plain else None)])

    def button(self, name, label, calls=(), id=BY_NAME, color=ACCENT, size=(320, 100), pos=(0, 0),
               anchor=(0.5, 0.5), font=40, active=True, children=(), sprite="rounded",
               pivot=None, radius=None):
        """A clickable rect with a centred Label (none when `label` is None) before `children`."""
        b = self.b
        return b.obj(name, id=name if id is BY_NAME else id, active=active,
                     comps=[self.rect(name, anchor=anchor, pivot=pivot, pos=pos, size=size),
                            self.image(name, color, sprite=sprite, radius=radius),
                            b.comp("Button", name, onClick=b.calls(*calls))],
                     children=([] if label is None else [self.label(label, font)])
                     + list(children))

    def panel(self, name, comps=(), children=(), id=None, active=False, dim=True):
        b = self.b
        cs = [self.rect(name, **FULL)]
        if dim:
            cs.append(self.image(name, DIM, sprite="rect"))
        return b.obj(name, id=id if id is not None else name, active=active,
                     comps=cs + [c for c in comps if c is not None], children=children)

    def card(self, size=(1100, 760), children=(), color=PANEL, pos=(0, 0)):
        return self.b.obj("Card", comps=[self.rect("Card", pos=pos, size=size),
                                         self.image("Card", color, radius=40)],
                          children=children)
