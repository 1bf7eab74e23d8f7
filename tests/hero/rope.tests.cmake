fc_test(hero_rope_tests SOURCES RopeTest.cpp DEPS fc_hero fc_level)
