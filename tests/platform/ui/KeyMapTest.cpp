// The player's controls file: bindings, and bad lines reported and skipped.
#include "platform/ui/KeyMap.h"

#include <gtest/gtest.h>

#include <set>

namespace fc {
namespace {

// Feeds control text to parseKeyMap and checks the bindings and error strings that come back. The
// parser learns which names exist from three predicates, for buttons, axes and keys, so the first
// two tests can work with the tiny vocabularies below. The last test passes the built-in default
// text with a full list of buttons and looks for one left without a key.
const std::set<std::string> kButtons = {"JumpButton", "ShotButton"};
const std::set<std::string> kAxes = {"MoveVertical"};
const std::set<std::string> kKeys = {"W", "S", "Space", "Mouse Left", "Q"};

KeyMapParse parse(const std::string& text) {
    return parseKeyMap(
        text, [](const std::string& n) { return kButtons.contains(n); },
        [](const std::string& n) { return kAxes.contains(n); },
        [](const std::string& n) { return kKeys.contains(n); });
}

TEST(KeyMap, ReadsButtonsAndAxisDirections) {
    const auto p = parse("# mine\n\n W = MoveVertical+\nS=MoveVertical-\nSpace = JumpButton\nMouse "
                         "Left = ShotButton\n");
    EXPECT_TRUE(p.errors.empty());
    // Stops the test on a wrong count, because the lines below index up to bindings[3]. The # line
    // and the blank line yield no binding.
    ASSERT_EQ(p.bindings.size(), 4u);
    EXPECT_EQ(p.bindings[0].target, "MoveVertical");
    EXPECT_EQ(p.bindings[0].axisSign, 1);
    EXPECT_EQ(p.bindings[1].axisSign, -1);
    // Bindings keep the order of the text, and the space inside a key name survives while those
    // around the = are trimmed.
    EXPECT_EQ(p.bindings[3].key, "Mouse Left");
    // Sign 0 marks a button; an axis has 1 or -1.
    EXPECT_EQ(p.bindings[3].axisSign, 0);
}

TEST(KeyMap, BadLinesAreReportedWithTheirNumberAndIgnored) {
    const auto p = parse("Space = JumpButton\nSpace JumpButton\nZ = JumpButton\nQ = FlyButton\nQ = "
                         "MoveVertical\n = x\nW = MoveVertical+");
    ASSERT_EQ(p.errors.size(), 5u);
    EXPECT_NE(p.errors[0].find("line 2"), std::string::npos);
    EXPECT_NE(p.errors[1].find("unknown key \"Z\""), std::string::npos);
    EXPECT_NE(p.errors[2].find("FlyButton"), std::string::npos);
    EXPECT_NE(p.errors[3].find("line 5"), std::string::npos); // an axis needs a direction
    EXPECT_EQ(p.bindings.size(), 2u);
}

TEST(KeyMap, TheDefaultFileBindsEveryGameButton) {
    const std::set<std::string> buttons = {"JumpButton",       "RunButton",
                                           "ShotButton",       "AmingButton",
                                           "RollButton",       "CrouchButton",
                                           "ReloadButton",     "EnterVehicleButton",
                                           "NextWeaponButton", "PreviousWeaponButton",
                                           "PickupButton",     "RopeButton",
                                           "EyeFireButton",    "DefenseButton",
                                           "TankShootBtn",     "CarGas",
                                           "CarReverse",       "CarBrake",
                                           "NextVehicle",      "PreviousVehicle",
                                           "HoverAccelerate",  "HoverReverse",
                                           "HeliUp",           "HeliDown"};
    const std::set<std::string> axes = {"MoveHorizontal", "MoveVertical", "Horizontal", "Vertical"};
    // Every key name is accepted here, so only the targets are checked.
    const auto p = parseKeyMap(
        defaultKeyMapText(), [&](const std::string& n) { return buttons.contains(n); },
        [&](const std::string& n) { return axes.contains(n); },
        [](const std::string&) { return true; });
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(p.errors.empty()) << p.errors.front();
    std::set<std::string> bound;
    for (const auto& b : p.bindings)
        bound.insert(b.target);
    for (const auto& b : buttons)
        EXPECT_TRUE(bound.contains(b)) << b;
}

} // namespace
} // namespace fc
