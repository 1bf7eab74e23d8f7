// The headless runner end to end, on the real scenes.
#include "app/DesktopApp.h"
#include "app/HeadlessRun.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

// Gives each test its own store folder under the temp directory, named after the test, so saves
// from one test cannot change another. Two processes running the same test at once would share the
// folder.
struct RunnerTest : ::testing::Test {
    fs::path store = fs::temp_directory_path() /
                     ("fc_runner_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Clears what an interrupted earlier run may have left; removing a missing folder is no
        // error.
        fs::remove_all(store);
        fs::create_directories(store);
    }
    void TearDown() override { fs::remove_all(store); }

    // The common base: headless, a time limit, this test's store and the test assets. Tests change
    // the returned copy before they run it.
    RunnerOptions options(double seconds) const {
        RunnerOptions o;
        o.headless = true;
        o.seconds = seconds;
        o.storeDir = store;
        o.assetDir = FC_TEST_ASSET_DIR;
        return o;
    }
    // Runs to the end and returns the trace.
    std::vector<ojson> run(RunnerOptions o, const std::string& script = "") {
        // A script that does not parse is reported as a failure, and the run still goes on with no
        // input lines.
        std::string error;
        auto lines = parseInputScript(script, "script", error);
        EXPECT_TRUE(lines) << error;
        std::vector<ojson> trace;
        // The callback holds a reference to `trace`, so `trace` is declared before the runner and
        // outlives it.
        HeadlessRun r(std::move(o), lines ? *lines : std::vector<InputLine>{},
                      [&trace](const ojson& rec) { trace.push_back(rec); });
        // EXPECT rather than ASSERT: a fatal assertion returns void, which a function with a
        // result cannot do.
        EXPECT_TRUE(r.start(error)) << error;
        r.runToEnd();
        return trace;
    }
    // Copies the records of one type in trace order, so front() is the earliest and back() the
    // latest. Callers that use either need at least one match.
    static std::vector<ojson> ofType(const std::vector<ojson>& trace, const std::string& type) {
        std::vector<ojson> out;
        for (const auto& r : trace)
            if (r["type"] == type) out.push_back(r);
        return out;
    }
    static bool hasStore(const std::vector<ojson>& trace, const std::string& op,
                         const std::string& key, int value) {
        // Records without a key are passed over by the empty default. The value is read as a
        // number only once op and key match, and -999 marks a missing one, so it cannot be
        // searched for.
        for (const auto& r : ofType(trace, "store"))
            if (r["op"] == op && r.value("key", "") == key && r.value("value", -999) == value)
                return true;
        return false;
    }
};

} // namespace

// Three launches: the notice left alone, the notice accepted on an emptied store, and a further
// launch on the store where it was accepted.
TEST_F(RunnerTest, first_launch_waits_on_the_notice_and_accepting_opens_the_menu) {
    auto o = options(8);
    o.watch = {"Object:privacyPanal.active", "Scene.index"};
    auto trace = run(o);
    auto scenes = ofType(trace, "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_TRUE(hasStore(trace, "set", "First_Open", 1));
    EXPECT_TRUE(hasStore(trace, "set", "FirstLogin", 0));
    EXPECT_FALSE(ofType(trace, "store").empty());
    // The last store record must be the flush, so no setting is changed after the final save.
    EXPECT_EQ(ofType(trace, "store").back()["op"], "flush");
    EXPECT_EQ(ofType(trace, "watch").back()["values"]["Object:privacyPanal.active"], true);

    // The first run has already written First_Open and FirstLogin; emptying the folder makes the
    // next run a first launch again.
    fs::remove_all(store);
    fs::create_directories(store);
    trace = run(o, R"({"t":1,"call":"Loading.StartGame"})");
    scenes = ofType(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "MainMenu");
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 3.0, 0.02); // 2 s after the call

    // The second launch on that store passes the notice by itself.
    trace = run(o);
    scenes = ofType(trace, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    // No call at 1 s is needed this time, so the menu opens at 2 s instead of 3 s.
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 2.0, 0.05);
    // Every sample is checked, not just the last, so a notice that shows for a while and then
    // closes also fails.
    for (const auto& w : ofType(trace, "watch"))
        EXPECT_NE(w["values"]["Object:privacyPanal.active"], true);
}

