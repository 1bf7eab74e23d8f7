/*
 * Checks that the physics world and the scene's transforms stay in step. A test builds objects,
 * advances time, then compares transforms, body state and ray hits with values worked out by hand.
 * The pile test makes its own Engine and runs whole frames, while the others share the fixture's
 * engine and world and advance them with steps(). Many checks depend on where a step falls between
 * a change and the reading of its effect, so keep that order when editing.
 */
#include "PhysicsFixture.h"

#include "platform/physics/MeshCollider.h"
#include "platform/physics/physics.h"

#include <vector>

namespace fc::test {
namespace {

using SyncTest = PhysicsTest;

// A pile of boxes and spheres dropped on the ground, pushed by a seeded force.
std::vector<Vec3> runPile() {
    // A fresh engine for each call, so nothing carries over from one run to the next, the random
    // generator included.
    Engine e;
    GameObject* g = e.createObject("Ground");
    // The ground is 1 thick and centred at -0.5, which puts its top at y 0.
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->size = {50, 1, 50};
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject* o = e.createObject("B" + std::to_string(i));
        // Five columns, three rows and a rising height: body 7 starts at x 1.4, y 5.2, z 0.4. The
        // offsets are small, so bodies land on one another and the result depends on many
        // contacts.
        o->transform().setPosition({(i % 5) * 0.7f, 1.0f + i * 0.6f, (i % 3) * 0.4f});
        o->transform().setEulerAngles({i * 7.0f, i * 13.0f, 0});
        if (i % 2)
            o->addComponent<SphereCollider>();
        else
            o->addComponent<BoxCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        // One draw per body, in creation order. An extra draw anywhere before this would shift the
        // masses that follow; they lie between 1 and 3.
        rb->mass = 1 + e.random().range(0.0f, 2.0f);
        bodies.push_back(o);
    }
    for (int f = 0; f < 150; ++f) {
        // The blast comes a third of a second in, and bodies[3] is one of the spheres, having an
        // odd index.
        if (f == 20)
            bodies[3]->getComponent<Rigidbody>()->AddExplosionForce(200, {1, 0, 0}, 8, 1,
                                                                    ForceMode::Impulse);
        e.frame(1.0f / 60);
    }
    std::vector<Vec3> out;
    for (GameObject* o : bodies) {
        // Two entries per body: position at 2 * body, angles right after it. A mismatch reported
        // at 7 is therefore the rotation of body 3.
        out.push_back(o->transform().position());
        out.push_back(o->transform().eulerAngles());
    }
    return out;
}

TEST_F(SyncTest, SameSceneGivesTheSameTrajectories) {
    const auto a = runPile();
    const auto b = runPile();
    // An assert, because the loop below indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    // Exact equality with no tolerance: the smallest difference in contact order or rounding
    // between the runs fails here.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << i;
}

TEST_F(SyncTest, KinematicFollowsItsTransformAndPushesDynamics) {
    ground();
    GameObject* pusher = box("Pusher", {-3, 0.5f, 0}, Vec3(1));
    body(pusher)->isKinematic = true;
    GameObject* crate = box("Crate", {0, 0.5f, 0}, Vec3(1));
    body(crate);
    for (int i = 0; i < 100; ++i) {
        // Moved in small strides, one before each step, so the pusher meets the crate on the way.
        // A single jump of 4 would put it on the far side at once.
        pusher->transform().translate({0.04f, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1, 1e-4f);
    // The pusher's right face ends at 1.5, so a crate 1 wide has its centre near 2; 1.8 leaves
    // room for contact slack.
    EXPECT_GT(crate->transform().position().x, 1.8f);
    RaycastHit hit;
    // A ray straight down at x 1 meets the pusher where it is now, which shows that its shape in
    // the world moved along with the transform.
    ASSERT_TRUE(world.raycast({1, 5, 0}, -kUp, hit, 10));
    EXPECT_EQ(hit.gameObject, pusher);
}

TEST_F(SyncTest, ChildCollidersFormOneBodyAndReparentingMovesThemBetweenBodies) {
    ground();
    GameObject* cart = engine.createObject("Cart");
    cart->transform().setPosition({0, 3, 0});
    Rigidbody* rb = body(cart, 2);
    // The cart has no collider of its own; its two parts sit at x -1 and 1, so their common centre
    // of mass falls at 0.
    for (float x : {-1.0f, 1.0f}) {
        GameObject* part = engine.createObject("Part", &cart->transform());
        part->transform().setLocalPosition({x, 0, 0});
        part->addComponent<BoxCollider>();
    }
    steps(100);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.05f); // both parts rest, level
    EXPECT_NEAR(rb->centerOfMass.x, 0, 1e-4f);
    EXPECT_NEAR(cart->transform().eulerAngles().z, 0, 1.0f);

    // A static pillar re-parented under the cart becomes part of it and moves with it.
    GameObject* pillar = box("Pillar", {5, 0.5f, 0}, Vec3(1));
    pillar->transform().setParent(&cart->transform());
    // Set after the re-parenting, since a local position is measured from the current parent: here
    // 1 above the cart's origin.
    pillar->transform().setLocalPosition({0, 1, 0});
    rb->setVelocity({3, 0, 0});
    steps(30);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(pillar->transform().position() + Vec3(0, 5, 0), -kUp, hit, 10));
    // The hit names the object that holds the collider, while its rigidbody is the one further up
    // on the cart.
    EXPECT_EQ(hit.gameObject, pillar);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(pillar->getComponent<Collider>()->attachedRigidbody(), rb);

    // Taken out again, it stays where it is as a static collider.
    pillar->transform().setParent(nullptr);
    steps(1);
    EXPECT_EQ(pillar->getComponent<Collider>()->attachedRigidbody(), nullptr);
    // Read after the detaching step, then compared exactly: a pillar still tied to a moving body
    // would drift from it.
    const Vec3 left = pillar->transform().position();
    steps(30);
    EXPECT_EQ(pillar->transform().position(), left);
}

TEST_F(SyncTest, CenterOfMassAndTeleports) {
    ground();
    GameObject* o = box("Tipper", {0, 2, 0}, {1, 2, 1});
    Rigidbody* rb = body(o);
    // The box is 2 high, so this puts the centre of mass 0.1 above its base.
    rb->setCenterOfMass({0, -0.9f, 0});
    steps(1);
    EXPECT_NEAR(rb->worldCenterOfMass().y, o->transform().position().y - 0.9f, 1e-3f);
    o->transform().setPosition({10, 5, 0}); // teleport keeps the velocity
    const float vy = rb->velocity().y;
    steps(1);
    EXPECT_NEAR(o->transform().position().x, 10, 1e-4f);
    EXPECT_LT(o->transform().position().y, 5.0f);
    // vy already holds one step of gravity. Had the step after the teleport started again from
    // rest, the speed would come out about equal to vy, not below it.
    EXPECT_LT(rb->velocity().y, vy);
}

TEST_F(SyncTest, DisabledBodyLeavesStaticCollidersAndClassesRegister) {
    ground();
    GameObject* o = box("Crate", {0, 3, 0}, Vec3(1));
    Rigidbody* rb = body(o);
    steps(10);
    // Switched off in mid-fall, when the body has speed, so an unchanged position below means that
    // motion really stopped.
    rb->setEnabled(false);
    const Vec3 held = o->transform().position();
    steps(10);
    EXPECT_EQ(o->transform().position(), held);
    EXPECT_EQ(o->getComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(world.raycast(held + Vec3(0, 5, 0), -kUp, 10.0f));
    rb->setEnabled(true);
    steps(10);
    EXPECT_LT(o->transform().position().y, held.y);

    registerPhysicsClasses();
    // Classes are looked up by name string, so a renamed or unregistered one shows up here and not
    // at compile time.
    for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider",
                             "MeshCollider", "CharacterController", "WheelCollider"})
        EXPECT_NE(findClass(name), nullptr) << name;
}

