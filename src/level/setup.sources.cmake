list(APPEND FC_LEVEL_SOURCES LevelSetupHelpers.cpp MissionManager.cpp ArrowFollowTarget.cpp
    LevelManager.cpp LevelManagerRides.cpp GamePlayUI.cpp GamePlayUIAids.cpp
    GamePlayUILevelEnd.cpp)
