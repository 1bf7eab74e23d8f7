/*
 * Packs two points into one JSON string and reads them back. Writer and reader must agree on the
 * key names and on the x, y, z order, so a change to one needs the same change in the other.
 */
#include "level/RopeCatchArg.h"

#include <nlohmann/json.hpp>

namespace {

// Three bare numbers in braces become a JSON array; the key and value pairs in ropeCatchArg become
// an object.
nlohmann::json catchPoint(const fc::Vec3& v) {
    return {v.x, v.y, v.z};
}

bool readCatchPoint(const nlohmann::json& j, const char* key, fc::Vec3& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3) return false;
    for (const auto& x : *it)
        if (!x.is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

} // namespace

std::string ropeCatchArg(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition) {
    return nlohmann::json{{"targetPosition", catchPoint(targetPosition)},
                          {"hitPosition", catchPoint(hitPosition)}}
        .dump();
}

bool readRopeCatchArg(std::string_view arg, fc::Vec3& targetPosition, fc::Vec3& hitPosition) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below.
    const nlohmann::json j = nlohmann::json::parse(arg, nullptr, false);
    if (!j.is_object()) return false;
    // Read into locals first, so a good target followed by a bad hit point does not leave the
    // caller with half a result.
    fc::Vec3 target, hit;
    if (!readCatchPoint(j, "targetPosition", target) || !readCatchPoint(j, "hitPosition", hit))
        return false;
    targetPosition = target;
    hitPosition = hit;
    return true;
}
