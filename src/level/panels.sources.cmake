list(APPEND FC_LEVEL_SOURCES PauseControls.cpp PausePanal.cpp PausedPanal.cpp LevelEndPanal.cpp
    LevelCompletePanal.cpp LevelFailPanal.cpp RevivePanal.cpp)
