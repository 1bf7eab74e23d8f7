// The procedural clips: finite poses, seamless loops, events where the game listens for
// them, a run with a flight phase, and controllers whose every state has its clip.
#include "CharacterTestRig.h"

#include "content/characters/CharacterClips.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/core/Log.h"

#include <cmath>
#include <filesystem>
#include <map>

namespace fc::test {
namespace {

// Builds the clips on the first call and shares them between tests. Since emplace keeps the first
// clip of a given name, a duplicate leaves this map smaller than the list it came from.
const std::map<std::string, AnimationClip>& clips() {
    static const std::map<std::string, AnimationClip> all = [] {
        std::map<std::string, AnimationClip> m;
        for (auto& c : makeCharacterClips())
            m.emplace(c.name, c);
        return m;
    }();
    return all;
}

TEST(CharacterClips, NamesAreUniqueAndTheSetIsDeterministic) {
    // Two fresh sets, not the shared map, so that anything varying between calls shows up.
    const auto a = makeCharacterClips(), b = makeCharacterClips();
    // Equal sizes prove the names unique, as a repeated name would have been dropped from the map.
    EXPECT_EQ(clips().size(), a.size());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        // The counts are asserted because the loop below indexes both track lists with the same t.
        ASSERT_EQ(a[i].tracks.size(), b[i].tracks.size());
        for (size_t t = 0; t < a[i].tracks.size(); ++t)
            EXPECT_EQ(a[i].tracks[t].rotations, b[i].tracks[t].rotations);
    }
}

TEST(CharacterClips, EverySampleIsFiniteAndLoopsCloseWithoutASeam) {
    for (const auto& [name, c] : clips()) {
        SCOPED_TRACE(name);
        ASSERT_GT(c.length, 0);
        ASSERT_FALSE(c.tracks.empty());
        for (const AnimationTrack& t : c.tracks) {
            // Twenty-five samples with both ends included: a clip of 1.2 s is read every 0.05 s,
            // the last time exactly at its length.
            for (int i = 0; i <= 24; ++i) {
                const float s = c.length * static_cast<float>(i) / 24;
                // An empty result means the track gives no rotation, and the check is skipped;
                // positions below work the same way.
                if (auto q = sampleRotation(t, s)) {
                    ASSERT_TRUE(std::isfinite(q->w) && std::isfinite(q->x) && std::isfinite(q->y) &&
                                std::isfinite(q->z))
                        << t.bone;
                    EXPECT_NEAR(glm::length(*q), 1.0f, 1e-3f) << t.bone;
                }
                if (auto p = samplePosition(t, s)) {
                    EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z));
                }
            }
            if (!c.loop) continue;
            if (auto a = sampleRotation(t, 0)) {
                // A quaternion and its negative are the same rotation, hence the absolute value. A
                // dot product of 0.9999 allows a turn of about 1.6 degrees between the first and
                // last pose.
                EXPECT_GT(std::abs(glm::dot(*a, *sampleRotation(t, c.length))), 0.9999f) << t.bone;
            }
            if (auto a = samplePosition(t, 0)) {
                EXPECT_LT(glm::length(*a - *samplePosition(t, c.length)), 1e-4f) << t.bone;
            }
        }
        for (const AnimationEvent& e : c.events) {
            // Both ends are allowed: hard_land, for one, has events at 0.
            EXPECT_GE(e.time, 0);
            EXPECT_LE(e.time, 1);
        }
    }
}

TEST(CharacterClips, LoopingIsWhatEachClipIsFor) {
    // Lookup with at() throws on an unknown name, so a renamed clip fails the test instead of
    // being passed over.
    for (const char* n : {"idle", "walk", "run", "sprint", "crouch_idle", "crouch_walk", "fall",
                          "glide", "rope_fly", "launcher_fly", "climb_idle", "climb_up", "car_sit",
                          "bike_sit", "talk", "fight_idle", "shoot", "board_idle"})
        EXPECT_TRUE(clips().at(n).loop) << n;
    for (const char* n : {"jump", "double_jump", "land", "hard_land", "roll", "punch_right",
                          "air_kick", "ground_punch", "dodge", "hit", "death", "ice_throw",
                          "reload", "climb_exit", "car_get_in", "convert_hero"})
        EXPECT_FALSE(clips().at(n).loop) << n;
    EXPECT_NEAR(clips().at("ice_throw").length, 1.2f, 1e-6f);
}

