fc_test(hero_camera_tests SOURCES CameraTest.cpp DEPS fc_hero fc_level fc_characters)
