// Saved progress and the game state.
#include "state/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/DataProvider.h"
#include "state/LevelsData.h"
#include "state/state.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Gives each test its own engine, and with it its own settings store. The gm pointer stays null
// until start() runs or a test assigns it, and openLevels() reads through it.
struct GameManagerTest : ::testing::Test {
    fc::Engine engine;
    GameManager* gm = nullptr;

    void SetUp() override { registerStateClasses(); }

    // A game manager restored from the store as it stands now.
    GameManager* start() {
        // Keys a test wants restored must be in the store before this point.
        fc::GameObject* o = engine.createObject("GameManager");
        gm = o->addComponent<GameManager>();
        // Runs one frame before the caller reads gm, giving the new component its first turn in
        // the loop.
        engine.frame(0.02f);
        return gm;
    }
    // Returns ids rather than indexes, in list order, so one comparison covers both which levels
    // are open and that no others are.
    std::vector<int> openLevels() const {
        std::vector<int> ids;
        for (const auto& l : gm->LevelsDataList)
            if (!l->IsLocked) ids.push_back(l->Id);
        return ids;
    }
};

} // namespace

TEST_F(GameManagerTest, a_fresh_store_opens_only_the_first_level_and_the_free_hero) {
    start();
    EXPECT_EQ(gm->Currency, 0);
    EXPECT_EQ(gm->UpdatedHeroIndex, 0);
    EXPECT_EQ(openLevels(), std::vector<int>{1});
    for (size_t i = 0; i < gm->HerosDataList.size(); ++i)
        EXPECT_EQ(gm->HerosDataList[i]->IsLocked, i != 0);
    for (const auto& g : gm->GunsDataList)
        EXPECT_TRUE(g->IsLocked);
    // The fallback of 1 is the opposite of the expected 0, so a key that was never written fails
    // the check.
    EXPECT_EQ(engine.store().getInt("Level1_isLocked", 1), 0);
    EXPECT_TRUE(engine.store().hasKey("Level1_earnedStars"));
    // A fallback of -1 tells a stored zero from a missing key.
    EXPECT_EQ(engine.store().getInt("Level1_earnedStars", -1), 0);
    EXPECT_FALSE(gm->SelectedLevel);
    EXPECT_TRUE(engine.app().screenNeverSleeps);
}

TEST_F(GameManagerTest, saved_unlocks_overlay_the_catalog_only_once_level_two_is_open) {
    struct Case {
        std::vector<std::string> openKeys;
        std::vector<int> expected;
    };
    // A saved lock value of 0 means open. The first row opens 2 and 5 on top of level 1; in the
    // second, level 7 has its key but stays locked.
    const Case cases[] = {
        {{"Level2_isLocked", "Level5_isLocked"}, {1, 2, 5}},
        {{"Level7_isLocked"}, {1}}, // level 2 still locked: the overlay stops before the loop
    };
    for (const auto& c : cases) {
        // A new engine per row keeps the keys of one row out of the next.
        fc::Engine e;
        for (const auto& k : c.openKeys)
            e.store().setInt(k, 0);
        // The hero and gun keys are set for both rows, which shows that their unlocks do not wait
        // for level 2.
        e.store().setInt("IceHero3_isLocked", 0);
        e.store().setInt("Type: Sniper_isLocked", 0);
        // Points gm at this engine's component so that openLevels() reads it. The pointer is good
        // only until e goes out of scope at the end of the pass.
        gm = e.createObject("GameManager")->addComponent<GameManager>();
        e.frame(0.02f);
        EXPECT_EQ(openLevels(), c.expected);
        EXPECT_FALSE(gm->HerosDataList[2]->IsLocked);
        EXPECT_FALSE(gm->GunsDataList[1]->IsLocked);
        EXPECT_TRUE(gm->GunsDataList[0]->IsLocked);
    }
}

