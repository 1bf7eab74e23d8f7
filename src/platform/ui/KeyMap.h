#pragma once
// The player's control bindings, kept in a plain text file they can edit:
//   # comment
//   W = MoveVertical+        a key pushing an axis one way
//   Space = JumpButton       a key holding a button
// Keys are device key names ("A", "Left Shift", "Mouse Left", "Pad A"). A line that does not
// parse, or names no known button or axis, is reported with its line number and ignored.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

struct KeyBinding {
    std::string key;
    std::string target; // button or axis name
    float axisSign = 0; // 0: a button; +1 / -1: an axis direction
};

struct KeyMapParse {
    std::vector<KeyBinding> bindings;
    std::vector<std::string> errors; // "line 4: ..."
};

class Input;

// `isButton` / `isAxis` tell which names exist; `isKey` which key names the device knows.
KeyMapParse parseKeyMap(std::string_view text,
                        const std::function<bool(const std::string&)>& isButton,
                        const std::function<bool(const std::string&)>& isAxis,
                        const std::function<bool(const std::string&)>& isKey);

// The file written when the player has none: every button and the move axes.
const std::string& defaultKeyMapText();

} // namespace fc
