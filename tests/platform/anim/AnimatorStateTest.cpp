// State machine behaviour: transitions, exit times, triggers, events and state behaviours.
#include "AnimTestRig.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fc::test {
namespace {

// Records the animation events it receives.
class EventReceiver : public Component {
    FC_COMPONENT(EventReceiver, Component)
public:
    std::vector<std::pair<std::string, int>> calls;
    void Hit(int32_t power) { calls.emplace_back("Hit", power); }
    void Step() { calls.emplace_back("Step", 0); }
};
void EventReceiver::describe(ClassBuilder<EventReceiver>& c) {
    // The clip events in kController refer to these op names in their "function" fields, so the
    // strings must stay the same in both places.
    c.op("Hit", &EventReceiver::Hit);
    c.op("Step", &EventReceiver::Step);
}

// The game's keepBool, as a state behaviour would write it.
struct HoldBool : StateBehaviour {
    // status is written again on each update of the state, so a value set from outside lasts only
    // until the next update.
    std::string boolName;
    bool status = false;
    bool resetOnExit = true;
    static void describe(RecordBuilder<HoldBool>& b) {
        b.field("boolName", &HoldBool::boolName);
        b.field("status", &HoldBool::status);
        b.field("resetOnExit", &HoldBool::resetOnExit);
    }
    void onStateUpdate(Animator& a, const AnimatorStateInfo&) override {
        a.setBool(boolName, status);
    }
    void onStateExit(Animator& a, const AnimatorStateInfo&) override {
        // Writes the opposite of status, not the value the bool had on entry: with status false,
        // CanMove ends up true even if it was false before the state.
        if (resetOnExit) a.setBool(boolName, !status);
    }
};

// Event times are fractions of the clip length: 0.6 on the 0.5 s punch clip falls at 0.3 s. Only
// Idle to Run has a duration, so it is the one transition here that spends time blending.
const char* kController = R"({
  "parameters": [
    {"name": "running", "type": "bool"}, {"name": "punch", "type": "trigger"},
    {"name": "CanMove", "type": "bool", "default": 1}, {"name": "Keep", "type": "bool"},
    {"name": "velocity", "type": "float"}, {"name": "VehicleType", "type": "int"}
  ],
  "clips": [
    {"name": "idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Step"}]},
    {"name": "run", "length": 1, "loop": true, "events": [{"time": 0, "function": "Step"}]},
    {"name": "punch", "length": 0.5, "loop": false, "events": [{"time": 0.6, "function": "Hit", "arg": 3}]}
  ],
  "layers": [{
    "name": "Base", "default": "Idle",
    "states": [
      {"name": "Idle", "clip": "idle"},
      {"name": "Run", "clip": "run", "speed": 2},
      {"name": "Punch", "clip": "punch",
       "behaviours": [{"type": "HoldBool", "boolName": "CanMove", "status": false},
                      {"type": "HoldBool", "boolName": "Keep", "status": true, "resetOnExit": false}]}
    ],
    "transitions": [
      {"from": "Any", "to": "Punch", "conditions": [{"parameter": "punch"}]},
      {"from": "Idle", "to": "Run", "duration": 0.25, "conditions": [{"parameter": "running"}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "running", "mode": "ifNot"}]},
      {"from": "Punch", "to": "Idle", "exitTime": 1}
    ]
  }]
})";

class AnimatorState : public ::testing::Test {
protected:
    // Runs before the first fixture is built, because constructing rig loads kController, which
    // names this behaviour type by its string.
    static void SetUpTestSuite() { registerStateBehaviour<HoldBool>("HoldBool"); }
    // rig has to stay ahead of a and r, which are initialised from it in declaration order.
    AnimTestRig rig{kController};
    Animator& a = *rig.animator;
    EventReceiver* r = rig.hero->addComponent<EventReceiver>();
};

