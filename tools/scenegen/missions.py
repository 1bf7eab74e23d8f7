"""Mission content of the gameplay scene: the route line's parts and the story mission roots.

`fill(b, scene)` runs after the scene is built. It gives `lineNavigator` its route line
(`DrawLineRenderer` with a planning agent on a child) and fills each `MissionRoot<i>` from
`ROOTS`, the table the story content writes. A root entry is:

    ROOTS[i] = {                        # i = level Id (1..20), the root "MissionRoot<i>"
        "script": ("M_Mission_1", {"hitEffects": ref("...")}),  # type, extra scene fields
        "status": "status",             # the script's status field (left at the scene's 0)
        "tasks": [                      # in chain order; every one an inactive child
            task("missionStart", "M_MissionStart", startPoint=START),
            task("cutScene", "M_SimpleCutScene", time=6, cam=ref("cutCam1")),
            task("killGangsters", "M_KillEnemy", enemiesToKill=4,
                 allEnemies=refs([...])),
            task("missionEnd", "M_MissionEnd", timeToComplete=1),
        ],
        "children": [...],              # checkpoints, "Detector", "GetIn" triggers
        "world": [...],                 # top-level objects of the mission (its enemies...)
    }

A task's object is named after the script field that holds it, with the id
"m<i>_<field>"; the script's field of that name references it, so the script's fields fill
themselves. `START` stands for the root's own "startPoint" child. Fields the build does not
describe are left out (and reported), as everywhere in the generator. A task's `adopt` lists
ids of objects built elsewhere (a cut scene's shot) that move under the task's object, so they
go off with it.
"""

from scene import ref

START = "__start__"  # the root's startPoint, resolved per root

# Story mission roots by level Id; the story content fills it.
ROOTS = {}


def task(field, type_, children=(), active=False, adopt=(), **fields):
    """One task object of a root: the object is named after the script's `field`."""
    return {"field": field, "type": type_, "fields": fields, "children": list(children),
            "active": active, "adopt": list(adopt)}


def _take(objs, oid):
    """Removes the object with id `oid` from the tree `objs` and returns it."""
    for i, o in enumerate(objs):
        if o.get("id") == oid:
            return objs.pop(i)
        found = _take(o.get("children", []), oid)
        if found is not None:
            return found
    return None


def _resolve(v, start_id):
    if v == START:
        return ref(start_id)
    if isinstance(v, list):
        return [_resolve(x, start_id) for x in v]
    return v


def _fill_root(b, scene, root, i, entry):
    start = next((c for c in root.get("children", []) if c.get("name") == "startPoint"), None)
    start_id = "m%d_startPoint" % i
    if start is not None and "id" not in start:
        b._claim_id(start, start_id)
    where = root["name"]
    script_type, script_fields = entry.get("script", (None, {}))
    links = {}
    for t in entry.get("tasks", []):
        oid = "m%d_%s" % (i, t["field"])
        fields = {k: _resolve(v, start_id) for k, v in t["fields"].items()}
        comp = b.comp(t["type"], where + "/" + t["field"], **fields)
        adopted = []
        for aid in t.get("adopt", []):
            o = _take(scene["objects"], aid)
            if o is None:
                raise ValueError("ROOTS[%d].%s: no object %r to adopt" % (i, t["field"], aid))
            adopted.append(o)
        root.setdefault("children", []).append(
            b.obj(t["field"], comps=[comp], children=t["children"] + adopted, id=oid,
                  active=t["active"]))
        links[t["field"]] = ref(oid)
    root.setdefault("children", []).extend(entry.get("children", []))
    scene["objects"].extend(entry.get("world", []))
    if script_type:
        fields = dict(links)
        fields.update({k: _resolve(v, start_id) for k, v in script_fields.items()})
        comp = b.comp(script_type, where, **fields)
        if comp is not None:
            root.setdefault("components", []).append(comp)


def _route_line(b, nav):
    """The route line: `DrawLineRenderer` on the line's object, its planning agent on an
    inactive child (warped to each route's start, so it must not carry the line; switched on
    where the first route starts, so it never waits off the mesh)."""
    line = b.comp("DrawLineRenderer", "lineNavigator", agent=ref("routeAgent"),
                  line=ref("lineNavigator"), Difference=1)
    if line is None:
        return
    nav.setdefault("components", []).append(line)
    for c in nav.get("components", []):
        if c["type"] == "LineRenderer":
            c["enabled"] = False  # hidden until a route is shown
    agent = b.comp("NavMeshAgent", "lineNavigator/routeAgent", speed=0, radius=0.3,
                   obstacleAvoidance=False, updatePosition=False, updateRotation=False)
    nav.setdefault("children", []).append(
        b.obj("routeAgent", comps=[agent], id="routeAgent", active=False))


def fill(b, scene):
    objs = scene["objects"]
    by_name = {o.get("name"): o for o in objs}
    nav = by_name.get("lineNavigator")
    if nav is not None:
        _route_line(b, nav)
    for i, entry in sorted(ROOTS.items()):
        root = by_name.get("MissionRoot%d" % i)
        if root is None:
            raise ValueError("ROOTS[%d]: no MissionRoot%d in the scene" % (i, i))
        _fill_root(b, scene, root, i, entry)
