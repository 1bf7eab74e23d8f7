// The sound manager: saved volumes, the positioned-effect pool, the power loop, dialogue
// ducking, snapshots and the single instance across scene loads. Headless: the tests look
// at source and mixer state, not at sound.
#include "audio/SoundManager.h"
#include "audio/audio.h"
#include "content/audio/ClipTable.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every game clip id as a short constant signal: synthesising the real music under the
// sanitizers would cost seconds per test, and only clip identity matters here.
void useShortClips() {
    // The lambda copies id instead of referring to it, because the library keeps the factory and
    // the local string is gone once this iteration ends.
    for (const auto& r : synth::clipRecipes()) {
        std::string id = r.id;
        fc::AudioClipLibrary::instance().add(id, [id] {
            // 16000 samples on one channel at 8000 a second make a clip of 2 s. The tests below
            // lean on that length: run(2.5f) outlasts a one-shot, and run(3) carries a loop past
            // its end.
            return fc::AudioClip::fromFloat(id, std::vector<float>(16000, 0.1f), 1, 8000);
        });
    }
}

// Owns the engine through a pointer so that a test can replace it halfway and play a second
// launch. Whatever came from the old engine, the manager above all, dies with it, so a test must
// call start() again after launch().
struct SoundManagerTest : ::testing::Test {
    std::unique_ptr<fc::Engine> engine;

    // Runs once for the whole suite. Neither the class registration nor the clip library takes an
    // engine, so they serve each engine that launch() makes.
    static void SetUpTestSuite() {
        fc::registerAudioClasses();
        registerSoundClasses();
        useShortClips();
    }
    void SetUp() override { launch(); }

    void launch(const fs::path& storeFile = {}) {
        // The old engine goes first. Without this line the assignment below would build the new
        // engine while the old one was still alive, and two would exist at once.
        engine.reset();
        fc::EngineConfig c;
        c.assetDir = FC_TEST_ASSET_DIR;
        c.storeFile = storeFile;
        engine = std::make_unique<fc::Engine>(c);
        // On the first launch with a store file the file does not exist yet, so load() finds
        // nothing and its result is not checked. Without a path the store starts empty for each
        // test.
        if (!storeFile.empty()) engine->store().load();
        engine->scenes().setBuildList(
            {{0, "First", fs::path(FC_TEST_FIXTURE_DIR) / "scenes/first.json"},
             {1, "Second", fs::path(FC_TEST_FIXTURE_DIR) / "scenes/second.json"}});
    }
    // The manager from the real template, after its first frame.
    SoundManager* start() {
        // The listener is in the scene before the manager's first frame. The result of Instance()
        // is passed on unchecked, so a manager that failed to register shows up as null in the
        // test.
        engine->createObject("Listener")->addComponent<fc::AudioListener>();
        engine->instantiate(engine->templates().ref("SoundManager"));
        frame();
        return SoundManager::Instance();
    }
    void frame(float seconds = 1.0f / 60) { engine->frame(seconds); }
    // Takes whole steps of 0.05 s while t is below seconds, so a length between steps is rounded
    // up: run(0.12f) steps at 0, 0.05 and 0.1 and simulates 0.15 s. Tests that need a finer moment
    // call frame() with their own length.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            engine->frame(0.05f);
    }
    // Finds a pool source by its object's name, which counts from 1. A number with no object gives
    // null, and the first test uses that to show where the pool ends.
    fc::AudioSource* pool(int i) {
        fc::GameObject* o = engine->findObject("AudioSourcePool " + std::to_string(i));
        return o ? o->getComponent<fc::AudioSource>() : nullptr;
    }
    // An object already marked for destruction may still be in the engine's list. Leaving it out
    // keeps a discarded copy from being counted as a second manager.
    int countNamed(const std::string& name) {
        int n = 0;
        for (const auto& o : engine->objects())
            if (o->name == name && !o->isBeingDestroyed()) ++n;
        return n;
    }
    // Counts the voices of the whole audio system. A one-shot played over a loop shows up here,
    // while isPlaying() on the shared source reads true either way.
    int voices() { return engine->service<fc::AudioSystem>().voicesInUse(); }
    float groupDb(const char* group) {
        return engine->service<fc::AudioSystem>().mixer().volumeDb(group);
    }
};

} // namespace

