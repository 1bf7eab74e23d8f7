// What the loopback device hears: energy, silence, distance, groups, loops, pitch, panning.
#include "AudioTestKit.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using fc::AudioRolloffMode;
using fc::AudioSystem;
using fc::Vec3;

namespace {

struct AudioSignal : ::testing::Test {
    fc::Engine engine;
    // Taken from engine, which therefore has to be declared first.
    AudioSystem& audio = engine.service<AudioSystem>();
    fc::AudioListener* ear = nullptr;
    // Level after a change: the device ramps gains over a few tens of milliseconds.
    float settled() {
        // The first 60 ms are thrown away while the ramp runs out. A call thus uses up 0.11 s of
        // sound in all, and a clip measured this way has to last longer than that.
        audio.render(frames(0.06f));
        return rms(audio.render(frames(0.05f)));
    }
    void SetUp() override {
        // GTEST_SKIP inside the macro returns from SetUp, so without the device ear stays null and
        // the test body is not run.
        REQUIRE_LOOPBACK(engine);
        ear = engine.createObject("ear")->addComponent<fc::AudioListener>();
    }
};

} // namespace

TEST_F(AudioSignal, played_clip_has_energy_and_stopped_one_has_none) {
    auto* s = addSource(engine, tone(1.0f));
    EXPECT_LT(rms(audio.render(frames(0.05f))), 1e-6f); // nothing before play
    s->play();
    EXPECT_TRUE(s->isPlaying());
    // A sine of amplitude 0.5 has an rms of about 0.35, so 0.2 tells sound from silence with room
    // to spare.
    EXPECT_GT(rms(audio.render(frames(0.1f))), 0.2f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_LT(settled(), 1e-6f);
}

TEST_F(AudioSignal, clip_ends_on_its_own_and_loop_keeps_it_going) {
    auto* once = addSource(engine, tone(0.2f));
    once->play();
    auto a = audio.render(frames(0.5f));
    // The windows stop 0.05 s before the end of the 0.2 s clip and start again 0.05 s after it, so
    // the exact end is not tested.
    EXPECT_GT(rms(a, 0, frames(0.15f)), 0.2f);
    EXPECT_LT(rms(a, frames(0.25f)), 1e-6f);
    // No engine frame has run since play: rendering alone brought the voice to its end.
    EXPECT_FALSE(once->isPlaying());

    auto* looped = addSource(engine, tone(0.2f));
    looped->loop = true;
    looped->play();
    auto b = audio.render(frames(0.7f));
    // From 0.5 s on, a tone of 0.2 s can be heard only if it has repeated.
    EXPECT_GT(rms(b, frames(0.5f)), 0.2f);
    EXPECT_TRUE(looped->isPlaying());
}

TEST_F(AudioSignal, pitch_changes_the_length) {
    // Where the sound of a 0.4 s clip ends, at three pitches.
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        auto* s = addSource(engine, tone(0.4f));
        s->pitch = pitch;
        s->play();
        auto out = audio.render(frames(1.0f));
        // Gives 0.8, 0.4 and 0.2 s. At pitch 2 the sound must still be there from 0.15 to 0.18 s
        // and gone from 0.22 s on.
        const float expectedEnd = 0.4f / pitch;
        EXPECT_GT(rms(out, frames(expectedEnd - 0.05f), frames(expectedEnd - 0.02f)), 0.1f)
            << pitch;
        EXPECT_LT(rms(out, frames(expectedEnd + 0.02f), frames(1.0f)), 1e-6f) << pitch;
        // Removes the source so that it cannot sound into the next round.
        engine.destroy(&s->gameObject());
        engine.frame(0.01f);
    }
}