// One expected event. Zero is a real argument, as in the SetTrailParent rows, which is why its
// absence needs a negative mark.
struct EventCase {
    const char* clip;
    const char* function;
    float time;
    int arg; // -1: no argument
};

TEST(CharacterClips, EventsSitAtTheirFrames) {
    // Only the events listed are checked; a clip may carry others without failing here.
    const EventCase cases[] = {
        {"punch_right", "SetTrailParent", 0.05f, 0},
        {"punch_right", "Rpunch", 0.35f, -1},
        {"punch_right", "HitEvent", 0.35f, -1},
        {"punch_left", "SetTrailParent", 0.05f, 1},
        {"punch_left", "Lpunch", 0.35f, -1},
        {"punch_up", "SetTrailParent", 0.05f, 2},
        {"punch_up", "uppunch", 0.4f, -1},
        {"air_kick", "SetTrailParent", 0.05f, 2},
        {"air_kick", "HitEvent", 0.45f, -1},
        {"air_kick2", "SetTrailParent", 0.05f, 4},
        {"air_punch", "SetTrailParent", 0.05f, 0},
        {"air_kick3", "SetTrailParent", 0.05f, 3},
        {"air_kick3", "HitEvent", 0.5f, -1},
        {"ground_punch", "HitEvent", 0.55f, -1},
        {"roll", "roll", 0.05f, -1},
        {"roll", "rollout", 0.9f, -1},
        {"roll", "_disableroll", 0.95f, -1},
        {"land", "_disablejump", 0.3f, -1},
        {"hard_land", "nomove", 0, -1},
        {"hard_land", "noik", 0, -1},
        {"hard_land", "ik", 0.9f, -1},
        {"hard_land", "move", 0.92f, -1},
        {"reload", "reload", 0.8f, -1},
        {"pullbolt", "bulletcasing", 0.5f, -1},
        {"climb_start", "PlayerEnterClimb", 0.1f, -1},
        {"climb_exit", "PlayerExitClimb", 0.9f, -1},
        {"flip_exit", "PlayerExitClimb", 0.1f, -1},
        {"enemy_punch", "HitEvent", 0.4f, -1},
        {"enemy_throw", "FireProjectile", 0.5f, -1},
        {"gun_punch", "EnableHandDamage", 0.25f, -1},
        {"gun_punch", "DisableHandDamage", 0.6f, -1},
        {"gun_kick", "EnableLegsDamage", 0.3f, -1},
        {"gun_kick", "DisableLegsDamage", 0.7f, -1},
        {"damage_1", "CloseDamageColliders", 0, -1},
        {"damage_2", "OpenDamageColliders", 0.9f, -1},
        {"enemy_death", "CloseAnimator", 0.98f, -1},
    };
    for (const EventCase& ec : cases) {
        SCOPED_TRACE(std::string(ec.clip) + " " + ec.function);
        const AnimationClip& c = clips().at(ec.clip);
        // The search does not stop at a match, so when a clip calls the same function more than
        // once the last event in its list is the one compared. The pointer stays good because the
        // clip lives in the shared static map.
        const AnimationEvent* found = nullptr;
        for (const auto& e : c.events)
            if (e.function == ec.function) found = &e;
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR(found->time, ec.time, 1e-6f);
        // An event without an argument holds the empty alternative of the variant. In the other
        // branch std::get throws if the argument is not an integer, which also fails the test.
        if (ec.arg < 0) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(found->arg));
        } else {
            EXPECT_EQ(std::get<int32_t>(found->arg), ec.arg);
        }
    }
    // Every strike that moves the trail lands a hit.
    for (const auto& [name, c] : clips()) {
        // Written as an implication: only a clip with a trail and no hit fails, and clips without
        // a trail pass. This reaches past the table above, where punch_left has no HitEvent row
        // yet still needs the event.
        bool trail = false, hit = false;
        for (const auto& e : c.events)
            trail |= e.function == "SetTrailParent", hit |= e.function == "HitEvent";
        EXPECT_TRUE(!trail || hit) << name;
    }
}

