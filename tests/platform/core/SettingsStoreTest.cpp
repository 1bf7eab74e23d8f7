/*
 * Checks that a store of int, float and string settings keeps its data through saving, loading,
 * damaged files and failed writes. Each fixture test works in its own temporary folder, and make()
 * builds stores whose log lines and events land in the fixture's vectors. The usual path is to set
 * values, flush(), then load() into a second store, so that what is checked came from the file.
 * readBytes() and writeBytes() go around the store to inspect or plant exact bytes. Errors and
 * events pile up over all stores of a test, so several tests clear them before a step. The default
 * folder is tested apart, with altered environment variables.
 */
#include "platform/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <sys/resource.h>

namespace fc {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int32_t, float, std::string>;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates missing parent folders first. The stream is a temporary and closes at the end of the
// statement, so a store can read the file straight after.
void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A variant holds one alternative at a time, so exactly one of the three setters runs. The type of
// the literal picks it: 1 goes to setInt(), 0.1f to setFloat().
void put(SettingsStore& store, const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) store.setInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) store.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&v)) store.setString(key, *s);
}

// Floats compare by bits so that -0.0 and the exact rounding both count.
void expectHolds(const SettingsStore& store, const std::string& key, const Value& v) {
    SCOPED_TRACE(key);
    // A fatal failure leaves this helper only; the calling test goes on with its next key.
    ASSERT_TRUE(store.hasKey(key));
    if (auto* i = std::get_if<int32_t>(&v)) {
        // The fallbacks 12345 and "<default>" are not among the expected values, so a read that
        // falls back shows up as a mismatch.
        EXPECT_EQ(store.getInt(key, 12345), *i);
    } else if (auto* f = std::get_if<float>(&v)) {
        EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(key, 12345.0f)),
                  std::bit_cast<uint32_t>(*f));
    } else {
        EXPECT_EQ(store.getString(key, "<default>"), std::get<std::string>(v));
    }
}

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() {
        // mkdtemp() replaces the six X characters in place, so it needs a writable buffer and not
        // the temporary path itself. The folder it makes is new, which keeps parallel runs apart.
        std::string tmpl = (fs::temp_directory_path() / "fc-store-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
    }
    ~SettingsStoreTest() override { fs::remove_all(dir); }

    // The callbacks capture the fixture and not the store, so returning the store by value leaves
    // them valid. A store made here must not outlive the fixture.
    SettingsStore make(const fs::path& file) {
        SettingsStore store(file);
        store.setLogger([this](bool isError, const std::string& m) {
            (isError ? errors : infos).push_back(m);
        });
        store.setObserver([this](const StoreEvent& e) { events.push_back(e); });
        return store;
    }
    SettingsStore make() { return make(save()); }
    // Only names the path. Nothing exists there until a flush() or a test writes it.
    fs::path save() const { return dir / SettingsStore::kFileName; }

    // True when one error line contains every part.
    bool errorWith(std::initializer_list<std::string> parts) const {
        for (const auto& e : errors) {
            bool all = true;
            for (const auto& p : parts)
                all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    int countEvents(StoreEvent::Op op) const {
        int n = 0;
        for (const auto& e : events)
            n += e.op == op;
        return n;
    }

    fs::path dir;
    std::vector<std::string> errors, infos;
    std::vector<StoreEvent> events;
};

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesRoundTripExactlyThroughANewFolder) {
    // The row with embedded nul characters gives explicit lengths, 10 and 3, because a std::string
    // made from a plain literal stops at the first nul. Whole and tiny floats are listed since
    // they must come back as floats, with the same bits.
    const std::vector<std::pair<std::string, Value>> table = {
        {"Type: ShotGun_isLocked", 1},
        {"  leading and trailing blanks  ", 2},
        {"", std::string("the empty key")},
        {"quote\" back\\slash /", std::string("\"quoted\" \\ {\"json\": 1}")},
        {"sn\xC3\xB6w \xE2\x9D\x84 \xE9\x9B\xAA", std::string("\xE2\x82\xAC \xF0\x9D\x84\x9E")},
        {"ctrl\t\n\r\x01", std::string("line1\nline2\t\x7F")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"FreeCash", std::numeric_limits<int32_t>::max()},
        {"min", std::numeric_limits<int32_t>::min()},
        {"_soundVolume", 0.1f},
        {"negative zero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"third", 1.0f / 3.0f},
        {"misread through double", 7.0385307e-26f},
        {"whole", 16777216.0f},
        {"empty string", std::string()},
    };
    // Neither folder exists yet, so flush() has to create both.
    const fs::path file = dir / "new" / "folder" / SettingsStore::kFileName;
    SettingsStore store = make(file);
    for (const auto& [key, value] : table)
        put(store, key, value);
    ASSERT_TRUE(store.flush());

    SettingsStore loaded = make(file);
    EXPECT_TRUE(loaded.load());
    for (const auto& [key, value] : table)
        expectHolds(loaded, key, value);
    // The streamed message is evaluated only when the check fails, that is when errors has a first
    // element.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsStoreTest, EveryFiniteFloatPatternRoundTripsBitExactly) {
    // Half any bit pattern, half the slider-like values a game really stores.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> slider(0.0f, 1.0f);
    std::vector<float> floats;
    // An even count draws raw bits and an odd count a slider value. A non-finite draw is dropped
    // without changing the count, so the same kind is drawn again, and the list ends with 10000 of
    // each.
    while (floats.size() < 20000) {
        const float f =
            floats.size() % 2 ? slider(rng) : std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (std::isfinite(f)) floats.push_back(f);
    }
    SettingsStore store = make();
    for (size_t i = 0; i < floats.size(); ++i)
        store.setFloat(std::to_string(i), floats[i]);
    ASSERT_TRUE(store.flush());

    SettingsStore loaded = make();
    ASSERT_TRUE(loaded.load());
    // Mismatches are counted and checked once, so a broken conversion gives one failure and not
    // thousands.
    size_t wrong = 0;
    for (size_t i = 0; i < floats.size(); ++i)
        wrong += std::bit_cast<uint32_t>(loaded.getFloat(std::to_string(i))) !=
                 std::bit_cast<uint32_t>(floats[i]);
    EXPECT_EQ(wrong, 0u);
}

TEST_F(SettingsStoreTest, FileIsSortedPrettyJsonWithEachKeyInOneSection) {
    SettingsStore store = make();
    store.setInt("b", 1);
    store.setFloat("a", 0.1f);
    // The same key is set twice with different types. The later string must replace the int, so
    // "moved" may appear under "strings" only.
    store.setInt("moved", 5);
    store.setString("moved", "now a string");
    ASSERT_TRUE(store.flush());

    const std::string text = readBytes(save());
    const auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["format"], "frostcity-settings");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["ints"], nlohmann::json({{"b", 1}}));
    EXPECT_EQ(doc["floats"].size(), 1u);
    EXPECT_EQ(doc["strings"], nlohmann::json({{"moved", "now a string"}}));
    // 0.1f has to be written with the shortest digits that identify the float. Widened to a double
    // first, it would print as 0.10000000149011612. The pattern also fixes the indent at four
    // spaces per level.
    EXPECT_NE(text.find("\n    \"floats\": {\n        \"a\": 0.1\n"), std::string::npos) << text;
    EXPECT_LT(text.find("\"floats\""), text.find("\"format\""));
    EXPECT_LT(text.find("\"ints\""), text.find("\"strings\""));

    store.deleteAll();
    ASSERT_TRUE(store.flush());
    const std::string empty = readBytes(save());
    // An empty store still writes a complete document. Parsing it and dumping it again sorts the
    // keys and indents by four, so equality checks order, layout and the final newline together.
    EXPECT_EQ(empty, nlohmann::json::parse(empty).dump(4) + "\n");
}

