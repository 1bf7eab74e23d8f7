// The ragdoll: kinematic while off, a connected body that falls and settles when on, the
// animated pose back when off again, bones off for seats, and safe destruction.
#include "platform/kits/Ragdoll.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace fc::test {
namespace {

// Idle holds the left leg 20° forward and the spine still.
const char* kController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true, "tracks": [
      {"bone": "LeftUpperLeg", "rotation": [[0, 20, 0, 0]]},
      {"bone": "Spine", "rotation": [[0, 0, 0, 0]]}]}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "idle"}]}]
})";

// A 1.7 m humanoid in a T-pose standing on a floor, hips at 1 m.
struct RagdollRig {
    // The objects live in the engine, so hero and animator are borrowed pointers and must not be
    // used once a test destroys the hero.
    Engine engine;
    GameObject* hero = nullptr;
    Animator* animator = nullptr;

    // The offset is relative to the parent, so the offsets add up along a chain of bones.
    GameObject* bone(const char* name, GameObject* parent, Vec3 local) {
        GameObject* o = engine.createObject(name, &parent->transform());
        o->transform().setLocalPosition(local);
        return o;
    }
    // x is -1 or 1 and mirrors the limb. Going outward, a hand ends at 0.05 + 0.12 + 0.28 + 0.25 =
    // 0.7 m from the middle, and a foot at 1 - 0.05 - 0.43 - 0.42 = 0.1 m above the floor.
    void limbs(const char* side, float x, GameObject* chest, GameObject* hips) {
        const std::string s = side;
        GameObject* shoulder = bone((s + "Shoulder").c_str(), chest, {x * 0.05f, 0.15f, 0});
        GameObject* upper = bone((s + "UpperArm").c_str(), shoulder, {x * 0.12f, 0, 0});
        GameObject* lower = bone((s + "LowerArm").c_str(), upper, {x * 0.28f, 0, 0});
        bone((s + "Hand").c_str(), lower, {x * 0.25f, 0, 0});
        GameObject* thigh = bone((s + "UpperLeg").c_str(), hips, {x * 0.1f, -0.05f, 0});
        GameObject* shin = bone((s + "LowerLeg").c_str(), thigh, {0, -0.43f, 0});
        bone((s + "Foot").c_str(), shin, {0, -0.42f, 0});
    }

    explicit RagdollRig(bool withBody = false) {
        GameObject* floor = engine.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->size = {40, 1, 40};
        // The name given here is the one animator->controller refers to at the end of the
        // constructor.
        AnimLibrary::of(engine).addControllerJson("test", json::parse(kController));
        hero = engine.createObject("Hero");
        // The capsule reaches from y = 0 to 1.8 and so surrounds the torso bones. With gravity off
        // it is not pressed onto the floor, and a velocity given to it can persist.
        if (withBody) {
            auto* capsule = hero->addComponent<CapsuleCollider>();
            capsule->center = {0, 0.9f, 0};
            capsule->height = 1.8f;
            capsule->radius = 0.3f;
            auto* rb = hero->addComponent<Rigidbody>();
            rb->mass = 70;
            rb->useGravity = false;
        }
        // Adding the offsets puts the spine at 1.1 m, the chest at 1.25, the neck at 1.47 and the
        // head at 1.57.
        GameObject* hips = bone("Hips", hero, {0, 1, 0});
        GameObject* spine = bone("Spine", hips, {0, 0.1f, 0});
        GameObject* chest = bone("Chest", spine, {0, 0.15f, 0});
        GameObject* neck = bone("Neck", chest, {0, 0.22f, 0});
        bone("Head", neck, {0, 0.1f, 0});
        limbs("Left", -1, chest, hips);
        limbs("Right", 1, chest, hips);
        animator = hero->addComponent<Animator>();
        animator->controller = "test";
    }

