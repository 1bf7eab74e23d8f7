// The gameplay screen: what each mode starts, the camera switch, pause and the level-end
// paths with their saves, and the guards on repeated taps and completions.
#include "SetupRig.h"

#include "audio/SoundManager.h"
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "level/HUDManager.h"
#include "level/IMission.h"
#include "level/TaxiJobs.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/kits/CarController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "state/GameManager.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Counts entries, not occurrences, and matches the part anywhere in the text. A short part also
// matches longer names: "Level_1" would be found in "Level_10" too, so callers pick a part that is
// specific enough for what they check.
size_t countOf(const std::vector<std::string>& v, const std::string& part) {
    return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](const std::string& s) {
        return s.find(part) != std::string::npos;
    }));
}

// Gives the two fixture scenes the indices the tests load and compare by: 1 for the menu, 2 for
// gameplay. Tests call it right after creating the rig, before anything asks for a scene.
void useTestScenes(fc::Engine& e) {
    const fs::path dir = fs::path(FC_TEST_FIXTURE_DIR) / "scenes";
    e.scenes().setBuildList(
        {{1, "MainMenu", dir / "setup_menu.json"}, {2, "Gameplay", dir / "setup_gameplay.json"}});
}

// The taxi missions as the gameplay screen sees them: counts the jobs it is asked for.
class TaxiJobsProbe : public fc::Component, public TaxiJobs {
    FC_COMPONENT(TaxiJobsProbe, fc::Component)
public:
    int started = 0;
    fc::CarController* car = nullptr;
    void StartTaxiMission(fc::CarController* taxiCar) override {
        ++started;
        car = taxiCar;
    }
};
void TaxiJobsProbe::describe(fc::ClassBuilder<TaxiJobsProbe>&) {}

// A running mission that counts what it is told.
class MissionProbe : public fc::Component, public IMission {
    FC_COMPONENT(MissionProbe, fc::Component)
public:
    int completed = 0;
    void TaskisCompleted() override { ++completed; }
};
void MissionProbe::describe(fc::ClassBuilder<MissionProbe>& c) {
    describeMission(c);
}

} // namespace

TEST(GamePlayScreen, open_world_starts_the_city_manager_music_and_spawner) {
    SetupRig r;
    r.freeMode();
    // A time scale left over from slow motion. The screen has to put it back to 1 when it starts,
    // which is checked after the first frame.
    r.engine->time().timeScale = 0.3f;
    r.gm->doubleReward = true; // a request of an earlier scene that showed no ad
    r.gm->isReviving = true;
    r.gm->skipLevel = true;
    // Starts at 1 and is read back below with a default of -1, so the expected 0 proves a real
    // write and not a missing key.
    r.engine->store().setInt("First_Open", 1);
    fc::LogCapture log;
    r.build();
    r.frame();
    EXPECT_TRUE(log.has(fc::LogLevel::Info, "Free Mode"));
    EXPECT_FLOAT_EQ(r.engine->time().timeScale, 1);
    EXPECT_TRUE(r.shown("OpenWorldMissionManager"));
    EXPECT_FALSE(r.shown("PlaneJumpBtn"));
    EXPECT_FALSE(r.shown("bikeControls"));
    EXPECT_TRUE(r.sound->GamePlayLoop->isPlaying());
    EXPECT_EQ(r.engine->store().getInt("First_Open", -1), 0);
    EXPECT_FALSE(r.gm->doubleReward || r.gm->isReviving || r.gm->skipLevel);
    EXPECT_FALSE(r.shown("TrafficSpawner"));
    // The spawner is still hidden after the first frame and shown once about 2 s have passed; the
    // extra 0.05 s leaves room for the frame steps.
    r.run(2.05);
    EXPECT_TRUE(r.shown("TrafficSpawner"));
    EXPECT_EQ(countOf(r.analytics(), "Level"), 0u) << "open world logs no level start";
}