TEST_F(SoundManagerTest, a_first_launch_stores_full_volumes_and_builds_the_pool) {
    SoundManager* sm = start();
    ASSERT_NE(sm, nullptr);
    // The fallback of -1 lies outside the 0..1 range of volumes, so a key that was never written
    // fails the check instead of passing for full volume.
    EXPECT_FLOAT_EQ(engine->store().getFloat("_bgMusicVolume", -1), 1.0f);
    EXPECT_FLOAT_EQ(engine->store().getFloat("_soundVolume", -1), 1.0f);
    EXPECT_FLOAT_EQ(sm->SoundEffects->volume, 1.0f);
    EXPECT_FLOAT_EQ(sm->MainBackgroundLoop->volume, 1.0f);
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 1.0f);
    EXPECT_FALSE(sm->MainBackgroundLoop->isPlaying());
    EXPECT_FALSE(sm->GamePlayLoop->isPlaying());

    ASSERT_EQ(sm->audioSourceQueue.size(), 8u);
    EXPECT_EQ(pool(9), nullptr);
    for (int i = 1; i <= 8; ++i) {
        fc::AudioSource* s = pool(i);
        ASSERT_NE(s, nullptr) << i;
        // The queue index is one less than the number in the name. The ring test further down
        // needs this order, since it expects the first effect in pool(1).
        EXPECT_EQ(sm->audioSourceQueue[static_cast<size_t>(i - 1)].get(), s);
        EXPECT_EQ(s->transform().parent(), &sm->transform());
        EXPECT_EQ(s->transform().position(), fc::Vec3(0));
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FALSE(s->loop);
        EXPECT_FLOAT_EQ(s->spatialBlend, 1);
        EXPECT_FLOAT_EQ(s->minDistance, 0.01f);
        EXPECT_FLOAT_EQ(s->maxDistance, 500);
        EXPECT_EQ(s->rolloffMode, fc::AudioRolloffMode::Custom);
        EXPECT_EQ(s->outputGroup.name, "Effects");
    }
}

TEST_F(SoundManagerTest, saved_volumes_are_applied_at_start_and_stay_as_stored) {
    // The values go into the store before start(), because the manager reads them during its
    // set-up. The two differ so that swapped keys would be noticed.
    engine->store().setFloat("_soundVolume", 0.3f);
    engine->store().setFloat("_bgMusicVolume", 0.7f);
    SoundManager* sm = start();
    EXPECT_FLOAT_EQ(sm->SoundEffects->volume, 0.3f);
    // One stored music volume drives both loops, the menu's and the game's.
    EXPECT_FLOAT_EQ(sm->MainBackgroundLoop->volume, 0.7f);
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.7f);
    EXPECT_FLOAT_EQ(engine->store().getFloat("_soundVolume", -1), 0.3f);
    EXPECT_FLOAT_EQ(engine->store().getFloat("_bgMusicVolume", -1), 0.7f);
}

TEST_F(SoundManagerTest, volumes_and_preferences_survive_a_relaunch) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // directory, and remove_all clears what an earlier run with the same id left behind.
    const fs::path dir = fs::temp_directory_path() / ("fc_sound_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    launch(dir / "settings.json");
    SoundManager* sm = start();
    sm->SetMainMenuSound(0.4f);
    sm->SetMusicVolume(0.6f);
    // Remembers the pair 0.4 and 0.6 apart from the current volumes. The later change to 0.1 and
    // 0.2 must not reach it, because SetPreviuosValues() brings the first pair back after the
    // relaunch.
    sm->SavePreviosValue();
    sm->SetSoundPref(0);
    sm->SetMusicPref(0);
    // Preferences store only the flags: the 0..1 volume keys are not touched.
    EXPECT_FLOAT_EQ(engine->store().getFloat("_soundVolume", -1), 0.4f);
    EXPECT_FLOAT_EQ(engine->store().getFloat("_bgMusicVolume", -1), 0.6f);
    sm->SetMainMenuSound(0.1f);
    sm->SetMusicVolume(0.2f);
    // The first run ends before launch() drops its engine. The second engine starts with a new
    // store, so the values checked below can only have come through settings.json.
    engine->quit();

    launch(dir / "settings.json");
    // The pointer has to be fetched again: the manager it named was destroyed with the first
    // engine.
    sm = start();
    EXPECT_FLOAT_EQ(sm->SoundEffects->volume, 0.1f);
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.2f);
    EXPECT_EQ(sm->GetSoundPref(), 0);
    EXPECT_EQ(sm->GetMusicPref(), 0);
    // The current volumes are 0.1 and 0.2 here, so reading 0.4 and 0.6 afterwards shows that the
    // remembered pair was stored too, not just held in memory.
    sm->SetPreviuosValues();
    EXPECT_FLOAT_EQ(sm->SoundEffects->volume, 0.4f);
    EXPECT_FLOAT_EQ(sm->MainBackgroundLoop->volume, 0.6f);
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.6f);
    // The engine, with its store, is gone before the directory is removed, so it cannot write into
    // it afterwards.
    engine.reset();
    fs::remove_all(dir);
}

