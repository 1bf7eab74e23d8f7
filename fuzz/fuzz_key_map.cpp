// The player's key map (controls.txt): any text parses, each binding names a known key and
// target.
#include "FuzzSupport.h"

#include "platform/input/Input.h"
#include "platform/ui/KeyMap.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

// Read once and shared by all inputs. A missing or malformed input.json throws and a refused
// declaration aborts, so a bad asset stops the run at the first input.
const fc::Input& gameInput() {
    static const fc::Input input = [] {
        fc::Input in;
        std::ifstream f(std::filesystem::path(FC_ASSET_DIR) / "input.json");
        std::string error;
        if (!in.declareFrom(nlohmann::json::parse(f), error)) std::abort();
        return in;
    }();
    return input;
}

// The key names the default map's header lists, standing in for the window's own table.
bool isKey(const std::string& name) {
    static const std::set<std::string> named = {
        "Space",      "Return",      "Escape",       "Tab",    "Left Shift", "Right Shift",
        "Left Ctrl",  "Left Alt",    "Up",           "Down",   "Left",       "Right",
        "Mouse Left", "Mouse Right", "Mouse Middle", "Pad A",  "Pad B",      "Pad X",
        "Pad Y",      "Pad LB",      "Pad RB",       "Pad LT", "Pad RT",     "Pad LS",
        "Pad RS",     "Pad Start",   "Pad Back",     "Pad Up", "Pad Down",   "Pad Left",
        "Pad Right"};
    if (name.size() == 1)
        return std::isupper(static_cast<unsigned char>(name[0])) ||
               std::isdigit(static_cast<unsigned char>(name[0]));
    // Turning the number back into text refuses loose spellings: "F12" passes, but "F01" gives "1"
    // and "F1x" also gives "1", neither equal to what follows the F. A lone "F" was already
    // accepted as a letter above.
    if (name.size() <= 3 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        return n >= 1 && n <= 12 && std::to_string(n) == name.substr(1);
    }
    return named.count(name) > 0;
}

fc::KeyMapParse parse(std::string_view text) {
    const fc::Input& in = gameInput();
    return fc::parseKeyMap(
        text, [&in](const std::string& n) { return in.hasButton(n); },
        [&in](const std::string& n) { return in.hasAxis(n); }, isKey);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const fc::Input& in = gameInput();
    // The loop keeps the whole temporary result alive because bindings is a data member of it.
    for (const auto& b : parse(fuzz::text(data, size)).bindings) {
        if (!isKey(b.key)) std::abort();
        // A sign of 0 marks a button binding; any other sign means the target must be a declared
        // axis.
        const bool known = b.axisSign == 0 ? in.hasButton(b.target) : in.hasAxis(b.target);
        if (!known) std::abort();
    }
    return 0;
}
