/*
 * Checks how Input turns changes that arrive at any moment into state that holds still for a whole
 * frame. Presses, releases, axis values and deltas are collected as they come, and poll() makes
 * them readable, so the tests feed changes, poll and then read. Button and axis state is tracked
 * per source, which is why many cases mix source numbers. The last tests load the declared names
 * from JSON, first from malformed snippets and then from the game's own asset file.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

namespace fc {
namespace {

// Declares one button and one axis, since undeclared names are refused, and collects logged errors
// so that tests can count them and look at their text.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        input.declareButton("JumpButton");
        input.declareAxis("MoveVertical");
        input.setLogger([this](const std::string& e) { errors.push_back(e); });
    }

    Input input;
    std::vector<std::string> errors;
};

// Applies "p0 r1 a" (press source 0, release source 1, release all) to "JumpButton".
void runOps(Input& input, const std::string& ops) {
    // Operations are split at whitespace and applied in order, all before the caller's next poll.
    // An empty string yields no token and changes nothing.
    std::istringstream in(ops);
    std::string op;
    while (in >> op) {
        // The digits after the letter are the source, so "p3" presses source 3. A bare letter
        // means source 0, which "a" does not use.
        int source = op.size() > 1 ? std::stoi(op.substr(1)) : 0;
        if (op[0] == 'p') input.press("JumpButton", source);
        if (op[0] == 'r') input.release("JumpButton", source);
        if (op[0] == 'a') input.releaseAll();
    }
}

// One step of a button case: ops are applied, then poll() runs, then the three answers are
// compared. The flags are independent: a tap gives held false with both pressed and released true.
struct Frame {
    const char* ops; // changes arriving before this frame's poll
    bool held, pressed, released;
};

struct ButtonCase {
    const char* name;
    std::vector<Frame> frames;
};

// Edges follow the combined state of all sources. A second source pressing an already held button
// gives no new press, and only the last release gives a released edge. Changes within one frame
// are not netted out, so "r0 p0" on a held button reports both edges although it ends up held.
TEST_F(InputTest, button_edges_follow_the_changes_between_polls) {
    const ButtonCase cases[] = {
        {"hold then let go",
         {{"p0", true, true, false},
          {"", true, false, false},
          {"r0", false, false, true},
          {"", false, false, false}}},
        {"tap between two polls is never lost",
         {{"p0 r0", false, true, true}, {"", false, false, false}}},
        {"button is held while any source holds it",
         {{"p0", true, true, false},
          {"p1", true, false, false},
          {"r0", true, false, false},
          {"r1", false, false, true}}},
        {"the same source pressing twice needs one release",
         {{"p0 p0", true, true, false}, {"r0", false, false, true}}},
        {"a source that never pressed cannot release",
         {{"p0", true, true, false}, {"r1", true, false, false}}},
        {"let go and grab again while held gives both edges",
         {{"p0", true, true, false}, {"r0 p0", true, true, true}}},
        {"releaseAll lets go of every source",
         {{"p0 p3", true, true, false}, {"a", false, false, true}, {"p3", true, true, false}}},
    };
    for (const auto& c : cases) {
        // Each case gets its own Input because some end with a source still down, which would hold
        // the button in the next case.
        Input fresh;
        fresh.declareButton("JumpButton");
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            runOps(fresh, f.ops);
            fresh.poll();
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(i));
            EXPECT_EQ(fresh.held("JumpButton"), f.held);
            EXPECT_EQ(fresh.pressedThisFrame("JumpButton"), f.pressed);
            EXPECT_EQ(fresh.releasedThisFrame("JumpButton"), f.released);
        }
    }
}

TEST_F(InputTest, changes_wait_for_the_next_poll) {
    input.press("JumpButton");
    input.setAxis("MoveVertical", 0.5f);
    // The delta is added to the set value at the poll: 0.5 + 0.25 gives the 0.75 read below.
    input.addAxisDelta("MoveVertical", 0.25f);
    EXPECT_FALSE(input.held("JumpButton"));
    EXPECT_FALSE(input.pressedThisFrame("JumpButton"));
    EXPECT_EQ(input.axis("MoveVertical"), 0.0f);

    input.poll();
    // These changes arrive after the poll, so the reads below must still show the button held and
    // the axis at 0.75, not -1.
    input.release("JumpButton");
    input.setAxis("MoveVertical", -1.0f);
    // The frame keeps the state latched at its poll, in every hook and physics step.
    EXPECT_TRUE(input.held("JumpButton"));
    EXPECT_TRUE(input.pressedThisFrame("JumpButton"));
    EXPECT_FLOAT_EQ(input.axis("MoveVertical"), 0.75f);
}

TEST_F(InputTest, any_press_counts_named_buttons_and_unbound_presses_for_one_frame) {
    input.setAxis("MoveVertical", 1); // a stick or a bound key's axis is not a press by itself
    input.poll();
    EXPECT_FALSE(input.anyPressedThisFrame());
    input.press("JumpButton", 1);
    input.poll();
    EXPECT_TRUE(input.anyPressedThisFrame());
    input.poll();
    EXPECT_FALSE(input.anyPressedThisFrame()) << "held is not pressed again";
    input.notePress(); // a key bound to nothing, or a touch outside any widget
    EXPECT_FALSE(input.anyPressedThisFrame()) << "waits for the poll";
    input.poll();
    EXPECT_TRUE(input.anyPressedThisFrame());
}

// Clamping to -1..1 happens twice: on each source's latest value and again on the sum. With 5 and
// -1 the sources count as 1 and -1 and cancel to 0; clamping only the sum would turn 4 into 1. A
// later value replaces the same source's earlier one: 0.3 gives way to 5, clamped to 1, and 1 -
// 0.5 is 0.5.
TEST_F(InputTest, set_axis_values_sum_over_sources_and_clamp) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> sets; // (source, value), in order
        float expected;
    };
    const Case cases[] = {
        {"one source", {{0, 0.5f}}, 0.5f},
        {"above one", {{0, 2.0f}}, 1.0f},
        {"below minus one", {{0, -3.0f}}, -1.0f},
        {"two sources add up", {{0, 0.7f}, {1, -0.2f}}, 0.5f},
        {"the sum is clamped", {{0, 0.7f}, {1, 0.7f}}, 1.0f},
        {"each source is clamped before summing", {{0, 5.0f}, {1, -1.0f}}, 0.0f},
        {"a source's last value wins, clamped", {{0, 0.3f}, {0, 5.0f}, {1, -0.5f}}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input fresh;
        fresh.declareAxis("MoveVertical");
        // An out-of-range value still returns true: it is clamped, not refused.
        for (const auto& [source, value] : c.sets)
            EXPECT_TRUE(fresh.setAxis("MoveVertical", value, source));
        fresh.poll();
        EXPECT_FLOAT_EQ(fresh.axis("MoveVertical"), c.expected);
        fresh.poll();
        EXPECT_FLOAT_EQ(fresh.axis("MoveVertical"), c.expected) << "set values stay";
    }
}

// Deltas are added after the clamp, so 1 + 0.5 + 2 reads as 3.5. The next poll drops them and
// leaves the set value of 1.
TEST_F(InputTest, deltas_are_summed_unclamped_and_last_one_frame) {
    input.setAxis("MoveVertical", 1.0f);
    input.addAxisDelta("MoveVertical", 0.5f);
    input.addAxisDelta("MoveVertical", 2.0f);
    input.poll();
    EXPECT_FLOAT_EQ(input.axis("MoveVertical"), 3.5f);
    input.poll();
    EXPECT_FLOAT_EQ(input.axis("MoveVertical"), 1.0f);
}

// The value comes from source 2 and the delta has not been polled yet. If releaseAll missed either
// one, the axis would read 0.8 or 0.3 instead of 0.
TEST_F(InputTest, release_all_clears_axes_and_pending_deltas) {
    input.setAxis("MoveVertical", 0.8f, 2);
    input.poll();
    input.addAxisDelta("MoveVertical", 0.3f);
    input.releaseAll();
    input.poll();
    EXPECT_EQ(input.axis("MoveVertical"), 0.0f);
}

// A refused value leaves the last good one in place, so the axis still reads 0.25. Both calls are
// logged, giving two errors.
TEST_F(InputTest, non_finite_axis_input_is_logged_and_ignored) {
    input.setAxis("MoveVertical", 0.25f);
    EXPECT_FALSE(input.setAxis("MoveVertical", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(input.addAxisDelta("MoveVertical", std::numeric_limits<float>::infinity()));
    input.poll();
    EXPECT_FLOAT_EQ(input.axis("MoveVertical"), 0.25f);
    EXPECT_EQ(errors.size(), 2u);
}

// Five calls with the same unknown button name give one error, so a name read every frame cannot
// flood the log. Reports are kept apart by name and by kind: "JumpButton" used as an axis is a new
// error although a button has that name, and "Other" adds a third.
TEST_F(InputTest, unknown_names_read_as_zero_and_are_reported_once_per_name) {
    input.poll();
    EXPECT_FALSE(input.press("Nope"));
    EXPECT_FALSE(input.release("Nope"));
    EXPECT_FALSE(input.held("Nope"));
    EXPECT_FALSE(input.pressedThisFrame("Nope"));
    EXPECT_FALSE(input.releasedThisFrame("Nope"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Nope\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("button"), std::string::npos) << errors[0];

    // Buttons and axes are separate: a button's name is not an axis.
    EXPECT_FALSE(input.setAxis("JumpButton", 1.0f));
    EXPECT_FALSE(input.addAxisDelta("JumpButton", 1.0f));
    EXPECT_EQ(input.axis("JumpButton"), 0.0f);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("axis \"JumpButton\""), std::string::npos) << errors[1];

    EXPECT_FALSE(input.held("Other"));
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(InputTest, declare_from_rejects_a_wrong_shape_naming_the_field) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The field is the part of the JSON the error must point at, down to the array index. An empty
    // name is refused like a value of the wrong type.
    const Case cases[] = {
        {R"(["JumpButton"])", "object"},
        {R"({"buttons":["A"]})", "axes"},
        {R"({"buttons":"A","axes":[]})", "buttons"},
        {R"({"buttons":["A",3],"axes":[]})", "buttons[1]"},
        {R"({"buttons":[],"axes":["B",""]})", "axes[1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Input fresh;
        std::string error;
        EXPECT_FALSE(fresh.declareFrom(nlohmann::json::parse(c.json), error));
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        // In the fourth case "A" is valid and comes before the bad entry, so the whole document
        // has to be checked before the first name is declared.
        EXPECT_FALSE(fresh.hasButton("A")) << "nothing is declared from a bad file";
    }
}

TEST_F(InputTest, the_game_input_file_declares_every_name_the_game_reads) {
    std::ifstream file(std::string(FC_TEST_ASSET_DIR) + "/input.json");
    // Stops here if the file cannot be opened, because parsing such a stream would throw instead
    // of naming the missing file.
    ASSERT_TRUE(file) << "assets/input.json missing";
    Input game;
    std::string error;
    ASSERT_TRUE(game.declareFrom(nlohmann::json::parse(file), error)) << error;
    // Names are compared exactly as spelled, so renaming an entry in the JSON alone fails here.
    for (const char* b :
         {"JumpButton", "RunButton", "ShotButton", "AmingButton", "RollButton", "CrouchButton",
          "ReloadButton", "EnterVehicleButton", "NextWeaponButton", "PreviousWeaponButton",
          "PickupButton", "RopeButton", "EyeFireButton", "DefenseButton", "TankShootBtn", "X"})
        EXPECT_TRUE(game.hasButton(b)) << b;
    for (const char* a : {"MoveHorizontal", "MoveVertical", "RotateHorizontal", "RotateVertical",
                          "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical"})
        EXPECT_TRUE(game.hasAxis(a)) << a;
}

} // namespace
} // namespace fc
