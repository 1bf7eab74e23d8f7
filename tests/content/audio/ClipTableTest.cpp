// Every synthesised clip: deterministic, finite, in range, audible, clean at its edges,
// seamless when it loops; and the ids the game's scenes name exist.
#include "content/audio/ClipTable.h"
#include "content/audio/Synth.h"
#include "platform/audio/AudioClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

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
        ASSERT_GT(a.size(), static_cast<size_t>(synth::kRate / 50)); // at least 20 ms
        EXPECT_EQ(a, c.make(c.seed));
        float peak = 0;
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
            const float local = std::max(largestStep(a, 0, w), largestStep(a, n - w, n));
            EXPECT_LE(std::abs(a.front() - a.back()), 1.5f * local + 1e-4f);
            EXPECT_GT(synth::secondsOf(n), 1.0f);
        } else {
            EXPECT_LT(std::abs(a.front()), 1e-4f);
            EXPECT_LT(std::abs(a.back()), 1e-4f);
        }
    }
}

TEST(ClipTable, seeds_make_variations_of_one_sound) {
    const auto* a = synth::findClipRecipe("Footstep0");
    const auto* b = synth::findClipRecipe("Footstep1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->make, b->make);
    EXPECT_NE(a->make(a->seed), b->make(b->seed));
}

TEST(ClipTable, ids_are_unique_and_cover_what_scenes_name) {
    std::set<std::string> ids;
    for (const auto& c : synth::clipRecipes())
        EXPECT_TRUE(ids.insert(c.id).second) << "duplicate " << c.id;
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
    for (const char* id : needed)
        EXPECT_TRUE(ids.count(id)) << id;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(ids.count("PunchSwing" + std::to_string(i)));
        EXPECT_TRUE(ids.count("Hit" + std::to_string(i)));
    }
}

TEST(ClipTable, registered_ids_resolve_to_clips_made_once) {
    synth::registerClipRecipes();
    auto& library = fc::AudioClipLibrary::instance();
    auto click = library.get("ButtonClick");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->channels(), 1);
    EXPECT_EQ(click->sampleRate(), synth::kRate);
    EXPECT_EQ(click->name(), "ButtonClick");
    EXPECT_EQ(library.get("ButtonClick"), click); // shared, not made again
}