    void run(float seconds) {
        // Rounds to whole frames, so run(1.0f / 60) gives one frame even if the product lands just
        // below 1.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60);
    }
    // The lookup result is dereferenced at once, so the named bone must still exist.
    Transform& t(const char* name) { return engine.findObject(name)->transform(); }
    std::vector<Joint*> joints() { return hero->getComponentsInChildren<Joint>(); }
    // The largest distance between a joint's two anchors.
    float widestGap() {
        // Both anchors are taken to world space, where they coincide while a joint holds
        // perfectly. The distance between them is how far the joint has been pulled apart.
        float widest = 0;
        for (Joint* j : joints()) {
            Rigidbody* parent = j->connectedBody.get();
            // A joint without a connected body has no second anchor to measure against.
            if (!parent) continue;
            const Vec3 a = j->transform().transformPoint(j->anchor);
            const Vec3 b = parent->transform().transformPoint(j->connectedAnchor);
            widest = std::max(widest, glm::length(a - b));
        }
        return widest;
    }
};

TEST(Ragdoll, BuildsKinematicBodiesThatFollowTheAnimation) {
    RagdollRig rig;
    Ragdoll* r = Ragdoll::buildFor(*rig.hero);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->built());
    EXPECT_EQ(r->bodies.size(), 11u);
    // The bodies form a tree: every body but the root hangs on one joint, so 11 bodies need 10
    // joints.
    EXPECT_EQ(rig.joints().size(), 10u);
    EXPECT_FALSE(r->IsRagdoll());
    rig.run(1);
    for (const auto& h : r->bodies) {
        Rigidbody* b = h.get();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isKinematic);
    }
    // The 20 degrees come from the idle clip in kController, so the animation still moves bones
    // that carry kinematic bodies.
    EXPECT_NEAR(rig.t("LeftUpperLeg").localEulerAngles().x, 20, 0.5f);
    EXPECT_NEAR(rig.t("Hips").position().y, 1, 1e-4f); // the animated pose stands still
    EXPECT_TRUE(rig.animator->enabled());
}

TEST(Ragdoll, MissingBoneLeavesItUnbuiltAndLogs) {
    RagdollRig rig;
    rig.engine.destroy(rig.engine.findObject("LeftFoot"));
    rig.run(0.1f);
    // Capturing has to begin before buildFor, which is where the error is logged.
    LogCapture log;
    Ragdoll* r = Ragdoll::buildFor(*rig.hero);
    EXPECT_FALSE(r->built());
    EXPECT_TRUE(log.has(LogLevel::Error, "LeftFoot"));
    r->SetRagdoll(true); // nothing to switch: stays off
    EXPECT_FALSE(r->IsRagdoll());
}

TEST(Ragdoll, SwitchedOnFallsStaysConnectedAndSettles) {
    RagdollRig rig;
    rig.hero->addComponent<Ragdoll>(); // built before the first frame
    rig.run(0.2f);
    Ragdoll* r = rig.hero->getComponent<Ragdoll>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->built());
    // The switch comes before the shove because a kinematic body does not respond to forces.
    r->SetRagdoll(true);
    // Balanced on straight legs it could stand; a shove on the chest topples it.
    r->bodies[1]->AddForce({0, 0, -2}, ForceMode::VelocityChange);
    EXPECT_TRUE(r->IsRagdoll());
    EXPECT_FALSE(rig.animator->enabled());
    float widest = 0;
    // Steps one frame at a time for 4 s, so a joint that opens briefly during the fall is caught
    // even if it closes again before the end.
    for (int i = 0; i < 4 * 60; ++i) {
        rig.run(1.0f / 60);
        widest = std::max(widest, rig.widestGap());
    }
    EXPECT_LT(widest, 0.08f);
    EXPECT_LT(rig.t("Hips").position().y, 0.35f);
    EXPECT_GT(rig.t("Head").position().y, 0.0f); // on the floor, not through it
    for (const auto& b : r->bodies) {
        EXPECT_FALSE(b->isKinematic);
        EXPECT_LT(b->speed(), 0.3f) << b->gameObject().name;
    }
}