TEST_F(SoundManagerTest, preferences_read_one_by_default) {
    SoundManager* sm = start();
    EXPECT_EQ(sm->GetSoundPref(), 1);
    EXPECT_EQ(sm->GetMusicPref(), 1);
}

TEST_F(SoundManagerTest, the_ninth_positioned_effect_takes_the_oldest_source) {
    SoundManager* sm = start();
    // Nine clips for eight sources. Calls 0 to 7 fill sources 1 to 8 in order, and call 8,
    // heroLandingSound, comes round to source 1. The x of each position is the call's index, so
    // source 1 ends at x = 8 with "Carblast" replaced.
    const char* clips[] = {
        "Carblast", "Scream", "WoodBreakEffect", "SteelBreakEffect", "BarellBreakEffect", "Hit0",
        "Hit1",     "Hit2",   "heroLandingSound"};
    for (int i = 0; i < 9; ++i)
        sm->PlayEffectAtPosition(fc::AudioClipRef(std::string(clips[i])),
                                 fc::Vec3(static_cast<float>(i), 0, 5), 0.5f);
    fc::AudioSource* first = pool(1);
    EXPECT_EQ(first->clip.id(), "heroLandingSound");
    EXPECT_EQ(first->transform().position(), fc::Vec3(8, 0, 5));
    EXPECT_FLOAT_EQ(first->volume, 0.5f);
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(pool(i)->isPlaying()) << i;
    EXPECT_EQ(pool(2)->clip.id(), "Scream");
    EXPECT_EQ(pool(8)->clip.id(), "Hit2");

    // The delayed form goes to the next source in the ring, and only starts after its wait.
    run(2.5f); // the first nine are over
    EXPECT_FALSE(pool(2)->isPlaying());
    // After nine calls the ring stands at source 2. In this longer form the third argument is the
    // wait and not the volume, as the times below show: nothing after 0.3 s, but about 0.3 s into
    // the clip after 0.8 s, which fits a wait of 0.5 s.
    sm->PlayEffectAtPosition(fc::AudioClipRef(std::string("Carblast")), fc::Vec3(1, 2, 3), 0.5f,
                             1.0f);
    fc::AudioSource* second = pool(2);
    EXPECT_EQ(second->clip.id(), "Carblast");
    EXPECT_EQ(second->transform().position(), fc::Vec3(1, 2, 3));
    // The clip and the position are set at once and only the sound waits, so the playing time is
    // what tells a waiting source from a running one.
    EXPECT_LT(second->time(), 0.01f);
    run(0.3f);
    EXPECT_LT(second->time(), 0.01f);
    run(0.5f);
    EXPECT_GT(second->time(), 0.1f);
    // Reusing a source moves the existing object and creates no new one under the same name.
    EXPECT_EQ(countNamed("AudioSourcePool 1"), 1);
}

TEST_F(SoundManagerTest, the_power_loop_ignores_a_second_start_and_either_stop_ends_it) {
    SoundManager* sm = start();
    // Only the first of the three starts counts. The fire and ice loops share one source and one
    // flag, so the ice start neither changes the clip nor adds a voice.
    sm->StartEyesFireSound();
    sm->StartEyesFireSound();
    sm->StartIceSound();
    EXPECT_TRUE(sm->effectIsPlaying);
    EXPECT_EQ(sm->SoundEffects->clip.id(), "EyeFireSound");
    EXPECT_TRUE(sm->SoundEffects->loop);
    EXPECT_EQ(voices(), 1);

    // While the shared source loops, the coin sound is left out.
    sm->PlayCoinSoundEffect();
    EXPECT_EQ(voices(), 1);
    // Other one-shots sound over the loop.
    sm->PlayButtonClickSound();
    EXPECT_EQ(voices(), 2);

    // The loop was started as fire and is ended by the ice stop: both stops act on the same
    // source. The loop flag must be cleared as well, or the next sound on that source would
    // repeat.
    sm->StopIceSound();
    EXPECT_FALSE(sm->effectIsPlaying);
    EXPECT_FALSE(sm->SoundEffects->isPlaying());
    EXPECT_FALSE(sm->SoundEffects->loop);
    sm->StopEyesFireSound(); // nothing left to stop
    EXPECT_FALSE(sm->effectIsPlaying);

    sm->PlayCoinSoundEffect();
    EXPECT_TRUE(sm->SoundEffects->isPlaying());
    EXPECT_FALSE(sm->SoundEffects->loop);
}

