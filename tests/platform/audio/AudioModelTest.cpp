// The audio model without a device: mixer, roll-off, clips, voices, scene data.
#include "AudioTestKit.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixerSetup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/audio.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

#include <gtest/gtest.h>

using fc::AudioMixer;
using fc::AudioRolloffMode;

TEST(AudioMixer, gains_multiply_down_the_tree_and_decibels_convert) {
    AudioMixer m;
    ASSERT_GE(m.addGroup("effects"), 0);
    // -6.0206 dB is a factor of one half. With Master at 0.5 as well, "car" comes to 0.5 * 0.5 =
    // 0.25, while "effects", at 0 dB itself, follows Master alone.
    ASSERT_GE(m.addGroup("car", "effects", -6.0206f), 0);
    EXPECT_NEAR(m.gain(m.findGroup("car")), 0.5f, 1e-4f);
    m.setVolume("Master", 0.5f);
    EXPECT_NEAR(m.gain(m.findGroup("car")), 0.25f, 1e-4f);
    EXPECT_NEAR(m.gain(m.findGroup("effects")), 0.5f, 1e-4f);
    EXPECT_NEAR(m.volumeDb("Master"), -6.0206f, 1e-3f);
    m.setVolumeDb("effects", AudioMixer::kSilentDb);
    // Compared exactly: a group at kSilentDb has a gain of true zero, not just a very small one,
    // and its children inherit that.
    EXPECT_EQ(m.gain(m.findGroup("car")), 0.0f);
    EXPECT_EQ(AudioMixer::linearToDb(0), AudioMixer::kSilentDb);
    EXPECT_EQ(AudioMixer::dbToLinear(-200), 0.0f);
    EXPECT_NEAR(AudioMixer::dbToLinear(AudioMixer::linearToDb(0.3f)), 0.3f, 1e-5f);
}

TEST(AudioMixer, bad_names_are_logged_and_change_nothing) {
    fc::LogCapture log;
    AudioMixer m;
    // Four calls fail in turn: an unknown parent, a name already taken, an unknown group and an
    // unknown snapshot. Each logs one error, and the count of one group at the end is Master,
    // which exists from the start.
    EXPECT_EQ(m.addGroup("x", "nowhere"), -1);
    EXPECT_EQ(m.addGroup("Master"), -1);
    EXPECT_FALSE(m.setVolumeDb("nope", -3));
    EXPECT_FALSE(m.transitionTo("nope", 1));
    EXPECT_EQ(log.errorCount(), 4);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "'nowhere'"));
    EXPECT_EQ(m.groupCount(), 1u);
}

TEST(AudioMixer, transition_moves_named_groups_over_its_time_only) {
    AudioMixer m;
    m.addGroup("music");
    m.addGroup("effects", "Master", -10);
    m.addSnapshot("bg", {{"music", -20}});
    ASSERT_TRUE(m.transitionTo("bg", 2.0f));
    EXPECT_EQ(m.currentSnapshot(), "bg");
    // The fade is linear in decibels: from 0 to -20 over 2 s gives -5 after 0.5 s and -15 after
    // 1.5 s. The third update runs to 2.5 s and must stop at -20.
    m.update(0.5f);
    EXPECT_NEAR(m.volumeDb("music"), -5, 1e-4f);
    m.update(1.0f);
    EXPECT_NEAR(m.volumeDb("music"), -15, 1e-4f);
    EXPECT_TRUE(m.inTransition());
    m.update(1.0f);
    EXPECT_FLOAT_EQ(m.volumeDb("music"), -20);
    EXPECT_FALSE(m.inTransition());
    EXPECT_FLOAT_EQ(m.volumeDb("effects"), -10); // not in the snapshot
    // A new transition starts from where the last one got to; a direct set cancels it.
    m.addSnapshot("all", {{"music", 0}, {"effects", 0}});
    m.transitionTo("all", 1.0f);
    // Halfway from -20, where the first fade ended, to 0.
    m.update(0.5f);
    EXPECT_NEAR(m.volumeDb("music"), -10, 1e-4f);
    // Cancels the fade for this group only: music stays at -30 through the next update while
    // effects still reaches its target of 0.
    m.setVolumeDb("music", -30);
    m.update(1.0f);
    EXPECT_FLOAT_EQ(m.volumeDb("music"), -30);
    EXPECT_FLOAT_EQ(m.volumeDb("effects"), 0);
}

