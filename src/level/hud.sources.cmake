# The HUD: bars, stars, item buttons and warnings, the mini-map and big map, the pick-ups.
list(APPEND FC_LEVEL_SOURCES HUDManager.cpp GameUI.cpp MoveMap.cpp IPickAble.cpp EnergyPickUp.cpp
     HealthPickUp.cpp MoneyBagPickUp.cpp PickUpMoney.cpp PickUpHelpers.cpp)
