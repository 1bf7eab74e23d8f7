// Every synthesised clip: deterministic, finite, in range, audible, clean at its edges,
// seamless when it loops; and the ids the game's scenes name exist.
#include "content/audio/ClipTable.h"
#include "content/audio/Synth.h"
#include "content/audio/Voices.h"
#include "platform/audio/AudioClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

// Compares neighbours with both indices in [from, to): starting at from + 1 keeps s[i - 1] inside
// the window. A window of fewer than two samples gives 0, and to must not exceed s.size().
float largestStep(const std::vector<float>& s, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from + 1; i < to; ++i)
        m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

} // namespace

TEST(ClipTable, every_recipe_is_deterministic_finite_audible_and_clean) {
    for (const auto& c : synth::clipRecipes()) {
        SCOPED_TRACE(c.id);
        const auto a = c.make(c.seed);
        // Asserted, not expected, because front() and back() below need a clip that is not empty.
        ASSERT_GT(a.size(), static_cast<size_t>(synth::kRate / 50)); // at least 20 ms
        EXPECT_EQ(a, c.make(c.seed));
        float peak = 0;
        // Tracked apart from the peak, because std::max keeps its first argument when the second
        // is NaN, so a NaN sample would leave the peak looking normal. One flag per clip also
        // gives one failure instead of one per sample.
        bool finite = true;
        for (float s : a) {
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_TRUE(finite);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.2f);
        if (c.loop) {
            // The jump from the last sample back to the first is no bigger than the
            // signal's own steps around the seam.
            const size_t n = a.size(), w = 256;
            // Only the 256 samples at each end count, so a loud burst mid-clip cannot excuse a
            // click at the seam. With a largest local step of 0.02 the seam may jump 0.0301; the
            // small constant leaves room for rounding where the ends are almost flat.
            const float local = std::max(largestStep(a, 0, w), largestStep(a, n - w, n));
            EXPECT_LE(std::abs(a.front() - a.back()), 1.5f * local + 1e-4f);
            EXPECT_GT(synth::secondsOf(n), 1.0f);
        } else {
            // A one-shot starts from silence and falls back to it, so an end away from zero would
            // be heard as a click.
            EXPECT_LT(std::abs(a.front()), 1e-4f);
            EXPECT_LT(std::abs(a.back()), 1e-4f);
        }
    }
}

TEST(ClipTable, seeds_make_variations_of_one_sound) {
    const auto* a = synth::findClipRecipe("Footstep0");
    const auto* b = synth::findClipRecipe("Footstep1");
    ASSERT_TRUE(a && b);
    // The same generator on both sides means the differing samples below can come only from the
    // seeds.
    EXPECT_EQ(a->make, b->make);
    EXPECT_NE(a->make(a->seed), b->make(b->seed));
}

TEST(ClipTable, ids_are_unique_and_cover_what_scenes_name) {
    // Insertion reports false in its second member when the id is already there, which is how
    // duplicates show up.
    std::set<std::string> ids;
    for (const auto& c : synth::clipRecipes())
        EXPECT_TRUE(ids.insert(c.id).second) << "duplicate " << c.id;
    // Ids are matched as exact, case-sensitive strings, so a renamed recipe fails here until this
    // list follows.
    const char* needed[] = {"MainBackgroundLoop",
                            "GamePlayLoop",
                            "heroLandingSound",
                            "ButtonClick",
                            "EyeFireSound",
                            "IceSound",
                            "FailureClip",
                            "SuccessClip",
                            "CharacterTransformationSound",
                            "RopeThrowSound",
                            "Scream",
                            "EyeFireHitSound",
                            "IceHitSound",
                            "SteelBreakEffect",
                            "IceFreezeEffect",
                            "FireExplosion",
                            "Carblast",
                            "WoodBreakEffect",
                            "BarellBreakEffect",
                            "punchSoundEffect",
                            "kickSoundEffect",
                            "hitSoundEffect1",
                            "hitSoundEffect2",
                            "taskSoundEffect",
                            "coinSoundEffect",
                            "clappingEffect",
                            "pistolSoundEffect",
                            "riffleSoundEffect",
                            "gunPickUpSoundEffect",
                            "pickUpEffect",
                            "actionCutScene",
                            "dailogBgMusic",
                            "Footstep0",
                            "Footstep3",
                            "Siren",
                            "TankEngine",
                            "CarEngine",
                            "HelicopterRotor"};
    // Expectations do not stop the loop, so one run names every missing id.
    for (const char* id : needed)
        EXPECT_TRUE(ids.count(id)) << id;
    // Numbered families run from 0 to 5, so PunchSwing0 to PunchSwing5 and Hit0 to Hit5 must be
    // there.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(ids.count("PunchSwing" + std::to_string(i)));
        EXPECT_TRUE(ids.count("Hit" + std::to_string(i)));
    }
}