TEST_F(AnimatorState, BoolTransitionBlendsForItsDurationThenSettles) {
    rig.run(0.1f);
    EXPECT_TRUE(a.isInState("Idle"));
    a.setBool("running", true);
    rig.run(1.0f / 60);
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.nextState().name, "Run");
    // Counted from the setBool, the runs end at about 0.017, 0.217 and 0.317 s, so the 0.25 s
    // blend is still going at the second and over by the third.
    rig.run(0.2f);
    EXPECT_TRUE(a.isInTransition());
    rig.run(0.1f);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_TRUE(a.isInState("Run"));
    // Speed 2 on a 1 s clip: two loops a second.
    const float before = a.currentState().normalizedTime;
    // normalizedTime keeps counting past 1 instead of wrapping: 0.5 s at speed 2 adds 1.0, where a
    // wrapped value would show no difference.
    rig.run(0.5f);
    EXPECT_NEAR(a.currentState().normalizedTime - before, 1.0f, 0.02f);
    a.setBool("running", false);
    rig.run(1.0f / 60);
    EXPECT_TRUE(a.isInState("Idle")); // no duration: at once
}

TEST_F(AnimatorState, TriggerIsConsumedOnceAndExitTimeReturns) {
    rig.run(0.1f);
    a.setTrigger("punch");
    rig.run(1.0f / 60);
    EXPECT_TRUE(a.isInState("Punch"));
    EXPECT_FALSE(a.getBool("punch")); // consumed by the transition
    // The state has now played about 0.467 s of its 0.5 s; the next 0.1 s takes it past the end
    // and the exit time lets it go.
    rig.run(0.45f);
    EXPECT_TRUE(a.isInState("Punch")); // exit time 1 of a 0.5 s clip not reached yet
    rig.run(0.1f);
    EXPECT_TRUE(a.isInState("Idle"));
    rig.run(1.0f);
    EXPECT_TRUE(a.isInState("Idle")); // the trigger did not fire a second punch
}

TEST_F(AnimatorState, BehavioursHoldTheirBoolWhileTheStatePlaysAndResetOnExit) {
    rig.run(0.1f);
    EXPECT_TRUE(a.getBool("CanMove"));
    a.setTrigger("punch");
    rig.run(0.2f);
    EXPECT_FALSE(a.getBool("CanMove"));
    a.setBool("CanMove", true); // another writer loses against the state's hold
    // One frame is enough for onStateUpdate to write false over the value set above.
    rig.run(1.0f / 60);
    EXPECT_FALSE(a.getBool("CanMove"));
    EXPECT_TRUE(a.getBool("Keep"));
    // Brings the time since the trigger to about 0.72 s, past the 0.5 s clip, so onStateExit has
    // run for both behaviours.
    rig.run(0.5f);
    ASSERT_TRUE(a.isInState("Idle"));
    EXPECT_TRUE(a.getBool("CanMove")); // reset to the opposite on exit
    EXPECT_TRUE(a.getBool("Keep"));    // resetOnExit false: stays
}

TEST_F(AnimatorState, EventsFireOncePerLoopAtTheirTime) {
    rig.run(0.4f);
    EXPECT_EQ(a.currentState().name, "Idle");
    EXPECT_TRUE(r->calls.empty());
    // The idle clip has its Step event at 0.5 of 1 s: none is due at 0.4 s, one by 0.6 s and three
    // by 2.6 s.
    rig.run(0.2f);
    EXPECT_EQ(r->calls.size(), 1u);
    rig.run(2.0f); // passes 1.5 and 2.5
    EXPECT_EQ(r->calls.size(), 3u);
}

TEST_F(AnimatorState, EventAtTimeZeroFiresOnEntryAndOnEachWrap) {
    // play jumps to Run without looking at conditions, but the Run to Idle transition fires while
    // running is false, so the bool has to be set to stay there.
    a.setBool("running", true);
    a.play("Run");
    rig.run(1.0f / 60);
    EXPECT_EQ(r->calls.size(), 1u);
    rig.run(0.75f); // speed 2: wraps at 0.5 s
    EXPECT_EQ(r->calls.size(), 2u);
    rig.run(0.5f); // and at 1.0 s
    EXPECT_EQ(r->calls.size(), 3u);
    EXPECT_TRUE(a.isInState("Run"));
}

