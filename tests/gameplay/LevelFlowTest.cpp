// The gameplay scene as a player meets it: the open world's start, pause and way home; a
// career level's opening flight skipped; a career level completed (paid, saved, the next
// level unlocked); a career level lost to death and failure and restarted into a fresh scene.
#include "GameRun.h"

#include "audio/SoundManager.h"
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiSystem.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace fs = std::filesystem;

struct LevelFlow : ::testing::Test {
    fs::path store = fs::temp_directory_path() /
                     ("fc_level_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        fs::remove_all(store);
        fs::create_directories(store);
    }
    void TearDown() override { fs::remove_all(store); }

    // The saved integers as the settings file holds them now.
    nlohmann::json savedInts() const {
        std::ifstream in(store / "settings.json");
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        return file.is_object() ? file.value("ints", nlohmann::json::object()) : nlohmann::json{};
    }
    static int count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

std::vector<std::string> names(const std::vector<GameRun::ojson>& records, const char* key) {
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r.value(key, ""));
    return out;
}

// Waits for the next scene load after `mark`; its real time, or -1 after `limit` seconds.
double waitForLoad(GameRun& g, size_t mark, double limit) {
    const double start = g.now();
    if (g.waitUntil([&] { return !g.ofType("scene", mark).empty(); }, limit) < 0) return -1;
    return g.now() - start;
}

TEST_F(LevelFlow, open_world_fades_the_controls_in_plays_its_music_pauses_and_goes_home) {
    GameRun g(store, {});
    g.wait(0.05);
    EXPECT_TRUE(g.logged("Free Mode"));
    EXPECT_TRUE(g.shown("blackIn"));
    EXPECT_FALSE(g.shown("PlayerControls")) << "the controls wait for the fade";
    EXPECT_TRUE(g.shown("openWorldMode"));
    g.wait(0.45);
    EXPECT_TRUE(g.shown("PlayerControls"));
    EXPECT_TRUE(g.shown("ThirdPersonCamera"));
    EXPECT_FALSE(g.shown("blackIn"));
    EXPECT_FALSE(g.shown("blackOut"));
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_TRUE(LevelManager::Instance()->IsGameStarted);
    auto* sound = g.engine().findFirst<SoundManager>();
    ASSERT_TRUE(sound && sound->GamePlayLoop && sound->MainBackgroundLoop);
    EXPECT_TRUE(sound->GamePlayLoop->isPlaying());
    EXPECT_FALSE(sound->MainBackgroundLoop->isPlaying());

    // The hero stands at the first start pose.
    fc::GameObject* hero = g.object("IceHeroPlayer");
    ASSERT_TRUE(hero && hero->activeInHierarchy());
    ASSERT_FALSE(LevelManager::Instance()->MissionStartPositions.empty());
    fc::GameObject* start = LevelManager::Instance()->MissionStartPositions[0].get();
    ASSERT_NE(start, nullptr);
    EXPECT_LT(glm::distance(hero->transform().position(), start->transform().position()), 0.1f);

    // The mini-map marks the hero with an arrow along its heading, turning with it.
    fc::GameObject* icon = g.object("playerIcon");
    ASSERT_TRUE(icon && icon->transform().childCount() == 1);
    const fc::Transform& arrow = icon->child(0)->transform();
    for (const float yaw : {0.0f, 90.0f, 215.0f}) {
        hero->transform().setRotation(fc::fromEuler({0, yaw, 0}));
        g.wait(0.05);
        const fc::Vec3 f = hero->transform().forward(), tip = arrow.up();
        ASSERT_GT(glm::dot(f, fc::fromEuler({0, yaw, 0}) * fc::kForward), 0.99f) << "turned";
        EXPECT_GT(glm::dot(glm::normalize(fc::Vec3(tip.x, 0, tip.z)),
                           glm::normalize(fc::Vec3(f.x, 0, f.z))),
                  0.99f)
            << "heading " << yaw;
        EXPECT_GE(arrow.lossyScale().y, 15) << "long enough to read as an arrow on the map";
    }

    // Paused, the world stands still even with the stick held.
    ASSERT_TRUE(g.tap("PauseButton")) << g.why;
    g.wait(0.1);
    EXPECT_EQ(g.timeScale(), 0);
    EXPECT_TRUE(g.shown("LevelPausePanel"));
    g.axis("MoveVertical", 1);
    const fc::Vec3 pausedAt = hero->transform().position();
    g.wait(0.5);
    EXPECT_LT(glm::distance(hero->transform().position(), pausedAt), 0.01f);
    ASSERT_TRUE(g.tap("ResumeButton")) << g.why;
    g.wait(0.5);
    EXPECT_EQ(g.timeScale(), 1);
    EXPECT_FALSE(g.shown("LevelPausePanel"));
    EXPECT_GT(glm::distance(hero->transform().position(), pausedAt), 1.0f) << "walking again";
    g.axis("MoveVertical", 0);

    // Home from the pause panel: time runs again at once and the menu follows 3 s later.
    ASSERT_TRUE(g.tap("PauseButton")) << g.why;
    g.wait(0.1);
    const size_t mark = g.trace.size();
    ASSERT_TRUE(g.tap("HomeButton")) << g.why;
    EXPECT_EQ(g.timeScale(), 1);
    const double loaded = waitForLoad(g, mark, 4);
    EXPECT_NEAR(loaded, 3, 0.05);
    EXPECT_EQ(g.scene(), 1);
    EXPECT_EQ(g.timeScale(), 1);
    g.wait(0.2);
    EXPECT_TRUE(g.problems().empty()) << g.problems().front();
}