TEST_F(RunnerTest, taps_reach_active_buttons_and_bad_taps_are_traced) {
    auto trace =
        run(options(4),
            "{\"t\":0.5,\"tap\":\"StartButton\"}\n{\"t\":0.6,\"tap\":\"NoSuchButton\"}\n"
            "{\"t\":0.7,\"call\":\"Nobody.Nothing\"}\n{\"t\":0.8,\"press\":\"NotAButton\"}");
    EXPECT_EQ(ofType(trace, "scene").back()["name"], "MainMenu");
    const auto errors = ofType(trace, "input");
    ASSERT_EQ(errors.size(), 3u);
    // Line numbers count from 1: the first error is the tap on NoSuchButton, the second the call
    // on Nobody.
    EXPECT_EQ(errors[0]["line"], 2);
    EXPECT_NE(errors[1]["error"].get<std::string>().find("Nobody"), std::string::npos);
}

TEST_F(RunnerTest, a_garbage_store_is_kept_aside_and_the_game_starts_from_defaults) {
    // The unnamed stream closes at the end of the statement, so the file is fully written before
    // the run opens it.
    std::ofstream(store / "settings.json") << "{ this is not a save";
    auto o = options(1);
    o.watch = {"GameManager.Currency"};
    auto trace = run(o);
    bool recovered = false;
    for (const auto& r : ofType(trace, "store"))
        recovered |= r["op"] == "recover";
    EXPECT_TRUE(recovered);
    int kept = 0;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test;
    // each match adds 1.
    for (const auto& f : fs::directory_iterator(store))
        kept += f.path().filename().string().rfind("settings.json.bad", 0) == 0;
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(ofType(trace, "watch").back()["values"]["GameManager.Currency"], 0);
    EXPECT_EQ(ofType(trace, "scene").size(), 1u);
}

TEST_F(RunnerTest, a_store_that_is_not_utf8_is_kept_aside_and_the_traced_run_goes_on) {
    // The bytes ff and fe never occur in UTF-8. The literal is split before "Coins" because C is a
    // hex digit and would otherwise be read as part of the escape.
    const std::string badKey = "{\"format\":\"frostcity-settings\",\"version\":1,"
                               "\"ints\":{\"Player\xff\xfe"
                               "Coins\":5}}";
    // Here the damage is in a value instead of a key: c3 opens a two-byte character, but 28 cannot
    // continue one.
    const std::string badString = "{\"format\":\"frostcity-settings\",\"version\":1,"
                                  "\"strings\":{\"Name\":\"\xc3\x28\"}}";
    for (const std::string& bytes : {badKey, badString}) {
        std::ofstream(store / "settings.json", std::ios::binary) << bytes;
        auto o = options(1);
        o.traceFile = store / "trace.jsonl";
        // Standard error is captured and thrown away to keep the expected messages out of the
        // test's output.
        testing::internal::CaptureStderr();
        EXPECT_EQ(runHeadlessMain(o), 0);
        testing::internal::GetCapturedStderr();
        std::ifstream in(o.traceFile);
        bool recovered = false;
        for (std::string line; std::getline(in, line);) {
            // parse throws on bad text, so invalid bytes copied from the store into the trace
            // would fail the test here.
            const auto r = ojson::parse(line); // every line is valid JSON text
            // The type is tested first because only then is the record known to have an "op".
            recovered |= r["type"] == "store" && r["op"] == "recover";
        }
        EXPECT_TRUE(recovered);
        EXPECT_TRUE(fs::exists(store / "settings.json.bad-1"));
        // Without this, the first case's settings.json.bad-1 would still be there and would
        // satisfy the second case's check.
        fs::remove_all(store);
        fs::create_directories(store);
    }
}

