// The hero's controller as the game code drives it: its parameters and types, "CanMove"
// owned by the states, the punch combo's events, and the two state behaviours.
#include "CharacterTestRig.h"

#include "content/characters/CharacterClips.h"
#include "content/characters/RootMotionOff.h"
#include "content/characters/keepBool.h"
#include "platform/anim/AnimLibrary.h"

namespace fc::test {
namespace {

// Records the hero's animation events in order.
class HeroEvents : public Component {
    // Makes this recorder a component the engine can attach to the hero, next to the animator
    // whose events it collects.
    FC_COMPONENT(HeroEvents, Component)
public:
    std::vector<std::string> calls;
    void Rpunch() { calls.push_back("Rpunch"); }
    void Lpunch() { calls.push_back("Lpunch"); }
    void uppunch() { calls.push_back("uppunch"); }
    void HitEvent() { calls.push_back("HitEvent"); }
    // The argument becomes part of the recorded name, so 0 is stored as "Trail0" and the combo
    // test can check the value as well as the order.
    void SetTrailParent(int32_t type) { calls.push_back("Trail" + std::to_string(type)); }
    void roll() { calls.push_back("roll"); }
    void rollout() { calls.push_back("rollout"); }
    void disableRoll() { calls.push_back("_disableroll"); }
};
// Binds each recorder to the name an animation event calls it by. The string is what counts, not
// the C++ name: disableRoll answers to "_disableroll", which is also the text it records.
void HeroEvents::describe(ClassBuilder<HeroEvents>& c) {
    c.op("Rpunch", &HeroEvents::Rpunch);
    c.op("Lpunch", &HeroEvents::Lpunch);
    c.op("uppunch", &HeroEvents::uppunch);
    c.op("HitEvent", &HeroEvents::HitEvent);
    c.op("SetTrailParent", &HeroEvents::SetTrailParent);
    c.op("roll", &HeroEvents::roll);
    c.op("rollout", &HeroEvents::rollout);
    c.op("_disableroll", &HeroEvents::disableRoll);
}

// The base class is built first, so the engine exists and the character classes are registered
// before the hero is created. The members then initialise in the order they are declared, so hero
// has to stay above the two that use it.
struct HeroRig : CharacterRig {
    GameObject* hero = createCharacter(engine, "hero1");
    Animator* a = hero->getComponent<Animator>();
    HeroEvents* events = hero->addComponent<HeroEvents>();
};

TEST(HeroController, HasEveryParameterTheHeroCodeUsesWithItsType) {
    CharacterRig rig;
    auto c = AnimLibrary::of(rig.engine).controller("hero");
    ASSERT_NE(c, nullptr);
    std::map<std::string, ParamType> types;
    // Flattens the parameter list into a lookup by name, which serves both the typed check and the
    // name-only check below.
    for (const ParameterDef& p : c->parameters)
        types[p.name] = p.type;
    const std::pair<ParamType, std::vector<const char*>> expected[] = {
        {ParamType::Bool,
         {"IsDead",   "crouched",       "Gliding",     "isgrounded", "jumping",   "running",
          "armed",    "driving",        "StartClimb",  "ClimbIdle",  "ClimbMove", "ExitClimb",
          "FlipExit", "BuildingJumpUp", "WallJumpFly", "ThrowRope",  "RopeFly",   "CanFly",
          "ThrowIce", "PickUp",         "GetIn",       "Left",       "CanMove"}},
        {ParamType::Float, {"velocity", "bodyrotation", "vertical", "horizontal", "SeatHeight"}},
        {ParamType::Int, {"VehicleType", "Conversation"}},
        {ParamType::Trigger,
         {"roll", "IsGonaLand", "punch", "reload", "pullbolt", "AirKick", "AirKick2", "AirPunch",
          "AirKick3", "GroundPunch", "Dodge", "Hit", "ConvertHero"}},
    };
    for (const auto& [type, names] : expected)
        for (const char* n : names) {
            // Presence is checked first and stops the test, because indexing the map with a
            // missing name would insert a default type and blur the failure.
            ASSERT_TRUE(types.count(n)) << n;
            EXPECT_EQ(types[n], type) << n;
        }
    // The climbing code's name table: all present, whatever their use.
    for (const char* n :
         {"Horizontal", "Vertical", "vertical", "horizontal", "aiming", "sprint", "crouch", "Jump",
          "Land", "StartClimb", "ClimbIdle", "ClimbMove", "ExitClimb", "ClimbUp"})
        EXPECT_TRUE(types.count(n)) << n;
    // The two layers above the base start at weight 0, so they leave the pose alone until
    // something raises them. The car test sees the Seat layer raised from "SeatHeight", while the
    // armed test raises layer 1 by hand.
    ASSERT_EQ(c->layers.size(), 3u);
    EXPECT_TRUE(c->layers[0].ikPass);
    EXPECT_EQ(c->layers[1].weight, 0);
    EXPECT_FALSE(c->layers[1].mask.empty());
    EXPECT_EQ(c->layers[2].name, "Seat");
    EXPECT_EQ(c->layers[2].weight, 0);
}

TEST(HeroController, CanMoveFollowsTheStateBeingPlayed) {
    HeroRig r;
    // The rig rounds to whole frames by adding a half before it truncates: 0.2 s gives 12.5 and so
    // 12 frames. A later run of 2/60 s gives exactly 2.
    r.run(0.2f);
    EXPECT_TRUE(r.a->isInState("Idle"));
    EXPECT_TRUE(r.a->getBool("CanMove"));

    r.a->setFloat("velocity", 2.6f);
    r.run(0.6f);
    EXPECT_TRUE(r.a->isInState("Run"));
    EXPECT_TRUE(r.a->getBool("CanMove"));

    r.a->setTrigger("roll");
    r.run(0.2f);
    // After 12 frames the blend may still be under way, so the roll counts either as the current
    // state or as the one being blended to.
    EXPECT_TRUE(r.a->isInState("Roll") || r.a->nextState().name == "Roll");
    EXPECT_FALSE(r.a->getBool("CanMove"));
    // Speed is dropped while the roll still plays, so that the hero comes out of it into Idle and
    // not back into Run.
    r.a->setFloat("velocity", 0);
    r.run(1.2f);
    EXPECT_TRUE(r.a->isInState("Idle"));
    EXPECT_TRUE(r.a->getBool("CanMove"));

    // A trigger starts the blend at the end of an update, so two frames after it the bool
    // already says the new state's value.
    for (const char* trigger : {"punch", "Hit", "Dodge", "AirKick", "GroundPunch", "IsGonaLand"}) {
        SCOPED_TRACE(trigger);
        // Each pass needs the hero in Idle at its start, which the checks at the end of the
        // previous pass confirm. A trigger therefore has to block movement within two frames and
        // give it back within 1.5 s without any further input.
        r.a->setTrigger(trigger);
        r.run(2.0f / 60);
        EXPECT_FALSE(r.a->getBool("CanMove"));
        r.run(1.5f);
        EXPECT_TRUE(r.a->isInState("Idle"));
        EXPECT_TRUE(r.a->getBool("CanMove"));
    }

    r.a->setBool("crouched", true);
    r.run(0.4f);
    EXPECT_TRUE(r.a->isInState("CrouchIdle"));
    EXPECT_TRUE(r.a->getBool("CanMove"));
    // No frame runs between this and setting "IsDead", so the next update sees both changes at
    // once.
    r.a->setBool("crouched", false);

    r.a->setBool("IsDead", true);
    r.run(0.5f);
    EXPECT_TRUE(r.a->isInState("Death"));
    EXPECT_FALSE(r.a->getBool("CanMove"));
    r.a->setTrigger("Hit"); // a dead hero does not flinch
    r.run(0.3f);
    EXPECT_TRUE(r.a->isInState("Death"));
}

TEST(HeroController, AirborneStatesJumpFallGlideAndLand) {
    HeroRig r;
    r.run(0.1f);
    // Both bools are set before a frame runs, so the controller never sees the hero airborne
    // without the jump.
    r.a->setBool("jumping", true);
    r.a->setBool("isgrounded", false);
    r.run(0.3f);
    EXPECT_TRUE(r.a->isInState("Jump"));
    // With "jumping" cleared and the ground still missing, the jump has to give way to Fall, from
    // which the second impulse starts.
    r.a->setBool("jumping", false);
    r.run(0.6f);
    EXPECT_TRUE(r.a->isInState("Fall"));
    r.a->setBool("jumping", true); // the second impulse
    r.run(0.2f);
    EXPECT_TRUE(r.a->isInState("DoubleJump"));
    r.a->setBool("jumping", false);
    r.run(0.8f);
    r.a->setBool("Gliding", true);
    r.run(0.5f);
    EXPECT_TRUE(r.a->isInState("Glide"));
    EXPECT_TRUE(r.a->getBool("CanMove"));
    r.a->setBool("Gliding", false);
    // Touching the ground leads through Land, and Idle must then follow by itself, since no
    // parameter changes between the two checks.
    r.a->setBool("isgrounded", true);
    r.run(0.2f);
    EXPECT_TRUE(r.a->isInState("Land"));
    r.run(0.6f);
    EXPECT_TRUE(r.a->isInState("Idle"));
}

TEST(HeroController, ThePunchComboChainsAndCallsItsHitsInOrder) {
    HeroRig r;
    r.run(0.1f);
    for (int i = 0; i < 3; ++i) {
        // The presses come 21 frames apart, close enough for each to continue the chain. A press
        // that came too late would start again with the first punch and record "Trail0" twice.
        r.a->setTrigger("punch");
        r.run(0.35f);
    }
    r.run(1.0f);
    // Each punch reports its trail, its own event and then the hit. Comparing the whole list also
    // catches an event that is missing, doubled or fired by another clip.
    const std::vector<std::string> expected = {"Trail0", "Rpunch",  "HitEvent",
                                               "Trail1", "Lpunch",  "HitEvent",
                                               "Trail2", "uppunch", "HitEvent"};
    EXPECT_EQ(r.events->calls, expected);
    EXPECT_TRUE(r.a->isInState("Idle"));
}

TEST(HeroController, ClimbingPicksItsMoveFromTheCrossedAxes) {
    HeroRig r;
    r.run(0.1f);
    for (const char* b : {"StartClimb", "ClimbIdle", "ClimbMove"})
        r.a->setBool(b, true);
    // The three bools rise together, and 42 frames are allowed for reaching the resting climb pose
    // with both axes still at zero.
    r.run(0.7f);
    EXPECT_TRUE(r.a->isInState("ClimbIdle"));
    // The climber writes the stick crossed: "horizontal" carries up/down, "vertical" sideways.
    r.a->setFloat("horizontal", -1);
    r.run(0.3f);
    EXPECT_TRUE(r.a->isInState("ClimbDown"));
    // The first axis goes back to zero before the second is set, so only one direction is asked
    // for at a time.
    r.a->setFloat("horizontal", 0);
    r.a->setFloat("vertical", 1);
    r.run(0.5f);
    EXPECT_TRUE(r.a->isInState("ClimbRight"));
    // The exit flag goes up in the same frame as the climb bools go down, so the controller sees
    // one request to leave.
    r.a->setBool("ExitClimb", true);
    for (const char* b : {"StartClimb", "ClimbIdle", "ClimbMove"})
        r.a->setBool(b, false);
    r.run(0.3f);
    EXPECT_TRUE(r.a->isInState("ClimbExit"));
    EXPECT_TRUE(r.a->applyRootMotion); // left the climb states that switch it off
}

TEST(HeroController, ArmedLayerPlaysOnTheUpperBodyOnly) {
    HeroRig r;
    r.run(0.1f);
    r.a->setBool("armed", true);
    // The "armed" bool only picks the state. The layer starts at weight 0, so without this line
    // the gun pose would not show on the bones.
    r.a->setLayerWeight(1, 1);
    r.run(0.5f);
    EXPECT_TRUE(r.a->isInState("ArmedIdle", 1));
    // The gun arm points forward; the legs still play the base layer's idle.
    Transform* arm = r.a->boneTransform(HumanBone::RightUpperArm);
    Transform* hand = r.a->boneTransform(HumanBone::RightHand);
    // The vector from upper arm to hand has to point mostly along +z. A share of 0.8 of its length
    // allows it to stray about 37 degrees from straight ahead.
    const Vec3 along = hand->position() - arm->position();
    EXPECT_GT(along.z, 0.8f * glm::length(along));
    r.a->setTrigger("reload");
    r.run(0.2f);
    EXPECT_TRUE(r.a->isInState("Reload", 1) || r.a->nextState(1).name == "Reload");
}

// A car entry as the car code sets it: "Left" picks the door side for getting in and the side
// the hero sits and gets out on; "SeatHeight" moves the seated hips from the usual seat.
TEST(HeroController, CarStatesFollowTheDoorSideAndTheSeatHeight) {
    // Pairs the value of "Left" at entry with the three states expected from it: getting in,
    // sitting and getting out.
    struct Side {
        bool left;
        const char *getIn, *sit, *getOut;
    };
    for (const Side& side : {Side{true, "CarGetIn", "CarSit", "CarGetOut"},
                             Side{false, "CarGetInRight", "CarSitRight", "CarGetOutRight"}}) {
        SCOPED_TRACE(side.sit);
        // A new engine and hero for each side keep parameters and states of the first round out of
        // the second.
        HeroRig r;
        r.run(0.2f);
        r.a->setBool("GetIn", true);
        r.a->setBool("Left", side.left);
        r.a->setInteger("VehicleType", 0);
        // The value 0.5 is the usual seat: the Seat layer has weight 0 there and full weight at
        // both 0 and 1.
        r.a->setFloat("SeatHeight", 0.5f);
        r.run(0.3f);
        EXPECT_TRUE(r.a->isInState(side.getIn));
        r.a->setBool("driving", true);
        r.run(1.3f);
        // Stops the round if the hero is not seated, since the hip heights measured below mean
        // something only in the sitting pose.
        ASSERT_TRUE(r.a->isInState(side.sit));
        const int seat = r.a->layerIndex("Seat");
        EXPECT_NEAR(r.a->layerWeight(seat), 0, 1e-4f);
        // Baseline for the two comparisons below. The low pose has to bring the hips at least 0.05
        // under it and the high pose at least 0.05 above it.
        const float usual = r.a->boneTransform(HumanBone::Hips)->localPosition().y;

        // Heights away from the usual seat lay the low or high pose over it, by how far.
        r.a->setFloat("SeatHeight", 0);
        r.run(0.4f);
        EXPECT_NEAR(r.a->layerWeight(seat), 1, 1e-4f);
        const float low = r.a->boneTransform(HumanBone::Hips)->localPosition().y;
        r.a->setFloat("SeatHeight", 1);
        r.run(0.4f);
        EXPECT_TRUE(r.a->isInState("SeatHigh", seat));
        const float high = r.a->boneTransform(HumanBone::Hips)->localPosition().y;
        EXPECT_LT(low, usual - 0.05f);
        EXPECT_GT(high, usual + 0.05f);

        // Getting out sets "Left" false; the hero still leaves by the side he came in.
        r.a->setBool("GetIn", false);
        // All the car flags drop before a frame runs. In the left-hand round "Left" is now false
        // while CarGetOut is still expected, so the exit side must follow from the sitting state
        // and not from the bool.
        r.a->setBool("driving", false);
        r.a->setBool("Left", false);
        r.run(0.3f);
        EXPECT_TRUE(r.a->isInState(side.getOut));
        r.run(1.2f);
        EXPECT_TRUE(r.a->isInState("Idle"));
        EXPECT_NEAR(r.a->layerWeight(seat), 0, 1e-4f);
    }
}

// A controller with two states, each carrying one of the behaviours.
const char* kBehaviours = R"({
  "parameters": [{"name": "go", "type": "bool"}, {"name": "Flag", "type": "bool"},
                 {"name": "Sticky", "type": "bool"}],
  "layers": [{"name": "Base", "states": [
    {"name": "A", "clip": "idle"},
    {"name": "B", "clip": "idle", "behaviours": [
        {"type": "keepBool", "boolName": "Flag", "status": true},
        {"type": "keepBool", "boolName": "Sticky", "status": true, "resetOnExit": false},
        {"type": "RootMotionOff", "ColliderTestTime": 0.5}]}],
   "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go"}]},
                   {"from": "B", "to": "A", "conditions": [{"parameter": "go", "mode": "ifNot"}]}]}]
})";

