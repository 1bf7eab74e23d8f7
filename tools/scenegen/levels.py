"""The thirty story levels as data: flags, start places, checkpoints, arrow targets, coins.

Places are city anchors ("spawn:3", "roof:B147", "road:R4@0.3"), resolved through the anchor
dump of the generated city, so the content follows the city when its parameters change.
"""

# Catalog checkpoint counts (TotalCheckPoints) of the levels that use the hero's checkpoint
# trail; the other levels have none.
CHECKPOINTS = {1: 2, 2: 2, 6: 3, 7: 3, 8: 12, 11: 3, 12: 3, 14: 3}

# Levels whose arrow is shown by the level manager.
ARROW_LEVELS = {1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 21, 26, 28}

# Coin levels: coins laid along roads (50 each: CashToCollect / 50, trimmed for level 5/10).
COINS = {5: 200, 10: 200, 19: 30, 29: 60}

FLAGS = {
    1: dict(IsCheckPointLevel=True),
    2: dict(IsCheckPointLevel=True, IsEnemyHitLevel=True),
    3: dict(IsCarsHitLevel=True),
    4: dict(UseHoverCar=True, IsCarsHitLevel=True),
    5: dict(),
    6: dict(UseHoverBoard=True, IsCheckPointLevel=True),
    7: dict(IsCheckPointLevel=True, IsHelicopterHitLevel=True),
    8: dict(IsCheckPointLevel=True),
    9: dict(UseHoverBike=True, IsCarsHitLevel=True),
    10: dict(),
    11: dict(IsCheckPointLevel=True, IsEnemyHitLevel=True),
    12: dict(IsCheckPointLevel=True),
    13: dict(UseHoverCar=True, IsCarsHitLevel=True),
    14: dict(IsCheckPointLevel=True, IsEnemyHitLevel=True),
    15: dict(UseHoverBike=True, IsCarsHitLevel=True),
    16: dict(UseHoverCar=True, IsCarsHitLevel=True),
    17: dict(IsCarsHitLevel=True),
    18: dict(UseHoverCar=True, IsCarsHitLevel=True),
    19: dict(UseHoverBoard=True, IsStuntLevel=True),
    20: dict(IsEnemyHitLevel=True),
    21: dict(IsCarsHitLevel=True),
    22: dict(IsEnemyHitLevel=True),
    23: dict(IsRescueLevel=True),
    24: dict(IsEnemyHitLevel=True),
    25: dict(IsEnemyHitLevel=True),
    26: dict(IsCarsHitLevel=True),
    27: dict(IsEnemyHitLevel=True, IsEndAnimation=True),
    28: dict(IsHelicopterHitLevel=True),
    29: dict(IsStuntLevel=True),
    30: dict(IsEnemyHitLevel=True, IsEndAnimation=True),
}

# Levels with a helicopter flying a path (7: the criminals' helicopter; 28 the same story).
HELICOPTER_LEVELS = {7, 28}

# Arrow targets of levels without checkpoints: how many markers, placed at objectives.
ARROW_MARKERS = {4: 1, 9: 1, 13: 1, 16: 1, 17: 5, 18: 1, 21: 1, 26: 1, 28: 1}

# The start place of each level: streets for most, a rooftop for the rooftop stories.
ROOFTOP_STARTS = {7, 19, 20, 25}

# The twelve open-world challenges (templates), by catalog level: every special case of the
# challenge sequence (hover levels hide the hero, 5 and 6 place it, the rest get arrow + trail).
CHALLENGE_LEVELS = [1, 2, 3, 4, 5, 6, 9, 10, 11, 13, 15, 19]


def opening_seconds(level_id):
    return 16.0 if level_id == 8 else 5.0