TEST(GamePlayScreen, career_runs_the_mission_at_the_chosen_index_and_keeps_the_melee_detector) {
    // Indices 0, 5 and 10 keep the detector; index 3 is the counter-example where it must be
    // hidden.
    struct Case {
        int index;
        bool detectorStays;
    };
    for (const Case c : {Case{0, true}, Case{5, true}, Case{10, true}, Case{3, false}}) {
        SetupRig r;
        r.career(c.index);
        fc::LogCapture log;
        r.build();
        r.frame();
        EXPECT_TRUE(log.has(fc::LogLevel::Info, "Carrier Mode"));
        EXPECT_TRUE(r.missionRoots[static_cast<size_t>(c.index)]->activeSelf()) << c.index;
        EXPECT_EQ(r.ui->currentMission.get(), r.missionRoots[static_cast<size_t>(c.index)]);
        EXPECT_EQ(r.shown("EnemyDetector"), c.detectorStays) << c.index;
        // The mission index counts from 0 and the logged level from 1, so index 3 has to log
        // "Level_Start_Start_Level4", and exactly once.
        EXPECT_EQ(countOf(r.analytics(), "Level_Start_Start_Level" + std::to_string(c.index + 1)),
                  1u)
            << c.index;
    }
}

TEST(GamePlayScreen, levels_from_21_on_run_a_random_script_1_to_14_and_report_its_number) {
    // The script is drawn at random, so six seeds check the range on several draws while every run
    // stays repeatable.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SetupRig r;
        r.engine->random().reseed(seed);
        r.career(21); // level 22
        r.build();
        r.frame();
        // The screen replaces the chosen index 21 with the script it drew, so the draw is read
        // back from here. A draw of 7 must activate root 7 and log "Start_Level8".
        const int chosen = r.gm->selectedMission;
        EXPECT_GE(chosen, 1);
        EXPECT_LE(chosen, 14);
        EXPECT_TRUE(r.missionRoots[static_cast<size_t>(chosen)]->activeSelf());
        EXPECT_EQ(countOf(r.analytics(), "Start_Level" + std::to_string(chosen + 1)), 1u);
        // The level itself is still level 22: its own object and its unlock.
        EXPECT_EQ(r.lm->SelectedMission, 22);
    }
}

TEST(GamePlayScreen, pause_stops_time_and_resume_restores_it) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.run(0.5);
    r.ui->OnPauseClick();
    EXPECT_FLOAT_EQ(r.engine->time().timeScale, 0);
    EXPECT_TRUE(r.shown("LevelPausePanel"));
    // The shake is asked for while time stands still. Its 0.1 s are long over after the next
    // second of frames, yet the amplitude must stay at 1, because the reset waits on game time. It
    // comes through in the 0.2 s after the resume.
    r.ui->ShakeCameraNow(1, 0.1f);
    r.run(1);
    EXPECT_FLOAT_EQ(r.ui->cameraShake->noise.amplitudeGain, 1) << "delayed calls wait";
    r.ui->OnResumeClick();
    EXPECT_FLOAT_EQ(r.engine->time().timeScale, 1);
    EXPECT_FALSE(r.shown("LevelPausePanel"));
    r.run(0.2);
    EXPECT_FLOAT_EQ(r.ui->cameraShake->noise.amplitudeGain, 0);
    EXPECT_EQ(countOf(r.analytics(), "Game_Resume"), 1u);
}

TEST(GamePlayScreen, home_from_the_pause_loads_the_main_menu_3_s_later) {
    SetupRig r;
    useTestScenes(*r.engine);
    r.freeMode();
    r.build();
    r.run(0.5);
    r.ui->OnPauseClick();
    r.engine->time().fixedDeltaTime = 0.002f; // a slow motion still running
    r.ui->OnHomeClick();
    EXPECT_FLOAT_EQ(r.engine->time().timeScale, 1);
    EXPECT_FLOAT_EQ(r.engine->time().fixedDeltaTime, 0.02f);
    EXPECT_TRUE(r.shown("LoadingPanel"));
    r.ui->OnPauseClick(); // a tap under the loading panel must not hold the load
    EXPECT_FLOAT_EQ(r.engine->time().timeScale, 1);
    // 2.9 s and then 0.2 s close in on the 3 s delay from both sides: not loaded just before it,
    // loaded just after it.
    r.run(2.9);
    EXPECT_NE(r.engine->scenes().activeIndex(), 1);
    r.run(0.2);
    EXPECT_EQ(r.engine->scenes().activeIndex(), 1);
    EXPECT_NE(r.engine->findObject("MenuMarker"), nullptr);
}