TEST(StateBehaviours, KeepBoolHoldsItsValueAndRootMotionOffSuspendsRootMotion) {
    CharacterRig rig;
    // The test controller names the clip "idle" in both states, so the clips are added before it
    // is registered.
    addCharacterClips(rig.engine);
    AnimLibrary::of(rig.engine).addControllerJson("behaviours", json::parse(kBehaviours));
    GameObject* o = createCharacter(rig.engine, "man1");
    auto* a = o->getComponent<Animator>();
    a->setController("behaviours");
    // Starts switched on, so that the false seen in B and the true seen after leaving can both be
    // put down to the behaviour.
    a->applyRootMotion = true;
    rig.run(0.1f);
    // Shows that the flag is off in A, which has no behaviours, so that its later true value must
    // come from B.
    EXPECT_FALSE(a->getBool("Flag"));

    a->setBool("go", true);
    rig.run(0.2f);
    EXPECT_TRUE(a->isInState("B"));
    EXPECT_FALSE(a->applyRootMotion);
    a->setBool("Flag", false); // the state writes it back at each update
    // One frame is enough, because the behaviour writes at each update and not only on entry.
    rig.run(1.0f / 60);
    EXPECT_TRUE(a->getBool("Flag"));

    a->setBool("go", false);
    // Leaving B runs the exit side of all three behaviours at once. The two keepBool entries
    // differ in "resetOnExit", which is why one flag falls and the other stays.
    rig.run(0.2f);
    EXPECT_TRUE(a->isInState("A"));
    EXPECT_FALSE(a->getBool("Flag"));  // reset on exit
    EXPECT_TRUE(a->getBool("Sticky")); // kept
    EXPECT_TRUE(a->applyRootMotion);
}

} // namespace
} // namespace fc::test
