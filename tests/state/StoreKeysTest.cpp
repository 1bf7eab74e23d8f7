// The settings-store key table: defaults, clamped writes, the load-time range pass, and the
// rule that no game code names a key outside the table.
#include "state/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"
#include "state/state.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

// Runs the given action and returns the error messages logged meanwhile, in order; other levels
// are dropped.
std::vector<std::string> errorsDuring(const std::function<void()>& run) {
    std::vector<std::string> errors;
    const auto sink = fc::addLogSink([&](fc::LogLevel level, std::string_view msg) {
        // The message arrives as a view, so the vector stores its own copy of the text.
        if (level == fc::LogLevel::Error) errors.emplace_back(msg);
    });
    run();
    // The sink writes into a local vector by reference, so it has to go before this function
    // returns.
    fc::removeLogSink(sink);
    return errors;
}

} // namespace

TEST(StoreKeys, missing_keys_read_their_defaults_and_a_load_puts_writes_back_in_range) {
    fc::SettingsStore store;
    EXPECT_EQ(storekeys::get(store, storekeys::FreeCash), 0);
    EXPECT_EQ(storekeys::get(store, storekeys::IsLocked.of("Level4")), 1);
    EXPECT_FLOAT_EQ(storekeys::get(store, storekeys::CameraFar), 150.0f);
    EXPECT_EQ(storekeys::get(store, storekeys::Music), 1);

    // All three values are out of range and are stored as given; the count of 3 from applyRanges
    // below shows that set() did not correct them.
    storekeys::set(store, storekeys::FreeCash, -40);
    storekeys::set(store, storekeys::BgMusicVolume, 7.0f);
    storekeys::set(store, storekeys::IsLocked.of("IceHero3"), 5);
    EXPECT_EQ(store.getInt("FreeCash", 99), -40); // spending is the callers' check
    EXPECT_EQ(storekeys::applyRanges(store), 3);
    // Each value moves to the nearest end of its range: -40 to 0, 7.0 to 1.0 and 5 to 1.
    EXPECT_EQ(store.getInt("FreeCash", 99), 0);
    EXPECT_FLOAT_EQ(store.getFloat("_bgMusicVolume", 0), 1.0f);
    EXPECT_EQ(store.getInt("IceHero3_isLocked", 99), 1);

    // create() reports whether it added the key, so the second call finds it present and returns
    // false.
    EXPECT_TRUE(storekeys::create(store, storekeys::SoundVolume));
    EXPECT_FALSE(storekeys::create(store, storekeys::SoundVolume));
}

TEST(StoreKeys, loading_pulls_impossible_values_into_range_and_names_each_key) {
    fc::SettingsStore store;
    // Of the nine keys written here, the first six are out of range and the last three must
    // survive as they are.
    store.setInt("FreeCash", -5);
    store.setFloat("_soundVolume", 1e30f);
    store.setFloat("_bgMusicVolume", -5.0f);
    store.setFloat("SelectedSensitivity", 1e38f);
    store.setInt("SelectedQuality", 77);
    store.setInt("Level9_isLocked", -3);
    store.setInt("_UpdatedVehicle", 2);       // in range: untouched
    store.setString("_Music", "loud");        // another type: reads as the default anyway
    store.setInt("SomeoneElsesKey", -100000); // not ours: untouched

    int changed = 0;
    const auto errors = errorsDuring([&] { changed = storekeys::applyRanges(store); });
    EXPECT_EQ(changed, 6);
    // One error per changed key, and none for the three left alone.
    EXPECT_EQ(errors.size(), 6u);
    // The fallbacks from here on differ from the expected values, so a key that was deleted
    // instead of corrected would fail.
    EXPECT_EQ(store.getInt("FreeCash", 9), 0);
    EXPECT_FLOAT_EQ(store.getFloat("_soundVolume", 9), 1.0f);
    EXPECT_FLOAT_EQ(store.getFloat("_bgMusicVolume", 9), 0.0f);
    EXPECT_FLOAT_EQ(store.getFloat("SelectedSensitivity", 9), 1.0f);
    EXPECT_EQ(store.getInt("SelectedQuality", 9), 2);
    EXPECT_EQ(store.getInt("Level9_isLocked", 9), 0);
    EXPECT_EQ(store.getInt("_UpdatedVehicle", 9), 2);
    EXPECT_EQ(store.getString("_Music", ""), "loud");
    EXPECT_EQ(store.getInt("SomeoneElsesKey", 0), -100000);
    bool named = false;
    for (const auto& e : errors)
        named |= e.find("\"SelectedQuality\"") != std::string::npos;
    // The key is looked for with its quotes, so the message has to name it exactly.
    EXPECT_TRUE(named);
    EXPECT_EQ(storekeys::applyRanges(store), 0); // a second pass finds nothing
}