TEST(ClipTable, registered_ids_resolve_to_clips_made_once) {
    // Registration comes first, as the lookup below goes through the shared library and not the
    // recipe table.
    synth::registerClipRecipes();
    auto& library = fc::AudioClipLibrary::instance();
    auto click = library.get("ButtonClick");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->channels(), 1);
    EXPECT_EQ(click->sampleRate(), synth::kRate);
    EXPECT_EQ(click->name(), "ButtonClick");
    EXPECT_EQ(library.get("ButtonClick"), click); // shared, not made again
}

// A voice lasts as long as its line takes to type, the hero's voice lower than the friend's,
// and each table line is the clip of the same id.
TEST(ClipTable, voices_follow_their_lines) {
    // The voice's pitch: the shortest lag (70 to 400 Hz) whose autocorrelation comes within
    // 10 % of the strongest, on a low-passed copy so the formants do not count.
    auto pitch = [](std::vector<float> s) {
        // The samples were taken by value, so filtering leaves the caller's clip alone. The second
        // pass weakens what lies above 300 Hz further than one pass does.
        synth::lowpass(s, 300);
        synth::lowpass(s, 300);
        // Lags are counted in samples, so the highest pitch gives the shortest lag: at a rate of
        // 48000, 400 Hz would be lag 120 and 70 Hz lag 685.
        const int lo = synth::kRate / 400, hi = synth::kRate / 70;
        // Indexed by the lag itself. Entries below lo stay 0 and are skipped by the search for the
        // strongest.
        std::vector<double> r(static_cast<size_t>(hi + 1), 0);
        for (int lag = lo; lag <= hi; ++lag)
            for (size_t i = 0; i + static_cast<size_t>(lag) < s.size(); i += 2)
                r[static_cast<size_t>(lag)] += s[i] * s[i + static_cast<size_t>(lag)];
        const double top = *std::max_element(r.begin() + lo, r.end());
        // A periodic signal also matches itself at multiples of its period, so the strongest lag
        // may lie an octave too low. If lag 200 scores 95 and lag 400 scores 100, the threshold is
        // 90 and the walk stops at 200.
        int lag = lo;
        while (r[static_cast<size_t>(lag)] < 0.9 * top)
            ++lag;
        return static_cast<float>(synth::kRate) / static_cast<float>(lag);
    };
    float lowest = 1e9f, highest = 0;
    const auto lines = synth::voiceLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].id);
        const auto* recipe = synth::findClipRecipe(lines[i].id);
        ASSERT_TRUE(recipe);
        // The seed follows from the line's position, so inserting a line in the middle of the
        // table shifts the seed of each line after it.
        EXPECT_EQ(recipe->seed, synth::kVoiceSeed + i);
        const auto clip = recipe->make(recipe->seed);
        // Twenty letters at 0.05 s each would make 1.0 s, and the clip could then last from 0.85
        // to 1.15 s.
        const float typed =
            static_cast<float>(synth::letterCount(lines[i].text)) * synth::kVoiceLetterSeconds;
        EXPECT_NEAR(synth::secondsOf(clip.size()), typed, 0.15f);
        const float hz = pitch(clip);
        if (lines[i].low)
            highest = std::max(highest, hz);
        else
            lowest = std::min(lowest, hz);
    }
    EXPECT_LT(highest, lowest); // every hero line below every friend line
}
