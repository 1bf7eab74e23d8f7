/*
 * Turns the text of a controls file into a list of bindings, and supplies the default text. Each
 * line is trimmed, split at its equals sign and checked through the three callbacks, so the parser
 * itself holds no list of keys, buttons or axes. A bad line adds one error and parsing goes on; a
 * good one adds a binding in file order, repeats included.
 */
#include "platform/ui/KeyMap.h"

#include <sstream>

namespace fc {
namespace {
std::string trim(std::string_view s) {
    // The carriage return is stripped too, so a file with CRLF line ends parses like one with
    // plain line feeds.
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}
} // namespace

KeyMapParse parseKeyMap(std::string_view text,
                        const std::function<bool(const std::string&)>& isButton,
                        const std::function<bool(const std::string&)>& isAxis,
                        const std::function<bool(const std::string&)>& isKey) {
    KeyMapParse out;
    std::istringstream in{std::string(text)};
    std::string line;
    // The count rises in the loop header, so blank, comment and rejected lines are counted too and
    // the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string t = trim(line);
        // A # opens a comment only as the first character; later in a line it stays part of the
        // key or target.
        if (t.empty() || t[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            out.errors.push_back("line " + std::to_string(number) + ": " + why + " (\"" + t +
                                 "\")");
        };
        const size_t eq = t.find('=');
        if (eq == std::string::npos) {
            fail("expected KEY = BUTTON or KEY = AXIS+ / AXIS-");
            continue;
        }
        KeyBinding b{trim(std::string_view(t).substr(0, eq)),
                     trim(std::string_view(t).substr(eq + 1)), 0};
        if (b.key.empty() || b.target.empty()) {
            fail("a key and a target are both needed");
            continue;
        }
        if (!isKey(b.key)) {
            fail("unknown key \"" + b.key + "\"");
            continue;
        }
        // The target was checked as non-empty above, which back() needs.
        const char last = b.target.back();
        // A sign counts only if the rest names an axis: "MoveVertical-" becomes target
        // "MoveVertical" with axisSign -1. Otherwise the whole text, sign included, must be a
        // button name, so a bare axis name is rejected unless a button shares it.
        if ((last == '+' || last == '-') && isAxis(b.target.substr(0, b.target.size() - 1))) {
            b.axisSign = last == '+' ? 1.0f : -1.0f;
            b.target.pop_back();
        } else if (!isButton(b.target)) {
            fail("no button or axis direction named \"" + b.target + "\"");
            continue;
        }
        out.bindings.push_back(std::move(b));
    }
    return out;
}

// Built once, on the first call, and shared by later ones. The # lines inside the literal are text
// that the parser skips, not C++ comments.
const std::string& defaultKeyMapText() {
    static const std::string text =
        R"(# Frost City controls. One binding a line: KEY = BUTTON, or KEY = AXIS+ / AXIS- to push an
# axis. A key may appear on several lines. Keys: letters and digits, Space, Return, Escape,
# Tab, Left Shift, Right Shift, Left Ctrl, Left Alt, Up, Down, Left, Right, F1..F12;
# Mouse Left, Mouse Right, Mouse Middle; game controller: Pad A, Pad B, Pad X, Pad Y,
# Pad LB, Pad RB, Pad LT, Pad RT, Pad LS, Pad RS, Pad Start, Pad Back, Pad Up, Pad Down,
# Pad Left, Pad Right. The mouse looks while the right button is held, or all the time
# after Tab captures it; the controller's sticks move and look. F11 switches full screen.
# A line that cannot be used is reported when the game starts and ignored.

W = MoveVertical+
S = MoveVertical-
D = MoveHorizontal+
A = MoveHorizontal-
Up = MoveVertical+
Down = MoveVertical-
Right = MoveHorizontal+
Left = MoveHorizontal-
W = Vertical+
S = Vertical-
D = Horizontal+
A = Horizontal-
Up = Vertical+
Down = Vertical-
Right = Horizontal+
Left = Horizontal-

Space = JumpButton
Left Shift = RunButton
Mouse Left = ShotButton
Mouse Left = TankShootBtn
Mouse Right = AmingButton
Q = RollButton
Left Ctrl = CrouchButton
R = ReloadButton
F = EnterVehicleButton
2 = NextWeaponButton
1 = PreviousWeaponButton
E = PickupButton
G = RopeButton
Mouse Middle = RopeButton
T = EyeFireButton
X = DefenseButton
Space = CarBrake
C = NextVehicle
V = PreviousVehicle
Space = HeliUp
Left Ctrl = HeliDown

Pad A = JumpButton
Pad B = RollButton
Pad X = ReloadButton
Pad Y = EnterVehicleButton
Pad LB = RunButton
Pad RB = RopeButton
Pad LT = AmingButton
Pad RT = ShotButton
Pad RT = TankShootBtn
Pad LS = CrouchButton
Pad RS = EyeFireButton
Pad Up = PickupButton
Pad Down = DefenseButton
Pad Left = PreviousWeaponButton
Pad Right = NextWeaponButton
Pad RT = CarGas
Pad LT = CarReverse
Pad B = CarBrake
Pad RT = HoverAccelerate
Pad LT = HoverReverse
Pad A = HeliUp
Pad B = HeliDown
)";
    return text;
}

} // namespace fc