TEST(AudioRolloff, gain_by_mode_and_distance) {
    // In a custom curve x is the distance divided by the maximum. Distance 25 of 100 lies midway
    // between (0, 1) and (0.5, 0.2), giving 0.6; distance 75 lies midway between 0.2 and 0, giving
    // 0.1.
    const std::vector<fc::Vec2> keys{{0.5f, 0.2f}, {0.0f, 1.0f}, {1.0f, 0.0f}}; // unsorted
    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    };
    // Minimum distance is 1 and maximum 100. Logarithmic gives min / distance, so 1/4 at 4; linear
    // gives (100 - 50.5) / 99 = 0.5 at 50.5. Below the minimum the gain is 1, also for a negative
    // distance, and NAN counts as being at the far end so that it cannot spread into the mix.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1.0f}, {AudioRolloffMode::Logarithmic, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 400, 0.01f}, // flat past max (100)
        {AudioRolloffMode::Linear, 1, 1.0f},         {AudioRolloffMode::Linear, 50.5f, 0.5f},
        {AudioRolloffMode::Linear, 1000, 0.0f},      {AudioRolloffMode::Custom, 25, 0.6f},
        {AudioRolloffMode::Custom, 75, 0.1f},        {AudioRolloffMode::Custom, 500, 0.0f},
        {AudioRolloffMode::Linear, -5, 1.0f},        {AudioRolloffMode::Logarithmic, NAN, 0.01f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(fc::rolloffGain(c.mode, c.distance, 1, 100, keys), c.expected, 1e-4f)
            << static_cast<int>(c.mode) << " at " << c.distance;
}

TEST(AudioClip, shapes_and_formats) {
    auto f = fc::AudioClip::fromFloat("f", {0.5f, -0.5f, 2.0f, NAN}, 2, 8000);
    // Four interleaved samples in two channels make two frames.
    EXPECT_EQ(f->frames(), 2);
    EXPECT_FLOAT_EQ(f->length(), 2.0f / 8000);
    EXPECT_FLOAT_EQ(f->sample(0, 1), -0.5f);
    EXPECT_FLOAT_EQ(f->sample(1, 0), 1.0f); // clamped
    EXPECT_FLOAT_EQ(f->sample(1, 1), 0.0f); // NaN dropped
    // Reading past the last frame yields silence.
    EXPECT_FLOAT_EQ(f->sample(5, 0), 0.0f);
    auto i = fc::AudioClip::fromInt16("i", {16384, -32768}, 1, 8000);
    EXPECT_EQ(i->format(), fc::SampleFormat::Int16);
    // 16-bit samples are scaled by 32768, so 16384 becomes 0.5 and the lowest value exactly -1.
    EXPECT_FLOAT_EQ(i->sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(i->sample(1, 0), -1.0f);

    fc::LogCapture log;
    // The bad shapes are no samples, three samples that do not divide into two channels, three
    // channels, and a rate of zero. Each logs an error and gives a one-frame mono clip in place of
    // null, so callers still have an object to use.
    for (auto bad : {fc::AudioClip::fromFloat("b1", {}, 1, 8000),
                     fc::AudioClip::fromFloat("b2", {0, 0, 0}, 2, 8000),
                     fc::AudioClip::fromFloat("b3", {0}, 3, 8000),
                     fc::AudioClip::fromFloat("b4", {0}, 1, 0)}) {
        EXPECT_EQ(bad->frames(), 1);
        EXPECT_EQ(bad->channels(), 1);
    }
    EXPECT_EQ(log.errorCount(), 4);
}

TEST(AudioScene, sources_and_mixer_come_from_scene_files) {
    // Classes and clip have to be registered before the parse: clip ids are looked up there, as
    // the failing scene at the end of this test shows.
    fc::registerAudioClasses();
    fc::AudioClipLibrary::instance().addClip(
        fc::AudioClip::fromFloat("test/beep", std::vector<float>(800, 0.1f), 1, 8000));
    fc::Engine engine;
    const auto j = fc::json::parse(R"({"name": "S", "objects": [
        {"name": "Mixer", "components": [{"type": "AudioMixerSetup", "fields": {
            "groups": [{"name": "effects"}, {"name": "car", "parent": "effects", "volumeDb": -6}],
            "snapshots": [{"name": "quiet", "volumes": [{"group": "effects", "volumeDb": -80}]}]}}]},
        {"name": "Ear", "components": [{"type": "AudioListener"}]},
        {"name": "Horn", "components": [{"type": "AudioSource", "fields": {
            "clip": "test/beep", "outputGroup": "car", "loop": true, "spatialBlend": 1,
            "rolloffMode": 1}}]}]})");
    std::vector<std::string> errors;
    auto scene = fc::parseScene(j, "s.json", engine.templates(), errors);
    ASSERT_TRUE(scene) << errors.front();
    fc::SceneBuilder(engine).instantiateScene(*scene, 0);
    auto* horn = engine.findObject("Horn")->getComponent<fc::AudioSource>();
    ASSERT_TRUE(horn);
    EXPECT_TRUE(horn->isPlaying()); // plays on awake
    EXPECT_EQ(horn->clip.get()->frames(), 800);
    EXPECT_EQ(horn->rolloffMode, AudioRolloffMode::Linear);
    auto& mixer = engine.service<fc::AudioSystem>().mixer();
    EXPECT_FLOAT_EQ(mixer.volumeDb("car"), -6);
    // With a time of 0 the volumes apply within the call, so no frame is needed before reading
    // them.
    fc::AudioMixerSnapshot{"quiet"}.TransitionTo(0);
    EXPECT_FLOAT_EQ(mixer.volumeDb("effects"), -80);

    const auto bad = fc::json::parse(R"({"name": "B", "objects": [{"name": "X", "components": [
        {"type": "AudioSource", "fields": {"clip": "no/such/clip"}}]}]})");
    // An unknown clip fails the whole scene at parse time, before objects are built from it.
    EXPECT_FALSE(fc::parseScene(bad, "b.json", engine.templates(), errors));
    EXPECT_NE(errors.back().find("no clip with id 'no/such/clip'"), std::string::npos);
}