TEST_F(RunnerTest, a_run_with_a_store_folder_keeps_its_files_there) {
    // A save cut off halfway, under the temporary name. Starting must remove it and log its name.
    std::ofstream(store / "settings.json.tmp") << R"({"format":"frostcity-settings","ver)";
    // The capture has to exist before start(), which is when the message is logged.
    fc::LogCapture log;
    std::string error;
    HeadlessRun r(options(1), {}, [](const ojson&) {});
    ASSERT_TRUE(r.start(error)) << error;
    EXPECT_FALSE(fs::exists(store / "settings.json.tmp"));
    EXPECT_TRUE(log.has(fc::LogLevel::Info, "settings.json.tmp"));
    // With no controls file given, the path is placed beside the store file; a given path is used
    // as it is.
    EXPECT_EQ(controlsFile({}, r.engine().store().file()), store / "controls.txt");
    DesktopOptions given;
    given.controls = store / "keys.txt";
    EXPECT_EQ(controlsFile(given, r.engine().store().file()), given.controls);
}

TEST_F(RunnerTest, impossible_stored_values_start_the_game_with_sane_ones) {
    // Each number is valid JSON but outside what the game can use. 1e38 still fits in a float, so
    // it arrives as a finite, huge sensitivity instead of infinity.
    std::ofstream(store / "settings.json") << R"({"format": "frostcity-settings", "version": 1,
        "ints": {"FreeCash": -50, "SelectedQuality": 77, "_UpdatedVehicle": 3, "First_Open": 1},
        "floats": {"_bgMusicVolume": -5.0, "_soundVolume": 1e30, "SelectedSensitivity": 1e38}})";
    auto o = options(2);
    o.scene = 1;
    o.watch = {"GameManager.Currency", "GameManager.UpdatedHeroIndex"};
    const auto trace = run(o);
    ASSERT_FALSE(ofType(trace, "watch").empty());
    const auto values = ofType(trace, "watch").back()["values"];
    EXPECT_EQ(values["GameManager.Currency"], 0);
    EXPECT_EQ(values["GameManager.UpdatedHeroIndex"], 0);

    // A new store object reads the file back, so the corrected values must have reached the disk
    // and not just the running game.
    fc::SettingsStore saved(store / "settings.json");
    saved.setLogger([](bool, const std::string&) {});
    saved.load();
    // The default of -1 differs from each expected value, so a missing key fails too. Traced: cash
    // -50 becomes 0, quality 77 becomes 2, vehicle 3 becomes 0.
    EXPECT_EQ(saved.getInt("FreeCash", -1), 0);
    EXPECT_EQ(saved.getInt("SelectedQuality", -1), 2);
    EXPECT_EQ(saved.getInt("_UpdatedVehicle", -1), 0);
    // The music volume of -5 rises to 0, while the sound volume of 1e30 and the sensitivity of
    // 1e38 both come down to 1.
    EXPECT_FLOAT_EQ(saved.getFloat("_bgMusicVolume", -1), 0.0f);
    EXPECT_FLOAT_EQ(saved.getFloat("_soundVolume", -1), 1.0f);
    EXPECT_FLOAT_EQ(saved.getFloat("SelectedSensitivity", -1), 1.0f);
}

TEST_F(RunnerTest, starting_past_the_loading_scene_without_persistent_names_the_build_list) {
    // The real assets, but a build list without "persistent".
    const fs::path assets = store / "assets";
    // "scenes" is made as a real folder, since through a link the build list written below would
    // land in the real assets.
    fs::create_directories(assets / "scenes");
    for (const auto& e : fs::directory_iterator(FC_TEST_ASSET_DIR))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), assets / e.path().filename());
    // The real build.json gets no link for the same reason: opening the link for writing would
    // empty the file it points to.
    for (const auto& e : fs::directory_iterator(fs::path(FC_TEST_ASSET_DIR) / "scenes"))
        if (e.path().filename() != "build.json")
            fs::create_symlink(e.path(), assets / "scenes" / e.path().filename());
    std::ofstream(assets / "scenes" / "build.json")
        << R"({"scenes": [{"index": 0, "name": "Loading", "file": "0_loading.json"},
                          {"index": 1, "name": "MainMenu", "file": "1_mainmenu.json"}]})";
    auto o = options(1);
    o.assetDir = assets;
    // Scene 1 is past Loading, which is scene 0.
    o.scene = 1;
    std::string error;
    HeadlessRun r(o, {}, [](const ojson&) {});
    EXPECT_FALSE(r.start(error));
    // The message must give the full path of the build list and, next, the quoted name of the
    // absent entry.
    EXPECT_NE(error.find((assets / "scenes" / "build.json").string()), std::string::npos) << error;
    EXPECT_NE(error.find("\"persistent\""), std::string::npos) << error;
}

