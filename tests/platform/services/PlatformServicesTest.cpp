// The main-thread queue, application-state reports, remote settings and analytics.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RemoteSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// An engine whose store lives in a fresh folder, so files "beside the saves" land there.
struct SaveFolder : ::testing::Test {
    // The test's name is part of the path, so tests in this fixture don't share files. It can be
    // read here because the current test is already set when the fixture is built.
    fs::path dir = fs::temp_directory_path() /
                   ("fc_psvc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    // Runs after the test body has returned, when its local engine and streams are gone and no
    // longer hold files in the folder.
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the text is on disk before the next line reads it.
        std::ofstream(dir / name) << text;
    }
};

} // namespace

TEST(MainThreadQueue, work_posted_from_another_thread_runs_in_the_next_frame) {
    fc::Engine engine;
    auto& queue = engine.service<fc::MainThreadQueue>();
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    // The worker only posts. Joining it before the first check means the counter is never read
    // while another thread could write it.
    std::thread worker([&] { queue.post([&] { ranOn = std::this_thread::get_id(), ++runs; }); });
    worker.join();
    EXPECT_EQ(runs, 0);
    engine.frame(0.016f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainId);
    // A second frame shows that a task is taken off the queue once it has run.
    engine.frame(0.016f);
    EXPECT_EQ(runs, 1);
}

TEST(AppStateNotifier, reports_reach_listeners_in_a_frame_until_they_unsubscribe) {
    fc::Engine engine;
    auto& notifier = engine.service<fc::AppStateNotifier>();
    std::vector<std::string> heard;
    const int id =
        notifier.subscribe([&](fc::AppState s) { heard.push_back(fc::appStateName(s)); });
    // Both reports wait for the frame and are then delivered in the order they were made. The
    // later one doesn't replace the earlier.
    notifier.report(fc::AppState::Background);
    notifier.report(fc::AppState::Foreground);
    EXPECT_TRUE(heard.empty());
    engine.frame(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Background", "Foreground"}));
    notifier.unsubscribe(id);
    notifier.report(fc::AppState::Background);
    engine.frame(0.016f);
    EXPECT_EQ(heard.size(), 2u);
    // The state follows the reports even when nobody is subscribed.
    EXPECT_EQ(notifier.state(), fc::AppState::Background);
}

TEST_F(SaveFolder, remote_settings_come_from_the_file_beside_the_saves_with_typed_defaults) {
    write(fc::RemoteSettings::kFileName,
          R"({"Ads_enabled": false, "Random_Ad_Time": 90, "PrivacyPolicyLink": "https://x/p",
              "Count": 3, "Wrong": "yes"})");
    // The store's path decides where the other files go: the settings are looked for in the same
    // folder as settings.json.
    fc::Engine engine{{{}, dir / "settings.json", 1}};
    auto& rs = engine.service<fc::RemoteSettings>();
    EXPECT_EQ(rs.file(), dir / fc::RemoteSettings::kFileName);
    std::vector<fc::ConfigOrigin> origins;
    // The handler is called in the next frame, not inside fetchConfigs, so callers can rely on
    // being told on the main thread.
    rs.addFetchHandler([&](const fc::ConfigResponse& r) { origins.push_back(r.origin); });
    rs.fetchConfigs({}, {});
    EXPECT_TRUE(origins.empty()) << "the completion comes later, on the main thread";
    engine.frame(0.016f);
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(origins[0], fc::ConfigOrigin::Remote);

    // Capturing starts after the fetch, so the counts below cover the reads alone.
    fc::LogCapture log;
    EXPECT_FALSE(rs.getBool("Ads_enabled", true));
    EXPECT_FLOAT_EQ(rs.getFloat("Random_Ad_Time", 60), 90);
    EXPECT_EQ(rs.getString("PrivacyPolicyLink", ""), "https://x/p");
    EXPECT_EQ(rs.getInt("Count", 0), 3);
    EXPECT_EQ(rs.getString("MoreGamesLink", "none"), "none"); // missing: quietly the default
    EXPECT_EQ(log.errorCount(), 0);
    // The key exists but holds the text "yes". Reading it as a bool and then as a float gives the
    // caller's default both times and logs one error per read, hence 2, whereas a missing key logs
    // nothing.
    EXPECT_TRUE(rs.getBool("Wrong", true));
    EXPECT_FLOAT_EQ(rs.getFloat("Wrong", 7), 7);
    EXPECT_EQ(log.errorCount(), 2);
    // The error must name both the file and the key, so that whoever edits the settings can find
    // the bad entry.
    EXPECT_TRUE(log.has(fc::LogLevel::Error, (dir / "remote_settings.json").string()));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "\"Wrong\""));
}

