// Level set-up by mode: which level object and start pose, when the controls appear, the
// hover-vehicle starts, the rider swap, the arrow and the challenge clean-up.
#include "SetupRig.h"

#include "audio/SoundManager.h"
#include "missions/ArrowFollowTarget.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"

#include "platform/core/SceneFile.h"

#include <gtest/gtest.h>

namespace {

// Takes the zero-based level index: index 0 gives (10, 0, 5) and index 4, which is level 5, gives
// (50, 0, 5). Since x differs for each index, a hero placed at the wrong level's start fails the
// comparison.
fc::Vec3 startPose(int index) {
    return {10.0f * static_cast<float>(index + 1), 0, 5};
}

// Compares axis by axis, so a failure names the coordinate that is off. The tolerance is absolute,
// 1e-4 units, and absorbs float rounding only.
void expectNear(const fc::Vec3& a, const fc::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST(LevelSetup, open_world_shows_the_city_and_the_controls_after_a_short_fade) {
    SetupRig r;
    r.freeMode();
    // Opened before the scene is built, so the error check at the end of the test covers set-up as
    // well as the 8 s run.
    fc::LogCapture log;
    r.build();
    r.frame();
    EXPECT_TRUE(log.has(fc::LogLevel::Info, "Free Mode"));
    EXPECT_TRUE(r.shown("BlackIn"));
    EXPECT_FALSE(r.shown("PlayerControls"));
    EXPECT_TRUE(r.shown("openWorldMode"));
    EXPECT_FALSE(r.shown("tutorialMode"));
    EXPECT_FALSE(r.shown("CityPart2")) << "the third child of the first child is hidden";
    EXPECT_TRUE(r.shown("CityPart1"));
    EXPECT_TRUE(r.sound->GamePlayLoop->isPlaying());
    EXPECT_FALSE(r.sound->MainBackgroundLoop->isPlaying());

    // The fade is two steps of at most 0.25 s. The first ends with the controls, the camera and
    // IsGameStarted switched on and BlackIn swapped for BlackOut; the second only clears BlackOut.
    r.run(0.25);
    EXPECT_TRUE(r.shown("PlayerControls"));
    EXPECT_TRUE(r.shown("ThirdPersonCamera"));
    EXPECT_TRUE(r.lm->IsGameStarted);
    EXPECT_FALSE(r.shown("BlackIn"));
    EXPECT_TRUE(r.shown("BlackOut"));
    r.run(0.25);
    EXPECT_FALSE(r.shown("BlackOut"));

    // No level object: the hero stands at the first start pose and nothing hover is made.
    EXPECT_EQ(r.lm->SelectedMission, 0);
    EXPECT_TRUE(r.hero->activeSelf());
    expectNear(r.hero->transform().position(), startPose(0));
    // 8 s lies beyond the 7.2 s after which a hover level readies its vehicle, so a start that was
    // wrongly scheduled would have shown by now.
    r.run(8);
    for (const char* v : {"HoverBoard", "carReady", "bikeReady"})
        EXPECT_FALSE(r.shown(v)) << v;
    EXPECT_FALSE(log.has(fc::LogLevel::Error, "LevelManager"));
}

TEST(LevelSetup, career_activates_the_level_and_places_the_hero_at_its_start) {
    SetupRig r;
    // career() takes the zero-based index while SelectedMission holds the one-based id: index 4
    // selects id 5, the object levels[4] and the pose at x = 50.
    r.career(4); // level 5
    r.build();
    r.frame();
    EXPECT_EQ(r.lm->SelectedMission, 5);
    EXPECT_TRUE(r.levels[4]->activeSelf());
    EXPECT_FALSE(r.levels[3]->activeSelf());
    expectNear(r.hero->transform().position(), startPose(4));
    // Checked apart from the position, because a hero that was moved but not turned would still
    // pass expectNear.
    EXPECT_NEAR(r.hero->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(r.hero->activeSelf());
    EXPECT_FALSE(r.shown("tutorialMode"));
    // The hover cameras see as far as the saved camera distance (150 by default).
    for (const char* cam : {"HoverBoardCamera", "HoverCarCamera", "HoverBikeCamera"})
        EXPECT_FLOAT_EQ(r.obj(cam)->getComponent<fc::Camera>()->farClip, 150) << cam;
}

TEST(LevelSetup, set_level_writes_the_fixed_targets_of_some_levels) {
    struct Case {
        int id;
        int carsToHit;   // -1: unchanged
        int checkPoints; // -1: unchanged
    };
    // Levels 4 and 13 get one car to hit, levels 7 and 14 three checkpoints, level 8 twelve. Level
    // 2 is the control: both of its numbers must come through unchanged.
    for (const Case c : {Case{4, 1, -1}, Case{13, 1, -1}, Case{7, -1, 3}, Case{14, -1, 3},
                         Case{8, -1, 12}, Case{2, -1, -1}}) {
        SetupRig r;
        r.career(c.id - 1);
        LevelItem& item = *r.gm->LevelsDataList[static_cast<size_t>(c.id - 1)];
        // 77 matches none of the fixed targets, so it marks a field that set-up left alone. It has
        // to be written before build(): for level 4 the cars then go from 77 to 1 while the
        // checkpoints stay at 77.
        item.TotalCarsToHit = 77;
        item.TotalCheckPoints = 77;
        r.build();
        r.frame();
        EXPECT_EQ(item.TotalCarsToHit, c.carsToHit < 0 ? 77 : c.carsToHit) << c.id;
        EXPECT_EQ(item.TotalCheckPoints, c.checkPoints < 0 ? 77 : c.checkPoints) << c.id;
    }
}

TEST(LevelSetup, the_opening_flight_hands_over_after_5_s_16_s_for_level_8_none_on_hover_starts) {
    struct Case {
        int index;
        double controlsAt; // seconds until the controls show; < 0: never
    };
    // The controls come 2 s after the flight ends, once the black-in is over: 5 + 2 = 7 s for
    // level 1 and 16 + 2 = 18 s for level 8. Levels 4 and 9 are the hover starts, where no
    // hand-over happens.
    for (const Case c : {Case{0, 7}, Case{7, 18}, Case{3, -1}, Case{8, -1}}) {
        SetupRig r;
        r.career(c.index);
        r.levelData(c.index, [](LevelsData&) {});
        r.build();
        // Stops 0.1 s short of the expected moment; the 0.2 s step below then crosses it, which
        // pins the hand-over for level 1 between about 6.9 and 7.1 s. The hover starts are watched
        // for 20 s, longer than the latest hand-over at 18 s.
        const double until = c.controlsAt < 0 ? 20 : c.controlsAt - 0.1;
        r.run(until);
        EXPECT_FALSE(r.shown("PlayerControls")) << c.index;
        if (c.controlsAt < 0) continue;
        EXPECT_TRUE(r.shown("BlackIn")) << c.index;
        EXPECT_TRUE(r.shown("StartCamera")) << c.index;
        r.run(0.2);
        EXPECT_TRUE(r.shown("PlayerControls")) << c.index;
        EXPECT_TRUE(r.lm->IsGameStarted);
        EXPECT_FALSE(r.shown("StartCamera")) << c.index;
        EXPECT_FALSE(r.shown("CameraPath")) << c.index;
        EXPECT_TRUE(r.shown("BlackOut"));
        r.run(1);
        EXPECT_FALSE(r.shown("BlackOut"));
    }
}

TEST(LevelSetup, a_tap_or_a_key_skips_the_opening_to_where_it_ends_and_its_end_runs_once) {
    struct Case {
        const char* how; // "pointer": a touch on no widget; "key": a key bound to nothing
        int index;
        double at; // seconds into the level: in the flight, the black-in or the black-out
    };
    // The four moments cover each phase: 1 s and 2 s fall in the flight (5 s long, or 16 s for
    // level 8), 6 s in the black-in that follows it, and 7.5 s in the black-out, when the controls
    // are already on.
    for (const Case c :
         {Case{"pointer", 0, 1}, Case{"key", 7, 2}, Case{"key", 0, 6}, Case{"pointer", 0, 7.5}}) {
        SCOPED_TRACE(std::string(c.how) + " at " + std::to_string(c.at) + " s, level " +
                     std::to_string(c.index + 1));
        SetupRig r;
        r.career(c.index);
        std::vector<fc::GameObject*> targets;
        r.levelData(c.index, [&](LevelsData& d) {
            // Two targets are needed: with just one, an arrow that was advanced twice could not be
            // told from one set once.
            for (int i = 0; i < 2; ++i) {
                targets.push_back(d.gameObject().engine().createObject("ArrowTarget"));
                targets.back()->setActive(false);
                d.ArrowTargets.push_back(targets.back()->handle());
            }
        });
        r.build();
        r.run(c.at);
        ASSERT_FALSE(r.shown("BlackOut") && r.shown("BlackIn"));
        if (std::string(c.how) == "pointer")
            r.engine->service<fc::UiSystem>().pointerDown(1, {3, 3});
        else
            r.engine->input().notePress();
        // One frame must be enough: the press jumps straight to the end state, with both fades
        // off, and does not play the rest of them.
        r.frame();
        EXPECT_TRUE(r.shown("PlayerControls"));
        EXPECT_TRUE(r.shown("ThirdPersonCamera"));
        EXPECT_TRUE(r.lm->IsGameStarted);
        for (const char* gone : {"StartCamera", "CameraPath", "BlackIn", "BlackOut"})
            EXPECT_FALSE(r.shown(gone)) << gone;
        EXPECT_TRUE(r.sound->GamePlayLoop->isPlaying());
        EXPECT_TRUE(r.shown("Arrow"));

        // Past the moment the flight would have ended: no second fade, the arrow still on
        // its first target (a second SetArrow would have moved it on).
        r.run(20);
        // The 20 s run also passes the 18 s at which level 8 would have handed over by itself, so
        // a leftover timer would show here as a new fade.
        EXPECT_FALSE(r.shown("BlackIn"));
        EXPECT_FALSE(r.shown("BlackOut"));
        EXPECT_TRUE(r.shown("PlayerControls"));
        auto* arrow = r.obj("Arrow")->getComponent<ArrowFollowTarget>();
        EXPECT_EQ(arrow->Target.get(), targets[0]);
    }
}

TEST(LevelSetup, a_stick_push_does_not_skip_the_opening_nor_does_a_press_on_a_hover_start) {
    SetupRig r;
    r.career(0);
    r.levelData(0, [](LevelsData&) {});
    r.build();
    // The axis stays pushed for the whole 3 s, which is still inside the 5 s flight, so controls
    // that show now could only come from a skip.
    r.engine->input().setAxis("MoveVertical", 1);
    r.run(3);
    EXPECT_FALSE(r.shown("PlayerControls"));
    EXPECT_TRUE(r.shown("StartCamera"));

    SetupRig hover;
    hover.career(3); // level 4 opens on a hover car: the rider's start owns the camera
    hover.levelData(3, [](LevelsData& d) { d.UseHoverCar = true; });
    hover.build();
    hover.run(1);
    hover.engine->input().notePress();
    hover.run(0.1);
    EXPECT_FALSE(hover.shown("PlayerControls"));
    EXPECT_FALSE(hover.lm->IsGameStarted);
}

TEST(LevelSetup, a_hover_bike_level_keeps_the_hero_hidden_and_readies_the_bike_after_7_2_s) {
    SetupRig r;
    r.career(5);
    r.levelData(5, [](LevelsData& d) { d.UseHoverBike = true; });
    r.build();
    fc::GameObject* rider = r.obj("HoverBikeRider");
    // Added before the first frame so that the rider has an animator when the start sequence runs;
    // its Jump flag is what the last checks read.
    fc::Animator* anim = rider->addComponent<fc::Animator>();
    anim->setController("rider_bike");
    r.frame();
    EXPECT_FALSE(r.hero->activeSelf());
    // Brackets the 7.2 s: the bike is still hidden after 7.1 s and out 0.15 s later. Jump follows
    // separately, not yet set when the bike appears but set within another 0.25 s.
    r.run(7.1);
    EXPECT_FALSE(r.shown("bikeReady"));
    r.run(0.15);
    EXPECT_TRUE(r.shown("bikeReady"));
    EXPECT_TRUE(r.lm->openWorldBikeUsed);
    expectNear(r.obj("bikeReady")->transform().localPosition(), {3, 0, 4});
    EXPECT_FALSE(r.shown("ThirdPersonCamera"));
    EXPECT_FALSE(anim->getBool("Jump"));
    r.run(0.25);
    EXPECT_TRUE(anim->getBool("Jump"));
    EXPECT_FALSE(r.hero->activeSelf());
}

TEST(LevelSetup, a_hover_board_level_puts_the_board_beside_the_hero) {
    SetupRig r;
    r.career(2);
    r.levelData(2, [](LevelsData& d) { d.UseHoverBoard = true; });
    r.build();
    r.frame();
    EXPECT_TRUE(r.hero->activeSelf()) << "the board level starts on foot";
    EXPECT_TRUE(r.shown("HoverBoard"));
    // The offset is one unit up and two along z from the hero's start: (30, 0, 5) becomes (30, 1,
    // 7).
    expectNear(r.obj("HoverBoard")->transform().position(), startPose(2) + fc::Vec3(0, 1, 2));
}

TEST(LevelSetup, mounting_and_dismounting_on_a_slope_swaps_hero_and_rider_upright) {
    SetupRig r;
    r.freeMode();
    r.build();
    // Lets both halves of the opening fade finish, so the third-person camera is on and mounting
    // has something to switch off.
    r.run(0.5);
    fc::GameObject* rider = r.obj("HoverBikeRider");
    r.hero->transform().setPosition({1, 2, 3});
    r.lm->ActivateHoverBikeAndPlayer();
    EXPECT_EQ(rider->getComponent<TestRider>()->mounts, 1);
    EXPECT_FALSE(r.hero->activeSelf());
    EXPECT_FALSE(r.shown("ThirdPersonCamera"));
    EXPECT_TRUE(r.shown("HoverBikeCamera"));
    EXPECT_TRUE(rider->activeSelf());
    expectNear(rider->transform().position(), {1, 2, 3});

    // The rider ends its exit tilted on a slope.
    rider->transform().setPosition({7, 1, 9});
    // Only the heading may pass to the hero: 135 about y is kept, while the 20 and 10 degrees of
    // tilt must come out as zero. Copying the whole rotation would leave the hero leaning.
    rider->transform().setEulerAngles({20, 135, 10});
    r.lm->SetIceHeroPlayerOnExitFromHoverBike();
    EXPECT_TRUE(r.hero->activeSelf());
    EXPECT_FALSE(rider->activeSelf());
    EXPECT_FALSE(r.shown("HoverBikeCamera"));
    EXPECT_TRUE(r.shown("ThirdPersonCamera"));
    expectNear(r.hero->transform().position(), {7, 1, 9});
    const fc::Vec3 e = r.hero->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(e.y, 135, 1e-3f);
}

TEST(LevelSetup, the_arrow_shows_only_on_arrow_levels_and_aims_at_the_first_target) {
    for (int level : {1, 2, 21, 3, 5, 10}) {
        const bool expected = level != 3 && level != 5 && level != 10;
        SetupRig r;
        r.career(level - 1);
        fc::GameObject* target = nullptr;
        r.levelData(level - 1, [&](LevelsData& d) {
            target = d.gameObject().engine().createObject("ArrowTarget");
            // Starts inactive, so finding it active later proves that the arrow picked it.
            target->setActive(false);
            d.ArrowTargets.push_back(target->handle());
        });
        r.build();
        r.frame();
        // Called directly rather than waiting for the opening to end. The 1.1 s run below stays
        // well short of the 7 s hand-over, so the arrow is not set a second time.
        r.lm->SetArrow();
        EXPECT_EQ(r.shown("Arrow"), expected) << level;
        r.run(1.1);
        auto* arrow = r.obj("Arrow")->getComponent<ArrowFollowTarget>();
        EXPECT_EQ(arrow->Target.get(), expected ? target : nullptr) << level;
        EXPECT_EQ(target->activeSelf(), expected) << level;
        if (expected) {
            EXPECT_EQ(arrow->PositionToFollow.get(), r.hero);
        }
    }
}

TEST(LevelSetup, leaving_a_challenge_before_any_was_made_touches_no_level) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.frame();
    // Switched on by hand as a bystander: with no challenge made, the clean-up has no level of its
    // own and must not fall back on this one.
    r.levels[0]->setActive(true);
    r.lm->TotalCarsHitted = 3;
    r.lm->TotalEnemiesKilled = 2;
    r.lm->TotalCoinsPicked = 1;
    // Opened only now, so the error count covers the two clean-up calls and not the set-up.
    fc::LogCapture log;
    r.lm->DestroyOnDecline();
    r.lm->CompleteOpenWorldLevel();
    EXPECT_TRUE(r.levels[0]->activeSelf());
    EXPECT_EQ(r.lm->TotalCarsHitted, 0);
    EXPECT_EQ(r.lm->TotalEnemiesKilled, 0);
    EXPECT_EQ(r.lm->TotalCoinsPicked, 0);
    EXPECT_TRUE(r.hero->activeSelf());
    EXPECT_EQ(log.errorCount(), 0);
}

TEST(LevelSetup, a_challenge_level_is_made_from_a_template_and_destroyed_on_decline) {
    SetupRig r;
    r.freeMode();
    r.build();
    r.frame();
    const fc::TemplateRef challenge = r.engine->templates().ref("challenges/Challenge01");
    ASSERT_TRUE(challenge.desc);
    // The same template fills all twelve slots, so the outcome does not depend on which slot is
    // chosen.
    r.lm->missionPrefabs.assign(12, challenge);
    r.lm->SetOpenWorldChallenge();
    fc::GameObject* level = r.lm->currentLevelObj.get();
    ASSERT_NE(level, nullptr);
    const LevelsData* data = level->getComponent<LevelsData>();
    ASSERT_NE(data, nullptr);
    // The selection must follow the id carried by the created level's own data, in both the level
    // manager and the game manager.
    EXPECT_EQ(r.lm->SelectedMission, data->levelID);
    ASSERT_TRUE(r.gm->SelectedLevel);
    EXPECT_EQ(r.gm->SelectedLevel->Id, data->levelID);
    r.lm->DestroyOnDecline();
    // A frame runs before the handle is read, so the check holds whether the object goes at once
    // or at the end of the frame.
    r.frame();
    EXPECT_FALSE(r.lm->currentLevelObj);
}

TEST(LevelSetup, the_tutorial_shows_both_content_roots_and_leaves_the_hero_where_it_stands) {
    SetupRig r;
    // Level 7 is selected as well, to show that tutorial mode wins over it: levels[6] stays off.
    r.career(6);
    r.tutorialMode();
    r.build();
    // Matches no start pose, so a hero moved to level 7's start at (70, 0, 5) would be noticed.
    r.hero->transform().setPosition({-4, 1, 2});
    r.frame();
    EXPECT_TRUE(r.shown("tutorialMode"));
    EXPECT_TRUE(r.shown("openWorldMode"));
    EXPECT_FALSE(r.levels[6]->activeSelf()) << "the tutorial activates no level object";
    expectNear(r.hero->transform().position(), {-4, 1, 2});
    r.run(0.25);
    EXPECT_TRUE(r.shown("PlayerControls"));
}

// "Next" after the last level arrives in career mode with no level selected.
TEST(LevelSetup, career_without_a_selected_level_starts_at_the_first_pose_and_saves_nothing) {
    SetupRig r;
    // Index 30 lies past the last level, which leaves SelectedLevel empty; the assertion below
    // makes sure of that before anything relies on it.
    r.career(30);
    ASSERT_FALSE(r.gm->SelectedLevel);
    fc::LogCapture log;
    r.build();
    r.frame();
    EXPECT_EQ(r.lm->SelectedMission, 0);
    for (fc::GameObject* level : r.levels)
        EXPECT_FALSE(level->activeSelf()) << level->name;
    expectNear(r.hero->transform().position(), startPose(0));
    EXPECT_TRUE(r.hero->activeSelf());
    // Even without a selected level the mission number must stay within 1 to 14.
    const int mission = r.gm->selectedMission;
    EXPECT_TRUE(mission >= 1 && mission <= 14) << mission;
    r.run(7.1);
    EXPECT_TRUE(r.shown("PlayerControls"));

    // Remembers where the records stood, so that only those added by completing the mission are
    // examined.
    const size_t before = r.records.size();
    r.hub->CompleteMission();
    EXPECT_TRUE(r.shown("LevelCompletePanel"));
    for (size_t i = before; i < r.records.size(); ++i)
        if (r.records[i].first == "store") {
            // With no level selected there is none to unlock, so no stored key may contain
            // "_isLocked"; other keys may be written. A record without a key reads as an empty
            // string and passes.
            EXPECT_EQ(r.records[i].second.value("key", "").find("_isLocked"), std::string::npos);
        }
}
