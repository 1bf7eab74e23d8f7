// Time scale, physics steps, timed sequences and delayed calls.
#include "Probe.h"

#include <gtest/gtest.h>

// A 1/60 s frame is shorter than the 0.02 s step, so one frame may not reach a step. Two add up to
// about 0.033 s, enough for a step to have filled lastPhysicsDelta.
TEST(Time, physics_hooks_read_the_step_and_frame_hooks_the_frame_time) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    e.frame(1.0f / 60);
    e.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(p->lastPhysicsDelta, 0.02f);
    EXPECT_FLOAT_EQ(p->lastFrameDelta, 1.0f / 60);
}

TEST(Time, steps_follow_game_time_and_stop_at_eight_a_frame) {
    struct Case {
        float frame, scale;
        int steps;
    };
    // Steps are scaled time divided by 0.02 s, rounded down: 0.1 s at scale 0.5 is 0.05 s, which
    // gives 2 steps and leaves 0.01 s. A full second would need 50 steps and is cut to 8.
    const Case cases[] = {{0.02f, 1, 1}, {0.1f, 1, 5}, {0.1f, 0.5f, 2}, {1.0f, 1, 8}, {0.1f, 0, 0}};
    for (const auto& c : cases) {
        ProbeLog log;
        fc::Engine e;
        addProbe(e, log, "a");
        e.frame(0); // start
        e.time().timeScale = c.scale;
        log.calls.clear();
        // The extra 0.1 ms keeps float rounding from leaving 0.02 or 0.1 just short of a whole
        // number of steps. It is too small to add one: 0.1001 / 0.02 is still 5 whole steps.
        e.frame(c.frame + 1e-4f);
        EXPECT_EQ(log.count("a.physics"), c.steps) << c.frame << " s at scale " << c.scale;
    }
}

TEST(Time, time_scale_zero_pauses_game_time_but_not_frames_or_real_waits) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    e.frame(kFrame);
    int gameDone = 0, realDone = 0;
    // The counter is passed as a parameter, not captured. A coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object, which is gone once this statement ends
    // and before the sequence resumes.
    p->startSequence([](int& done) -> fc::Sequence {
        co_await fc::WaitSeconds{0.5f};
        ++done;
    }(gameDone));
    p->startSequence([](int& done) -> fc::Sequence {
        co_await fc::WaitRealSeconds{0.5f};
        ++done;
    }(realDone));
    p->invoke("Ping", 0.5f);
    e.time().timeScale = 0;
    log.calls.clear();
    for (int i = 0; i < 50; ++i)
        e.frame(kFrame);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(gameDone, 0);
    EXPECT_EQ(p->pings, 0);
    EXPECT_EQ(log.count("a.physics"), 0);
    EXPECT_EQ(log.count("a.frame"), 50);
    // The frame hook still ran 50 times, but the delta it sees is scaled time, hence zero.
    EXPECT_FLOAT_EQ(p->lastFrameDelta, 0);
    // The sequence and the delayed call were held back by the pause, not dropped, so both finish
    // once 0.5 s of game time has passed.
    e.time().timeScale = 1;
    for (int i = 0; i < 26; ++i)
        e.frame(kFrame);
    EXPECT_EQ(gameDone, 1);
    EXPECT_EQ(p->pings, 1);
}

TEST(Sequence, runs_to_its_first_wait_at_once_and_resumes_after_frame_hooks) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    e.frame(kFrame);
    std::vector<std::string> steps;
    p->startSequence([](std::vector<std::string>& s, ProbeLog& l) -> fc::Sequence {
        s.push_back("begin");
        co_await fc::NextFrame{};
        s.push_back("after frame hook " + l.calls.back());
        co_await fc::EndOfFrame{};
        s.push_back("end of frame " + l.calls.back());
        // This local lives in the coroutine frame, so the reference captured below stays valid
        // while the sequence is suspended.
        int tests = 0;
        co_await fc::WaitUntil{
            [&tests] { return ++tests >= 3; }}; // tested at once, then once a frame
        s.push_back("until");
    }(steps, log));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    e.frame(kFrame);
    // One frame passes two waits: NextFrame resumes after the frame hook and EndOfFrame after the
    // late hook. The WaitUntil test then runs for the first time, and the next two frames bring it
    // to 3.
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1], "after frame hook a.frame");
    EXPECT_EQ(steps[2], "end of frame a.late");
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_EQ(steps.back(), "until");
}

