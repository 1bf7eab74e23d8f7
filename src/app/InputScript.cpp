/*
 * Turns a JSON-lines script into InputLine records ordered by time, or into one error text that
 * names the label and the line. Each object passes through the same gates in turn: a time, exactly
 * one action key, no key that the action does not take, then the values themselves. Helpers return
 * an error string in which empty means success, and the first failure ends the whole parse, so a
 * caller never gets part of a script. The goal splitter at the end also serves option parsing.
 */
#include "app/InputScript.h"

#include "app/Watch.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>

namespace {

using json = nlohmann::json;

// The type test has to come first: get<double> throws on a value such as a string, while this
// check must simply answer false.
bool finiteNumber(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// Axis values and drags are floats: a number past float range would turn infinite.
bool floatNumber(const json& j) {
    // The comparison is made in double, before any narrowing. 1e39 is a finite double but lies
    // above the float limit of about 3.4e38, so it is refused here.
    return finiteNumber(j) && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

using Kind = InputLine::Kind;

// Ties the JSON key that names an action to its kind.
struct Action {
    const char* key;
    Kind kind;
};
// The one table behind recognising an action, naming it in errors and listing the choices, so a
// new kind needs a row here. Whether a kind is a bot line is not decided here but by its place in
// the enum, from Goto on.
constexpr Action kActions[] = {
    {"press", Kind::Press}, {"release", Kind::Release}, {"axis", Kind::Axis}, {"tap", Kind::Tap},
    {"call", Kind::Call},   {"look", Kind::Look},       {"goto", Kind::Goto}, {"face", Kind::Face},
    {"hold", Kind::Hold},   {"wait", Kind::Wait}};

// The optional keys and the actions that take them.
struct Extra {
    const char* key;
    std::initializer_list<Kind> with;
};
// A key missing from this table is refused as unknown, and one listed without the line's kind is
// refused as misplaced. Reading code for a new optional key is therefore not reached until the key
// has a row here.
const Extra kExtras[] = {
    {"value", {Kind::Axis}},  {"arg", {Kind::Call}},
    {"within", {Kind::Goto}}, {"run", {Kind::Goto}},
    {"drive", {Kind::Goto}},  {"route", {Kind::Goto}},
    {"until", {Kind::Hold}},  {"timeout", {Kind::Goto, Kind::Face, Kind::Hold, Kind::Wait}}};

std::string actionList() {
    std::string out;
    for (const Action& a : kActions)
        out += (out.empty() ? "" : ", ") + std::string(a.key);
    return out;
}

// The reverse lookup. The empty string is only a fallback, since every kind in the enum has a row
// in the table.
const char* keyOf(Kind kind) {
    for (const Action& a : kActions)
        if (a.kind == kind) return a.key;
    return "";
}

// Rejects stray keys so that a misspelt option stops the script instead of being silently ignored.
// For example, "timeout" on a press line gives: "timeout" does not go with "press".
std::string checkKeys(const json& j, Kind kind) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "t" || k == keyOf(kind)) continue;
        const Extra* extra = nullptr;
        for (const Extra& e : kExtras)
            if (k == e.key) extra = &e;
        if (!extra) return "unknown key \"" + k + "\"";
        if (std::find(extra->with.begin(), extra->with.end(), kind) == extra->with.end())
            return "\"" + k + "\" does not go with \"" + keyOf(kind) + "\"";
    }
    return {};
}

// Reads a PATH=VALUE string into the line's goal. The contains test must precede the lookup,
// because indexing a const JSON object with an absent key is not allowed; "until" may well be
// absent from a hold line.
std::string readGoal(const json& j, const char* key, InputLine& line) {
    std::pair<std::string, json> goal;
    if (!j.contains(key) || !j[key].is_string() || !parseWatchGoal(j[key].get<std::string>(), goal))
        return std::string("\"") + key + "\" needs \"PATH=VALUE\"";
    line.goalPath = std::move(goal.first);
    line.goalValue = std::move(goal.second);
    return {};
}

// The bot lines' own keys: goal, distance, run button and time limit.
std::string readBot(const json& j, InputLine& line) {
    // A wait line carries its goal in the action key itself and has no name, whereas the other bot
    // kinds name an object or a button there.
    if (line.kind == Kind::Wait) {
        if (std::string why = readGoal(j, "wait", line); !why.empty()) return why;
    } else if (!j[keyOf(line.kind)].is_string() || j[keyOf(line.kind)].get<std::string>().empty()) {
        return std::string("\"") + keyOf(line.kind) + "\" needs a name";
    } else {
        line.name = j[keyOf(line.kind)].get<std::string>();
    }
    // Hold needs both parts: the name read above and a goal from "until". Leaving "until" out is
    // an error, not an endless hold.
    if (line.kind == Kind::Hold)
        if (std::string why = readGoal(j, "until", line); !why.empty()) return why;
    if (j.contains("within")) {
        if (!floatNumber(j["within"]) || j["within"].get<double>() <= 0)
            return "\"within\" needs a distance above 0";
        line.within = j["within"].get<float>();
    }
    for (auto [key, flag] : {std::pair{"run", &line.run}, std::pair{"drive", &line.drive},
                             std::pair{"route", &line.route}})
        if (j.contains(key)) {
            if (!j[key].is_boolean()) return std::string("\"") + key + "\" needs true or false";
            *flag = j[key].get<bool>();
        }
    // Without this key the line keeps the default of 60 seconds, so a bot line always has a limit.
    // Zero is refused and does not mean unlimited.
    if (j.contains("timeout")) {
        if (!finiteNumber(j["timeout"]) || j["timeout"].get<double>() <= 0)
            return "\"timeout\" needs seconds above 0";
        line.timeout = j["timeout"].get<double>();
    }
    return {};
}