// The level counts from 1 and the hero from 0: level 3 gives "Level3" and selectedMission 2, while
// hero 2 gives Id 3.
TEST_F(RunnerTest, store_set_mode_and_watch_paths_read_the_game) {
    auto o = options(1);
    o.mode = "career";
    o.level = 3;
    o.hero = 2;
    // List index 4 is Level5, unlocked here. Index 6 is Level7, which is not set and so stays
    // locked.
    o.storeSets = {{"FreeCash", 1234}, {"Level2_isLocked", 0}, {"Level5_isLocked", 0}};
    o.watch = {"GameManager.Currency",
               "GameManager.LevelsDataList[4].IsLocked",
               "GameManager.LevelsDataList[6].IsLocked",
               "GameManager.SelectedLevel.Name",
               "GameManager.SelectedHero.Id",
               "GameManager.selectedMission",
               "Scene.index",
               "Time.timeScale",
               "GameManager.NoSuchField",
               "Object:GameManager.active"};
    // Values are keyed by the watch path exactly as it was written, index brackets included.
    auto v = ofType(run(o), "watch").back()["values"];
    EXPECT_EQ(v["GameManager.Currency"], 1234);
    EXPECT_EQ(v["GameManager.LevelsDataList[4].IsLocked"], false);
    EXPECT_EQ(v["GameManager.LevelsDataList[6].IsLocked"], true);
    EXPECT_EQ(v["GameManager.SelectedLevel.Name"], "Level3");
    EXPECT_EQ(v["GameManager.SelectedHero.Id"], 3);
    EXPECT_EQ(v["GameManager.selectedMission"], 2);
    EXPECT_EQ(v["Scene.index"], 2);
    EXPECT_EQ(v["Time.timeScale"], 1.0);
    // An unknown field reads as null and does not stop the run or the other watches.
    EXPECT_TRUE(v["GameManager.NoSuchField"].is_null());
    EXPECT_EQ(v["Object:GameManager.active"], true);
}

// The seed is the options' default in both runs. Time.time is watched so that a difference in the
// clock shows up as well.
TEST_F(RunnerTest, the_same_seed_and_input_give_the_same_trace) {
    auto o = options(5);
    o.watch = {"Scene.index", "Time.time"};
    const std::string script = R"({"t":1.5,"call":"Loading.StartGame"})";
    const auto a = run(o, script);
    // The first run's saves would be input to the second, so the store is emptied between them.
    fs::remove_all(store);
    fs::create_directories(store);
    const auto b = run(o, script);
    // Whole traces are compared: the number of records, their order and their contents.
    EXPECT_EQ(a, b);
}