TEST(Sequence, disabling_the_component_stops_its_sequences) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    int done = 0;
    auto body = [](int& d) -> fc::Sequence {
        co_await fc::WaitSeconds{0.1f};
        ++d;
    };
    p->startSequence(body(done));
    p->startSequence(body(done));
    EXPECT_EQ(e.sequences().running(), 2u);
    // Switching off the whole object also stops the sequences of its component, at once and
    // without a frame. Switching it on again does not revive them, so done stays 0 although ten
    // frames outlast the 0.1 s wait.
    p->gameObject().setActive(false);
    EXPECT_EQ(e.sequences().running(), 0u);
    p->gameObject().setActive(true);
    for (int i = 0; i < 10; ++i)
        e.frame(kFrame);
    EXPECT_EQ(done, 0);
}

TEST(Sequence, stop_one_and_stop_all_and_a_sequence_that_disables_its_owner) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    int a = 0, b = 0;
    auto body = [](int& d) -> fc::Sequence {
        for (;;) {
            co_await fc::NextFrame{};
            ++d;
        }
    };
    const uint64_t first = p->startSequence(body(a));
    p->startSequence(body(b));
    e.frame(kFrame);
    // The id returned by startSequence picks out one sequence: a stays at 1 while b goes on to 2.
    p->stopSequence(first);
    e.frame(kFrame);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    p->stopAllSequences();
    e.frame(kFrame);
    EXPECT_EQ(b, 2);
    // A sequence may switch its own component off: it ends there, safely.
    int after = 0;
    p->startSequence([](Probe& self, int& d) -> fc::Sequence {
        co_await fc::NextFrame{};
        // Disabling does not cut the coroutine off in the middle of a statement. It runs on to its
        // next co_await, so the first ++d happens, and it is never resumed for the second.
        self.setEnabled(false);
        ++d;
        co_await fc::NextFrame{};
        ++d;
    }(*p, after));
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(e.sequences().running(), 0u);
}

TEST(DelayedCalls, call_by_name_twice_is_two_calls_and_they_outlive_disable) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    p->invoke("Ping", 0.1f);
    p->invoke("Ping", 0.1f);
    p->invoke("Add", 0.2f, int32_t{5});
    p->setEnabled(false); // delayed calls keep running while disabled
    // Six frames pass the 0.1 s calls but not the one at 0.2 s. The next five reach it, and Add
    // brings the 2 pings to 2 + 5 = 7.
    for (int i = 0; i < 6; ++i)
        e.frame(kFrame);
    EXPECT_EQ(p->pings, 2);
    for (int i = 0; i < 5; ++i)
        e.frame(kFrame);
    EXPECT_EQ(p->pings, 7);
}

TEST(DelayedCalls, cancel_unknown_names_and_death_with_the_object) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    fc::LogCapture capture;
    p->invoke("NoSuchThing", 0.1f);
    // An unknown name is reported when invoke is called, not when the delay runs out, so no frame
    // is needed here.
    EXPECT_TRUE(capture.has(fc::LogLevel::Error, "NoSuchThing"));
    p->invoke("Ping", 0.1f);
    p->cancelInvokes();
    p->invoke("Ping", 0.2f); // calls made after the cancel still run
    for (int i = 0; i < 15; ++i)
        e.frame(kFrame);
    // Exactly one ping: the cancelled call would have made it two.
    EXPECT_EQ(p->pings, 1);
    p->invoke("Ping", 0.1f);
    e.destroy(&p->gameObject());
    for (int i = 0; i < 15; ++i)
        e.frame(kFrame); // must not touch the destroyed probe
    EXPECT_EQ(e.delayedCalls().pending(), 0u);
}