TEST_F(LevelFlow, completing_career_level_1_pays_the_reward_saves_it_and_unlocks_level_2) {
    GameRun g(store, {"career", 1, 0, {{"FreeCash", 1000}}});
    g.wait(0.1);
    EXPECT_TRUE(g.logged("Carrier Mode"));
    ASSERT_NE(LevelManager::Instance(), nullptr);
    ASSERT_GE(LevelManager::Instance()->Missions.size(), 2u);
    EXPECT_TRUE(LevelManager::Instance()->Missions[0]->activeSelf()) << "level 1's object";
    EXPECT_FALSE(LevelManager::Instance()->Missions[1]->activeSelf());
    EXPECT_FALSE(g.shown("PlayerControls")) << "the opening flight runs first";
    // 5 s of opening flight, then 2 s behind the black fade (the mission's briefing then
    // holds the panel with the controls until its cut scene ends).
    const double controls = g.waitUntil([&] { return LevelManager::Instance()->IsGameStarted; }, 8);
    EXPECT_NEAR(controls, 7, 0.1);
    EXPECT_TRUE(LevelManager::Instance()->PlayerControls->activeSelf());
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->LevelsDataList.size() >= 2 && gm->LevelsDataList[1]);
    EXPECT_TRUE(gm->LevelsDataList[1]->IsLocked);
    ASSERT_TRUE(gm->SelectedLevel);
    const int maxReward = gm->SelectedLevel->MaxReward;

    const size_t mark = g.trace.size();
    g.call("EventManager.CompleteMission");
    g.wait(0.2);
    EXPECT_TRUE(g.shown("LevelCompletePanel"));
    const int paid = g.engine().store().getInt("FreeCash") - 1000;
    EXPECT_GE(paid, maxReward + 100 + 200);
    EXPECT_LE(paid, maxReward + 299 + 399);
    EXPECT_EQ(gm->Currency, 1000 + paid);
    auto* hud = GamePlayUI::Instance()->hudManager.get();
    ASSERT_TRUE(hud && hud->hudCoins);
    EXPECT_EQ(hud->hudCoins->text, std::to_string(1000 + paid)) << "the HUD shows the new balance";
    EXPECT_FALSE(gm->LevelsDataList[1]->IsLocked);
    const nlohmann::json saved = savedInts();
    EXPECT_EQ(saved.value("FreeCash", -1), 1000 + paid) << "flushed";
    EXPECT_EQ(saved.value("Level2_isLocked", -1), 0) << "flushed";
    const auto events = names(g.ofType("analytics", mark), "name");
    EXPECT_EQ(count(events, "Complete_Level_1"), 1) << ::testing::PrintToString(events);

    // A second completion (a late task) pays nothing more.
    g.call("EventManager.CompleteMission");
    g.wait(2);
    EXPECT_EQ(g.engine().store().getInt("FreeCash"), 1000 + paid);
    EXPECT_TRUE(g.problems().empty()) << g.problems().front();
}