// Pairs a script with a piece of the message it must cause. The early cases include the
// "script:N:" prefix, and the one that begins with a blank line expects 2, so blank lines are
// counted.
TEST(InputScript, bad_lines_are_refused_with_their_line_number) {
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "script:1: not a JSON object"},
        {R"({"press":"JumpButton"})", "script:1: needs \"t\""},
        {R"({"t":-1,"press":"JumpButton"})", "script:1: needs \"t\""},
        {"\n"
         R"({"t":1})",
         "script:2: needs exactly one of"},
        {R"({"t":1,"press":"A","release":"A"})", "needs exactly one of"},
        {R"({"t":1,"axis":"MoveVertical"})", "needs a numeric \"value\""},
        {R"({"t":1,"call":"NoDot"})", "needs Class.Operation"},
        {R"({"t":1,"call":"A.B","arg":[1]})", "\"arg\" must be a number or a string"},
        {R"({"t":1,"look":[1]})", "\"look\" needs [dx, dy]"},
        // Past float range: the axis would read infinite.
        {R"({"t":1,"axis":"MoveVertical","value":1e300})", "needs a numeric \"value\""},
        {R"({"t":1,"look":[0,-1e39]})", "\"look\" needs [dx, dy]"},
        {R"({"t":1,"tap":"X","colour":1})", "unknown key \"colour\""},
        // Bot lines: a target, a goal of PATH=VALUE, their own keys only, sane limits.
        {R"({"t":1,"goto":""})", "\"goto\" needs a name"},
        {R"({"t":1,"hold":"JumpButton"})", "\"until\" needs \"PATH=VALUE\""},
        {R"({"t":1,"wait":"=3"})", "\"wait\" needs \"PATH=VALUE\""},
        {R"({"t":1,"goto":"A","within":0})", "\"within\" needs a distance above 0"},
        {R"({"t":1,"goto":"A","run":1})", "\"run\" needs true or false"},
        {R"({"t":1,"face":"A","timeout":-2})", "\"timeout\" needs seconds above 0"},
        {R"({"t":1,"press":"A","timeout":2})", "\"timeout\" does not go with \"press\""},
        {R"({"t":1,"face":"A","within":2})", "\"within\" does not go with \"face\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        // EXPECT lets the loop go on after a failure, so one run shows all the cases that break.
        EXPECT_FALSE(parseInputScript(text, "script", error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
    std::string error;
    // The blank line is skipped, and the release at 2 s is written ahead of the press at 1 s to
    // prove that the result is put in time order.
    auto ok = parseInputScript(
        "{\"t\":2,\"release\":\"JumpButton\"}\n\n{\"t\":1,\"press\":\"JumpButton\"}\n", "s", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)[0].kind, InputLine::Kind::Press); // sorted by time
}

// A bot line holds the script's clock: the lines after it run as if it had taken no time,
// and a timeout is an input error naming its line.
TEST_F(RunnerTest, a_bot_line_holds_the_script_clock_and_a_timeout_names_its_line) {
    // Scene 9 is never reached, so both waits time out. The first runs from 0.5 to 1.5 s; the
    // second starts 0.7 - 0.5 = 0.2 s later, at 1.7, and ends at 2.2, within the 3 s run.
    auto trace = run(options(3), "{\"t\":0.5,\"wait\":\"Scene.index=9\",\"timeout\":1}\n"
                                 "{\"t\":0.7,\"wait\":\"Scene.index=9\",\"timeout\":0.5}\n");
    auto errors = ofType(trace, "input");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["line"], 1);
    EXPECT_EQ(errors[0]["error"], "wait for Scene.index timed out after 1 s");
    EXPECT_NEAR(errors[0]["t"].get<double>(), 1.5, 0.05);
    EXPECT_EQ(errors[1]["line"], 2);
    EXPECT_NEAR(errors[1]["t"].get<double>(), 1.5 + 0.2 + 0.5, 0.05) << "0.2 s after the first";
    auto bots = ofType(trace, "bot");
    ASSERT_EQ(bots.size(), 2u);
    EXPECT_EQ(bots[0]["state"], "failed");
    // Counted from the start of the wait, not from the start of the run.
    EXPECT_NEAR(bots[0]["seconds"].get<double>(), 1.0, 0.05);
}

// Online, the rewarded offer plays and pays; every full-screen ad closes itself. Offline, the
// same taps (with the interstitial closed by hand) give no video and no second payment.
TEST_F(RunnerTest, online_the_double_reward_video_pays_and_each_ad_closes_itself) {
    const std::string win = R"({"t":1,"call":"EventManager.CompleteMission"})";
    const std::string doubleIt = R"({"t":4.5,"tap":"doubleReward"})";
    // Lists what one ad format did, in trace order, so that the order of steps can be checked.
    auto adOps = [](const std::vector<ojson>& trace, const std::string& format) {
        std::vector<std::string> ops;
        for (const auto& r : ofType(trace, "ad"))
            if (r["format"] == format) ops.push_back(r["op"]);
        return ops;
    };
    // Counts the writes to FreeCash, whatever the amount; each payment is expected to write it
    // once.
    auto cashSets = [](const std::vector<ojson>& trace) {
        int n = 0;
        for (const auto& r : ofType(trace, "store"))
            n += r["op"] == "set" && r.value("key", "") == "FreeCash";
        return n;
    };
    // The offer is tapped at 4.5 s, which leaves 6.5 s for the video to play, pay and close.
    auto o = options(11);
    o.mode = "career";
    o.online = true;
    auto trace = run(o, win + "\n" + doubleIt);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ofType(trace, "input").empty()) << ofType(trace, "input").front().dump();
    const auto inter = adOps(trace, "interstitial");
    EXPECT_NE(std::find(inter.begin(), inter.end(), "closed"), inter.end()) << "closed by itself";
    const auto video = adOps(trace, "rewarded");
    const auto show = std::find(video.begin(), video.end(), "show");
    ASSERT_NE(show, video.end());
    // Each search starts where the last one ended, so the order show, reward, closed is required
    // and not merely their presence.
    const auto reward = std::find(show, video.end(), "reward");
    ASSERT_NE(reward, video.end());
    EXPECT_NE(std::find(reward, video.end(), "closed"), video.end()) << "closed once paid";
    EXPECT_EQ(cashSets(trace), 2) << "the level's pay and its double";

    // A fresh store keeps the online run's cash and progress out of the offline one.
    fs::remove_all(store);
    fs::create_directories(store);
    o.online = false;
    // The interstitial is closed at 2 s, ahead of the tap on the offer at 4.5 s.
    trace = run(o, win + "\n" + R"({"t":2,"tap":"CloseButton"})" + "\n" + doubleIt);
    EXPECT_TRUE(ofType(trace, "input").empty()) << ofType(trace, "input").front().dump();
    const auto offline = adOps(trace, "rewarded");
    EXPECT_EQ(std::find(offline.begin(), offline.end(), "show"), offline.end());
    EXPECT_EQ(cashSets(trace), 1);
}

