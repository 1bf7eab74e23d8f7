/*
 * Looks up a list field by reference, falling back to one shared empty array.
 */
#include "platform/anim/JsonFields.h"

namespace fc {

const nlohmann::json& listField(const nlohmann::json& j, const char* key, const std::string& where,
                                std::vector<std::string>& errors) {
    // Static because the returned reference must outlive the call.
    static const nlohmann::json kNone = nlohmann::json::array();
    // A non-object adds no error.
    if (!j.is_object()) return kNone;
    const auto it = j.find(key);
    if (it == j.end()) return kNone;
    if (it->is_array()) return *it;
    errors.push_back(where + "." + key + ": expected a list");
    return kNone;
}

} // namespace fc