TEST_F(AudioSignal, far_3d_source_is_quieter_than_near_one) {
    struct Case {
        AudioRolloffMode mode;
        float near, far, expectedRatio; // far rms / near rms
    };
    // Comparing two levels cancels out the tone's own loudness. For the logarithmic case the gains
    // are 1/2 and 1/20, a ratio of 0.1. The custom case sets no keys and so relies on the curve a
    // new source starts with.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 2, 20, 0.1f}, // min 1: gain 1/d
        {AudioRolloffMode::Linear, 1, 50.5f, 0.5f},   // min 1, max 100: halfway
        {AudioRolloffMode::Custom, 0, 50, 0.5f},      // keys (0,1) (1,0) over max 100
    };
    for (const auto& c : cases) {
        float level[2];
        for (int i = 0; i < 2; ++i) {
            auto* s = addSource(engine, tone(1.0f), {0, 0, i == 0 ? c.near : c.far});
            // Needed for distance to count: the next test leaves it at its default and finds no
            // change over 400 units.
            s->spatialBlend = 1;
            s->minDistance = 1;
            s->maxDistance = 100;
            s->rolloffMode = c.mode;
            s->play();
            level[i] = settled();
            s->stop();
            engine.destroy(&s->gameObject());
            engine.frame(0.01f);
        }
        // Also protects the division below: two silent renders would give no usable ratio.
        EXPECT_GT(level[0], 0.05f);
        EXPECT_NEAR(level[1] / level[0], c.expectedRatio, 0.02f) << static_cast<int>(c.mode);
    }
}

TEST_F(AudioSignal, two_d_source_ignores_distance) {
    auto* near = addSource(engine, tone(1.0f), {0, 0, 1});
    near->play();
    const float a = settled();
    // Stopped so that the second measurement hears the far source alone.
    near->stop();
    auto* far = addSource(engine, tone(1.0f), {0, 0, 400});
    far->play();
    const float b = settled();
    EXPECT_NEAR(b, a, 0.01f * a);
}

TEST_F(AudioSignal, source_follows_its_transform_and_listener_facing_pans) {
    auto* s = addSource(engine, tone(2.0f), {5, 0, 0});
    s->spatialBlend = 1;
    s->loop = true;
    s->play();
    auto right = audio.render(frames(0.1f));
    EXPECT_GT(channelRms(right, 1), 2 * channelRms(right, 0)); // +X is to the right
    // Turning the listener around puts the sound on the left; the frame syncs it.
    ear->transform().setEulerAngles({0, 180, 0});
    engine.frame(0.016f);
    // Discarded: the gains are still moving from the old side to the new one.
    audio.render(frames(0.06f));
    auto left = audio.render(frames(0.1f));
    EXPECT_GT(channelRms(left, 0), 2 * channelRms(left, 1));
    // Moving the source far away makes it quieter at the next frame.
    s->transform().setPosition({-50, 0, 0});
    engine.frame(0.016f);
    EXPECT_LT(settled(), 0.3f * rms(left));
}

TEST_F(AudioSignal, group_volume_zero_silences_and_parents_scale_children) {
    auto& mixer = audio.mixer();
    mixer.addGroup("effects");
    mixer.addGroup("car", "effects");
    auto* s = addSource(engine, tone(2.0f));
    // Sources are routed by group name; "car" sits under "effects", so changing the parent alone
    // must halve this source.
    s->outputGroup.name = "car";
    s->play();
    const float full = settled();
    mixer.setVolumeDb("effects", -6.0206f); // half
    // A frame runs after each mixer change, before the level is measured.
    engine.frame(0.016f);
    EXPECT_NEAR(settled(), 0.5f * full, 0.02f * full);
    mixer.setVolume("car", 0);
    engine.frame(0.016f);
    EXPECT_LT(settled(), 1e-6f);
    EXPECT_TRUE(s->isPlaying()); // silenced, not stopped
}