TEST_F(SoundManagerTest, named_one_shots_play_their_clip_and_skip_when_it_is_empty) {
    SoundManager* sm = start();
    // Pairs an operation's name with a pointer to the clip field it plays, so that one loop can
    // run each operation with its clip and again with the field emptied.
    struct Case {
        const char* op;
        fc::AudioClipRef SoundManager::*clip;
    };
    const Case cases[] = {
        {"PlayButtonClickSound", &SoundManager::ButtonClick},
        {"PlaySuccess", &SoundManager::SuccessClip},
        {"PlayFailure", &SoundManager::FailureClip},
        {"PlayClappingSound", &SoundManager::clappingEffect},
        {"PlayScreamSound", &SoundManager::Scream},
        {"PlayIceHitEffect", &SoundManager::IceHitSound},
        {"PlayIceDestroyEffect", &SoundManager::IceFreezeEffect},
        {"PropDestoryEffect", &SoundManager::FireExplosion},
        {"StealBreak", &SoundManager::SteelBreakEffect},
        {"WoodBreak", &SoundManager::WoodBreakEffect},
        {"BarellBreak", &SoundManager::BarellBreakEffect},
        {"TaskSoundEffect", &SoundManager::taskSoundEffect},
        {"PlayCoinSoundEffect", &SoundManager::coinSoundEffect},
        {"PlaySimplePickUpSound", &SoundManager::pickUpEffect},
        {"PlayGunPickUpSound", &SoundManager::gunPickUpSoundEffect},
    };
    fc::LogCapture log;
    for (const auto& c : cases) {
        // Silences what the previous row left, so the count of one voice belongs to this operation
        // alone. The coin sound needs it too, as it is left out while the shared source loops.
        sm->SoundEffects->stop();
        // The operation is reached by its name. Asserting the result makes an unknown name fail
        // here, where it could otherwise pass for an operation that stays silent.
        ASSERT_TRUE(sm->call(c.op)) << c.op;
        EXPECT_EQ(voices(), 1) << c.op;
        sm->SoundEffects->stop();
        // The clip is kept aside and put back at the end of the row, so the manager is whole again
        // for the next one.
        const fc::AudioClipRef kept = sm->*c.clip;
        sm->*c.clip = {};
        sm->call(c.op);
        EXPECT_EQ(voices(), 0) << c.op << " with no clip";
        sm->*c.clip = kept;
    }
    // The capture has been open since before the loop, so it covers both halves of each row: an
    // empty clip has to be skipped without an error in the log.
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(SoundManagerTest, rope_transformation_and_hero_sounds_wait_before_playing) {
    SoundManager* sm = start();
    // All three are requested at the same moment and told apart by time alone. The checks at 0.1,
    // 0.25 and 0.35 s place the rope's wait between the first two and the transformation's between
    // the last two; the hero's wait of 0.5 s is over by the final check.
    sm->call("PlayRopeSound");
    sm->call("PlayTransformationSound");
    sm->PlayHeroSoundEffect(0.5f, sm->heroLandingSound);
    frame(0.1f);
    EXPECT_EQ(voices(), 0);
    frame(0.15f); // 0.25 s: the rope only
    EXPECT_EQ(voices(), 1);
    frame(0.1f); // 0.35 s: and the transformation
    EXPECT_EQ(voices(), 2);
    EXPECT_FALSE(sm->heroAudioSource->isPlaying());
    run(0.2f);
    EXPECT_TRUE(sm->heroAudioSource->isPlaying());
    EXPECT_EQ(sm->heroAudioSource->clip.id(), "heroLandingSound");
}

TEST_F(SoundManagerTest, music_loops_start_and_stop_with_their_objects) {
    SoundManager* sm = start();
    sm->call("StartMainMenuLoop");
    EXPECT_TRUE(sm->MainBackgroundLoop->gameObject().activeInHierarchy());
    EXPECT_TRUE(sm->MainBackgroundLoop->isPlaying());
    EXPECT_EQ(sm->MainBackgroundLoop->clip.id(), "MainBackgroundLoop");
    EXPECT_TRUE(sm->MainBackgroundLoop->loop);

    // Stopping a loop switches its whole object off, which is why the checks look at
    // activeInHierarchy() as well as isPlaying().
    sm->call("StopMainMenuLoop");
    sm->call("StartGamePlayLoop");
    EXPECT_FALSE(sm->MainBackgroundLoop->gameObject().activeInHierarchy());
    EXPECT_FALSE(sm->MainBackgroundLoop->isPlaying());
    EXPECT_TRUE(sm->GamePlayLoop->isPlaying());
    run(3); // past the clip's length: it loops
    EXPECT_TRUE(sm->GamePlayLoop->isPlaying());
    sm->call("StopGamePlayLoop");
    EXPECT_FALSE(sm->GamePlayLoop->gameObject().activeInHierarchy());

    // Both loops are stopped by now, so this also shows that the pitch is set on a source whose
    // object is switched off.
    sm->call("SetBackgroundMusicPitch", 1.5f);
    EXPECT_FLOAT_EQ(sm->MainBackgroundLoop->pitch, 1.5f);
}

TEST_F(SoundManagerTest, snapshots_fade_the_music_and_effects_groups_over_one_second) {
    SoundManager* sm = start();
    struct Case {
        fc::AudioMixerSnapshot SoundManager::*snap;
        float musicDb, effectsDb;
    };
    // Each row starts from the levels the row before it left, and at least one group has to move
    // from row to row, so a transition that did nothing would be caught.
    const Case cases[] = {
        {&SoundManager::allPauseSnap, -80, -80},
        {&SoundManager::bgSnap, 0, -80},
        {&SoundManager::effectSnap, -80, 0},
        {&SoundManager::allPlaySnap, 0, 0},
    };
    for (const auto& c : cases) {
        (sm->*c.snap).TransitionTo(1);
        // A little longer than the fade of 1 s, so that the exact target is reached whatever the
        // frame steps add up to.
        run(1.1f);
        EXPECT_FLOAT_EQ(groupDb("Music"), c.musicDb) << (sm->*c.snap).name;
        EXPECT_FLOAT_EQ(groupDb("Effects"), c.effectsDb) << (sm->*c.snap).name;
    }
    // Fades from the full levels that the last row left. At 0.5 s the music must still be above
    // -80 dB, which rules out a cut, and at 1.1 s it must have arrived.
    sm->call("StopMasterSound");
    run(0.5f);
    EXPECT_GT(groupDb("Music"), -80.0f); // still fading
    run(0.6f);
    EXPECT_FLOAT_EQ(groupDb("Music"), -80.0f);
    EXPECT_FLOAT_EQ(groupDb("Effects"), -80.0f);
    sm->call("StartMasterSound");
    run(1.1f);
    EXPECT_FLOAT_EQ(groupDb("Music"), 0);
}

TEST_F(SoundManagerTest, a_dialogue_ducks_the_loops_and_its_end_restores_them) {
    SoundManager* sm = start();
    sm->StartGamePlayLoop();
    // A volume other than the default of 1.0, so that restoring the player's setting cannot be
    // confused with a reset to full.
    sm->SetMusicVolume(0.8f);
    sm->PlayDailogSound(sm->dailogBgMusic);
    EXPECT_TRUE(sm->cutSceneSource->isPlaying());
    EXPECT_TRUE(sm->cutSceneSource->loop);
    EXPECT_EQ(sm->cutSceneSource->clip.id(), "dailogBgMusic");
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.2f);
    EXPECT_FLOAT_EQ(sm->MainBackgroundLoop->volume, 0.2f);
    // The lowering to 0.2 touches the sources only. The stored volume stays at 0.8, so quitting
    // during a dialogue would not save the quiet level.
    EXPECT_FLOAT_EQ(engine->store().getFloat("_bgMusicVolume", -1), 0.8f);

    sm->EndCutSceneSound();
    EXPECT_FALSE(sm->cutSceneSource->isPlaying());
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.8f);
    EXPECT_FLOAT_EQ(sm->MainBackgroundLoop->volume, 0.8f);

    // An end with no dialogue running leaves the loops alone.
    sm->EndCutSceneSound();
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.8f);

    // With neither flag set the dialogue still stops; the loops are not touched.
    sm->isGameplay = sm->isMainmenu = false;
    sm->PlayDailogSound(sm->actionCutScene);
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.8f);
    sm->EndCutSceneSound();
    EXPECT_FALSE(sm->cutSceneSource->isPlaying());
}