TEST_F(GameManagerTest, coins_are_saved_at_once_and_saturate_at_the_int32_limits) {
    struct Case {
        int32_t balance, change, expected;
    };
    // A balance may go below zero, as 0 - 10 shows. The last two rows would pass the ends of int32
    // and must stop there instead of wrapping round.
    const Case cases[] = {{300, -250, 50},
                          {0, -10, -10},
                          {INT32_MAX - 10, 100, INT32_MAX},
                          {INT32_MIN + 5, -10, INT32_MIN}};
    start();
    for (const auto& c : cases) {
        // Sets only the field, so the stored value checked below has to come from
        // UpdateCurrencyStatus.
        gm->Currency = c.balance;
        gm->UpdateCurrencyStatus(c.change);
        EXPECT_EQ(gm->Currency, c.expected);
        EXPECT_EQ(engine.store().getInt("FreeCash"), c.expected);
    }
}

TEST_F(GameManagerTest, double_cash_doubles_the_stored_balance) {
    start();
    // Twice 1500000000 is 3000000000, above the int32 maximum of 2147483647, so the result stops
    // at that maximum.
    const std::pair<int32_t, int32_t> cases[] = {{1200, 2400}, {1500000000, INT32_MAX}, {0, 0}};
    for (const auto& [stored, expected] : cases) {
        engine.store().setInt("FreeCash", stored);
        gm->Currency = 7; // whatever Currency held before
        // Doubling the field instead of the stored value would give 14.
        gm->SetDoubleCash();
        EXPECT_EQ(gm->Currency, expected);
        EXPECT_EQ(engine.store().getInt("FreeCash"), expected);
    }
}

TEST_F(GameManagerTest, selections_and_camera_far_are_stored) {
    start();
    // Nothing has been stored yet, so 150 is the default.
    EXPECT_FLOAT_EQ(gm->GetCameraFar(), 150);
    gm->SetCameraFar(90);
    EXPECT_FLOAT_EQ(gm->GetCameraFar(), 90);
    gm->UpdateSelectedHeroIndex(3);
    gm->UpdateSelectedGunIndex(2);
    EXPECT_EQ(engine.store().getInt("_UpdatedVehicle"), 3);
    EXPECT_EQ(engine.store().getInt("_UpdatedGun"), 2);
}

TEST_F(GameManagerTest, a_stored_hero_outside_the_roster_or_never_bought_means_hero_zero) {
    // The roster has five heroes at indexes 0 to 4, so -1 and 5 are the nearest values outside it
    // on either side.
    for (int32_t stored : {9, -1, 5}) {
        fc::Engine e;
        e.store().setInt("_UpdatedVehicle", stored);
        // Capturing starts before the component exists, so errors logged while it starts up are
        // caught.
        fc::LogCapture log;
        gm = e.createObject("GameManager")->addComponent<GameManager>();
        e.frame(0.02f);
        EXPECT_EQ(gm->UpdatedHeroIndex, 0) << stored;
        EXPECT_TRUE(log.has(fc::LogLevel::Error, "outside 0..4"));
    }
    // Index 4 is in range both times; only the saved lock decides whether the choice is kept.
    for (bool bought : {true, false}) {
        fc::Engine e;
        e.store().setInt("_UpdatedVehicle", 4);
        if (bought)
            e.store().setInt(GameManager::LockKey(DataProvider::GetVehiclesDataList()[4]->Name), 0);
        fc::LogCapture log;
        gm = e.createObject("GameManager")->addComponent<GameManager>();
        e.frame(0.02f);
        EXPECT_EQ(gm->UpdatedHeroIndex, bought ? 4 : 0) << bought;
        EXPECT_EQ(log.has(fc::LogLevel::Error, "never bought"), !bought);
        // A rejected choice is also replaced in the store, so the next start reads 0 and not 4
        // again.
        EXPECT_EQ(e.store().getInt("_UpdatedVehicle"), bought ? 4 : 0);
    }
}