TEST_F(SyncTest, ConvexHullsRestAndContinuousCollisionStopsFastBodies) {
    ground();
    GameObject* rock = engine.createObject("Rock");
    rock->transform().setPosition({0, 2, 0});
    auto* hull = rock->addComponent<MeshCollider>();
    hull->convex = true;
    // A pyramid with its square base at y 0 and its tip at 1. The object's origin lies in the
    // base, hence a resting height of 0, not 0.5.
    hull->vertices = {
        {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}};
    body(rock);
    // A thin wall and a small bullet at 400 m/s: 8 m a step, far thicker than the wall.
    box("Wall", {0, 1, 20}, {4, 4, 0.1f});
    GameObject* shot = engine.createObject("Shot");
    shot->transform().setPosition({0, 1, 10});
    shot->addComponent<SphereCollider>()->radius = 0.05f;
    Rigidbody* bullet = body(shot, 0.01f, false);
    bullet->continuousCollision = true;
    // From z 10 the plain steps would land at 18 and then 26, on either side of the wall at 20
    // without once overlapping it. Testing end positions alone would miss the hit.
    bullet->setVelocity({0, 0, 400});
    steps(100);
    EXPECT_NEAR(rock->transform().position().y, 0, 0.05f); // the pyramid's base on the ground
    EXPECT_LT(shot->transform().position().z, 20.0f);
}

