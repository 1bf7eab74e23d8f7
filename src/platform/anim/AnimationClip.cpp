/*
 * Parses clips from JSON and samples their tracks. fromJson collects errors instead of stopping at
 * them: it drops a bad key, track or event and keeps the default for a bad field. It also sorts
 * keys and events by time, and sampling depends on that, because locate finds the surrounding pair
 * of keys by binary search. samplePosition and sampleRotation then interpolate that pair, or
 * return nothing for a track without keys.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {

// [t, a, b, c] rows; false (and an error) when the shape is wrong.
bool readRow(const json& row, float out[4], const std::string& where,
             std::vector<std::string>& errors) {
    if (!row.is_array() || row.size() != 4) {
        errors.push_back(where + ": expected [time, x, y, z]");
        return false;
    }
    for (size_t i = 0; i < 4; ++i) {
        // A NaN time would break the ordering that the sort and the binary search need, so a row
        // with a non-finite number is refused whole.
        if (!row[i].is_number() || !std::isfinite(row[i].get<double>())) {
            errors.push_back(where + ": expected numbers");
            return false;
        }
        out[i] = row[i].get<float>();
    }
    return true;
}

// Appends the valid rows and sorts them by time. `make` turns the three numbers into the key's
// value: positions pass through, rotations are converted from Euler angles.
template <class V, class Make>
void readKeys(const json& rows, std::vector<std::pair<float, V>>& keys, const std::string& where,
              std::vector<std::string>& errors, Make make) {
    if (!rows.is_array()) {
        errors.push_back(where + ": expected a list of keys");
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        float r[4];
        if (readRow(rows[i], r, where + "[" + std::to_string(i) + "]", errors))
            keys.emplace_back(r[0], make(Vec3(r[1], r[2], r[3])));
    }
    // Stable, so keys with equal times keep their file order; from that time on, locate picks the
    // last of them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Index i such that keys[i].first <= t < keys[i+1].first, with the fraction between them.
template <class V>
std::pair<size_t, float> locate(const std::vector<std::pair<float, V>>& keys, float t) {
    // Finds the first key later than t. With keys at 0, 1 and 3 and t = 1.5 that is index 2, so i
    // becomes 1 and the fraction (1.5 - 1) / 2 = 0.25.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const auto& k) { return v < k.first; });
    // Before the first key and from the last one on, the fraction is 0, which makes the samplers
    // return that key without reading the one after it.
    if (it == keys.begin()) return {0, 0.0f};
    if (it == keys.end()) return {keys.size() - 1, 0.0f};
    const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    const float span = keys[i + 1].first - keys[i].first;
    return {i, span > 0 ? (t - keys[i].first) / span : 0.0f};
}

} // namespace

// When two tracks name the same bone, the first one is returned.
const AnimationTrack* AnimationClip::track(const std::string& bone) const {
    for (const auto& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

AnimationClip AnimationClip::fromJson(const json& j, std::vector<std::string>& errors) {
    AnimationClip c;
    if (!j.is_object()) {
        errors.push_back("clip: expected an object");
        return c;
    }
    // A missing name reads as an empty string and is no error; only a value of another type is
    // reported.
    const json name = j.value("name", json(""));
    c.name = name.is_string() ? name.get<std::string>() : "";
    const std::string where = "clip \"" + c.name + "\"";
    if (!name.is_string()) errors.push_back(where + ".name: expected a string");
    if (j.contains("length")) {
        const json& l = j["length"];
        // Playback divides by the length, so zero and negative values are refused and the default
        // stays.
        if (l.is_number() && l.get<float>() > 0)
            c.length = l.get<float>();
        else
            errors.push_back(where + ".length: expected a positive number");
    }
    if (j.contains("loop")) {
        if (j["loop"].is_boolean())
            c.loop = j["loop"].get<bool>();
        else
            errors.push_back(where + ".loop: expected true or false");
    }
    const json& tracks = listField(j, "tracks", where, errors);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const json& t = tracks[i];
        const std::string tw = where + ".tracks[" + std::to_string(i) + "]";
        if (!t.is_object() || !t.contains("bone") || !t["bone"].is_string()) {
            errors.push_back(tw + ": expected an object with a \"bone\" name");
            continue;
        }
        AnimationTrack track;
        track.bone = t["bone"].get<std::string>();
        if (t.contains("position"))
            readKeys(t["position"], track.positions, tw + ".position", errors,
                     [](const Vec3& v) { return v; });
        if (t.contains("rotation"))
            readKeys(t["rotation"], track.rotations, tw + ".rotation", errors,
                     [](const Vec3& v) { return fromEuler(v); });
        c.tracks.push_back(std::move(track));
    }
    const json& events = listField(j, "events", where, errors);
    for (size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        const std::string ew = where + ".events[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
            !e.value("time", json()).is_number()) {
            errors.push_back(ew + ": expected {\"time\": number, \"function\": name}");
            continue;
        }
        AnimationEvent ev;
        // Times outside the clip move to the nearer end: 1.5 becomes 1.
        ev.time = std::clamp(e["time"].get<float>(), 0.0f, 1.0f);
        ev.function = e["function"].get<std::string>();
        bool ok = true;
        ev.arg = opArgFromJson(e.value("arg", json()), ok);
        // A bad argument is reported, but the event is still kept.
        if (!ok) errors.push_back(ew + ".arg: expected an integer, a number or a string");
        c.events.push_back(std::move(ev));
    }
    std::stable_sort(
        c.events.begin(), c.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return c;
}

std::optional<Vec3> samplePosition(const AnimationTrack& t, float seconds) {
    if (t.positions.empty()) return std::nullopt;
    const auto [i, f] = locate(t.positions, seconds);
    // A fraction above 0 occurs only when key i + 1 exists, so the read below stays in range.
    if (f <= 0) return t.positions[i].second;
    return glm::mix(t.positions[i].second, t.positions[i + 1].second, f);
}

std::optional<Quat> sampleRotation(const AnimationTrack& t, float seconds) {
    if (t.rotations.empty()) return std::nullopt;
    const auto [i, f] = locate(t.rotations, seconds);
    if (f <= 0) return t.rotations[i].second;
    return glm::slerp(t.rotations[i].second, t.rotations[i + 1].second, f);
}

} // namespace fc