// Fills `line` from one parsed object; returns an error text, empty when fine.
std::string readAction(const json& j, InputLine& line) {
    // Counting the matches, rather than stopping at the first, is what catches a line with two
    // actions: "press" and "tap" together give 2 and are refused, as is a line with none.
    int found = 0;
    for (const Action& a : kActions)
        if (j.contains(a.key)) {
            ++found;
            line.kind = a.kind;
        }
    if (found != 1) return "needs exactly one of " + actionList();
    // Runs once the kind is known and before any value is read, so the code below need not
    // consider options that belong to another action.
    if (std::string why = checkKeys(j, line.kind); !why.empty()) return why;
    if (line.isBot()) return readBot(j, line);
    if (line.kind == Kind::Look) {
        const json& l = j["look"];
        if (!l.is_array() || l.size() != 2 || !floatNumber(l[0]) || !floatNumber(l[1]))
            return "\"look\" needs [dx, dy]";
        line.dx = l[0].get<float>();
        line.dy = l[1].get<float>();
        return {};
    }
    // The remaining kinds all carry a name under their action key. That key is known to exist,
    // because finding it is what set the kind.
    const char* key = keyOf(line.kind);
    if (!j[key].is_string() || j[key].get<std::string>().empty())
        return std::string("\"") + key + "\" needs a name";
    line.name = j[key].get<std::string>();
    if (line.kind == Kind::Axis) {
        if (!j.contains("value") || !floatNumber(j["value"]))
            return "\"axis\" needs a numeric \"value\"";
        line.value = j["value"].get<float>();
    }
    if (line.kind == Kind::Call) {
        // Only the presence of a dot is checked: "Shop.Open" passes and "Shop" does not. Whether
        // the class and operation exist is not tested at this point.
        if (line.name.find('.') == std::string::npos) return "\"call\" needs Class.Operation";
        if (j.contains("arg")) {
            const json& a = j["arg"];
            // An explicit null is accepted and leaves the same value as no "arg" at all. Booleans,
            // arrays and objects are refused.
            if (!(a.is_number() || a.is_string() || a.is_null()))
                return "\"arg\" must be a number or a string";
            line.arg = a;
        }
    }
    return {};
}

} // namespace

std::optional<std::vector<InputLine>>
parseInputScript(const std::string& text, const std::string& label, std::string& error) {
    std::vector<InputLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines are counted before they are skipped, so the number in an error matches the
        // line in the file.
        ++number;
        // The carriage return is in the set so that an empty line in a file with Windows line
        // endings also counts as blank.
        if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& why) {
            error = label + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // The false argument turns exceptions off; malformed text comes back as a discarded value,
        // which the next test reports like any other bad line.
        json j = json::parse(raw, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (!j.contains("t") || !finiteNumber(j["t"]) || j["t"].get<double>() < 0)
            return fail("needs \"t\", a time in seconds (0 or more)");
        InputLine line;
        line.t = j["t"].get<double>();
        line.lineNumber = number;
        if (std::string why = readAction(j, line); !why.empty()) return fail(why);
        lines.push_back(std::move(line));
    }
    // Lines may be written in any order. The sort must be stable so that lines with the same "t"
    // keep their file order, such as a press followed by its release at t = 1.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const InputLine& a, const InputLine& b) { return a.t < b.t; });
    return lines;
}

std::optional<std::vector<InputLine>> readInputScript(const std::filesystem::path& file,
                                                      std::string& error) {
    std::ifstream in(file);
    // Only a file that cannot be opened fails here. An empty one parses to an empty script, which
    // is a valid result.
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseInputScript(ss.str(), file.string(), error);
}

// Defined with the input script, which reads goals too, so the script's fuzz target needs
// none of the watch paths' engine.
bool parseWatchGoal(const std::string& s, std::pair<std::string, nlohmann::json>& out) {
    // The split is at the first equals sign, so the value may contain more of them but the path
    // cannot. An empty path is refused, while an empty value is allowed and becomes an empty
    // string.
    const size_t eq = s.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    const std::string value = s.substr(eq + 1);
    nlohmann::json v = nlohmann::json::parse(value, nullptr, false);
    // Text that is not JSON stands for itself: A.b=3 yields the number 3, A.b=hello the string
    // hello. To ask for the text 3, the value must carry its own JSON quotes.
    if (v.is_discarded()) v = value;
    out = {s.substr(0, eq), v};
    return true;
}