TEST(StoreKeys, buying_a_hero_goes_through_the_game_manager_in_one_flush) {
    registerStateClasses();
    const auto dir = std::filesystem::temp_directory_path() / "fc-storekeys-buy";
    // Clears what an earlier run may have left, since a saved file could already hold the hero as
    // bought.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // This engine gets a real settings file, so the purchase can be read back from disk below.
    fc::Engine engine(fc::EngineConfig{FC_TEST_ASSET_DIR, dir / "settings.json", 1});
    engine.store().setInt("FreeCash", 60000);
    GameManager* gm = engine.createObject("GameManager")->addComponent<GameManager>();
    engine.frame(0.02f);
    const int32_t price = gm->HerosDataList[2]->Price;
    // The rest means something only for a hero that costs money and is affordable, so a catalog
    // change that breaks this stops the test here.
    ASSERT_GT(price, 0);
    ASSERT_LE(price, 60000);
    int flushes = 0;
    // Installed after the startup frame so that only flushes from the purchases are counted; the
    // comparison adds 1 for a flush and 0 for any other event.
    engine.store().setObserver(
        [&](const fc::StoreEvent& e) { flushes += e.op == fc::StoreEvent::Op::Flush; });

    EXPECT_TRUE(gm->BuyHero(2));
    // Cash, lock and chosen hero must reach the disk together; with a flush for each, a stop in
    // between could leave the money spent and the hero still locked.
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(gm->Currency, 60000 - price);
    EXPECT_FALSE(gm->HerosDataList[2]->IsLocked);
    // A second store loads the file itself, so these checks see what was written and not what the
    // engine holds in memory.
    fc::SettingsStore reread(dir / "settings.json");
    reread.load();
    EXPECT_EQ(reread.getInt("FreeCash", -1), 60000 - price);
    EXPECT_EQ(reread.getInt(gm->HerosDataList[2]->Name + "_isLocked", 1), 0);
    EXPECT_EQ(reread.getInt("_UpdatedVehicle", -1), 2);

    // Bought already, out of the catalog, or too dear: nothing changes.
    EXPECT_FALSE(gm->BuyHero(2));
    EXPECT_FALSE(gm->BuyHero(9));
    EXPECT_FALSE(gm->BuyHero(-1));
    // With no cash, hero 3 is refused for its price, not for its index or lock.
    gm->Currency = 0;
    EXPECT_FALSE(gm->BuyHero(3));
    EXPECT_TRUE(gm->HerosDataList[3]->IsLocked);
    // Still the one flush from the first purchase: the refused ones wrote nothing to disk.
    EXPECT_EQ(flushes, 1);
    std::filesystem::remove_all(dir);
}

// Saved keys are named only in the key table: a literal key in a store call anywhere else in
// the game would bypass its default and range.
TEST(StoreKeys, no_game_source_names_a_key_outside_the_table) {
    // The first half catches typed reads and writes, the second hasKey and deleteKey, and both
    // need a quote right after the bracket. So store().getInt("FreeCash" matches, while
    // store.getInt(key does not.
    const std::regex literalKey(R"(store(\(\))?\s*(\.|->)\s*(get|set)(Int|Float|String)\s*\(\s*")"
                                R"(|store(\(\))?\s*(\.|->)\s*(hasKey|deleteKey)\s*\(\s*")");
    std::vector<std::string> offenders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FC_TEST_SOURCE_DIR)) {
        const auto& path = entry.path();
        if (!entry.is_regular_file()) continue;
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        const std::string rel = std::filesystem::relative(path, FC_TEST_SOURCE_DIR).string();
        // The prefix without an extension skips both the header and the source of the key table,
        // along with the whole platform folder.
        if (rel.starts_with("platform/") || rel.starts_with("state/StoreKeys")) continue;
        std::ifstream in(path);
        std::string line;
        // Counts from 1 so that each offender reads as path:line: text, as editors number lines.
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, literalKey))
                offenders.push_back(rel + ":" + std::to_string(n) + ": " + line);
    }
    // Joins the offenders so that a single failure lists them all.
    std::ostringstream all;
    for (const auto& o : offenders)
        all << o << "\n";
    EXPECT_TRUE(offenders.empty()) << "literal settings keys outside state/StoreKeys:\n"
                                   << all.str();
}
