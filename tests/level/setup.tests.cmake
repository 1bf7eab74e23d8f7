fc_test(level_setup_tests SOURCES setupRig.cpp setupLevelManagerTest.cpp setupGamePlayUITest.cpp
    DEPS fc_level fc_app fc_content)
