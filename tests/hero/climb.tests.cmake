fc_test(hero_climb_tests SOURCES ClimbTest.cpp DEPS fc_hero fc_level fc_characters fc_app)