TEST_F(AudioSignal, snapshot_transition_reaches_its_volumes_after_its_time) {
    auto& mixer = audio.mixer();
    mixer.addGroup("music");
    mixer.addSnapshot("pause", {{"music", fc::AudioMixer::kSilentDb}});
    mixer.addSnapshot("play", {{"music", 0}});
    auto* s = addSource(engine, tone(4.0f));
    s->outputGroup.name = "music";
    s->play();
    // The fade runs in decibels from 0 to kSilentDb over 1 s. The 0.5 s frame lands midway, and
    // the limits below only rule out a fade that has not begun or is already finished.
    fc::AudioMixerSnapshot{"pause"}.TransitionTo(1.0f);
    engine.time().timeScale = 0; // fades run on real time, also in a paused game
    engine.frame(0.5f);
    const float midway = mixer.volumeDb("music");
    EXPECT_LT(midway, -1.0f);
    EXPECT_GT(midway, fc::AudioMixer::kSilentDb + 1);
    // Halfway down the sound is very faint but not gone, hence the tiny threshold.
    EXPECT_GT(rms(audio.render(frames(0.05f))), 1e-6f);
    // Completes the full second, after which the volume has to be exactly kSilentDb.
    engine.frame(0.5f);
    EXPECT_FLOAT_EQ(mixer.volumeDb("music"), fc::AudioMixer::kSilentDb);
    EXPECT_LT(settled(), 1e-6f);
    fc::AudioMixerSnapshot{"play"}.TransitionTo(0);
    engine.frame(0.01f);
    EXPECT_FLOAT_EQ(mixer.volumeDb("music"), 0);
    EXPECT_GT(settled(), 0.2f);
}

TEST_F(AudioSignal, one_shots_overlap_the_clip_and_stop_ends_all) {
    auto* s = addSource(engine, tone(2.0f, 440));
    s->play();
    const float alone = settled();
    // At 0.3 s the one-shot outlasts the 0.11 s that settled() renders.
    s->playOneShot(tone(0.3f, 660), 1.0f);
    const float both = settled();
    // Two unrelated tones of equal level add as energy, to about 1.41 times the rms of one; 1.2
    // leaves a margin.
    EXPECT_GT(both, 1.2f * alone); // an uncorrelated tone adds energy
    s->stop();
    EXPECT_LT(settled(), 1e-6f);

    // Volume scale: a one-shot at 0.5 on a silent source.
    s->playOneShot(tone(0.3f), 0.5f);
    EXPECT_NEAR(settled(), 0.5f * alone, 0.02f * alone);
    // A one-shot counts as playing even though the main clip is stopped.
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSignal, delayed_play_waits_real_time) {
    auto* s = addSource(engine, tone(1.0f));
    s->playDelayed(0.25f);
    // A source waiting out its delay already reports that it is playing.
    EXPECT_TRUE(s->isPlaying());
    engine.time().timeScale = 0;
    engine.frame(0.2f);
    EXPECT_LT(rms(audio.render(frames(0.05f))), 1e-6f);
    // Real time now adds up to 0.3 s, past the 0.25 s delay, although game time has stood still.
    engine.frame(0.1f);
    EXPECT_GT(settled(), 0.2f);
}

TEST_F(AudioSignal, volume_mute_and_pause) {
    auto* s = addSource(engine, tone(2.0f));
    s->play();
    const float full = settled();
    s->volume = 0.25f;
    engine.frame(0.016f);
    const float quarter = settled();
    EXPECT_NEAR(quarter, 0.25f * full, 0.01f * full);
    s->mute = true;
    engine.frame(0.016f);
    EXPECT_LT(settled(), 1e-6f);
    s->mute = false;
    // Mute is lifted before the pause, so the silence measured next comes from the pause alone.
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    engine.frame(0.016f);
    const float atPause = s->time();
    EXPECT_LT(settled(), 1e-6f);
    // Rendering went on for 0.11 s in between, and a paused source must not move on.
    EXPECT_FLOAT_EQ(s->time(), atPause);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    // The volume of 0.25 is still set, so the level returns to a quarter, not to full.
    EXPECT_NEAR(settled(), quarter, 0.02f * quarter);
}

TEST(AudioHeadless, no_device_is_opened_and_voices_keep_time) {
    fc::Engine engine;
    auto* s = addSource(engine, tone(0.5f));
    s->play();
    // No loopback is opened here, so the null backend is in use and the voice moves on by frame
    // time alone.
    EXPECT_STREQ(engine.service<AudioSystem>().backendName(), "null");
    EXPECT_FALSE(engine.service<AudioSystem>().hasDevice());
    engine.frame(0.3f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
    // Reaches 0.6 s, past the 0.5 s tone, so the voice has to end and be given back without a
    // device to report it.
    engine.frame(0.3f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(engine.service<AudioSystem>().voicesInUse(), 0);
}