TEST(GamePlayScreen, completing_level_1_shows_the_panel_and_unlocks_level_2_once) {
    SetupRig r;
    r.career(0);
    r.build();
    r.run(0.2);
    // Marks the end of the trace so far, so the counts below leave out what was logged while the
    // level started.
    const size_t before = r.trace.size();
    // Level 2 has to start locked, or finding it unlocked afterwards would prove nothing.
    ASSERT_TRUE(r.gm->LevelsDataList[1]->IsLocked);
    r.hub->CompleteMission();
    EXPECT_TRUE(r.shown("LevelCompletePanel"));
    // The store key counts levels from 1 and the list from 0: "Level2_isLocked" and
    // LevelsDataList[1] are the same level. Both the saved value and the one in memory must
    // change.
    EXPECT_EQ(r.engine->store().getInt("Level2_isLocked", -1), 0);
    EXPECT_FALSE(r.gm->LevelsDataList[1]->IsLocked);
    EXPECT_TRUE(r.gm->LevelsDataList[2]->IsLocked);
    // A second completion raise in the same level does nothing more.
    r.hub->CompleteMission();
    EXPECT_EQ(countOf(r.analytics(before), "Complete"), 1u);
    EXPECT_EQ(countOf(r.analytics(before), "Level_1"), 1u);
}

TEST(GamePlayScreen, saving_unlocks_the_following_level_except_after_the_last_or_in_the_tutorial) {
    // Index 28 is level 29, so saving unlocks level 30. Index 29 is the last level and has no
    // follower. Index 0 would unlock level 2, but in the tutorial it must write nothing.
    struct Case {
        int index;
        bool tutorial;
        const char* key; // expected to read 0; nullptr: nothing written
    };
    for (const Case c :
         {Case{28, false, "Level30_isLocked"}, Case{29, false, nullptr}, Case{0, true, nullptr}}) {
        SetupRig r;
        r.career(c.index);
        if (c.tutorial) r.tutorialMode();
        r.build();
        r.run(0.2);
        // Starting the level may write to the store as well, so only records added after this
        // point are looked at.
        const size_t before = r.records.size();
        r.ui->SaveGameStatus();
        std::vector<std::string> writes; // store operations: "set <key>" and "flush"
        for (size_t i = before; i < r.records.size(); ++i)
            if (r.records[i].first == "store")
                writes.push_back(r.records[i].second.value("op", "") + " " +
                                 r.records[i].second.value("key", ""));
        if (c.key) {
            EXPECT_EQ(r.engine->store().getInt(c.key, -1), 0) << c.index;
            // Compares the whole list, so one set followed by one flush is required and any
            // further write fails. The flush has no key, which leaves the space at the end of
            // "flush ".
            EXPECT_EQ(writes, (std::vector<std::string>{std::string("set ") + c.key, "flush "}));
        } else {
            EXPECT_TRUE(writes.empty()) << c.index;
        }
    }
}

TEST(GamePlayScreen, completing_the_tutorial_reports_the_index_itself) {
    SetupRig r;
    r.career(3);
    r.tutorialMode();
    r.build();
    r.run(0.2);
    EXPECT_TRUE(r.shown("Tutorial"));
    const size_t before = r.trace.size();
    r.hub->CompleteMission();
    // Index 3 is logged as 3 here, while a career level is logged as index plus one: completing
    // index 0 above gives "Level_1".
    EXPECT_EQ(countOf(r.analytics(before), "_Level_3"), 1u);
}

TEST(GamePlayScreen, failing_shows_the_fail_panel_and_the_fail_camera) {
    SetupRig r;
    r.career(0);
    r.build();
    r.run(0.2);
    // A failure raised through the hub goes straight to the fail panel, without the revive offer
    // that follows a death.
    r.hub->FailMission();
    EXPECT_TRUE(r.shown("LevelFailPanel"));
    EXPECT_TRUE(r.shown("levelFailCamera"));
    EXPECT_FALSE(r.shown("revivePanal"));
    EXPECT_FALSE(r.hero->activeSelf());
    EXPECT_FALSE(r.shown("Missions"));
}

TEST(GamePlayScreen, death_brings_the_revive_panel_3_s_later_and_revive_restores_the_hero) {
    SetupRig r;
    // Set before build(), like the other choices on the rig; the test needs a hero script on the
    // screen and stops below if there is none.
    r.withHeroController = true;
    r.career(0);
    r.build();
    r.run(0.2);
    ASSERT_TRUE(r.ui->heroScript);
    PlayerHealth* health = r.hero->getComponent<PlayerHealth>();
    // More than the 100 health points that the revive later gives back, so one hit kills.
    health->DamagePlayer(150);
    EXPECT_TRUE(health->isDead);
    r.run(2.9);
    EXPECT_FALSE(r.shown("revivePanal"));
    r.run(0.2);
    EXPECT_TRUE(r.shown("revivePanal"));

    r.ui->ReviveHero();
    EXPECT_FALSE(r.shown("revivePanal"));
    EXPECT_EQ(health->CurrentHealth, 100);
    EXPECT_FALSE(health->isDead);
    // Health is held twice, in PlayerHealth and in the controller, and a revive must restore both.
    // The cast makes the test stop here if the screen holds another kind of script.
    const auto* tpc = dynamic_cast<const ThirdPersonController*>(r.ui->heroScript.get());
    ASSERT_NE(tpc, nullptr);
    EXPECT_FLOAT_EQ(tpc->Health, 100);
    EXPECT_FALSE(tpc->IsDead);
    // The revive panel's "no thanks" fails the level.
    r.ui->OnLevelFailed();
    EXPECT_TRUE(r.shown("LevelFailPanel"));
}

