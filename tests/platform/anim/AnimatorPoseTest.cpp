// Pose output: clip sampling, layer weights and masks, root motion, IK and bone lookup.
#include "AnimTestRig.h"

#include "platform/anim/TwoBoneIk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fc::test {
namespace {

// Checks the poses an Animator writes to a small rig, using one controller given here as JSON. The
// Animator tests build the rig, set weights, goals or flags, run frames and compare transforms
// with values worked out from the keys; one test calls the two-bone solver directly. In a key the
// first number is the time and the rest the value, so walk carries the root 1.5 along z in 1 s and
// aim holds the spine at a yaw of 90. Aim also rolls the leg by 90, which the UpperBody mask has
// to keep out.
const char* kController = R"({
  "parameters": [{"name": "armed", "type": "bool"}],
  "clips": [
    {"name": "walk", "length": 1, "loop": true, "tracks": [
      {"bone": "", "position": [[0, 0, 0, 0], [1, 0, 0, 1.5]]},
      {"bone": "Spine", "rotation": [[0, 0, 0, 0], [1, 0, 0, 0]]},
      {"bone": "RightUpperLeg", "rotation": [[0, 0, 0, 0], [0.5, 40, 0, 0], [1, 0, 0, 0]]}]},
    {"name": "aim", "length": 1, "loop": true, "tracks": [
      {"bone": "Spine", "rotation": [[0, 0, 90, 0]]},
      {"bone": "RightUpperLeg", "rotation": [[0, 0, 0, 90]]}]}
  ],
  "layers": [
    {"name": "Base", "states": [{"name": "Walk", "clip": "walk"}]},
    {"name": "UpperBody", "weight": 0.5, "mask": ["Spine"], "ikPass": true,
     "states": [{"name": "Aim", "clip": "aim"}]}
  ]
})";

// Reaches the right hand for a scene point during the IK pass of layer 1.
class HandReach : public Component {
    FC_COMPONENT(HandReach, Component)
public:
    Vec3 goal{0};
    float weight = 1;
    int passes = 0;
    void onIkPass(int layer) override {
        ++passes;
        auto* a = gameObject().getComponent<Animator>();
        // UpperBody is the one layer with ikPass set, so the callback has to name index 1 and not
        // the base layer.
        EXPECT_EQ(layer, 1);
        a->setIkPosition(IkGoal::RightHand, goal);
        a->setIkPositionWeight(IkGoal::RightHand, weight);
    }
};
void HandReach::describe(ClassBuilder<HandReach>&) {}

// Euler angles can come back just under 360 for a yaw slightly below 0. Taken as a difference from
// 0, 359.9 becomes -0.1 and fits a small tolerance.
float yawOf(Transform& t) {
    return deltaAngle(0, t.localEulerAngles().y);
}

TEST(AnimatorPose, ClipSamplesAreWrittenToTheBones) {
    AnimTestRig rig(kController);
    rig.animator->setLayerWeight(1, 0);
    rig.run(0.25f); // halfway up the 0 -> 40 -> 0 leg swing
    EXPECT_NEAR(rig.t("RightUpperLeg").localEulerAngles().x, 20, 0.5f);
    // Fifteen more frames bring the clip to 0.5 s, the key at the top of the swing.
    rig.run(0.25f);
    EXPECT_NEAR(rig.t("RightUpperLeg").localEulerAngles().x, 40, 0.5f);
    EXPECT_EQ(rig.t("RightHand").localPosition(), Vec3(0.3f, 0, 0)); // not animated: untouched
}

// A rider's body is built when it is first shown; parameters set before must not look for
// its bones yet.
TEST(AnimatorPose, BonesOfAnInactiveObjectAreFoundWhenItFirstUpdates) {
    AnimTestRig rig(kController);
    LogCapture log;
    GameObject* rider = rig.engine.createObject("Rider");
    rider->setActive(false);
    auto* a = rider->addComponent<Animator>();
    a->controller = "test";
    // The rider is inactive and has no bones at this point, so a lookup made here that logged its
    // failure would be caught by the error count at the end.
    a->setBool("armed", true);
    GameObject* hips = rig.bone("Hips", rider, {0, 1, 0});
    rig.bone("Spine", hips, {0, 0.2f, 0});
    GameObject* leg = rig.bone("RightUpperLeg", hips, {0.1f, 0, 0});
    rider->setActive(true);
    rig.run(0.25f);
    EXPECT_TRUE(a->getBool("armed"));
    EXPECT_NEAR(leg->transform().localEulerAngles().x, 20, 0.5f);
    EXPECT_EQ(log.errorCount(), 0);
}

TEST(AnimatorPose, UpperLayerBlendsByWeightInsideItsMaskOnly) {
    AnimTestRig rig(kController);
    struct Case {
        float weight, spineYaw;
    };
    // Walk keeps the spine at 0 and aim at 90, so the yaw is 90 times the weight: 0.5 gives 45.
    // Both are constant over time, so one frame per case is enough.
    for (const Case c : {Case{0, 0}, Case{0.5f, 45}, Case{1, 90}}) {
        rig.animator->setLayerWeight(1, c.weight);
        rig.run(1.0f / 60);
        EXPECT_NEAR(yawOf(rig.t("Spine")), c.spineYaw, 0.5f) << "weight " << c.weight;
        EXPECT_NEAR(rig.t("RightUpperLeg").localEulerAngles().z, 0,
                    0.5f); // legs are outside the mask
    }
    EXPECT_FLOAT_EQ(rig.animator->layerWeight(0), 1.0f);
    rig.animator->setLayerWeight(0, 0.2f); // the base layer stays at full weight
    EXPECT_FLOAT_EQ(rig.animator->layerWeight(0), 1.0f);
}