TEST_F(SaveFolder, a_missing_or_bad_settings_file_gives_the_defaults) {
    fc::Engine engine{{{}, dir / "settings.json", 1}};
    auto& rs = engine.service<fc::RemoteSettings>();
    rs.fetchConfigs({}, {});
    // Read without drawing a frame: the origin is already settled when fetchConfigs returns, and
    // only the handlers wait.
    EXPECT_EQ(rs.origin(), fc::ConfigOrigin::Default);

    write(fc::RemoteSettings::kFileName, "{ not json");
    fc::LogCapture log;
    rs.fetchConfigs({}, {});
    EXPECT_EQ(rs.origin(), fc::ConfigOrigin::Default);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "remote_settings.json"));
    EXPECT_TRUE(rs.getBool("Ads_enabled", true));
    EXPECT_FLOAT_EQ(rs.getFloat("Random_Ad_Time", 60), 60);

    fs::remove(dir / fc::RemoteSettings::kFileName);
    // The file has to be removed first, since a folder can't be created over it. The path then
    // exists but is a directory, which gets an error of its own.
    fs::create_directories(dir / fc::RemoteSettings::kFileName / "inside");
    rs.fetchConfigs({}, {});
    EXPECT_EQ(rs.origin(), fc::ConfigOrigin::Default);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "not a file"));
}

TEST_F(SaveFolder, analytics_events_go_to_the_local_log_and_the_trace_once_collection_is_on) {
    std::vector<std::string> traced;
    fc::setTraceSink([&](std::string_view type, nlohmann::json f) {
        if (type == "analytics") traced.push_back(f["name"]);
    });
    {
        // The inner scope destroys the engine before the log is read back from disk.
        fc::Engine engine{{{}, dir / "settings.json", 1}};
        auto& a = engine.service<fc::Analytics>();
        // Calls made before collection is switched on are dropped, not kept for later: neither
        // text turns up in the lists, the trace or the file.
        a.logEvent("Too_Early");
        a.recordCrash("too early");
        // Events and crash reports have separate switches, so both are turned on.
        a.setAnalyticsCollectionEnabled(true);
        a.setCrashCollectionEnabled(true);
        a.logEvent("Game_Resume");
        a.recordCrash("stack overflow in test");
        EXPECT_EQ(a.sentEvents(), std::vector<std::string>{"Game_Resume"});
        EXPECT_EQ(a.crashReports(), std::vector<std::string>{"stack overflow in test"});
    }
    // The sink refers to a local vector and must not outlive it.
    fc::setTraceSink({});
    EXPECT_EQ(traced, (std::vector<std::string>{"Game_Resume", "crash"}));
    std::ifstream in(dir / fc::Analytics::kFileName);
    std::string first, second, third;
    // The log holds one JSON object per line, so lines can be parsed on their own. A failing third
    // read proves that nothing else was written.
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(nlohmann::json::parse(first)["event"], "Game_Resume");
    EXPECT_EQ(nlohmann::json::parse(second)["crash"], "stack overflow in test");
    EXPECT_FALSE(std::getline(in, third));
}

TEST_F(SaveFolder, analytics_keep_texts_with_bad_bytes_readable_instead_of_throwing) {
    {
        fc::Engine engine{{{}, dir / "settings.json", 1}};
        auto& a = engine.service<fc::Analytics>();
        a.setCrashCollectionEnabled(true);
        // The byte 0xFF can't occur in UTF-8, and the JSON library throws by default when asked to
        // write such text. It must come back as the replacement character U+FFFD, which is EF BF
        // BD in UTF-8.
        a.recordCrash("bad \xff byte");
    }
    std::ifstream in(dir / fc::Analytics::kFileName);
    std::string first;
    ASSERT_TRUE(std::getline(in, first));
    EXPECT_EQ(nlohmann::json::parse(first)["crash"], "bad \xEF\xBF\xBD byte");
}

TEST(Analytics, the_dependency_check_completes_later_with_the_set_result) {
    fc::Engine engine;
    auto& a = engine.service<fc::Analytics>();
    // The result is set beforehand, so the test can drive the failure path. The callback still
    // waits for a frame, as the empty optional below shows.
    a.setDependencyResult(fc::DependencyStatus::UnavailableMissing);
    std::optional<fc::DependencyStatus> got;
    a.checkAndFixDependencies([&](fc::DependencyStatus s) { got = s; });
    EXPECT_FALSE(got);
    engine.frame(0.016f);
    ASSERT_TRUE(got);
    EXPECT_STREQ(fc::dependencyStatusName(*got), "UnavailableMissing");
}