TEST(GamePlayScreen, next_goes_to_the_level_after_the_one_played) {
    // The next level follows from the level played, not from the script that ran. Level index 24
    // played with script 7 leads to index 25, Id 26, and not to 8. After index 29 the index still
    // moves to 30, but no level is selected, which reads as Id 0.
    struct Case {
        int played;      // catalog index of the level played
        int remapped;    // selectedMission when the level ends
        int nextMission; // selectedMission after next
        int nextLevelId; // 0: no level
    };
    for (const Case c : {Case{4, 4, 5, 6}, Case{24, 7, 25, 26}, Case{29, 3, 30, 0}}) {
        SetupRig r;
        r.career(c.played);
        r.build();
        r.run(0.2);
        // Set after the level has started, because from index 21 on the screen draws its own
        // script; this fixes the value the level ends with.
        r.gm->selectedMission = c.remapped;
        r.ui->OnNextLevelClick();
        // If the second tap counted, the first case would end at index 6 instead of 5.
        r.ui->OnNextLevelClick(); // a double tap
        EXPECT_EQ(r.gm->selectedMission, c.nextMission) << c.played;
        EXPECT_EQ(r.gm->SelectedLevel ? r.gm->SelectedLevel->Id : 0, c.nextLevelId) << c.played;
        EXPECT_TRUE(r.shown("LoadingPanel"));
    }
}

TEST(GamePlayScreen, a_restart_after_slow_motion_loads_once_with_normal_time) {
    SetupRig r;
    useTestScenes(*r.engine);
    r.career(0);
    // Loads the scene itself instead of building the screen in code, so the screen is taken from
    // Instance() and not from the rig.
    ASSERT_TRUE(r.engine->scenes().loadNow(2));
    r.run(0.2);
    GamePlayUI* ui = GamePlayUI::Instance();
    ASSERT_NE(ui, nullptr);
    r.engine->time().fixedDeltaTime = 0.002f;
    r.engine->time().timeScale = 0.1f;
    // A restart loads the same scene, so the index stays 2 and cannot show the load. The handle
    // goes up by one and does.
    const int handle = r.engine->scenes().activeHandle();
    ui->OnRestartClick();
    ui->OnRestartClick();
    ui->OnNextLevelClick();
    EXPECT_FLOAT_EQ(r.engine->time().timeScale, 1);
    EXPECT_FLOAT_EQ(r.engine->time().fixedDeltaTime, 0.02f);
    EXPECT_EQ(r.gm->selectedMission, 0) << "next after restart was ignored";
    r.run(3.1);
    EXPECT_EQ(r.engine->scenes().activeIndex(), 2);
    EXPECT_EQ(r.engine->scenes().activeHandle(), handle + 1);
    // Longer than the 3 s load delay, so a second load queued by the extra taps would have
    // happened by now and raised the handle again.
    r.run(3.5);
    EXPECT_EQ(r.engine->scenes().activeHandle(), handle + 1) << "one load only";
}