TEST(AnimatorPose, RootMotionMovesTheObjectOnlyWhenOn) {
    AnimTestRig rig(kController);
    rig.hero->transform().setEulerAngles({0, 90, 0}); // clip forward is the object's forward
    rig.run(0.5f);
    // One frame of walk covers 1.5 / 60 = 0.025. It is expected on z although the hero is turned
    // by 90 degrees, so the delta is in the hero's own frame, and it is reported even while it is
    // not applied.
    EXPECT_NEAR(rig.animator->deltaPosition().z, 1.5f / 60, 1e-3f);
    EXPECT_NEAR(glm::length(rig.hero->transform().position()), 0, 1e-5f);
    rig.animator->applyRootMotion = true;
    // The clip runs from 0.5 s past its end to 0.5 s again, so plain differences between sampled
    // positions would add up to 0. The wrap has to count as forward travel for the hero to gain
    // 1.5, along world x because of its yaw.
    rig.run(1.0f); // one full loop, across the wrap
    EXPECT_NEAR(rig.hero->transform().position().x, 1.5f, 0.03f);
    EXPECT_NEAR(rig.hero->transform().position().z, 0, 1e-3f);
}

TEST(AnimatorPose, IkPassBringsTheHandToItsGoal) {
    AnimTestRig rig(kController);
    rig.animator->setLayerWeight(1, 0); // keep the spine still; the IK pass still runs
    rig.run(1.0f / 60);
    // Added after the first frame, so passes ends at 2: one call for each of the two cases.
    auto* reach = rig.hero->addComponent<HandReach>();
    const Vec3 shoulder = rig.t("RightUpperArm").position();
    struct Case {
        Vec3 goal;
        float weight;
        Vec3 expected;
    };
    // near is about 0.41 from the shoulder, the root of 0.04 + 0.09 + 0.04, and so within the
    // arm's 0.3 + 0.3 = 0.6. far is 2 away, so the hand stops at 0.6 on the way to it.
    const Vec3 near = shoulder + Vec3(0.2f, -0.3f, 0.2f);
    const Vec3 far = shoulder + Vec3(0, 0, 2);
    const Case cases[] = {
        {near, 1, near}, {far, 1, shoulder + Vec3(0, 0, 0.6f)}, // out of reach: straight toward it
    };
    for (const Case& c : cases) {
        reach->goal = c.goal;
        reach->weight = c.weight;
        rig.run(1.0f / 60);
        EXPECT_LT(glm::distance(rig.t("RightHand").position(), c.expected), 2e-3f);
        // Bone lengths survive the solve.
        EXPECT_NEAR(glm::distance(rig.t("RightLowerArm").position(), rig.t("RightHand").position()),
                    0.3f, 1e-4f);
    }
    EXPECT_EQ(reach->passes, 2);
}

TEST(TwoBoneIk, PartialWeightStopsPartWay) {
    Engine engine;
    GameObject* a = engine.createObject("a");
    GameObject* b = engine.createObject("b", &a->transform());
    GameObject* c = engine.createObject("c", &b->transform());
    b->transform().setLocalPosition({1, 0, 0});
    // The 0.01 keeps the three joints off a single line, so they span a plane for the bend.
    c->transform().setLocalPosition({1, 0.01f, 0});
    const Vec3 start = c->transform().position();
    const Vec3 goal{1, 1, 0};
    // At half weight the end joint should stop midway between its start (2, 0.01, 0) and the goal
    // (1, 1, 0), at (1.5, 0.505, 0).
    solveTwoBoneIk(a->transform(), b->transform(), c->transform(), goal, 0.5f);
    EXPECT_LT(glm::distance(c->transform().position(), glm::mix(start, goal, 0.5f)), 1e-3f);
}

TEST(AnimatorPose, HumanBonesFollowTheMappingThenTheirOwnNames) {
    AnimTestRig rig(kController);
    GameObject* head = rig.engine.createObject("mixamo_head", &rig.t("Spine"));
    // This object is not named Head, so the mapping is what finds it, by a path that starts below
    // the hero. RightLowerArm has no entry and is found by its own name; LeftHand has neither and
    // gives null.
    rig.animator->humanBones = {{"Head", "Hips/Spine/mixamo_head"}};
    EXPECT_EQ(rig.animator->boneTransform(HumanBone::Head), &head->transform());
    EXPECT_EQ(rig.animator->boneTransform(HumanBone::RightLowerArm), &rig.t("RightLowerArm"));
    EXPECT_EQ(rig.animator->boneTransform(HumanBone::LeftHand), nullptr);
    EXPECT_EQ(humanBoneFromName("UpperChest"), HumanBone::UpperChest);
}

} // namespace
} // namespace fc::test