TEST(Options, bad_arguments_name_themselves) {
    // The first case lacks the --seconds that headless needs, and the last gives --seconds no
    // value. Between them are values out of range, an unknown mode, a pair without "=" and an
    // unknown flag.
    const std::vector<std::vector<const char*>> cases = {{"--headless"},
                                                         {"--headless", "--seconds", "-1"},
                                                         {"--fps", "0"},
                                                         {"--mode", "racing"},
                                                         {"--level", "31"},
                                                         {"--hero", "5"},
                                                         {"--store-set", "noequals"},
                                                         {"--bogus"},
                                                         {"--seconds"}};
    // Taken by value because the program name is inserted in front; args[1] is then the option
    // under test.
    for (auto args : cases) {
        args.insert(args.begin(), "frostcity");
        std::string error;
        EXPECT_FALSE(parseOptions(static_cast<int>(args.size()), args.data(), error)) << args[1];
        EXPECT_FALSE(error.empty());
    }
    const char* good[] = {"frostcity",   "--headless", "--seconds",   "2",     "--watch", "A.b,C.d",
                          "--store-set", "K=\"x\"",    "--store-set", "F=1.5", "--online"};
    std::string error;
    // The count must match the array: 11 entries with the program name.
    auto o = parseOptions(11, good, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->online);
    // One --watch holds several paths, split at the comma.
    EXPECT_EQ(o->watch.size(), 2u);
    // The value is read as JSON: the quotes in K="x" are removed, and 1.5 becomes a number.
    EXPECT_EQ(o->storeSets[0].second, "x");
    EXPECT_TRUE(o->storeSets[1].second.is_number_float());
}

TEST_F(RunnerTest, a_bad_input_file_exits_with_status_two) {
    const fs::path input = store / "in.jsonl";
    std::ofstream(input) << "{\"t\":1,\"press\":\"JumpButton\"}\n{\"t\":\"soon\"}\n";
    auto o = options(1);
    o.inputFile = input;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runHeadlessMain(o), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("in.jsonl:2:"), std::string::npos) << err;
}

TEST(Options, the_window_draws_fresh_luck_unless_a_seed_is_given) {
    std::string error;
    const char* plain[] = {"frostcity"};
    const char* seeded[] = {"frostcity", "--seed", "42"};
    const auto none = parseOptions(1, plain, error);
    const auto given = parseOptions(3, seeded, error);
    // Both results are dereferenced below, so a failed parse has to end the test here.
    ASSERT_TRUE(none && given) << error;
    EXPECT_FALSE(none->seedGiven);
    EXPECT_TRUE(given->seedGiven);

    // The rows show the order of choice: a given seed, then the fixed 1 where that is the default,
    // then the clock, held to INT64_MAX.
    struct Case {
        const RunnerOptions* options;
        bool fixedByDefault;
        uint64_t clock, expected;
    } cases[] = {
        {&*none, false, 1234567, 1234567}, // a window launch: the clock
        {&*none, false, 7654321, 7654321},
        {&*none, true, 1234567, 1},    // headless or a screenshot: the fixed default
        {&*given, false, 1234567, 42}, // --seed wins everywhere
        {&*given, true, 1234567, 42},
        {&*none, false, UINT64_MAX, INT64_MAX}, // stays a value --seed takes back
    };
    for (const auto& c : cases)
        EXPECT_EQ(launchSeed(*c.options, c.fixedByDefault, c.clock), c.expected) << c.clock;
}