TEST(Ragdoll, SwitchedOffReturnsToTheAnimatedPose) {
    RagdollRig rig;
    Ragdoll* r = Ragdoll::buildFor(*rig.hero);
    rig.run(0.1f);
    r->EnableRagdoll();
    r->bodies[1]->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    rig.run(1.5f);
    // Makes sure the body really fell; otherwise the checks for the restored pose would pass
    // without anything being restored.
    ASSERT_LT(rig.t("Hips").position().y, 0.6f);
    r->SetRagdoll(false);
    rig.run(0.1f);
    EXPECT_FALSE(r->IsRagdoll());
    EXPECT_TRUE(rig.animator->enabled());
    for (const auto& h : r->bodies) {
        Rigidbody* b = h.get();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isKinematic);
    }
    EXPECT_NEAR(rig.t("Hips").position().y, 1, 1e-3f);
    EXPECT_NEAR(rig.t("LeftUpperLeg").localEulerAngles().x, 20, 0.5f);
    // The arm offsets add up to 0.7 m on the left side. The clip has no arm tracks, so this covers
    // bones that the animation does not drive.
    EXPECT_NEAR(rig.t("LeftHand").position().x, -0.7f, 1e-3f);
}

TEST(Ragdoll, CarriesTheCharactersVelocityAndIgnoresItsCapsule) {
    RagdollRig rig(true);
    Ragdoll* r = Ragdoll::buildFor(*rig.hero);
    auto* body = rig.hero->getComponent<Rigidbody>();
    rig.run(0.1f);
    body->setVelocity({0, 0, 4});
    rig.run(0.5f);
    // Inside the capsule the kinematic bones never pushed the character.
    EXPECT_NEAR(body->velocity().z, 4, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
    r->SetRagdoll(true);
    rig.run(1.0f / 60);
    // One frame after the switch the first body should still move at about the character's 4 m/s.
    // The wide tolerance leaves room for the joints and contacts acting in that frame.
    EXPECT_NEAR(r->bodies[0]->velocity().z, 4, 0.5f);
}

TEST(Ragdoll, AllBonesOffLeavesNoColliderOrJointActive) {
    RagdollRig rig;
    Ragdoll* r = Ragdoll::buildFor(*rig.hero);
    rig.run(0.1f);
    r->SetAllBones(false);
    rig.run(0.1f);
    EXPECT_FALSE(r->AllBonesOn());
    // This hero was built without its own capsule, so the colliders found here belong to the
    // bones.
    for (Collider* c : rig.hero->getComponentsInChildren<Collider>())
        EXPECT_FALSE(c->isActiveAndEnabled()) << c->gameObject().name;
    for (Joint* j : rig.joints())
        EXPECT_FALSE(j->isConnected());
    r->SetAllBones(true);
    rig.run(0.1f);
    for (Collider* c : rig.hero->getComponentsInChildren<Collider>())
        EXPECT_TRUE(c->isActiveAndEnabled());
    for (Joint* j : rig.joints())
        EXPECT_TRUE(j->isConnected());
}

TEST(Ragdoll, DestroyingPartsOrTheWholeCharacterMidFallIsSafe) {
    RagdollRig rig;
    Ragdoll* r = Ragdoll::buildFor(*rig.hero);
    rig.run(0.1f);
    r->SetRagdoll(true);
    rig.run(0.3f);
    rig.engine.destroy(rig.engine.findObject("LeftLowerArm")); // a limb torn off
    rig.run(0.3f);
    // Four switches follow each other with no frame between them, so each one meets the state the
    // last one just left, and does so with a limb already destroyed.
    r->SetAllBones(false);
    r->SetAllBones(true);
    r->SetRagdoll(false);
    r->SetRagdoll(true);
    rig.run(0.2f);
    rig.engine.destroy(rig.hero);
    rig.run(0.5f);
    // Bones are children of the hero and must go with it. Neither r nor rig.hero may be used after
    // this point.
    EXPECT_EQ(rig.engine.findObject("Hips"), nullptr);
}

} // namespace
} // namespace fc::test