TEST_F(GameManagerTest, the_first_instance_stays_and_a_second_copy_removes_itself) {
    GameManager* first = start();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_TRUE(first->gameObject().survivesSceneLoads());
    fc::GameObject* other = engine.createObject("GameManager2");
    other->addComponent<GameManager>();
    // A handle is kept because the object is expected to be destroyed, and the handle can still be
    // tested afterwards where a raw pointer could not.
    auto otherHandle = other->handle();
    engine.frame(0.02f);
    EXPECT_FALSE(otherHandle);
    EXPECT_EQ(GameManager::Instance(), first);
}

TEST_F(GameManagerTest, debug_logs_are_prefixed_and_gated) {
    start();
    // Made after start(), so startup lines cannot upset the empty check below.
    fc::LogCapture log;
    gm->LogDebug("quiet");
    EXPECT_TRUE(log.lines().empty());
    gm->ShowDebugLogs = true;
    gm->LogDebug("hello");
    gm->LogErrorDebug("oops");
    EXPECT_TRUE(log.has(fc::LogLevel::Info, "GameManager >> hello"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "GameManager >> oops"));
}

TEST(LevelsDataTest, phase_objects_follow_the_level_id) {
    struct Case {
        int levelID;
        bool realAfterStartNow, cameraAfterStartNow, realAfterDisableStart;
    };
    // StartMissionNow switches on the mission and the camera for levels 3 and 15 but not for 4 and
    // 8. DisableStart switches on the mission for 4 and 15 but not for 3 and 8.
    const Case cases[] = {{8, false, false, false},
                          {4, false, false, true},
                          {3, true, true, false},
                          {15, true, true, true}};
    for (const auto& c : cases) {
        fc::Engine e;
        auto make = [&](const char* n) {
            fc::GameObject* o = e.createObject(n);
            // Everything begins inactive, so an active object later is the work of the method
            // under test.
            o->setActive(false);
            return o;
        };
        fc::GameObject *real = make("missionReal"), *cam = make("StartCamera"),
                       *start = make("missionStart");
        start->setActive(true);
        auto* ld = e.createObject("Level")->addComponent<LevelsData>();
        ld->levelID = c.levelID;
        ld->missionReal = real->handle();
        ld->StartCamera = cam->handle();
        ld->missionStart = start->handle();
        // Holds before any frame has run, and for each new engine in turn.
        EXPECT_EQ(LevelsData::Instance(), ld);
        ld->StartMissionNow();
        EXPECT_EQ(real->activeSelf(), c.realAfterStartNow) << c.levelID;
        EXPECT_EQ(cam->activeSelf(), c.cameraAfterStartNow) << c.levelID;
        // Switched off again so that DisableStart is judged alone: for level 3 the mission is
        // still on from StartMissionNow, and the expected false could not hold.
        real->setActive(false);
        ld->DisableStart();
        EXPECT_FALSE(start->activeSelf());
        EXPECT_EQ(real->activeSelf(), c.realAfterDisableStart) << c.levelID;
    }
}

TEST(LevelsDataTest, the_opening_is_hidden_by_delayed_calls) {
    fc::Engine e;
    fc::GameObject* start = e.createObject("missionStart");
    fc::GameObject* cam = e.createObject("StartCamera");
    auto* ld = e.createObject("Level")->addComponent<LevelsData>();
    ld->missionStart = start->handle();
    ld->StartCamera = cam->handle();
    ld->UseHoverCar = true;
    for (int i = 0; i < 390; ++i)
        e.frame(0.02f); // 7.8 s
    EXPECT_TRUE(start->activeSelf());
    EXPECT_TRUE(cam->activeSelf());
    // Another 20 frames bring the time to 8.2 s, so both objects must be hidden between 7.8 s and
    // 8.2 s; the exact frame is left open.
    for (int i = 0; i < 20; ++i)
        e.frame(0.02f);
    EXPECT_FALSE(start->activeSelf());
    EXPECT_FALSE(cam->activeSelf());
}
