/*
 * Keeps typed settings in memory and saves them as one JSON file. load() fills the values from
 * disk, the setters change memory only, and flush() renders everything and swaps the file in
 * whole. A key has one value of one type, and the position of that type in the variant also picks
 * its section in the file. Input that could not be written as JSON is refused when it is set, so
 * that rendering has no bad values to handle. A file that cannot be understood is renamed out of
 * the way, and the store starts empty.
 */
#include "platform/core/SettingsStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fc {
namespace {

namespace fs = std::filesystem;

// Reading the file into JSON that holds floats as float parses them with strtof, so the
// shortest text the writer prints ("0.1", not "0.10000000149011612") gives back the same bits.
using FileJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

using StoreValue = std::variant<int32_t, float, std::string>;

// Both are written by render and demanded by shapeError, so changing either one makes existing
// saves be refused and moved aside.
constexpr const char* kFormat = "frostcity-settings";
constexpr int kVersion = 1;

// The three sections in the order load reads them; the index is the variant's index.
struct Section {
    const char* name;
    const char* expects; // for the error naming a skipped key
};
constexpr Section kSections[] = {
    {"ints", "a 32-bit integer"}, {"floats", "a finite float"}, {"strings", "a string"}};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    // += appends without a path separator, so "save.json" becomes "save.json.tmp" in the same
    // folder. Being in the same folder is what lets the final rename replace the save in one step.
    p += suffix;
    return p;
}

fs::path tempPath(const fs::path& file) {
    return withSuffix(file, ".tmp");
}

std::string errnoText() {
    return std::generic_category().message(errno);
}

// JSON text must be UTF-8: refusing other bytes at set time keeps flush from failing later.
bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        // Only the first continuation byte has special limits; later ones use the full 80 to BF.
        // For C3 A9, extra is 1 and A9 lies in range, so the text passes. C0 and C1 could only
        // begin overlong forms and match no branch.
        unsigned lo = 0x80, hi = 0xBF; // allowed range of the first continuation byte
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0; // overlong
            if (c == 0xED) hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90; // overlong
            if (c == 0xF4) hi = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes. With E2 82 at the end of the text, 2 bytes are left
        // and extra is 2, so the cut-off character is refused before anything past the end is
        // read.
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            const unsigned min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
            if (b < min || b > max) return false;
        }
        i += extra + 1;
    }
    return true;
}

// JSON's short escapes; other control bytes get \u00XX and everything else is copied.
constexpr std::pair<char, const char*> kEscapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"},
                                                     {'\f', "\\f"}, {'\n', "\\n"},  {'\r', "\\r"},
                                                     {'\t', "\\t"}};

// Bytes from 0x80 up are copied as they are, so the caller must pass valid UTF-8 to get valid
// JSON.
void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    auto plain = [](char ch) {
        return static_cast<unsigned char>(ch) >= 0x20 && ch != '"' && ch != '\\';
    };
    while (!s.empty()) {
        // Copy the run of plain bytes in one go, then escape the byte that ended it.
        const auto run =
            static_cast<size_t>(std::find_if_not(s.begin(), s.end(), plain) - s.begin());
        out.append(s.data(), run);
        if (run == s.size()) break;
        const char ch = s[run];
        s.remove_prefix(run + 1);
        const auto* e = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [ch](const auto& x) { return x.first == ch; });
        if (e != std::end(kEscapes)) {
            out += e->second;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(ch));
            out += code;
        }
    }
    out += '"';
}

// Quoting and escaping keeps a key that holds a line break on one log line.
std::string shownKey(std::string_view key) {
    std::string out;
    appendJsonString(out, key);
    return out;
}

void appendJsonValue(std::string& out, int32_t v) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room and its error code is not looked at.
    char text[16];
    out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// The shortest text that reads back as the same float; ".0" keeps integral values (and -0)
