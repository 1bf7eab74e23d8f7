#pragma once
// Remote settings of the desktop build: read from "remote_settings.json" beside the saves
// (a JSON object of key -> value) when a fetch is asked for; the completion arrives on the
// main thread with the origin of the values. Reads are typed and take a default: a missing
// key reads as the default; a bad file or a value of the wrong type reads as the default
// with an error line naming the file and the key. Nothing leaves the device.
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace fc {

class Engine;

// Where the values of a fetch came from.
enum class ConfigOrigin { Default, Cached, Remote };
const char* configOriginName(ConfigOrigin origin);

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
};

class RemoteSettings {
public:
    static constexpr const char* kFileName = "remote_settings.json";
    using FetchHandler = std::function<void(const ConfigResponse&)>;

    explicit RemoteSettings(Engine& engine);

    // Beside the save file; empty when the store lives in memory only.
    std::filesystem::path file() const;

    int addFetchHandler(FetchHandler handler);
    void removeFetchHandler(int id);
    // Reads the settings now; the handlers hear of it at the next main-thread drain. The
    // attribute records are accepted and not needed by the local file.
    void fetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);
    ConfigOrigin origin() const { return origin_; }

    bool getBool(std::string_view key, bool def) const;
    int32_t getInt(std::string_view key, int32_t def) const;
    float getFloat(std::string_view key, float def) const;
    std::string getString(std::string_view key, std::string_view def) const;
    bool hasKey(std::string_view key) const;

    // Serves this document at the next fetch in place of the file (tests, tools).
    void serve(nlohmann::json document) { served_ = std::move(document); }

private:
    template <class T, class Check>
    T read(std::string_view key, T def, const char* typeName, Check check) const;
    void deliver(const ConfigResponse& response);
    std::string source() const;

    Engine& engine_;
    std::optional<nlohmann::json> served_;
    nlohmann::json values_ = nlohmann::json::object();
    ConfigOrigin origin_ = ConfigOrigin::Default;
    std::map<int, FetchHandler> handlers_;
    int nextId_ = 1;
};

} // namespace fc