TEST_F(SettingsStoreTest, ReadsOfAnotherTypeYieldTheDefault) {
    struct Case {
        const char* name;
        std::vector<Value> writes; // in order, all to the key "k"
        int32_t i;
        float f;
        std::string s;
    };
    // The numbers 7 and 2.5 and the text "def" are the defaults passed to the getters below. After
    // writing 5 and then "x", getInt() gives 7 because the string took the key over, and
    // getString() gives "x".
    const Case cases[] = {
        {"missing", {}, 7, 2.5f, "def"},
        {"int", {5}, 5, 2.5f, "def"},
        {"float", {1.5f}, 7, 1.5f, "def"},
        {"string", {std::string("x")}, 7, 2.5f, "x"},
        {"int then string", {5, std::string("x")}, 7, 2.5f, "x"},
        {"string then float", {std::string("x"), 0.25f}, 7, 0.25f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, with no file and no logger, so nothing carries over from the
        // case before.
        SettingsStore store;
        for (const auto& w : c.writes)
            put(store, "k", w);
        EXPECT_EQ(store.hasKey("k"), !c.writes.empty());
        EXPECT_EQ(store.getInt("k", 7), c.i);
        EXPECT_EQ(store.getFloat("k", 2.5f), c.f);
        EXPECT_EQ(store.getString("k", "def"), c.s);
    }
}

TEST_F(SettingsStoreTest, RefusesWhatJsonCannotHoldAndKeepsTheOldValue) {
    SettingsStore store = make();
    store.setFloat("_bgMusicVolume", 0.5f);
    store.setString("name", "kept");
    // Drops the events of the two accepted sets, so the list must still be empty after the refused
    // ones.
    events.clear();
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()})
        store.setFloat("_bgMusicVolume", bad);
    // None of these is valid UTF-8. Each serves once as a key and once as a value, since both end
    // up in the JSON text.
    const char* badUtf8[] = {"\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"};
    for (const char* bad : badUtf8) {
        store.setInt(bad, 1);
        store.setString("name", bad);
        EXPECT_FALSE(store.hasKey(bad)) << bad;
    }
    EXPECT_EQ(store.getFloat("_bgMusicVolume"), 0.5f);
    EXPECT_EQ(store.getString("name"), "kept");
    EXPECT_TRUE(errorWith({"non-finite", "\"_bgMusicVolume\""}));
    // One error for each of the three floats and two for each of the five strings, 13 in all. The
    // accepted sets at the start must have logged none.
    EXPECT_EQ(errors.size(), 3u + 2u * std::size(badUtf8));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(store.flush());
}

