// Broken controller and clip files load as errors naming the file and the field, never abort.
#include "platform/anim/AnimLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fc {
namespace {

namespace fs = std::filesystem;

TEST(ControllerFile, wrong_typed_fields_are_errors_naming_the_file_and_field) {
    struct Case {
        // Doubles as the file name without its extension and as the id the controller is loaded
        // by, so it must be unique in the table.
        const char* name;
        const char* text;
        const char* field; // part of the error line
    };
    const Case cases[] = {
        {"type_number", R"({"parameters":[{"name":"Run","type":3}]})", "parameters[0]"},
        {"parameter_number", R"({"parameters":[7]})", "parameters[0]"},
        {"parameters_object", R"({"parameters":{"Run":"bool"}})", "controller.parameters"},
        {"conditions_object",
         R"({"parameters":[{"name":"Run","type":"bool"}],"layers":[{"states":[{"name":"A"},
            {"name":"B"}],"transitions":[{"from":"A","to":"B","conditions":{"Run":true}}]}]})",
         "transitions[0].conditions"},
        {"mode_number",
         R"({"parameters":[{"name":"Run","type":"bool"}],"layers":[{"states":[{"name":"A"},
            {"name":"B"}],"transitions":[{"from":"A","to":"B","conditions":[{"parameter":"Run",
            "mode":1}]}]}]})",
         "conditions[0].mode"},
        {"behaviours_string", R"({"layers":[{"states":[{"name":"A","behaviours":"keepBool"}]}]})",
         "states[0].behaviours"},
        {"layer_number", R"({"layers":[5]})", "layers[0]"},
        {"states_object", R"({"layers":[{"states":{"A":{}}}]})", "layers[0].states"},
        {"state_number", R"({"layers":[{"states":[1]}]})", "states[0]"},
        {"clip_tracks_object", R"({"clips":[{"name":"c","tracks":{"Hips":[]}}]})", ".tracks"},
        {"clip_name_number", R"({"clips":[{"name":4}]})", ".name"},
    };
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path assets =
        fs::temp_directory_path() / ("fc_controller_files_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(assets);
    fs::create_directories(assets / "anim");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = assets / "anim" / (std::string(c.name) + ".json");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the engine reads it.
        std::ofstream(file) << c.text;
        Engine engine({assets, {}, 1});
        // Created after the engine, so lines logged during its construction are not captured.
        LogCapture log;
        std::shared_ptr<const AnimatorController> loaded;
        // The load must neither throw nor return null: a broken file still gives a controller
        // object, and the fault is reported through the log alone.
        EXPECT_NO_THROW(loaded = AnimLibrary::of(engine).controller(c.name));
        EXPECT_TRUE(loaded);
        bool named = false;
        // A single error line has to carry both the full path and the field. Finding the two in
        // separate lines does not count.
        for (const auto& line : log.lines())
            named = named || (line.level == LogLevel::Error &&
                              line.text.find(file.string()) != std::string::npos &&
                              line.text.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << ::testing::PrintToString(log.errorCount());
    }
    fs::remove_all(assets);
}

TEST(ControllerFile, a_transition_whose_conditions_are_not_a_list_is_dropped) {
    std::vector<std::string> errors;
    // The first transition has an object where a list belongs and the second an unknown mode. Each
    // is dropped whole with one error, not kept without its conditions, and the valid third one is
    // still loaded.
    const auto c =
        AnimatorController::fromJson(json::parse(R"({"parameters":[{"name":"Run","type":"bool"}],
            "layers":[{"states":[{"name":"A"},{"name":"B"}],"transitions":[
            {"from":"A","to":"B","conditions":{"Run":true}},
            {"from":"A","to":"B","conditions":[{"parameter":"Run","mode":"equals!"}]},
            {"from":"B","to":"A","conditions":[{"parameter":"Run","mode":"ifNot"}]}]}]})"),
                                     errors);
    ASSERT_EQ(c.layers.size(), 1u);
    // Asserted because the next line indexes the list and would read out of bounds if it were
    // empty.
    ASSERT_EQ(c.layers[0].transitions.size(), 1u);
    // States are referred to by index: 1 is "B", which shows that the survivor is the B to A
    // transition.
    EXPECT_EQ(c.layers[0].transitions[0].from, 1);
    EXPECT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
}

} // namespace
} // namespace fc
