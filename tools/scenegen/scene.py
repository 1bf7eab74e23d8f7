"""Small builders for scene-file objects (see src/platform/core/SceneFile.h).

Components are written only when their class is in the build, and only with the fields the
class describes; what is left out is collected in `Builder.dropped` for the report.
"""


def ref(obj_id):
    return {"ref": obj_id}


def refs(ids):
    return [ref(i) for i in ids]


def tmpl(name):
    return {"template": name}


class Builder:
    def __init__(self, classes):
        self.classes = classes
        self.dropped = []  # (what, where)
        self.ids = set()

    # ---- objects -------------------------------------------------------------------------
    def _claim_id(self, o, id):
        """Gives `o` the scene-wide `id`; ids are unique within the file."""
        if id is None:
            return
        if id in self.ids:
            raise ValueError("duplicate id " + id)
        self.ids.add(id)
        o["id"] = id

    @staticmethod
    def _pose(o, pos, rot, scale):
        for key, v in (("position", pos), ("rotation", rot), ("scale", scale)):
            if v is not None:
                o[key] = [round(float(x), 3) for x in v]

    def obj(self, name, comps=(), children=(), id=None, tag=None, layer=None, active=True,
            pos=None, rot=None, scale=None):
        o = {"name": name}
        self._claim_id(o, id)
        if tag:
            o["tag"] = tag
        if layer:
            o["layer"] = layer
        if not active:
            o["active"] = False
        self._pose(o, pos, rot, scale)
        cs = [c for c in comps if c is not None]
        if cs:
            o["components"] = cs
        ch = [c for c in children if c is not None]
        if ch:
            o["children"] = ch
        return o

    def copy(self, template, id=None, name=None, active=None, pos=None, rot=None, scale=None):
        o = {"template": template}
        self._claim_id(o, id)
        if name:
            o["name"] = name
        if active is not None:
            o["active"] = active
        self._pose(o, pos, rot, scale)
        return o

    # ---- components ----------------------------------------------------------------------
    def comp(self, type, where="", enabled=True, **fields):
        if not self.classes.has(type):
            self.dropped.append(("component " + type, where))
            return None
        known = self.classes.all_fields(type)
        out = {}
        for k, v in fields.items():
            if v is None:
                continue
            if k not in known:
                self.dropped.append(("field " + type + "." + k, where))
                continue
            out[k] = v
        c = {"type": type}
        if not enabled:
            c["enabled"] = False
        if out:
            c["fields"] = out
        return c

    def call(self, target_id, call, arg=None, where=""):
        """A button binding; left out while the class or its operation is not built."""
        cls, op = call.split(".", 1)
        if not self.classes.has(cls) or not self.classes.has_op(cls, op):
            self.dropped.append(("call " + call, where))
            return None
        c = {"target": ref(target_id), "call": call}
        if arg is not None:
            c["arg"] = arg
        return c

    def calls(self, *cs):
        return [c for c in cs if c is not None]

    # ---- shapes --------------------------------------------------------------------------
    def mesh(self, mesh, color, texture=None, emission=None, shadows=True, where=""):
        m = {"color": list(color) if len(color) == 4 else list(color) + [1]}
        if texture:
            m["texture"] = texture
        if emission:
            m["emission"] = list(emission)
        return self.comp("MeshRenderer", where, mesh=mesh, materials=[m],
                         castShadows=None if shadows else False)

    def part(self, name, mesh, color, pos, scale, rot=None, **kw):
        return self.obj(name, [self.mesh(mesh, color, **kw)], pos=pos, scale=scale, rot=rot)


def report(dropped):
    """Prints what the generators left out, once per kind, with the number of places."""
    if not dropped:
        return
    seen = {}
    for what, where in dropped:
        seen.setdefault(what, set()).add(where)
    print("left out (class, field or operation not in the build yet):")
    for what in sorted(seen):
        print("  %s  (%d place%s)" % (what, len(seen[what]), "" if len(seen[what]) == 1 else "s"))


# ---- UI ----------------------------------------------------------------------------------
def rect_fields(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return dict(anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
                pivot=list(pivot or anchor), position=list(pos), size=list(size))


FULL = dict(anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0))


def on_layer(o, layer):
    """Puts `o` and everything under it on `layer` (copies that must sit on one layer)."""
    o["layer"] = layer
    for c in o.get("children", []):
        on_layer(c, layer)
    return o