TEST(CharacterClips, EveryControllerLoadsCleanAndFindsTheClipsOfItsStates) {
    CharacterRig rig;
    addCharacterClips(rig.engine);
    AnimLibrary& lib = AnimLibrary::of(rig.engine);
    int controllers = 0;
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(FC_TEST_ASSET_DIR) + "/anim")) {
        if (f.path().extension() != ".json") continue;
        SCOPED_TRACE(f.path().filename().string());
        // A new capture for each file, so the error count belongs to this controller alone.
        LogCapture log;
        // Controllers are asked for by file name without extension, so a file "x.json" is loaded
        // as "x".
        auto c = lib.controller(f.path().stem().string());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(log.errorCount(), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
        // States with an empty clip name are passed over, as they have nothing to find.
        for (const LayerDef& l : c->layers)
            for (const StateDef& s : l.states)
                if (!s.clip.empty()) {
                    // A character clip, or one the controller file defines inline (a prop's).
                    EXPECT_TRUE(clips().count(s.clip) || lib.clip(s.clip))
                        << s.name << ": " << s.clip;
                }
        ++controllers;
    }
    // Without a minimum, a directory holding no controllers would pass, since the loop would check
    // nothing.
    EXPECT_GE(controllers, 10);
}

// Foot heights over one cycle of a locomotion state on a real body.
std::vector<std::pair<float, float>> footHeights(const std::string& clip, float seconds) {
    CharacterRig rig;
    addCharacterClips(rig.engine);
    // A controller with a single state plays the clip without transitions or parameters. The clip
    // name is pasted into the JSON text as it is, so it must hold no quotes or backslashes.
    AnimLibrary::of(rig.engine)
        .addControllerJson(
            "one", json::parse(R"({"layers":[{"name":"Base","states":[{"name":"S","clip":")" +
                               clip + R"("}]}]})"));
    GameObject* o = createCharacter(rig.engine, "man1");
    auto* a = o->getComponent<Animator>();
    a->setController("one");
    std::vector<std::pair<float, float>> out;
    // Foot bones sit above the sole, so this offset is taken off to measure from the ground. It
    // grows with the body's scale: at a scale of 1.1 it is 0.055.
    const float sole = 0.05f * o->transform().find("Body")->localScale().y;
    // Whole frames only: 0.68 s is 40.8 frames and gives 40 samples.
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
        // The frame runs before the feet are read, so each pair belongs to a pose the animator has
        // already applied.
        rig.engine.frame(1.0f / 60);
        out.emplace_back(a->boneTransform(HumanBone::LeftFoot)->position().y - sole,
                         a->boneTransform(HumanBone::RightFoot)->position().y - sole);
    }
    return out;
}

TEST(CharacterClips, ARunLeavesTheGroundWhileAWalkAlwaysKeepsAFootDown) {
    // Takes the lower foot of each frame and keeps the largest such height. Frames (0.00, 0.20)
    // and (0.06, 0.10) have lower feet at 0.00 and 0.06, so the gap is 0.06 and the highest lift
    // 0.20. Both start at 0, so a foot dipping below the ground never makes the result negative.
    auto lowest = [](const auto& h) {
        float worstGap = 0, highest = 0;
        for (auto [l, r] : h) {
            worstGap = std::max(worstGap, std::min(l, r)); // lower foot's height
            highest = std::max({highest, l, r});
        }
        return std::pair(worstGap, highest);
    };
    const auto [walkGap, walkLift] = lowest(footHeights("walk", 1.05f));
    const auto [runGap, runLift] = lowest(footHeights("run", 0.68f));
    // The two gap limits leave a band between 0.03 and 0.04 that satisfies neither gait, so a walk
    // that starts to hop or a run that loses its flight fails.
    EXPECT_LT(walkGap, 0.03f); // one foot on the ground throughout
    EXPECT_GT(runGap, 0.04f);  // both feet up at once: a flight phase
    EXPECT_GT(runLift, 0.25f); // the swinging heel comes up high
    EXPECT_GT(runLift, walkLift);
}

} // namespace
} // namespace fc::test