TEST_F(RunnerTest, watches_print_to_standard_output_without_a_trace) {
    auto o = options(1);
    o.watch = {"Scene.index"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(runHeadlessMain(o), 0);
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<ojson> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(ojson::parse(line));
    ASSERT_EQ(lines.size(), 2u) << out; // at 0.5 s and at the end
    EXPECT_EQ(lines[1]["type"], "watch");
    EXPECT_EQ(lines[1]["values"]["Scene.index"], 0);

    // With a trace file the watches go there alone.
    o.traceFile = store / "trace.jsonl";
    testing::internal::CaptureStdout();
    EXPECT_EQ(runHeadlessMain(o), 0);
    // The output must be wholly empty, not just free of watch records.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::ifstream trace(o.traceFile);
    std::string all((std::istreambuf_iterator<char>(trace)), {});
    // Looks for the exact text, so it relies on records being written without spaces after the
    // colon.
    EXPECT_NE(all.find("\"type\":\"watch\""), std::string::npos);
}

TEST_F(RunnerTest, until_ends_the_run_at_its_goal_and_watches_read_text_widgets) {
    auto o = options(30);
    o.mode = "career";
    // The same text is read in two ways, by a component's field and by an object's name; the third
    // path names an object with no text.
    o.watch = {"GamePlayUI.cutSceneDescription.text", "Object:cutSceneDescription.text",
               "Object:GameManager.text"};
    o.until = {{"Scene.index", 2}};
    const auto trace = run(o);
    const auto until = ofType(trace, "until");
    ASSERT_EQ(until.size(), 1u);
    EXPECT_EQ(until[0]["path"], "Scene.index");
    // The trace must end soon after the goal is met, so its last record shows that the run really
    // stopped.
    EXPECT_LT(trace.back()["t"].get<double>(), 1.0); // long before the 30 s limit
    const auto v = ofType(trace, "watch").back()["values"];
    EXPECT_TRUE(v["GamePlayUI.cutSceneDescription.text"].is_string());
    EXPECT_EQ(v["GamePlayUI.cutSceneDescription.text"], v["Object:cutSceneDescription.text"]);
    EXPECT_TRUE(v["Object:GameManager.text"].is_null()); // no text widget there

    // A goal never read runs to the limit, with no until record.
    auto never = options(0.5);
    never.until = {{"Scene.index", 9}};
    never.watch = {"Scene.index"};
    const auto full = run(never);
    EXPECT_TRUE(ofType(full, "until").empty());
    // The last watch may fall a little before 0.5 s, hence the margin of 0.01 s.
    EXPECT_GE(ofType(full, "watch").back()["t"].get<double>(), 0.49);
}

TEST(Options, until_takes_a_path_and_a_json_value) {
    std::string error;
    // A value that is not JSON, such as Some words, is kept as plain text, while true becomes a
    // boolean.
    const char* good[] = {"frostcity", "--until", "Object:LevelCompletePanal.active=true",
                          "--until", "GamePlayUI.cutSceneDescription.text=Some words"};
    auto o = parseOptions(5, good, error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->until);
    EXPECT_EQ(o->until->first, "GamePlayUI.cutSceneDescription.text"); // the last one holds
    EXPECT_EQ(o->until->second, "Some words");
    const char* flag[] = {"frostcity", "--until", "Object:LevelCompletePanal.active=true"};
    o = parseOptions(3, flag, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->until->second, true);
    // One has an empty path before the "=", the other has no "=" at all; both messages must name
    // the option.
    for (const char* bad : {"=1", "NoEquals"}) {
        const char* args[] = {"frostcity", "--until", bad};
        EXPECT_FALSE(parseOptions(3, args, error)) << bad;
        EXPECT_NE(error.find("--until"), std::string::npos) << error;
    }
}
