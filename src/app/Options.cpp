/*
 * Turns the command line into a RunnerOptions value and picks the random seed for a launch.
 * Arguments are walked once from left to right, each value is checked as it is read, and the first
 * bad one ends parsing with a message in the caller's error string. Rules that involve more than
 * one option wait until the loop is over, so the order of arguments does not matter to them. A
 * repeated option replaces its earlier value, except for the watch and store lists, which grow.
 */
#include "app/Options.h"

#include "app/Watch.h"

#include <charconv>
#include <cmath>
#include <sstream>

// The output may already have been written when the result is false, so callers must test the
// result before using it.
bool parseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // stod stops quietly at the first character it cannot use: "5s" reads as 5 with one
        // character used out of two, and the length test refuses it. It also accepts "inf" and
        // "nan", which the finite test removes.
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        // stod throws on text with no number and on values out of range; both become a plain
        // false.
        return false;
    }
}

namespace {

// Strict whole-string parsing: "60.0", "+60" and " 60" all fail, as does a number too large for 64
// bits.
bool toInt(const std::string& s, int64_t& out) {
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Empty pieces are dropped, so "a,,b," gives just a and b.
std::vector<std::string> splitComma(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, ','))
        if (!part.empty()) out.push_back(part);
    return out;
}

// KEY=VALUE with VALUE a JSON number or string; bare text counts as a string.
bool parseStoreSet(const std::string& s, std::pair<std::string, nlohmann::json>& out) {
    const size_t eq = s.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    const std::string value = s.substr(eq + 1);
    nlohmann::json v = nlohmann::json::parse(value, nullptr, false);
    // Only numbers and strings are kept as JSON. Other valid JSON falls back to its raw text, so
    // KEY=true stores the string "true".
    if (v.is_discarded() || !(v.is_number() || v.is_string())) v = value;
    // Whole numbers must fit in 32 bits: 3000000000 is refused rather than turned into text.
    // Numbers with a fraction or exponent are not integers to the parser and skip this test.
    if (v.is_number_integer() && (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX))
        return false;
    out = {s.substr(0, eq), v};
    return true;
}

} // namespace

std::string usageText() {
    return "usage: frostcity [--headless --seconds S] [--fps 60] [--seed N] [--store DIR]\n"
           "                 [--input FILE] [--trace FILE] [--watch PATH,PATH,...] [--watch-every "
           "0.5]\n"
           "                 [--until PATH=VALUE]\n"
           "                 [--scene INDEX] [--mode free|career|tutorial --level N --hero N]\n"
           "                 [--store-set KEY=VALUE ...] [--assets DIR] [--summary] [--online]\n";
}

std::optional<RunnerOptions> parseOptions(int argc, const char* const* argv, std::string& error) {
    RunnerOptions o;
    // Sets the error and yields nullopt, so a failed check can do both in one return statement.
    auto bad = [&error](std::string message) {
        error = std::move(message);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and moves the loop index past it, so the loop does not read
        // the value as an option. It sets the error itself, which is why callers just return
        // nullopt when it fails. The next argument is taken whatever it looks like, even if it
        // begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        int64_t n = 0;
        double d = 0;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--has-window")
            o.hasWindowQuery = true;
        else if (a == "--summary")
            o.summary = true;
        else if (a == "--online")
            o.online = true;
        else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, d) || d <= 0)
                return bad("--seconds needs a positive number, got \"" + v + "\"");
            o.seconds = d;
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            // The range test runs on the 64-bit value, so the later cast to int cannot lose
            // anything.
            if (!toInt(v, n) || n < 1 || n > 1000)
                return bad("--fps needs a whole number 1..1000, got \"" + v + "\"");
            o.fps = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!toInt(v, n) || n < 0) return bad("--seed needs a whole number, got \"" + v + "\"");
            o.seed = static_cast<uint64_t>(n);
            // Recorded separately because the default seed is 1: the value alone cannot show
            // whether the user asked for it.
            o.seedGiven = true;
        } else if (a == "--store") {
            if (!value(v)) return std::nullopt;
            o.storeDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetDir = v;
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            o.inputFile = v;
        } else if (a == "--trace") {
            if (!value(v)) return std::nullopt;
            o.traceFile = v;
        } else if (a == "--watch") {
            if (!value(v)) return std::nullopt;
            // Appends, so several --watch options add up to one list in the order given.
            for (auto& p : splitComma(v))
                o.watch.push_back(p);
        } else if (a == "--watch-every") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, d) || d <= 0)
                return bad("--watch-every needs a positive number, got \"" + v + "\"");
            o.watchEvery = d;
        } else if (a == "--until") {
            if (!value(v)) return std::nullopt;
            std::pair<std::string, nlohmann::json> goal;
            // Splits by the same rules as goals in the input script, so a value written in either
            // place is read as the same JSON type.
            if (!parseWatchGoal(v, goal)) return bad("--until needs PATH=VALUE, got \"" + v + "\"");
            o.until = std::move(goal);
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            if (!toInt(v, n) || n < 0 || n > 1000)
                return bad("--scene needs a build index, got \"" + v + "\"");
            o.scene = static_cast<int>(n);
        } else if (a == "--mode") {
            if (!value(v)) return std::nullopt;
            if (v != "free" && v != "career" && v != "tutorial")
                return bad("--mode must be free, career or tutorial, got \"" + v + "\"");
            o.mode = v;
        } else if (a == "--level") {
            if (!value(v)) return std::nullopt;
            if (!toInt(v, n) || n < 1 || n > 30)
                return bad("--level needs a level number 1..30, got \"" + v + "\"");
            o.level = static_cast<int>(n);
        } else if (a == "--hero") {
            if (!value(v)) return std::nullopt;
            if (!toInt(v, n) || n < 0 || n > 4)
                return bad("--hero needs a hero index 0..4, got \"" + v + "\"");
            o.hero = static_cast<int>(n);
        } else if (a == "--store-set") {
            if (!value(v)) return std::nullopt;
            std::pair<std::string, nlohmann::json> kv;
            if (!parseStoreSet(v, kv))
                return bad("--store-set needs KEY=VALUE with a number or a string, got \"" + v +
                           "\"");
            o.storeSets.push_back(std::move(kv));
        } else if (a == "--help" || a == "-h") {
            // Help travels the error path: the caller receives nullopt with the usage text as the
            // message. Anything after it on the command line is not examined.
            error = usageText();
            return std::nullopt;
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop because --seconds may come after --headless. Zero here means that the
    // option was absent, since an explicit value must be above 0.
    if (o.headless && o.seconds <= 0) {
        error = "--headless needs --seconds S";
        return std::nullopt;
    }
    return o;
}

uint64_t launchSeed(const RunnerOptions& options, bool fixedByDefault, uint64_t clock) {
    // A given seed wins in every mode. With fixedByDefault and no --seed, this returns the default
    // stored in the options, so repeated runs start from the same seed.
    if (options.seedGiven || fixedByDefault) return options.seed;
    return clock & static_cast<uint64_t>(INT64_MAX); // stays a value --seed accepts back
}
