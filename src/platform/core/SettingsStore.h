#pragma once
// Saved progress: integers, floats and strings by key, kept in one JSON file. Sets only touch
// memory; flush() replaces the file atomically so a crash never leaves a half-written save.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fc {

struct StoreEvent {
    enum class Op { Set, Flush, Recover };
    Op op;
    std::string key;      // Set: the key; Flush/Recover: empty
    nlohmann::json value; // Set: the new value; Recover: where the bad file was moved (or null)
};

class SettingsStore {
public:
    using Observer = std::function<void(const StoreEvent&)>;
    using Logger = std::function<void(bool isError, const std::string& message)>;

    // An empty path keeps the store in memory only (tests, tools).
    explicit SettingsStore(std::filesystem::path file = {});
    // Folder of the save file: $XDG_DATA_HOME/frostcity, else $HOME/.local/share/frostcity.
    static std::filesystem::path defaultDir();
    static constexpr const char* kFileName = "settings.json";

    // Replaces the contents with the file's. A missing file gives an empty store; a file that
    // cannot be read as a save is moved aside to "settings.json.bad-<n>" and reported; a value
    // of the wrong shape is skipped. Returns false when anything was recovered or skipped.
    bool load();

    // Keys and string values must be valid UTF-8, floats finite; anything else is refused
    // with an error and the old value is kept.
    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);
    // Missing keys and keys holding another type read as the default.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;
    bool hasKey(std::string_view key) const;
    // Every stored key, in sorted order.
    std::vector<std::string> keys() const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the whole store to a temp file beside the save, syncs it and renames it over the
    // save. On failure the old save is untouched, an error is logged and false returned.
    bool flush();

    void setObserver(Observer o);
    void setLogger(Logger l);
    const std::filesystem::path& file() const;

private:
    using Value = std::variant<int32_t, float, std::string>;

    void set(std::string_view key, Value v);
    template <class T>
    const T* find(std::string_view key) const;
    template <class Json>
    bool readDocument(const Json& doc);
    bool moveAside(const std::string& reason);
    std::string render() const;
    void log(bool isError, const std::string& message) const;
    void notify(StoreEvent::Op op, std::string key, nlohmann::json value) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    Observer observer_;
    Logger logger_;
};

} // namespace fc