// floats in JSON terms.
void appendJsonValue(std::string& out, float v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    const std::string_view written(text, static_cast<size_t>(end - text));
    out += written;
    // 3 is written as "3" and gets ".0", while 0.5 and 1e+20 already read as floats. Without the
    // suffix -0 would be parsed as an integer and lose its sign. Infinity and NaN do not come this
    // far, as setFloat and toFloat turn them away.
    if (written.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void appendJsonValue(std::string& out, const std::string& v) {
    appendJsonString(out, v);
}

// Why the parsed document is not a save of ours, or empty when it is.
template <class Json>
std::string shapeError(const Json& doc) {
    if (!doc.is_object()) return "the top level is not an object";
    const auto format = doc.find("format");
    if (format == doc.end() || *format != kFormat)
        return "\"format\" is not \"frostcity-settings\"";
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion)
        return "unsupported \"version\"";
    for (const auto& section : kSections) {
        // A missing section is accepted and later read as empty; only one of the wrong type
        // refuses the file.
        const auto it = doc.find(section.name);
        if (it != doc.end() && !it->is_object())
            return std::string("section \"") + section.name + "\" is not an object";
    }
    return {};
}

template <class Json>
std::optional<int32_t> toInt(const Json& v) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // needs its own range test. 3000000000 is above 2147483647 and gives nullopt, as does 3.0,
    // which is a float and not an integer.
    if (v.is_number_unsigned()) {
        const auto u = v.template get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.template get<std::int64_t>();
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

template <class Json>
std::optional<float> toFloat(const Json& v) {
    if (v.is_number_integer()) return v.template get<float>(); // a hand-edited "1" is a float too
    if (!v.is_number_float()) return std::nullopt;
    const auto x = v.template get<typename Json::number_float_t>();
    // The upper limit matters when the document was parsed with doubles: 1e39 is finite there but
    // has no float value, so its key is skipped.
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(x);
}

// The section index picks the reader, matching the variant's alternatives.
template <class Json>
std::optional<StoreValue> toValue(size_t section, const Json& v) {
    switch (section) {
    case 0:
        if (auto i = toInt(v)) return *i;
        return std::nullopt;
    case 1:
        if (auto f = toFloat(v)) return *f;
        return std::nullopt;
    default:
        if (v.is_string()) return v.template get<std::string>();
        return std::nullopt;
    }
}

// Writes all of `bytes`, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // Nothing was written when a signal interrupted the call, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

constexpr const char* kKept = "; the previous save is kept";

// Temp file, fsync, rename over the target, fsync the folder. Returns what failed, or empty.
std::string replaceFile(const fs::path& file, std::string_view bytes) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create folder " + dir.string() + ": " + ec.message();

    // A stale temp (or a link planted there) is removed rather than written through.
    const fs::path tmp = tempPath(file);
    // ENOENT is the normal case of no leftover. The removal has to come first because O_EXCL below
    // refuses to open a name that exists.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT)
        return "cannot remove old temp file " + tmp.string() + ": " + errnoText() + kKept;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + tmp.string() + ": " + errnoText() + kKept;
    std::string failure;
    // The data is synced before the rename. In the other order a crash could leave the save's name
    // on a file whose content had not reached the disk.
    if (!writeAll(fd, bytes))
        failure = "cannot write " + tmp.string() + ": " + errnoText();
    else if (::fsync(fd) != 0)
        failure = "cannot sync " + tmp.string() + ": " + errnoText();
    // Closed on every path, but its error is kept only if nothing failed earlier, so the message
    // names the first cause.
    if (::close(fd) != 0 && failure.empty())
        failure = "cannot close " + tmp.string() + ": " + errnoText();
    if (failure.empty() && ::rename(tmp.c_str(), file.c_str()) != 0)
        failure = "cannot replace " + file.string() + ": " + errnoText();
    if (!failure.empty()) {
        ::unlink(tmp.c_str());
        return failure + kKept;
    }

    // The rename is only durable once the folder entry is on disk.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the new save is already in place, so these messages say "saved, but" and leave
    // out the note about the previous one. They still count as a failure, and flush returns false.
    if (dirFd < 0) return "saved, but cannot open folder " + dir.string() + ": " + errnoText();
    if (::fsync(dirFd) != 0)
        failure = "saved, but cannot sync folder " + dir.string() + ": " + errnoText();
    ::close(dirFd);
    return failure;
}

// An empty file gives an empty string and not nullopt; the parser then rejects it and the file is
// moved aside like other damaged ones.
std::optional<std::string> readFile(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string() + ": " + errnoText();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return std::move(text).str();
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

// Tries XDG_DATA_HOME, then HOME, then the home folder in the user database. If none is usable the
// result is relative to the working directory.
std::filesystem::path SettingsStore::defaultDir() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "frostcity";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "frostcity";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return fs::path(pw->pw_dir) / ".local" / "share" / "frostcity";
    return fs::path("frostcity");
}

// True means that nothing was lost, which includes a missing file on first start. After false the
// store is still usable: it is empty, or holds the keys that could be read.
bool SettingsStore::load() {
    values_.clear();
    // An empty path makes the store memory-only; flush also succeeds then without writing.
    if (file_.empty()) return true;

    // A temp file is only ever a flush that did not finish; the save beside it is complete.
    std::error_code ec;
    const fs::path tmp = tempPath(file_);
    // symlink_status looks at the name itself, so only a real file is removed here, not a link or
    // a folder.
    if (fs::is_regular_file(fs::symlink_status(tmp, ec)) && fs::remove(tmp, ec))
        log(false, "removed unfinished save " + tmp.string());

    const auto status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return true;
    if (status.type() != fs::file_type::regular) {
        log(true, "cannot load " + file_.string() + ": not a regular file; starting empty");
        return false;
    }
    // Checked before reading, so an oversized file is not pulled into memory.
    if (const auto size = fs::file_size(file_, ec); !ec && size > kMaxFileBytes)
        return moveAside("cannot load " + file_.string() + ": " + std::to_string(size) +
                         " bytes, more than a save can hold (" + std::to_string(kMaxFileBytes) +
                         ")");
    std::string error;
    const auto text = readFile(file_, error);
    if (!text) {
        // A file that cannot be read stays where it is, since its content may be intact.
        log(true, error + "; starting empty");
        return false;
    }

    try {
        // Number overflow is thrown by the parse, before readDocument has stored anything, so the
        // second attempt starts with no values from the first.
        return readDocument(FileJson::parse(*text));
    } catch (const FileJson::parse_error& e) {
        return moveAside("cannot parse " + file_.string() + " (byte " + std::to_string(e.byte) +
                         "): " + e.what());
    } catch (const FileJson::out_of_range&) {
        // Only a hand-edited number beyond float range gets here; reading through double
        // lets that one key be skipped instead of the whole file.
    }
    try {
        return readDocument(nlohmann::json::parse(*text));
    } catch (const nlohmann::json::exception& e) {
        // A number too large even for double, such as 1e400, ends up here and costs the whole
        // file.
        return moveAside("cannot parse " + file_.string() + ": " + e.what());
    }
}

template <class Json>
bool SettingsStore::readDocument(const Json& doc) {
    if (const std::string why = shapeError(doc); !why.empty())
        return moveAside("cannot load " + file_.string() + ": " + why);
    bool clean = true;
    // Skipped keys never enter values_, so the next successful flush writes a file without them;
    // this log line is their last trace.
    auto skip = [&](const std::string& key, const char* section, const std::string& why) {
        log(true, "skipped key " + shownKey(key) + " in \"" + section + "\" of " + file_.string() +
                      ": " + why);
        clean = false;
    };
    for (size_t s = 0; s < std::size(kSections); ++s) {
        const char* name = kSections[s].name;
        const auto section = doc.find(name);
        if (section == doc.end()) continue;
        for (const auto& [key, v] : section->items()) {
            auto value = toValue(s, v);
            if (!value)
                skip(key, name, std::string("value is not ") + kSections[s].expects);
            else if (values_.count(key) != 0)
                skip(key, name, "key is already in another section");
            else
                values_.emplace(key, std::move(*value));
        }
    }
    return clean;
}

bool SettingsStore::moveAside(const std::string& reason) {
    std::error_code ec;
    fs::path bad;
    // Takes the first free number, so earlier damaged saves are not overwritten: with .bad-1
    // present the file becomes .bad-2. A dangling link counts as taken too.
    for (int n = 1;; ++n) {
        bad = withSuffix(file_, ".bad-" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(bad, ec))) break;
    }
    fs::rename(file_, bad, ec);
    // When the rename fails the damaged file keeps its name, and the next successful flush
    // replaces it. The observer gets null in place of the new path.
    if (ec) {
        log(true, reason + "; cannot move it to " + bad.string() + ": " + ec.message() +
                      "; starting empty");
        notify(StoreEvent::Op::Recover, {}, nullptr);
    } else {
        log(true, reason + "; moved it to " + bad.string() + "; starting empty");
        notify(StoreEvent::Op::Recover, {}, bad.string());
    }
    // Returned on both outcomes so that load and readDocument can end with one return statement.
    return false;
}

