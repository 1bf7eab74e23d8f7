fc_test(hero_core_tests SOURCES CoreLocomotionTest.cpp CoreHealthTest.cpp CoreTemplateTest.cpp
    DEPS fc_hero fc_level fc_characters fc_app)
