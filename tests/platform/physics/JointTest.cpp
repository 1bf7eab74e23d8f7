// Joints: limits held, swing held, and a lost or disabled partner removing the constraint.
#include "PhysicsFixture.h"

#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/IgnoreCollision.h"

namespace fc::test {
namespace {

class JointTest : public PhysicsTest {
protected:
    // A kinematic holder at `pos` and a 1 m bar hanging from it (pivot at the bar's top).
    Rigidbody* holder = nullptr;
    Rigidbody* bar = nullptr;
    void hang(const Vec3& pos) {
        holder = body(box("Holder", pos, Vec3(0.2f)));
        holder->isKinematic = true;
        bar = body(box("Bar", pos - Vec3(0, 0.5f, 0), {0.1f, 1, 0.1f}));
    }
    template <class J>
    J* join() {
        auto* j = bar->gameObject().addComponent<J>();
        j->connectedBody = holder->handleAs<Rigidbody>();
        j->anchor = {0, 0.5f, 0};
        return j;
    }
    Vec3 anchorGap(const Joint& j) {
        const Vec3 a = bar->transform().transformPoint(j.anchor);
        const Vec3 b = holder->transform().transformPoint(j.connectedAnchor);
        return a - b;
    }
};

// Angle of `t` about the world axis relative to the identity pose, in degrees.
float angleAbout(const Transform& t, const Vec3& axis) {
    const Quat q = t.rotation();
    return glm::degrees(2 * std::atan2(glm::dot(Vec3(q.x, q.y, q.z), axis), q.w));
}

TEST_F(JointTest, HingeTurnsOnlyAboutItsAxisAndStopsAtEachLimit) {
    hang({0, 3, 0});
    auto* hinge = join<HingeJoint>();
    hinge->axis = {0, 0, 1};
    hinge->lowLimit = -30;
    hinge->highLimit = 60;
    struct Case {
        float torque;
        float limit;
    };
    for (const Case c : {Case{40, 60}, Case{-40, -30}}) {
        for (int i = 0; i < 100; ++i) {
            bar->AddTorque({3, 3, c.torque}); // the off-axis part must not turn it
            steps(1);
        }
        SCOPED_TRACE(c.limit);
        EXPECT_TRUE(hinge->isConnected());
        EXPECT_NEAR(angleAbout(bar->transform(), {0, 0, 1}), c.limit, 3);
        EXPECT_NEAR(hinge->angle(), c.limit, 3);
        EXPECT_NEAR(angleAbout(bar->transform(), {1, 0, 0}), 0, 2);
        EXPECT_NEAR(angleAbout(bar->transform(), {0, 1, 0}), 0, 2);
        EXPECT_LT(glm::length(anchorGap(*hinge)), 0.03f);
    }
}

TEST_F(JointTest, ConeTwistKeepsTheBarInsideItsSwingCone) {
    hang({0, 3, 0});
    auto* cone = join<ConeTwistJoint>();
    cone->axis = {0, -1, 0};
    cone->swing1Limit = 25;
    cone->swing2Limit = 25;
    cone->twistLimit = 10;
    auto tilt = [&] {
        const Vec3 down = bar->transform().transformDirection({0, -1, 0});
        return glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f)));
    };
    // Pushed out along X, then along -Z: it rests on the cone's edge each time; the limit
    // is enforced by the solver, so the first hit may overshoot a little.
    for (const Vec3 push : {Vec3(10, 0, 0), Vec3(0, 0, -10)}) {
        float widest = 0;
        for (int i = 0; i < 75; ++i) {
            bar->AddForceAtPosition(push, bar->transform().transformPoint({0, -0.5f, 0}));
            steps(1);
            widest = std::max(widest, tilt());
            ASSERT_LT(glm::length(anchorGap(*cone)), 0.05f);
        }
        EXPECT_LT(widest, 25 + 6);
        EXPECT_NEAR(tilt(), 25, 2);
    }
}

TEST_F(JointTest, WorldJointHoldsTheBodyWhereItWasConnected) {
    bar = body(box("Bar", {0, 2.5f, 0}, {0.1f, 1, 0.1f}));
    auto* hinge = bar->gameObject().addComponent<HingeJoint>();
    hinge->anchor = {0, 0.5f, 0};
    steps(50);
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_NEAR(bar->transform().transformPoint(hinge->anchor).y, 3, 0.03f);
}

TEST_F(JointTest, LosingThePartnerOrDisablingTheJointLetsTheBodyFall) {
    for (const bool destroyPartner : {true, false}) {
        SCOPED_TRACE(destroyPartner);
        hang({0, 3, 0});
        auto* hinge = join<HingeJoint>();
        steps(5);
        ASSERT_TRUE(hinge->isConnected());
        const float y = bar->transform().position().y;
        if (destroyPartner)
            engine.destroy(&holder->gameObject());
        else
            hinge->setEnabled(false);
        steps(20);
        EXPECT_FALSE(hinge->isConnected());
        EXPECT_LT(bar->transform().position().y, y - 0.5f);
        engine.destroy(&bar->gameObject());
        steps(1);
    }
}

TEST_F(JointTest, IgnoredPairPassesThroughEachOtherUntilTheRuleIsLifted) {
    Rigidbody* floor = body(box("Floor", {0, 0, 0}, {4, 0.2f, 4}));
    floor->isKinematic = true;
    Rigidbody* a = body(box("A", {0, 1, 0}, Vec3(0.5f)));
    Rigidbody* b = body(box("B", {1.2f, 1, 0}, Vec3(0.5f)));
    ignoreCollision(*a, *floor);
    a->setEnabled(false); // the rule outlives a disable
    a->setEnabled(true);
    steps(60);
    EXPECT_LT(a->transform().position().y, -1);
    EXPECT_NEAR(b->transform().position().y, 0.35f, 0.05f);
    ignoreCollision(*b, *floor);
    ignoreCollision(*b, *floor, false);
    steps(10);
    EXPECT_NEAR(b->transform().position().y, 0.35f, 0.05f);
}

} // namespace
} // namespace fc::test
