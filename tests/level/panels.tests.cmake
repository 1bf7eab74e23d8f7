fc_test(level_panels_tests SOURCES PanelsRig.cpp PanelsLevelEndTest.cpp PanelsReviveTest.cpp
    PanelsPauseTest.cpp DEPS fc_level)
