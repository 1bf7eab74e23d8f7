"""What breaks in the gameplay scene: the pick-up pools that broken and frozen props drop
from (ObjectPooler, about ten of each)."""

POOL_SIZE = 10

# Pool tag -> the pick-up template it copies.
PICKUP_POOLS = [
    ("Health", "pickups/HealthPickUp"),
    ("Energy", "pickups/EnergyPickUp"),
    ("Medic", "pickups/MedicPickUp"),
    ("Money", "pickups/PickUpMoney"),
]


def pooler(b):
    """The scene's ObjectPooler: its copies are made under it, inactive, at its first frame."""
    pools = [{"tag": tag, "objectTemplate": {"template": t}, "size": POOL_SIZE}
             for tag, t in PICKUP_POOLS]
    return b.obj("ObjectPooler", id="ObjectPooler",
                 comps=[b.comp("ObjectPooler", "ObjectPooler", pools=pools)])