TEST_F(SoundManagerTest, a_second_dialogue_remembers_the_lowered_volume) {
    SoundManager* sm = start();
    sm->PlayDailogSound(sm->dailogBgMusic);
    // The first dialogue took the loops from 1.0 to 0.2. The second one reads 0.2 as the volume to
    // return to, so the end below leaves them there and not at 1.0.
    sm->PlayDailogSound(sm->actionCutScene);
    EXPECT_EQ(sm->cutSceneSource->clip.id(), "actionCutScene");
    sm->EndCutSceneSound();
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.2f);
}

TEST_F(SoundManagerTest, a_scene_load_ends_the_dialogue_and_the_power_loop_of_that_scene) {
    ASSERT_TRUE(engine->scenes().loadNow(0));
    // The manager comes from the scene file here, not from start(), so that scene loads treat it
    // as they do in the game.
    frame();
    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
    sm->StartGamePlayLoop();
    sm->SetMusicVolume(0.9f);
    sm->PlayDailogSound(sm->dailogBgMusic);
    sm->StartEyesFireSound();
    // Confirms that the loops really are lowered before the load. Without this the 0.9 expected
    // afterwards could come from a dialogue that never took effect.
    ASSERT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.2f);

    engine->scenes().loadScene(1);
    frame();
    // The same object is still the instance after the load. Its music carries on, while the sounds
    // that belonged to the old scene have ended.
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 0.9f);
    EXPECT_FALSE(sm->cutSceneSource->isPlaying());
    EXPECT_FALSE(sm->effectIsPlaying);
    EXPECT_FALSE(sm->SoundEffects->isPlaying());
    EXPECT_TRUE(sm->GamePlayLoop->isPlaying()); // the music itself goes on
}