TEST(AudioVoices, important_sounds_take_voices_from_less_important_ones) {
    fc::Engine engine;
    auto& audio = engine.service<fc::AudioSystem>();
    const auto clip = tone(1.0f);
    std::vector<fc::AudioSource*> filler;
    for (int i = 0; i < audio.backend().voiceCount(); ++i) {
        filler.push_back(addSource(engine, clip));
        filler.back()->priority = 128;
        filler.back()->play();
    }
    // Lower numbers are more important. The value is changed after play, so the search for a voice
    // to take has to use the current priority. The index relies on the backend having at least six
    // voices.
    filler[5]->priority = 200; // the least important, though not the oldest
    auto* minor = addSource(engine, clip);
    minor->priority = 250;
    minor->play();
    // At 250 it ranks below even the source at 200, so with the voices all taken it is refused
    // one.
    EXPECT_FALSE(minor->isPlaying());
    auto* major = addSource(engine, clip);
    major->priority = 0;
    major->play();
    EXPECT_TRUE(major->isPlaying());
    EXPECT_FALSE(filler[5]->isPlaying());
    // A voice was handed over, not added.
    EXPECT_EQ(audio.voicesInUse(), audio.backend().voiceCount());
}

TEST(AudioVoices, enable_plays_on_awake_and_disable_or_destroy_frees_voices) {
    fc::Engine engine;
    auto& audio = engine.service<fc::AudioSystem>();
    auto* o = engine.createObject("loop");
    // Kept inactive while clip and loop are set, since play on awake happens when the object
    // becomes active.
    o->setActive(false);
    auto* s = o->addComponent<fc::AudioSource>();
    s->clip = tone(1.0f);
    s->loop = true;
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    // A one-shot takes a voice of its own beside the looping clip, and deactivating the object has
    // to give back both.
    s->playOneShot(tone(0.5f), 0.5f);
    EXPECT_EQ(audio.voicesInUse(), 2);
    o->setActive(false);
    EXPECT_EQ(audio.voicesInUse(), 0);
    {
        fc::LogCapture log;
        s->play(); // a disabled source stays silent
        EXPECT_TRUE(log.has(fc::LogLevel::Error, "disabled audio source of 'loop'"));
    }
    o->setActive(true);
    engine.frame(2.5f); // loops past its length
    EXPECT_TRUE(s->isPlaying());
    engine.destroy(o);
    // The voice count is read only after a frame has run following the destroy.
    engine.frame(0.01f);
    EXPECT_EQ(audio.voicesInUse(), 0);
}

TEST(AudioVoices, one_shots_of_a_source_are_capped_and_the_oldest_gives_way) {
    fc::Engine engine;
    auto& audio = engine.service<fc::AudioSystem>();
    // Without a clip of its own the source holds voices for one-shots only, so the count below is
    // exactly the cap.
    auto* s = addSource(engine, nullptr);
    for (int i = 0; i < fc::AudioSource::kMaxOneShots + 3; ++i)
        s->playOneShot(tone(1.0f));
    EXPECT_EQ(audio.voicesInUse(), fc::AudioSource::kMaxOneShots);
    // Longer than the 1 s tones, so the remaining one-shots have run out and returned their
    // voices.
    engine.frame(1.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.voicesInUse(), 0);
}

TEST(AudioVoices, time_can_be_set_before_and_during_play) {
    fc::Engine engine;
    auto* s = addSource(engine, tone(2.0f));
    s->setTime(1.5f);
    s->play();
    EXPECT_NEAR(s->time(), 1.5f, 1e-4f);
    s->setTime(0.25f);
    s->pitch = 2;
    // From 0.25 s, half a second at pitch 2 covers 1 s of the clip and ends at 1.25 s.
    engine.frame(0.5f);
    EXPECT_NEAR(s->time(), 1.25f, 1e-3f); // pitch 2 plays twice as fast
    s->stop();
    // Stopping rewinds, so neither the last position nor the earlier start time is kept.
    EXPECT_EQ(s->time(), 0.0f);
}