TEST_F(AnimatorState, EventPassesItsArgumentAndIsSkippedWhenTheStateIsLeftEarly) {
    a.play("Punch");
    rig.run(0.25f); // event at 0.6 of 0.5 s = 0.3 s not reached
    a.play("Idle");
    // Idle has an event of its own at 0.5 s. Stopping at 0.3 s keeps it out, so an empty list
    // speaks for the abandoned Hit as well.
    rig.run(0.3f);
    EXPECT_TRUE(r->calls.empty());
    a.play("Punch");
    // Long enough to pass the event at 0.3 s, yet short of the 0.5 s exit, so Idle cannot add a
    // call.
    rig.run(0.4f);
    ASSERT_EQ(r->calls.size(), 1u);
    EXPECT_EQ(r->calls[0], std::make_pair(std::string("Hit"), 3));
}

TEST_F(AnimatorState, PlayJumpsAndUnknownStatesAreLogged) {
    // The last argument is the normalized start time, which can be read back before a frame has
    // run.
    a.play("Run", -1, 0.25f);
    EXPECT_TRUE(a.isInState("Run"));
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.25f);
    LogCapture log;
    a.play("Fly");
    EXPECT_TRUE(log.has(LogLevel::Error, "no state \"Fly\""));
    // A failed play leaves the current state as it was.
    EXPECT_TRUE(a.isInState("Run"));
    Animator* animator = rig.hero->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->classInfo().findOp("Play"));
}

TEST_F(AnimatorState, DisabledAnimatorStandsStill) {
    rig.run(0.2f);
    const float t = a.currentState().normalizedTime;
    a.setEnabled(false);
    rig.run(0.5f);
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, t);
}

TEST(AnimatorParameters, WritesConvertBetweenNumericTypesAndMismatchesAreLogged) {
    AnimTestRig rig(kController);
    Animator& a = *rig.animator;
    a.setInteger("velocity", 3);
    EXPECT_FLOAT_EQ(a.getFloat("velocity"), 3.0f);
    // The fraction is cut off, not rounded: 6.7 becomes 6.
    a.setFloat("VehicleType", 6.7f);
    EXPECT_EQ(a.getInteger("VehicleType"), 6);
    LogCapture log;
    // Three kinds of bad write follow: bool to float, float to bool, and an unknown name. The
    // second write to "nothing" adds no line, which is why four calls give three errors.
    a.setBool("velocity", true);
    a.setFloat("running", 1);
    a.setBool("nothing", true);
    a.setBool("nothing", true);
    EXPECT_FLOAT_EQ(a.getFloat("velocity"), 3.0f);
    EXPECT_FALSE(a.getBool("running"));
    EXPECT_EQ(log.errorCount(), 3); // once per name
}

TEST(AnimatorParameters, DampedFloatApproachesWithoutOvershoot) {
    AnimTestRig rig(kController);
    Animator& a = *rig.animator;
    float last = 0;
    for (int i = 0; i < 60; ++i) {
        // No frame is run: each call moves the value on by the delta time passed to it. Sixty
        // calls make 1 s, five times the 0.2 s damping time, which is why the value ends within
        // 0.01 of the target.
        a.setFloat("velocity", 1.0f, 0.2f, 1.0f / 60);
        const float v = a.getFloat("velocity");
        EXPECT_GE(v, last);
        EXPECT_LE(v, 1.0f);
        // The first step must not jump to the target.
        if (i == 0) {
            EXPECT_LT(v, 0.2f);
        }
        if (i == 11) {
            EXPECT_NEAR(v, 0.6f, 0.15f); // about 0.2 s in: well on the way
        }
        last = v;
    }
    EXPECT_NEAR(last, 1.0f, 0.01f);
}

} // namespace
} // namespace fc::test