TEST_F(SyncTest, RestingBodiesSleepAndForcesWakeThem) {
    ground();
    // Placed at its resting height, so it has no fall to settle from before it can sleep.
    Rigidbody* rb = body(box("Crate", {0, 0.5f, 0}, Vec3(1)));
    steps(200);
    EXPECT_TRUE(rb->isSleeping());
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    // Checked with no step in between: the force wakes the body at once.
    EXPECT_FALSE(rb->isSleeping());
    steps(5);
    // Five steps are 0.1 s, and at nearly 5 m/s the crate climbs about 0.4 from its 0.5.
    EXPECT_GT(rb->transform().position().y, 0.6f);
    // The crate is still in the air here, so Sleep() takes effect on a moving body too.
    rb->Sleep();
    EXPECT_TRUE(rb->isSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->isSleeping());
}

} // namespace
} // namespace fc::test

namespace fc::test {
namespace {

// Counts shape reads, to show which colliders the world looks at in a step.
class CountingBox : public BoxCollider {
    FC_COMPONENT(CountingBox, fc::BoxCollider)
public:
    // Mutable, because shapeKey() is const and still has to count.
    mutable int reads = 0;
    ShapeKey shapeKey() const override {
        ++reads;
        return BoxCollider::shapeKey();
    }
};
void CountingBox::describe(ClassBuilder<CountingBox>&) {}

TEST_F(SyncTest, StaticCollidersAreReadOnlyWhenTheyChange) {
    ground();
    GameObject* lift = engine.createObject("Lift"); // moves without a body
    GameObject* wall = engine.createObject("Wall", &lift->transform());
    wall->transform().setPosition({0, 1, 5});
    auto* shape = wall->addComponent<CountingBox>();
    body(box("Crate", {3, 0.5f, 0}, Vec3(1)));
    steps(3);
    // The mask lets the ray see layer 0 alone. A miss gives -1, which no real distance can be, so
    // the layer check below can test for a negative value.
    auto distance = [&] {
        RaycastHit hit;
        return world.raycast({0, 1, 0}, kForward, hit, 100, 1u << 0) ? hit.distance : -1.0f;
    };
    // The wall's centre is 5 away and its half depth is 0.5.
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);

    // Cleared after the first steps, which had to read the new shape.
    shape->reads = 0;
    steps(20);
    EXPECT_EQ(shape->reads, 0); // standing still costs nothing

    lift->transform().setPosition({0, 0, 2}); // the parent moves it
    steps(1);
    EXPECT_NEAR(distance(), 6.5f, 1e-3f);

    // The wall is now centred at z 7 and 3 deep, so its near face should be at 5.5. The ray still
    // reports 6.5 until markChanged() is called.
    shape->size = {1, 1, 3}; // a field written in place is read after markChanged
    steps(1);
    EXPECT_NEAR(distance(), 6.5f, 1e-3f);
    shape->markChanged();
    steps(1);
    EXPECT_NEAR(distance(), 5.5f, 1e-3f);

    wall->setLayer(3); // a new layer is seen without a word
    steps(1);
    EXPECT_LT(distance(), 0);
    // The layer change has been taken in by now, so the steps go back to reading nothing.
    shape->reads = 0;
    steps(5);
    EXPECT_EQ(shape->reads, 0);
}

} // namespace
} // namespace fc::test