TEST_F(SettingsStoreTest, SetsOnlySendEventsAndFlushWritesTheFile) {
    SettingsStore store = make();
    store.setInt("PlayerCoins", 1200);
    store.setFloat("_soundVolume", 0.75f);
    store.setString("Type: ShotGun_isLocked", "no");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].op, StoreEvent::Op::Set);
    EXPECT_EQ(events[0].key, "PlayerCoins");
    EXPECT_EQ(events[0].value, 1200);
    // 0.75 is exact in binary, so the float equals the double literal without a tolerance.
    EXPECT_EQ(events[1].value, 0.75);
    EXPECT_EQ(events[2].key, "Type: ShotGun_isLocked");
    EXPECT_EQ(events[2].value, "no");
    // Setting values must not touch the disk; the folder stays empty until flush().
    EXPECT_TRUE(fs::is_empty(dir));

    EXPECT_TRUE(store.flush());
    EXPECT_EQ(countEvents(StoreEvent::Op::Flush), 1);
    EXPECT_TRUE(fs::exists(save()));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, MemoryOnlyStoreLoadsAndFlushesWithoutAFile) {
    // The empty path makes a store without a file. Its flush() still succeeds and sends its event,
    // but load() has nothing to read back and drops the key.
    SettingsStore store = make({});
    store.setInt("k", 3);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.load());
    EXPECT_FALSE(store.hasKey("k"));
    EXPECT_EQ(countEvents(StoreEvent::Op::Flush), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, MissingFileLoadsAnEmptyStore) {
    SettingsStore store = make();
    // load() replaces what is in memory and does not merge with it, so this key has to vanish even
    // though there is no file. A missing file counts as success.
    store.setInt("stale", 1);
    EXPECT_TRUE(store.load());
    EXPECT_FALSE(store.hasKey("stale"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, UnreadableFileIsMovedAsideAndKept) {
    std::string torn;
    {
        // Built without make(), so saving the sample adds nothing to the fixture's events. Cutting
        // a real save in half gives a file that breaks off part way through the JSON.
        SettingsStore good(dir / "good" / SettingsStore::kFileName);
        good.setInt("PlayerCoins", 5000);
        good.setString("Type: ShotGun_isLocked", "1");
        ASSERT_TRUE(good.flush());
        const std::string whole = readBytes(good.file());
        torn = whole.substr(0, whole.size() / 2);
    }
    struct Case {
        const char* name;
        std::string bytes;
        bool parseError; // the message then carries the position
    };
    // Rows marked false are refused for a reason other than a syntax error, so no line and column
    // is asked of them. 1e999 is well-formed JSON but exceeds the largest double, about 1.8e308.
    // The last row is sound JSON too, but its string alone fills the size limit and the text
    // around it passes it.
    const Case cases[] = {
        {"garbage", "\x01not json at all", true},
        {"torn", torn, true},
        {"empty", "", true},
        {"array", "[1, 2]", false},
        {"foreign format", R"({"format":"other","version":1})", false},
        {"future version", R"({"format":"frostcity-settings","version":2})", false},
        {"section not an object", R"({"format":"frostcity-settings","version":1,"ints":[1]})",
         false},
        {"number beyond double",
         R"({"format":"frostcity-settings","version":1,"ints":{"a":1e999}})", false},
        {"key not utf-8",
         "{\"format\":\"frostcity-settings\",\"version\":1,\"ints\":{\"a\xff\":1}}", true},
        {"string not utf-8",
         "{\"format\":\"frostcity-settings\",\"version\":1,\"strings\":{\"a\":\"\xc3\x28\"}}",
         true},
        {"over the size limit",
         R"({"format":"frostcity-settings","version":1,"strings":{"a":")" +
             std::string(SettingsStore::kMaxFileBytes, 'x') + "\"}}",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        events.clear();
        // Each case has its own folder, so the file moved aside gets the number 1 every time.
        const fs::path file = dir / c.name / SettingsStore::kFileName;
        const fs::path bad = dir / c.name / "settings.json.bad-1";
        writeBytes(file, c.bytes);
        SettingsStore store = make(file);

        EXPECT_FALSE(store.load());
        EXPECT_FALSE(store.hasKey("PlayerCoins"));
        EXPECT_EQ(store.getInt("PlayerCoins", 42), 42);
        // The file must be gone from its old place and its exact bytes found under the new name,
        // so a later flush() cannot overwrite what might still be rescued by hand.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readBytes(bad), c.bytes);
        EXPECT_TRUE(errorWith({file.string(), bad.string()})) << ::testing::PrintToString(errors);
        if (c.parseError) {
            EXPECT_TRUE(errorWith({"line", "column"}));
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].op, StoreEvent::Op::Recover);
        // The event carries the new path, so a listener can tell where the old data went.
        EXPECT_EQ(events[0].value, bad.string());
    }
}

TEST_F(SettingsStoreTest, RepeatedRecoveriesKeepEveryBadFile) {
    writeBytes(save(), "first garbage");
    SettingsStore store = make();
    EXPECT_FALSE(store.load());
    // After a failed load the store must still be usable: it starts empty, and its next save loads
    // normally.
    store.setInt("PlayerCoins", 10);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(store.load());
    EXPECT_EQ(store.getInt("PlayerCoins"), 10);

    writeBytes(save(), "second garbage");
    EXPECT_FALSE(store.load());
    EXPECT_EQ(readBytes(dir / "settings.json.bad-1"), "first garbage");
    // The second bad file takes the next number and leaves the first one as it was.
    EXPECT_EQ(readBytes(dir / "settings.json.bad-2"), "second garbage");
    EXPECT_EQ(countEvents(StoreEvent::Op::Recover), 2);
}

TEST_F(SettingsStoreTest, WrongShapedValuesAreSkippedByNameAndTheRestLoads) {
    // Each section mixes good and bad entries. 3000000000 exceeds 2147483647, the int32_t limit,
    // and 1e39 exceeds the largest float, about 3.4e38. The whole number 2 is acceptable as a
    // float.
    writeBytes(save(), R"({"format": "frostcity-settings", "version": 1,
        "ints": {"ok": 7, "too big": 3000000000, "too small": -3000000000, "fraction": 1.5,
                 "text": "x", "twice": 1},
        "floats": {"half": 0.5, "whole": 2, "overflow": 1e39, "word": "no", "list": [1]},
        "strings": {"name": "Frost", "number": 3, "object": {}, "twice": "again"},
        "unknown section": 1})");
    SettingsStore store = make();
    // False here means that something was skipped, not that nothing was loaded: the good entries
    // are checked next.
    EXPECT_FALSE(store.load());

    expectHolds(store, "ok", 7);
    expectHolds(store, "half", 0.5f);
    expectHolds(store, "whole", 2.0f);
    expectHolds(store, "name", std::string("Frost"));
    // The key stands under "ints" and under "strings". The int is kept and the string "again" is
    // reported.
    expectHolds(store, "twice", 1);
    for (const char* key : {"too big", "too small", "fraction", "text", "overflow", "word", "list",
                            "number", "object"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
        EXPECT_TRUE(errorWith({std::string("\"") + key + "\"", save().string()})) << key;
    }
    EXPECT_TRUE(errorWith({"\"twice\"", "another section"}));
    // Nine skipped keys and the repeated one make ten. The unknown section adds no error.
    EXPECT_EQ(errors.size(), 10u);
    // Unlike an unreadable file, this one stays where it is, with no copy set aside and no Recover
    // event.
    EXPECT_TRUE(fs::exists(save()));
    EXPECT_FALSE(fs::exists(dir / "settings.json.bad-1"));
    EXPECT_EQ(countEvents(StoreEvent::Op::Recover), 0);
}

TEST_F(SettingsStoreTest, LeftOverTempFileIsRemovedAndTheLastCompleteSaveLoads) {
    const fs::path tmp = dir / "settings.json.tmp";
    // Breaks off before its closing braces. Its 99 must never be read, whether or not a complete
    // save exists.
    const std::string tornSave = R"({"format":"frostcity-settings","version":1,"ints":{"Coins":99)";
    for (bool hasSave : {true, false}) {
        SCOPED_TRACE(hasSave ? "after an earlier save" : "during the first save");
        // Both rounds share one folder, so the save of the first round has to go before the
        // second. Removing a file that does not exist is no error.
        fs::remove(save());
        if (hasSave) {
            SettingsStore before = make();
            before.setInt("Coins", 100);
            ASSERT_TRUE(before.flush());
        }
        writeBytes(tmp, tornSave);

        SettingsStore store = make();
        EXPECT_TRUE(store.load());
        EXPECT_EQ(store.getInt("Coins", -1), hasSave ? 100 : -1);
        EXPECT_FALSE(fs::exists(tmp));
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(SettingsStoreTest, FailedFlushKeepsThePreviousSave) {
    struct Fault {
        const char* name;
        const char* file; // the store's file, relative to the case's folder
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*inject)(const fs::path& folder);
        bool hasPreviousSave;
    };
    // Only the first fault leaves the save path free, so only that case can have a previous save.
    // The folders hold an "x", so they are not empty and cannot be removed with a plain remove or
    // replaced by a rename.
    const Fault faults[] = {
        {"temp path taken by a folder", "settings.json",
         [](const fs::path& f) { fs::create_directories(f / "settings.json.tmp" / "x"); }, true},
        {"save path taken by a folder", "settings.json",
         [](const fs::path& f) { fs::create_directories(f / "settings.json" / "x"); }, false},
        {"folder path taken by a file", "blocker/settings.json",
         [](const fs::path& f) { writeBytes(f / "blocker", "a file"); }, false},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        errors.clear();
        const fs::path folder = dir / fault.name;
        const fs::path file = folder / fault.file;
        std::string before;
        if (fault.hasPreviousSave) {
            SettingsStore old = make(file);
            old.setInt("PlayerCoins", 100);
            ASSERT_TRUE(old.flush());
            before = readBytes(file);
        }
        // Runs after the earlier save, which would otherwise meet the fault itself.
        fault.inject(folder);

        SettingsStore store = make(file);
        store.setInt("PlayerCoins", 200);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(errorWith({"flush failed", folder.string()}))
            << ::testing::PrintToString(errors);
        if (fault.hasPreviousSave) {
            // The old file must be unchanged byte for byte, and it must also still load as 100,
            // not the 200 of the failed flush.
            EXPECT_EQ(readBytes(file), before);
            SettingsStore reread = make(file);
            EXPECT_TRUE(reread.load());
            EXPECT_EQ(reread.getInt("PlayerCoins"), 100);
        }
    }
}

TEST_F(SettingsStoreTest, WriteErrorPartWayThroughAFlushKeepsThePreviousSave) {
    SettingsStore store = make();
    store.setInt("PlayerCoins", 100);
    ASSERT_TRUE(store.flush());
    const std::string before = readBytes(save());
    // Makes the new document far larger than the 64 bytes allowed below, so the write cannot
    // finish.
    store.setString("long", std::string(4096, 'x'));

    // A file-size limit makes write() fail part way, even for root.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, write() returns an error
    // instead, which is what the store has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for the whole process and
    // would also hit a report that the test framework writes to a file.
    const bool ok = store.flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(errorWith({"cannot write", "previous save is kept"}));
    EXPECT_EQ(readBytes(save()), before);
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, DeletedKeysStayDeletedAfterAFlush) {
    SettingsStore store = make();
    store.setInt("a", 1);
    store.setFloat("b", 2.0f);
    store.setString("c", "3");
    store.deleteKey("b");
    // Deleting a key that was never set must have no effect on the others.
    store.deleteKey("never set");
    ASSERT_TRUE(store.flush());
    // load() refills the store from the file, so the checks below see what was saved and not what
    // was left in memory.
    ASSERT_TRUE(store.load());
    EXPECT_TRUE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_TRUE(store.hasKey("c"));

    store.deleteAll();
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.load());
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
}

// Sets or unsets an environment variable for one scope.
class EnvOverride {
public:
    // Keeps the name as a bare pointer, so it must outlive the object; the callers pass literals.
    // The old value is copied, since setenv() may invalidate the pointer from getenv().
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride() {
        // No stored value means that the variable was unset before, which differs from being set
        // to an empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after another override had changed
    // it.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsStoreDefaultDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg; // nullptr: unset
        const char* expected;
    };
    // An empty or relative value counts as unset, so both fall back to the path under HOME.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/frostcity"},
        {nullptr, "/home/player/.local/share/frostcity"},
        {"", "/home/player/.local/share/frostcity"},
        {"relative/xdg", "/home/player/.local/share/frostcity"},
    };
    EnvOverride home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "unset");
        // Lives for one round of the loop, so each case starts again from the variable's original
        // state, while HOME stays replaced throughout.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(SettingsStore::defaultDir(), fs::path(c.expected));
    }
}

} // namespace
} // namespace fc
