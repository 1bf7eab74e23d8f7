// The folder arrows hold for the whole source tree, and a forbidden include or link is
// reported with its file and line.
#include "Layers.h"

#include <gtest/gtest.h>

// Runs the checks on the real tree. The description is attached to the assertion, so a failing
// build lists each breach and not just that the list was not empty.
TEST(Layers, the_source_tree_keeps_every_folder_arrow) {
    const auto includes = layers::checkIncludes(FC_TEST_SOURCE_DIR);
    EXPECT_TRUE(includes.empty()) << layers::describe(includes);
    const auto links = layers::checkLinks(FC_TEST_SOURCE_DIR);
    EXPECT_TRUE(links.empty()) << layers::describe(links);
}

// The whole text is compared, so the order counts as well: hero, level, platform, as the paths
// sort. The fixture tree contains its breaches on purpose, and mending them would fail this test.
TEST(Layers, forbidden_includes_and_links_name_their_file_and_line) {
    const std::string root = std::string(FC_TEST_FIXTURE_DIR) + "/fixture/src";
    EXPECT_EQ(layers::describe(layers::checkIncludes(root)),
              "hero/Hero.cpp:4: the backend header <btBulletDynamicsCommon.h> belongs in "
              "platform/physics\n"
              "level/Screen.cpp:3: level may not include hero/Hero.h\n"
              "platform/core/Engine.cpp:2: platform/core may not include state/GameManager.h\n");
    // One library call gives two messages, as a wrong name does not end the check of its
    // dependencies.
    EXPECT_EQ(layers::describe(layers::checkLinks(root)),
              "level/CMakeLists.txt:1: the library of level is named fc_level, not fc_screen\n"
              "level/CMakeLists.txt:1: level may not link fc_hero\n");
}

TEST(Layers, folders_reach_down_the_table_never_up) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // tutorial reaches hero only through missions, vehicles, police and combat, so that row tests
    // the transitive closure. state has an empty row and may still use the engine.
    const Case cases[] = {
        {"hero", "level", true},
        {"hero", "state", true},
        {"level", "hero", false},
        {"level", "frontend", true},
        {"frontend", "level", false},
        {"tutorial", "hero", true},
        {"platform/ui", "platform/core", true},
        {"platform/core", "level", false},
        {"state", "platform/physics", true},
        {"app", "tutorial", true},
        {"audio", "state", true},
        {"state", "audio", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layers::mayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    EXPECT_EQ(layers::folderOf("platform/core/Engine.h"), "platform/core");
    EXPECT_EQ(layers::folderOf("content/city/CityGenerator.h"), "content");
    EXPECT_EQ(layers::folderOf("level/HUDManager.h"), "level");
}