TEST(GamePlayScreen, the_last_switched_rig_is_live_among_equal_priorities) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.run(0.1);
    fc::CameraBrain* brain = r.ui->camBrain.get();
    EXPECT_EQ(brain->activeRig(), r.ui->thirdPersonCamera.get()) << "current at creation";

    r.ui->ChangeCamera(r.ui->planeCamera.get());
    // The brain is given a few frames after each switch before its live rig is read.
    r.run(0.1);
    EXPECT_EQ(brain->activeRig(), r.ui->planeCamera.get());
    EXPECT_EQ(brain->updateMethod, fc::CameraUpdate::PhysicsStep);

    // After the plane jump both rigs hold 8; the one switched to last wins.
    r.ui->ChangeCamera(r.ui->thirdPersonCamera.get());
    r.run(0.1);
    EXPECT_EQ(r.ui->planeCamera->priority(), 8);
    EXPECT_EQ(r.ui->thirdPersonCamera->priority(), 8);
    EXPECT_EQ(brain->activeRig(), r.ui->thirdPersonCamera.get());
    EXPECT_EQ(r.ui->currentCamera.get(), r.ui->thirdPersonCamera.get());

    // The fight camera: late updates, and the current rig stays for the shake.
    r.ui->ChangeCamera(r.ui->FightCamera.get());
    r.run(0.1);
    EXPECT_EQ(brain->activeRig(), r.ui->FightCamera.get());
    EXPECT_EQ(brain->updateMethod, fc::CameraUpdate::LateFrame);
    EXPECT_EQ(brain->blendUpdateMethod, fc::CameraUpdate::LateFrame);
    // The third-person rig drops from 8 to 5 so that the fight camera wins, yet it is still the
    // rig that shakes.
    EXPECT_EQ(r.ui->thirdPersonCamera->priority(), 5);
    EXPECT_EQ(r.ui->cameraShake.get(), r.ui->thirdPersonCamera.get());
}

TEST(GamePlayScreen, a_shake_resets_its_amplitude_and_keeps_the_frequency) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.run(0.1);
    r.ui->ShakeCameraNow(2, 0.5f);
    EXPECT_FLOAT_EQ(r.ui->cameraShake->noise.amplitudeGain, 2);
    r.run(0.55);
    EXPECT_FLOAT_EQ(r.ui->cameraShake->noise.amplitudeGain, 0);
    EXPECT_FLOAT_EQ(r.ui->cameraShake->noise.frequencyGain, 2);
    // Amplitude 3, after a delay of 1 s, for 0.5 s. The checks fall at 0.9 s, before it starts,
    // and at 1.1 s, while it is still running.
    r.ui->ShakeCameraWithDelay(3, 1, 0.5f);
    r.run(0.9);
    EXPECT_FLOAT_EQ(r.ui->cameraShake->noise.amplitudeGain, 0);
    r.run(0.2);
    EXPECT_FLOAT_EQ(r.ui->cameraShake->noise.amplitudeGain, 3);
}

TEST(GamePlayScreen, picked_up_cash_adds_up_in_the_hud_and_the_saved_coins) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.run(0.1);
    const int coins = r.gm->Currency;
    r.ui->PickUpCash(500);
    r.ui->PickUpCash(200);
    EXPECT_EQ(r.ui->currentPickedUpCoins, 700);
    // The HUD shows what was picked up in this level, 500 + 200, while the currency and the saved
    // "FreeCash" hold the full balance with the earlier coins.
    EXPECT_EQ(r.ui->hudManager->hudCoins->text, "700");
    EXPECT_EQ(r.gm->Currency, coins + 700);
    EXPECT_EQ(r.engine->store().getInt("FreeCash", -1), coins + 700);
}

TEST(GamePlayScreen, a_completed_taxi_ride_pays_1000_and_starts_the_next_ride_7_s_later_in_a_car) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.run(0.1);
    // Put on the manager object after the build, so the screen has to find it there through the
    // TaxiJobs interface when the next ride is due.
    auto* jobs = r.ui->openWorldMissionManager->addComponent<TaxiJobsProbe>();
    fc::GameObject* car = r.engine->createObject("TaxiCar");
    // Kinematic, so that gravity and forces leave the car where it is during the seconds run
    // below.
    car->addComponent<fc::Rigidbody>()->isKinematic = true;
    auto* controller = car->addComponent<fc::CarController>();
    fc::GameObject* seat = r.engine->createObject("sitPos", &car->transform());
    // The hero sits two levels below the car, so the controller has to be found by going up
    // through the parents.
    r.hero->transform().setParent(&seat->transform());
    const int coins = r.gm->Currency;
    r.ui->ShowTaxiMissionCompleteNotification();
    EXPECT_TRUE(r.shown("openWorldCompleteNotification"));
    EXPECT_EQ(r.ui->openWorldEarningText->text, "1000");
    EXPECT_EQ(r.gm->Currency, coins + 1000);
    r.run(4.05);
    EXPECT_FALSE(r.shown("openWorldCompleteNotification"));
    EXPECT_EQ(jobs->started, 0);
    // Brings the total to 7.05 s: the notification went after 4 s and the next ride starts 3 s
    // later.
    r.run(3);
    EXPECT_EQ(jobs->started, 1);
    EXPECT_EQ(jobs->car, controller) << "the car controller above the hero's seat";
    EXPECT_EQ(countOf(r.messages(), "StartTaxiMission"), 0u) << "the job went by name";

    r.ui->ShowTaxiMissionFailedMission();
    EXPECT_EQ(r.ui->openWorldStartTitle->text, "TAXI MISSION Failed");
    // A single space, not an empty text.
    EXPECT_EQ(r.ui->openWorldStartHint->text, " ");
    EXPECT_TRUE(r.shown("openWorldStartNotification"));
    r.run(3.05);
    EXPECT_FALSE(r.shown("openWorldStartNotification"));
}