TEST_F(LevelFlow, death_brings_the_revive_panel_failure_the_fail_panel_and_restart_a_fresh_level) {
    GameRun g(store, {"career", 1, 0, {{"FreeCash", 1000}}});
    g.wait(0.5);
    auto* health = g.engine().findFirst<PlayerHealth>();
    auto* tpc = g.engine().findFirst<ThirdPersonController>();
    ASSERT_TRUE(health && tpc);

    g.call("PlayerHealth.DamagePlayer", 1000);
    EXPECT_TRUE(health->isDead);
    const double revive = g.waitUntil([&] { return g.shown("revivePanal"); }, 4);
    EXPECT_NEAR(revive, 3, 0.05);
    EXPECT_TRUE(tpc->IsDead);

    g.call("EventManager.FailMission");
    g.wait(0.1);
    EXPECT_TRUE(g.shown("LevelFailPanel"));
    EXPECT_FALSE(g.shown("revivePanal"));
    EXPECT_TRUE(g.shown("levelFailCamera"));
    EXPECT_FALSE(g.shown("IceHeroPlayer"));

    const fc::Handle<fc::Component> oldScreen = GamePlayUI::Instance()->handle();
    const fc::Handle<fc::Component> oldHub = g.engine().findFirst<EventManager>()->handle();
    EXPECT_TRUE(g.closeAd()) << "failing shows an interstitial";
    const size_t mark = g.trace.size();
    ASSERT_TRUE(g.tap("RestartButton")) << g.why;
    EXPECT_TRUE(g.shown("LoadingPanel"));
    EXPECT_NEAR(waitForLoad(g, mark, 4), 3, 0.05);
    g.wait(0.2);
    EXPECT_EQ(g.scene(), 2);
    EXPECT_FALSE(oldScreen);
    EXPECT_FALSE(oldHub);
    ASSERT_NE(GamePlayUI::Instance(), nullptr);
    EXPECT_FALSE(g.shown("LevelFailPanel"));
    EXPECT_FALSE(g.shown("LoadingPanel"));
    EXPECT_TRUE(g.shown("IceHeroPlayer"));
    tpc = g.engine().findFirst<ThirdPersonController>();
    ASSERT_NE(tpc, nullptr);
    EXPECT_FALSE(tpc->IsDead);
    EXPECT_EQ(g.engine().findFirst<PlayerHealth>()->CurrentHealth, 100);
    EXPECT_EQ(g.timeScale(), 1);

    // The fresh hub reaches the fresh screen, once.
    const size_t again = g.trace.size();
    g.call("EventManager.CompleteMission");
    g.wait(0.2);
    EXPECT_TRUE(g.shown("LevelCompletePanel"));
    int paid = 0;
    for (const auto& r : g.ofType("store", again))
        paid += r.value("key", "") == "FreeCash" && r.value("op", "") == "set";
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(savedInts().value("Level2_isLocked", -1), 0);
    EXPECT_TRUE(g.problems().empty()) << g.problems().front();
}

} // namespace

// The opening flight of a career level: the hero ignores a pushed stick until the controls
// show; a touch where no widget is, or a key, lands at the flight's end at once.
TEST_F(LevelFlow, the_opening_flight_holds_the_hero_and_a_tap_anywhere_or_a_key_skips_it) {
    struct Case {
        int level;
        bool byTouch;
    };
    // (Level 8's long opening ends in the plane now, with the hero seated out of sight.)
    for (const Case c : {Case{1, true}, Case{11, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameRun g(store, {"career", c.level, 0, {}});
        g.wait(0.1);
        fc::GameObject* hero = g.object("IceHeroPlayer");
        ASSERT_TRUE(hero && hero->activeInHierarchy());
        const fc::Vec3 start = hero->transform().position();
        g.axis("MoveVertical", 1); // a stick held through the flight
        g.wait(3);
        EXPECT_FALSE(g.shown("PlayerControls"));
        EXPECT_LT(glm::distance(hero->transform().position(), start), 0.05f);

        const size_t mark = g.trace.size();
        if (c.byTouch) {
            fc::UiSystem& ui = g.engine().service<fc::UiSystem>();
            const fc::Vec2 sky = ui.screenSize() * fc::Vec2(0.5f, 0.25f);
            EXPECT_EQ(ui.hitTest(sky), nullptr) << "the tap lands on no widget";
            ui.pointerDown(5, sky);
            ui.pointerUp(5, sky);
        } else {
            g.press("JumpButton");
        }
        g.wait(0.05);
        if (!c.byTouch) g.release("JumpButton");
        EXPECT_TRUE(g.logged("LevelManager: opening flight skipped", mark));
        EXPECT_TRUE(LevelManager::Instance()->IsGameStarted);
        EXPECT_TRUE(LevelManager::Instance()->PlayerControls->activeSelf());
        for (const char* gone : {"StartCamera", "blackIn", "blackOut"})
            EXPECT_FALSE(g.shown(gone)) << gone;
        // A story mission's briefing may hold the controls' panel a while longer.
        ASSERT_GE(g.waitUntil([&] { return g.shown("PlayerControls"); }, 12), 0);
        const fc::Vec3 free = hero->transform().position();
        g.wait(1);
        EXPECT_GT(glm::distance(hero->transform().position(), free), 0.5f)
            << "the held stick walks the hero once the controls show";
        g.axis("MoveVertical", 0);
        g.wait(c.level == 8 ? 16 : 5); // past the scheduled hand-over: it finds the opening over
        EXPECT_FALSE(g.shown("blackIn"));
        EXPECT_TRUE(g.problems().empty()) << g.problems().front();
    }
}
