/*
 * Loads a JSON object of settings on request and answers typed reads from it. A fetch replaces the
 * values at once and then posts the origin to the handlers, so reads made before the handlers run
 * already see the new values. Until the first fetch each read gives its default.
 */
#include "platform/services/RemoteSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/MainThreadQueue.h"

#include <fstream>
#include <vector>

namespace fc {

const char* configOriginName(ConfigOrigin origin) {
    // Indexed by the enum's value, so the order must follow ConfigOrigin.
    static constexpr const char* kNames[] = {"default", "cached", "remote"};
    return kNames[static_cast<int>(origin)];
}

RemoteSettings::RemoteSettings(Engine& engine) : engine_(engine) {}

std::filesystem::path RemoteSettings::file() const {
    const auto& save = engine_.store().file();
    return save.empty() ? std::filesystem::path() : save.parent_path() / kFileName;
}

// The name used in error lines; the bare file name stands in when the store has no path.
std::string RemoteSettings::source() const {
    const auto f = file();
    return f.empty() ? std::string(kFileName) : f.string();
}

int RemoteSettings::addFetchHandler(FetchHandler handler) {
    handlers_[nextId_] = std::move(handler);
    return nextId_++;
}

void RemoteSettings::removeFetchHandler(int id) {
    handlers_.erase(id);
}

void RemoteSettings::fetchConfigs(const nlohmann::json&, const nlohmann::json&) {
    // Reset before anything is read, so each path that fails below ends with the defaults, and no
    // key of an earlier fetch survives.
    values_ = nlohmann::json::object();
    origin_ = ConfigOrigin::Default;
    if (served_) {
        if (served_->is_object()) {
            // Copied, not moved, so the served document also answers later fetches.
            values_ = *served_;
            origin_ = ConfigOrigin::Remote;
        } else
            logError(source() + ": the served settings are not an object; using the defaults");
    } else if (const auto f = file(); f.empty() || !std::filesystem::exists(f)) {
        // No file: the defaults.
    } else if (std::error_code ec; !std::filesystem::is_regular_file(f, ec)) {
        // A folder of that name cannot be read; reading it would throw.
        logError(source() + ": not a file; using the defaults");
    } else {
        std::ifstream in(f);
        // With exceptions off, a syntax error gives a discarded value, which is not an object and
        // so takes the error branch.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object()) {
            values_ = std::move(doc);
            origin_ = ConfigOrigin::Remote;
        } else
            logError(source() + ": not a JSON object of settings; using the defaults");
    }
    trace("remote_settings", {{"op", "fetch"}, {"origin", configOriginName(origin_)}});
    // The origin is captured by value, so two fetches before a drain give two calls, each with its
    // own origin.
    engine_.service<MainThreadQueue>().post([this, r = ConfigResponse{origin_}] { deliver(r); });
}

void RemoteSettings::deliver(const ConfigResponse& response) {
    // Handlers may add or remove handlers while they run, so the ids are listed first and each is
    // looked up again. One removed meanwhile is skipped; one added waits for the next response.
    std::vector<int> ids;
    for (const auto& [id, fn] : handlers_)
        ids.push_back(id);
    for (int id : ids)
        if (auto it = handlers_.find(id); it != handlers_.end() && it->second) {
            // A copy, so a handler that removes itself does not destroy the function being run.
            FetchHandler fn = it->second;
            fn(response);
        }
}

bool RemoteSettings::hasKey(std::string_view key) const {
    return values_.contains(key);
}

template <class T, class Check>
T RemoteSettings::read(std::string_view key, T def, const char* typeName, Check check) const {
    auto it = values_.find(key);
    // A missing key is normal and logs nothing; only a value that fails the check does.
    if (it == values_.end()) return def;
    if (!check(*it)) {
        logError(source() + ": \"" + std::string(key) + "\" is not " + typeName +
                 "; using the default");
        return def;
    }
    // The check must come first, because get throws on a value of an incompatible type.
    return it->template get<T>();
}

bool RemoteSettings::getBool(std::string_view key, bool def) const {
    return read<bool>(key, def, "true or false",
                      [](const nlohmann::json& j) { return j.is_boolean(); });
}

int32_t RemoteSettings::getInt(std::string_view key, int32_t def) const {
    return read<int32_t>(key, def, "a 32-bit integer", [](const nlohmann::json& j) {
        // A number written as 3.0 is stored as a float and is refused here.
        if (!j.is_number_integer()) return false;
        const auto v = j.get<int64_t>();
        // 2147483648 is one past the largest int32_t, so it reads as the default instead of
        // wrapping.
        return v >= INT32_MIN && v <= INT32_MAX;
    });
}

float RemoteSettings::getFloat(std::string_view key, float def) const {
    // Whole numbers pass too: 5 reads as 5.0.
    return read<float>(key, def, "a number", [](const nlohmann::json& j) { return j.is_number(); });
}

std::string RemoteSettings::getString(std::string_view key, std::string_view def) const {
    return read<std::string>(key, std::string(def), "a string",
                             [](const nlohmann::json& j) { return j.is_string(); });
}

} // namespace fc