TEST_F(SoundManagerTest, a_later_copy_is_destroyed_at_once_and_two_loads_keep_one_manager) {
    ASSERT_TRUE(engine->scenes().loadNow(0));
    frame();
    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
    sm->StartGamePlayLoop();
    for (int load = 0; load < 2; ++load) {
        engine->scenes().loadScene(1);
        frame();
        EXPECT_EQ(SoundManager::Instance(), sm) << load;
        EXPECT_EQ(countNamed("SoundManager"), 1) << load;
        EXPECT_EQ(countNamed("AudioSourcePool 1"), 1) << load;
        // On the second pass a single Prop means that the one from the first pass was unloaded, so
        // the scene was really replaced while the manager stayed.
        EXPECT_EQ(countNamed("Prop"), 1) << load;
        EXPECT_TRUE(sm->GamePlayLoop->isPlaying()) << load;
        // A second set-up would have added its own sources, giving more than eight.
        EXPECT_EQ(sm->audioSourceQueue.size(), 8u);
        // The dialogue of each load is ended by the next one.
        sm->PlayDailogSound(sm->dailogBgMusic);
    }
    // The last pass left a dialogue running with the loops at 0.2. This third load has to end it
    // and bring them back to 1.0.
    engine->scenes().loadScene(1);
    frame();
    EXPECT_FLOAT_EQ(sm->GamePlayLoop->volume, 1.0f);
    EXPECT_FALSE(sm->cutSceneSource->isPlaying());
    // The copy that arrived with the scene never ran its set-up.
    EXPECT_EQ(engine->store().getFloat("_bgMusicVolume", -1), 1.0f);
}

TEST_F(SoundManagerTest, instance_finds_an_unregistered_manager_in_the_scene) {
    // With no manager in the scene the lookup gives null and does not create one.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager* sm = start();
    EXPECT_EQ(SoundManager::Instance(), sm);
    launch();
    EXPECT_EQ(SoundManager::Instance(), nullptr); // the old engine's manager is gone
}
