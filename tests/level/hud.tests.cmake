# The HUD, the maps and the pick-ups on a headless engine.
fc_test(level_hud_tests SOURCES HudTest.cpp HudMapTest.cpp HudPickUpTest.cpp DEPS fc_level)
# The mini-map on a real screen: drives the game binary under Xvfb (skipped without it).
fc_test(level_hud_screenshot_tests SOURCES HudScreenshotTest.cpp DEPS fc_core fc_test_picture)
target_compile_definitions(level_hud_screenshot_tests PRIVATE
    FC_WINDOW_BIN="$<TARGET_FILE:frostcity>" FC_SHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
add_dependencies(level_hud_screenshot_tests frostcity)