void SettingsStore::setInt(std::string_view key, int32_t v) {
    set(key, v);
}

void SettingsStore::setFloat(std::string_view key, float v) {
    // JSON has no text for infinity or NaN, so one such value would make the whole save
    // unreadable.
    if (!std::isfinite(v)) {
        // The key has not been checked yet at this point, so an invalid one is shown as "?" to
        // keep the log readable.
        log(true, "refused non-finite float for key " + shownKey(isValidUtf8(key) ? key : "?") +
                      "; kept the old value");
        return;
    }
    set(key, v);
}

void SettingsStore::setString(std::string_view key, std::string_view v) {
    if (!isValidUtf8(v)) {
        log(true, "refused string for key " + shownKey(isValidUtf8(key) ? key : "?") +
                      ": not valid UTF-8; kept the old value");
        return;
    }
    set(key, std::string(v));
}

void SettingsStore::set(std::string_view key, Value v) {
    if (!isValidUtf8(key)) {
        log(true, "refused key of " + std::to_string(key.size()) + " bytes: not valid UTF-8");
        return;
    }
    // A new value replaces the old one whatever its type. After setInt("x", 1) and setFloat("x",
    // 2.0f), getInt("x", 7) returns 7. This keeps a key from being written to two sections.
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(v);
    else
        it = values_.emplace(std::string(key), std::move(v)).first;
    // The JSON copy is built only when someone listens, which keeps plain sets cheap.
    if (observer_) {
        nlohmann::json shown;
        std::visit([&](const auto& x) { shown = x; }, it->second);
        notify(StoreEvent::Op::Set, it->first, std::move(shown));
    }
}