TEST(GamePlayScreen, the_bomb_button_completes_the_running_task_and_hides_the_slider) {
    SetupRig r;
    r.career(2);
    r.build();
    // Added to the root of index 2, the mission chosen above, since the button must reach the task
    // of the mission that is running.
    auto* mission = r.missionRoots[2]->addComponent<MissionProbe>();
    r.run(0.1);
    r.ui->OnClickBombDiffue();
    EXPECT_TRUE(r.shown("bombSlider"));
    EXPECT_FALSE(r.shown("bombBtn"));
    EXPECT_EQ(mission->completed, 1);
    EXPECT_EQ(countOf(r.messages(), "TaskisCompleted"), 0u) << "a typed call, not a message";
    r.run(1.15);
    EXPECT_FALSE(r.shown("bombSlider"));
}

TEST(GamePlayScreen, the_control_sets_hide_ten_and_show_six) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.run(0.1);
    r.ui->HideAllControls();
    // A sample of both groups: the first and third names come back with ShowAllControls(), the
    // other two stay hidden.
    for (const char* b : {"FireButton", "SprintButton2", "RopeButton", "counterBtn"})
        EXPECT_FALSE(r.shown(b)) << b;
    r.ui->ShowAllControls();
    EXPECT_TRUE(r.shown("FireButton"));
    EXPECT_TRUE(r.shown("RopeButton"));
    EXPECT_FALSE(r.shown("SprintButton2"));
    EXPECT_FALSE(r.shown("counterBtn"));
}

// A reloaded gameplay scene registers its own screen: the old one must not answer.
TEST(GamePlayScreen, a_second_gameplay_load_completes_the_level_on_the_new_screen_once) {
    SetupRig r;
    useTestScenes(*r.engine);
    r.career(0);
    ASSERT_TRUE(r.engine->scenes().loadNow(2));
    r.run(0.5);
    GamePlayUI* first = GamePlayUI::Instance();
    ASSERT_NE(first, nullptr);
    first->OnRestartClick();
    r.run(3.2);
    GamePlayUI* second = GamePlayUI::Instance();
    ASSERT_NE(second, nullptr);
    // The first screen must have stopped listening when its scene went. With two listeners, one
    // completion would be handled by both screens.
    EXPECT_EQ(EventManager::ListenerCount(GameEvent::MissionIsComplete), 1u);
    // Taken after the reload, so the count covers the completion raised below and nothing from the
    // two starts.
    const size_t before = r.trace.size();
    ASSERT_NE(EventManager::Instance(), nullptr);
    EventManager::Instance()->CompleteMission();
    EXPECT_TRUE(r.shown("LevelCompletePanel"));
    EXPECT_EQ(countOf(r.analytics(before), "Complete"), 1u);
    EXPECT_EQ(second->gameObject().scene(), r.engine->scenes().activeHandle());
}

TEST(GamePlayScreen, a_panel_pops_up_and_off_over_one_second) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.run(0.1);
    fc::GameObject* panel = r.obj("LevelPausePanel");
    // The fade works on this group's alpha. It starts at 0 so that the rise to 1 can be seen.
    auto* group = panel->addComponent<fc::CanvasGroup>();
    group->alpha = 0;
    r.ui->PopUpOnPanel(panel);
    r.run(0.5);
    // The bounds are wide on purpose: halfway through, the fade only has to be under way, whatever
    // its curve.
    EXPECT_GT(group->alpha, 0.05f);
    EXPECT_LT(group->alpha, 0.95f);
    r.run(0.55);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    r.ui->PopUpOffPanel(panel);
    r.run(1.05);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // Opened after the fades, so the error it finds can only come from the call on the panel
    // without a group.
    fc::LogCapture log;
    r.ui->PopUpOnPanel(r.obj("LoadingPanel")); // no canvas group: logged, nothing else
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "CanvasGroup"));
}
