/*
 * Drives tweens with fixed engine frames and checks the values they write, when they complete and
 * how they stop. A test starts a tween through the Tweens service of an engine, giving a transform
 * or a setter to write to, then steps the engine and reads the result. Because frames are the only
 * clock, expected values can be worked out from the number of steps. The key given at the start, a
 * transform or any address, is what kill() later matches. The last part checks the easing curves
 * directly, without an engine.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace fc {
namespace {

// A 60 Hz step, so a one-second tween takes 60 frames.
constexpr float kFrame = 1.0f / 60;

// Every '<' is closed by a '>' before the next '<' or the end.
bool tagsWhole(const std::string& s) {
    bool inTag = false;
    for (char ch : s) {
        if (ch == '<' && inTag) return false;
        // A '>' with no open tag is accepted; what counts here is a tag that has been cut short.
        if (ch == '<' || ch == '>') inTag = ch == '<';
    }
    return !inTag;
}

class TweenTest : public ::testing::Test {
protected:
    void run(float seconds) {
        // Rounding matters, because the quotient can fall just under a whole number and truncation
        // would then lose a frame. run(0.25f) draws 15 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            engine.frame(kFrame);
    }
    Transform& makeTransform(const Vec3& localPosition = Vec3(0)) {
        GameObject* o = engine.createObject("tweened");
        o->transform().setLocalPosition(localPosition);
        return o->transform();
    }

    Engine engine;
    // Must come after the engine, from which it is looked up during construction.
    Tweens& tweens = Tweens::of(engine);
};

TEST_F(TweenTest, value_reaches_its_target_exactly_and_completes_once) {
    float v = -1;
    int completions = 0;
    Tween t =
        tweens.value(0.1f, 0.7f, 1.0f, [&](float x) { v = x; }).onComplete([&] { ++completions; });
    // 50 frames of 0.02 s sum to a hair under 1 s in floating point; the tween must still end
    // on the 50th.
    for (int i = 0; i < 25; ++i)
        engine.frame(0.02f);
    // Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75, so the value is 0.1 + 0.6 * 0.75 =
    // 0.55.
    EXPECT_NEAR(v, 0.1f + 0.6f * 0.75f, 1e-4) << "default ease is OutQuad";
    EXPECT_TRUE(t.isPlaying());
    for (int i = 0; i < 25; ++i)
        engine.frame(0.02f);
    // An exact comparison on purpose: the last write has to be the target itself, not an
    // interpolation that lands close to it.
    EXPECT_EQ(v, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, delayed_tween_reads_its_start_when_the_delay_ends) {
    Transform& tr = makeTransform();
    Tween t = tweens.moveLocalX(tr, 10, 1).setDelay(0.5f).setEase(Ease::Linear);
    run(0.25f);
    EXPECT_FALSE(t.isPlaying());
    // Moved while the delay is still running. The tween must start from this x, and it must leave
    // y alone because it drives x only.
    tr.setLocalPosition({4, 2, 0});
    run(0.25f + 0.5f);
    // By now 0.75 s of the 1 s total delay-plus-half has passed since the first run, so the tween
    // is 0.5 s in: 4 + 0.5 * (10 - 4) = 7. The elapsed time leaves the delay out.
    EXPECT_NEAR(tr.localPosition().x, 7, 1e-3) << "halfway from 4, not from 0";
    EXPECT_NEAR(t.elapsed(), 0.5f, 1e-3);
    run(0.5f);
    EXPECT_EQ(tr.localPosition(), Vec3(10, 2, 0));
}

TEST_F(TweenTest, scaled_tween_freezes_at_time_scale_zero_while_unscaled_runs) {
    float scaled = 0, unscaled = 0;
    bool unscaledDone = false;
    tweens.value(0, 1, 1, [&](float x) { scaled = x; }).setEase(Ease::Linear);
    tweens.value(0, 1, 1, [&](float x) { unscaled = x; })
        .setEase(Ease::Linear)
        .setUnscaled()
        .onComplete([&] { unscaledDone = true; });
    run(0.25f);
    // From here the scaled tween gets no time, while the unscaled one goes on from 0.25 s and
    // finishes in the next second.
    engine.time().timeScale = 0;
    const float frozenAt = scaled;
    run(1);
    EXPECT_EQ(scaled, frozenAt);
    EXPECT_TRUE(unscaledDone);
    EXPECT_EQ(unscaled, 1);
    engine.time().timeScale = 1;
    // The scaled tween picks up where it froze: 0.25 s before the pause and 0.75 s after it make
    // up its full second.
    run(0.75f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, loops_restart_yoyo_and_increment) {
    struct Case {
        LoopType type;
        int count;
        float at;       // seconds into a 1 s tween from 0 to 10
        float expected; // value there
        bool done;
    };
    // Restart at 2.5 s is halfway through the third pass, so 5. Yoyo at 1.25 s is a quarter of the
    // way back, so 7.5, and two passes end at 0. Incremental starts its second pass from 10, so 15
    // at 1.5 s and 20 at the end. A count of -1 never ends: yoyo at 10.5 s is in its eleventh
    // pass, which runs forward, so 5.
    const Case cases[] = {
        {LoopType::Restart, 3, 2.5f, 5, false},      {LoopType::Restart, 3, 3, 10, true},
        {LoopType::Yoyo, 2, 1.25f, 7.5f, false},     {LoopType::Yoyo, 2, 2, 0, true},
        {LoopType::Incremental, 2, 1.5f, 15, false}, {LoopType::Incremental, 2, 2, 20, true},
        {LoopType::Yoyo, -1, 10.5f, 5, false},       {LoopType::Restart, -1, 20.25f, 2.5f, false},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so no tween or clock is carried over.
        Engine e;
        float v = -1;
        int completions = 0;
        Tween t = Tweens::of(e)
                      .value(0, 10, 1, [&](float x) { v = x; })
                      .setEase(Ease::Linear)
                      .setLoops(c.count, c.type)
                      .onComplete([&] { ++completions; });
        for (int i = 0; i < static_cast<int>(std::lround(c.at / kFrame)); ++i)
            e.frame(kFrame);
        const auto label =
            "type " + std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at);
        EXPECT_NEAR(v, c.expected, 1e-3) << label;
        EXPECT_EQ(t.isActive(), !c.done) << label;
        // Completion is reported once after the last loop, not once per loop, and never for an
        // endless tween.
        EXPECT_EQ(completions, c.done ? 1 : 0) << label;
    }
}

TEST_F(TweenTest, kill_by_target_with_and_without_completion) {
    Transform& a = makeTransform();
    Transform& b = makeTransform();
    int completions = 0;
    tweens.moveLocal(a, {5, 0, 0}, 1).onComplete([&] { ++completions; });
    tweens.scale(a, Vec3(2), 1).onComplete([&] { ++completions; });
    tweens.moveLocal(b, {0, 5, 0}, 1);
    run(0.25f);
    const Vec3 reached = a.localPosition();

    // The transform is the key, so both its move and its scale go and the tween on b stays.
    // Without the completion flag, the callbacks don't run.
    EXPECT_EQ(tweens.kill(&a), 2);
    EXPECT_EQ(completions, 0);
    run(0.5f);
    EXPECT_EQ(a.localPosition(), reached) << "a killed tween leaves the value where it was";
    EXPECT_EQ(tweens.activeCount(), 1u);

    // With the flag set, the value jumps to its target before the call returns, with no frame
    // needed.
    EXPECT_EQ(tweens.kill(&b, true), 1);
    EXPECT_EQ(b.localPosition(), Vec3(0, 5, 0));
    // Nothing is left under this key, which is a plain 0 and not an error.
    EXPECT_EQ(tweens.kill(&b), 0);

    int image = 0; // stands in for a widget used as the kill key
    float alpha = 0;
    tweens
        .fade(
            &image, [&] { return alpha; }, [&](float x) { alpha = x; }, 1, 1)
        .setDelay(0.5f)
        .onComplete([&] { ++completions; });
    // Still inside the delay, the tween has written nothing yet. Completing it must write the end
    // value and run the callback all the same.
    EXPECT_EQ(tweens.kill(&image, true), 1)
        << "completing during the delay still ends on the target";
    EXPECT_EQ(alpha, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, completion_callbacks_may_restart_kill_and_complete_tweens) {
    // The warning blink: red and white chained by completions, stopped by kill-by-target.
    int icon = 0;
    Color c{1, 1, 1, 1};
    int cycles = 0;
    // A std::function, so that the lambda can call itself by name from the completion callback.
    std::function<void(Color)> toColor = [&](Color target) {
        tweens
            .color(
                &icon, [&] { return c; }, [&](Color x) { c = x; }, target, 1)
            .onComplete([&, target] {
                ++cycles;
                toColor(target == Color{1, 0, 0, 1} ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1});
            });
    };
    toColor({1, 0, 0, 1});
    run(1);
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(c, (Color{1, 0, 0, 1}))
        << "the tween started by the callback waits for the next frame";
    // The second colour ends at 2 s and the third tween is halfway at 2.5 s, so there are two
    // cycles and one live tween to kill.
    run(1.5f);
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(tweens.kill(&icon), 1);
    run(2);
    EXPECT_EQ(cycles, 2);

    // A callback that completes its own tween again and kills everything else.
    float other = 0;
    // Declared before the tween is made, so the callback can refer to the handle of the tween that
    // it completes.
    Tween self;
    int selfCompletions = 0;
    tweens.value(0, 1, 5, [&](float x) { other = x; });
    self = tweens.value(0, 1, 0.5f, [](float) {}).onComplete([&] {
        ++selfCompletions;
        // Completing a tween from its own callback must not call the callback again, or this would
        // recurse without end.
        self.kill(true);
        // The other tween is just 0.5 s into its 5 s, so its value of 1 below comes from this
        // call.
        tweens.killAll(true);
    });
    run(1);
    EXPECT_EQ(selfCompletions, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, tweens_on_a_destroyed_object_stop_silently) {
    GameObject* obj = engine.createObject("doomed");
    int completions = 0;
    tweens.moveLocal(obj->transform(), {3, 0, 0}, 1).onComplete([&] { ++completions; });
    // An endless shake would never leave the list by itself, so the zero count at the end shows
    // that destroying the object removed it.
    tweens.shakeRotation(obj->transform(), 1, Vec3(30)).setLoops(-1);
    // A generic tween tied to the object's token: the setter must not run once it is gone.
    tweens
        .value(
            0, 1, 1, [&](float) { EXPECT_NE(obj, nullptr); }, obj->handle().token())
        .onComplete([&] { ++completions; });
    run(0.25f);
    engine.destroy(obj);
    run(0.1f);
    // Cleared only after some frames have passed since the destruction, so a later call to the
    // setter would trip its expectation.
    obj = nullptr;
    run(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, shakes_stay_within_strength_and_end_on_the_start_value) {
    enum Kind { Position, Scale, Rotation };
    for (Kind kind : {Position, Scale, Rotation}) {
        Transform& tr = makeTransform({1, 2, 3});
        tr.setLocalScale(Vec3(2));
        tr.setLocalEulerAngles({0, 45, 0});
        const Vec3 pos = tr.localPosition(), scl = tr.localScale();
        const Quat rot = tr.localRotation();
        const Vec3 strength(0.5f, 1, 0);
        Tween t = kind == Position ? tweens.shakePosition(tr, 1, strength)
                  : kind == Scale  ? tweens.shakeScale(tr, 1, strength)
                                   : tweens.shakeRotation(tr, 1, Vec3(20));
        bool moved = false;
        // Stops one frame short of the end, to check the shake while it is under way. The 60th
        // frame, which ends it, is drawn on its own below.
        for (int i = 0; i < 59; ++i) {
            engine.frame(kFrame);
            const Vec3 off = kind == Position ? tr.localPosition() - pos : tr.localScale() - scl;
            if (kind == Rotation) {
                moved |= angleBetween(tr.localRotation(), rot) > 1;
                // Up to 20 degrees about each of three axes can't turn the object by more than the
                // sum, 60 degrees. The extra 0.01 is for rounding.
                EXPECT_LE(angleBetween(tr.localRotation(), rot), 3 * 20 + 0.01f);
                continue;
            }
            // Without this, a shake that never moved anything would satisfy the limits.
            moved |= glm::length(off) > 0.1f;
            EXPECT_LE(std::abs(off.x), strength.x + 1e-4f);
            EXPECT_LE(std::abs(off.y), strength.y + 1e-4f);
            EXPECT_EQ(off.z, 0) << "no strength on z";
        }
        engine.frame(kFrame);
        EXPECT_TRUE(moved) << "kind " << kind;
        EXPECT_FALSE(t.isActive()) << "kind " << kind;
        // All three parts are compared exactly for each kind, so a shake must restore its own
        // value without drift and leave the other two untouched.
        EXPECT_EQ(tr.localPosition(), pos) << "kind " << kind;
        EXPECT_EQ(tr.localScale(), scl) << "kind " << kind;
        EXPECT_EQ(tr.localRotation(), rot) << "kind " << kind;
    }
}

TEST_F(TweenTest, shakes_are_deterministic_for_a_seed) {
    auto sample = [](uint64_t seed) {
        // The third field is the seed. A new engine per sample means the seed is the one thing
        // that differs between runs.
        Engine e(EngineConfig{{}, {}, seed});
        GameObject* o = e.createObject("shaken");
        Tweens::of(e).shakePosition(o->transform(), 1, Vec3(1), 10, 90);
        // A third of the way into the shake, where the object is still displaced. At the end every
        // seed would give the start position.
        for (int i = 0; i < 20; ++i)
            e.frame(kFrame);
        return o->transform().localPosition();
    };
    EXPECT_EQ(sample(7), sample(7));
    EXPECT_NE(sample(7), sample(8));
}

TEST_F(TweenTest, one_axis_moves_compose_snap_and_flash_to_their_targets) {
    // The selection-screen flight: y and x tweened at once, snapped, with an out-flash ease.
    Transform& tr = makeTransform({0, 0, 1.5f});
    tweens.moveLocalY(tr, 20, 1).setSnapping(true).setEase(Ease::OutFlash);
    // Ends after 0.2 s while y goes on for the full second. Each tween writes its own axis, so
    // neither may undo the other's value.
    tweens.moveLocalX(tr, 5, 0.2f).setSnapping(true).setEase(Ease::OutFlash);
    for (int i = 0; i < 60; ++i) {
        engine.frame(kFrame);
        EXPECT_EQ(tr.localPosition().y, std::round(tr.localPosition().y));
        // Snapping rounds the driven axis alone; z would become 2 if the whole position were
        // rounded.
        EXPECT_EQ(tr.localPosition().z, 1.5f);
    }
    EXPECT_EQ(tr.localPosition(), Vec3(5, 20, 1.5f));
}

TEST_F(TweenTest, rotations_end_on_their_targets) {
    Transform& door = makeTransform();
    tweens.rotateLocal(door, {0, -75, 0}, 1);
    Transform& hero = makeTransform({1, 0, 1});
    // From (1, 0, 1) to (1, 0, -4) the direction is (0, 0, -5), so the object must end up facing
    // (0, 0, -1).
    tweens.lookAt(hero, {1, 0, -4}, 0.2f);
    run(1);
    EXPECT_LT(angleBetween(door.localRotation(), fromEuler({0, -75, 0})), 0.01f);
    EXPECT_LT(angleBetween(hero.forward(), Vec3(0, 0, -1)), 0.01f);
}

TEST_F(TweenTest, from_sets_an_explicit_start_and_rejects_the_wrong_kind) {
    float fill = 0.2f;
    int bar = 0;
    Tween t = tweens
                  .fill(
                      &bar, [&] { return fill; }, [&](float x) { fill = x; }, 0.5f, 0.25f)
                  .from(0.8f);
    // The given start is written at once, before a frame is drawn, so the old 0.2 doesn't stay
    // visible until the tween first moves.
    EXPECT_EQ(fill, 0.8f);
    engine.frame(kFrame);
    EXPECT_GT(fill, 0.5f);
    EXPECT_LT(fill, 0.8f);
    run(0.25f);
    EXPECT_EQ(fill, 0.5f);

    LogCapture log;
    Transform& tr = makeTransform();
    // A single number can't start a tween over a vector. The call logs an error and leaves the
    // position as it was.
    tweens.moveLocal(tr, Vec3(1), 1).from(3.0f);
    EXPECT_TRUE(log.has(LogLevel::Error, "wrong kind"));
    EXPECT_EQ(tr.localPosition(), Vec3(0));
}

TEST_F(TweenTest, text_reveals_letters_without_cutting_tags) {
    // Seven letters are visible: C, a, f, the two-byte é, the space, o and k. Tags take up no
    // letters.
    const std::string full = "<color=#ff0000>Caf\xC3\xA9</color> <b>ok</b>";
    std::vector<std::string> shown;
    int label = 0;
    tweens
        .text(
            &label, [&](const std::string& s) { shown.push_back(s); }, full, 1, true)
        .setEase(Ease::Linear);
    run(1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), full);
    // There are 60 frames but 8 writes, so the setter is called when the text changes and not in
    // every frame.
    EXPECT_EQ(shown.size(), 8u) << "one write with no letters, then one per letter (7)";
    for (const std::string& s : shown) {
        EXPECT_TRUE(tagsWhole(s)) << s;
        // 0xC3 is the first byte of é, so a text ending in it would be invalid UTF-8.
        EXPECT_NE(static_cast<unsigned char>(s.back()), 0xC3u)
            << "a two-byte letter was cut: " << s;
    }
    EXPECT_EQ(shown[0], "<color=#ff0000>") << "tags before the first letter show with no letters";
    // With four letters shown, the closing tag that follows the last of them is included as well.
    EXPECT_EQ(shown[4], "<color=#ff0000>Caf\xC3\xA9</color>");

    std::vector<std::string> plain;
    tweens
        .text(
            &label, [&](const std::string& s) { plain.push_back(s); }, "<b>", 0.5f, false)
        .setEase(Ease::Linear);
    run(0.5f);
    // Three letters give four writes, starting with the empty text, and the tag is cut like any
    // other characters.
    EXPECT_EQ(plain, (std::vector<std::string>{"", "<", "<b", "<b>"}))
        << "without rich text a tag is letters";
}

TEST(EaseTest, known_points_and_names) {
    // Goes through the whole enum by number. The ends must be exactly 0 and 1, since tweens rely
    // on that to land on their targets, and each name must lead back to its own curve.
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(evaluate(e, 0), 0) << easeName(e);
        EXPECT_EQ(evaluate(e, 1), 1) << easeName(e);
        bool ok = false;
        EXPECT_EQ(easeFromName(easeName(e), ok), e);
        EXPECT_TRUE(ok);
    }
    struct Point {
        Ease ease;
        float t, expected;
    };
    // Some worked values: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InExpo at 0.5 is 2 to
    // the power -5 = 0.03125. OutBack passes 1 before it settles, so values outside 0 to 1 are
    // allowed between the ends.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutFlash, 1.0f / 3, 1},
        {Ease::Flash, 0.5f, 0.5f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(evaluate(p.ease, p.t), p.expected, 1e-5) << easeName(p.ease);

    bool ok = true;
    // Letter case is ignored in names.
    EXPECT_EQ(easeFromName("outquad", ok), Ease::OutQuad);
    EXPECT_TRUE(ok);
    // An unknown name still gives a usable curve, the default, so the flag is the way to tell it
    // from a real match.
    EXPECT_EQ(easeFromName("Wobbly", ok), kDefaultEase);
    EXPECT_FALSE(ok);
}

} // namespace
} // namespace fc