template <class T>
const T* SettingsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    // Null both for a missing key and for one of another type, so the getters return the default
    // without converting.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t SettingsStore::getInt(std::string_view key, int32_t def) const {
    const auto* v = find<int32_t>(key);
    return v ? *v : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    const auto* v = find<float>(key);
    return v ? *v : def;
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    const auto* v = find<std::string>(key);
    return v ? *v : std::string(def);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_)
        out.push_back(entry.first);
    return out;
}

void SettingsStore::deleteKey(std::string_view key) {
    // Changes memory only; the key stays in the file until the next flush. An unknown key is
    // ignored.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void SettingsStore::deleteAll() {
    values_.clear();
}

// Written by hand rather than through a JSON tree: it is several times faster, and flush runs
// after every change of progress. The layout matches a sorted, 4-space pretty print.
std::string SettingsStore::render() const {
    std::string out;
    // A size guess to save reallocations, 800 bytes for 10 keys; longer content simply grows the
    // string.
    out.reserve(160 + 64 * values_.size());
    auto section = [&](size_t index) {
        out += "    \"";
        out += kSections[index].name;
        out += "\": {";
        // Doubles as the sign that something was written: it turns into ",\n" after the first
        // entry. An empty section therefore closes at once as "ints": {}, while a filled one gets
        // its brace on a new line.
        const char* separator = "\n";
        for (const auto& [key, value] : values_) {
            if (value.index() != index) continue;
            out += separator;
            out += "        ";
            appendJsonString(out, key);
            out += ": ";
            std::visit([&](const auto& x) { appendJsonValue(out, x); }, value);
            separator = ",\n";
        }
        out += *separator == ',' ? "\n    },\n" : "},\n";
    };
    out += "{\n";
    // Called in alphabetical order of the names: floats, format, ints, strings, version. Each
    // section ends with a comma, which is valid only because version always follows.
    section(1);
    out += "    \"format\": \"";
    out += kFormat;
    out += "\",\n";
    section(0);
    section(2);
    out += "    \"version\": " + std::to_string(kVersion) + "\n}\n";
    return out;
}

bool SettingsStore::flush() {
    std::string failure;
    if (!file_.empty()) {
        try {
            failure = replaceFile(file_, render());
        } catch (const std::exception& e) { // only allocation can throw here
            failure = std::string("cannot build the save: ") + e.what();
        }
    }
    if (!failure.empty()) log(true, "flush failed: " + failure);
#ifdef __EMSCRIPTEN__
    // In the browser the save folder is the page's persistent storage (IndexedDB), written
    // back by the page after each flush, so a closed tab loses nothing that was flushed.
    if (failure.empty() && !file_.empty()) EM_ASM(if (Module.fcPersist) Module.fcPersist(););
#endif
    // Sent after a failed flush as well and carries no result; only the return value and the log
    // tell the two apart.
    notify(StoreEvent::Op::Flush, {}, nullptr);
    return failure.empty();
}

void SettingsStore::setObserver(Observer o) {
    observer_ = std::move(o);
}

void SettingsStore::setLogger(Logger l) {
    logger_ = std::move(l);
}

const std::filesystem::path& SettingsStore::file() const {
    return file_;
}

void SettingsStore::log(bool isError, const std::string& message) const {
    const std::string line = "settings store: " + message;
    if (logger_)
        logger_(isError, line);
    else
        std::cerr << (isError ? "[error] " : "[info] ") << line << '\n';
}

void SettingsStore::notify(StoreEvent::Op op, std::string key, nlohmann::json value) const {
    if (observer_) observer_(StoreEvent{op, std::move(key), std::move(value)});
}

} // namespace fc
