#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

using json = nlohmann::json;

bool finiteNumber(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// Axis values and drags are floats: a number past float range would turn infinite.
bool floatNumber(const json& j) {
    return finiteNumber(j) && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// Fills `line` from one parsed object; returns an error text, empty when fine.
std::string readAction(const json& j, InputLine& line) {
    static const std::pair<const char*, InputLine::Kind> kActions[] = {
        {"press", InputLine::Kind::Press}, {"release", InputLine::Kind::Release},
        {"axis", InputLine::Kind::Axis},   {"tap", InputLine::Kind::Tap},
        {"call", InputLine::Kind::Call},   {"look", InputLine::Kind::Look}};
    int found = 0;
    for (const auto& [key, kind] : kActions)
        if (j.contains(key)) {
            ++found;
            line.kind = kind;
        }
    if (found != 1) return "needs exactly one of press, release, axis, tap, call, look";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const bool known = k == "t" || k == "value" || k == "arg" ||
                           std::any_of(std::begin(kActions), std::end(kActions),
                                       [&k](const auto& a) { return k == a.first; });
        if (!known) return "unknown key \"" + k + "\"";
    }
    if (line.kind == InputLine::Kind::Look) {
        const json& l = j["look"];
        if (!l.is_array() || l.size() != 2 || !floatNumber(l[0]) || !floatNumber(l[1]))
            return "\"look\" needs [dx, dy]";
        line.dx = l[0].get<float>();
        line.dy = l[1].get<float>();
        return {};
    }
    const char* key = line.kind == InputLine::Kind::Press     ? "press"
                      : line.kind == InputLine::Kind::Release ? "release"
                      : line.kind == InputLine::Kind::Axis    ? "axis"
                      : line.kind == InputLine::Kind::Tap     ? "tap"
                                                              : "call";
    if (!j[key].is_string() || j[key].get<std::string>().empty())
        return std::string("\"") + key + "\" needs a name";
    line.name = j[key].get<std::string>();
    if (line.kind == InputLine::Kind::Axis) {
        if (!j.contains("value") || !floatNumber(j["value"]))
            return "\"axis\" needs a numeric \"value\"";
        line.value = j["value"].get<float>();
    } else if (j.contains("value")) {
        return "\"value\" goes with \"axis\" only";
    }
    if (line.kind == InputLine::Kind::Call) {
        if (line.name.find('.') == std::string::npos) return "\"call\" needs Class.Operation";
        if (j.contains("arg")) {
            const json& a = j["arg"];
            if (!(a.is_number() || a.is_string() || a.is_null()))
                return "\"arg\" must be a number or a string";
            line.arg = a;
        }
    } else if (j.contains("arg")) {
        return "\"arg\" goes with \"call\" only";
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
        ++number;
        if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& why) {
            error = label + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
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
    std::stable_sort(lines.begin(), lines.end(),
                     [](const InputLine& a, const InputLine& b) { return a.t < b.t; });
    return lines;
}

std::optional<std::vector<InputLine>> readInputScript(const std::filesystem::path& file,
                                                      std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseInputScript(ss.str(), file.string(), error);
}
