/*
 * Keeps the Bullet constraint of each enabled joint in step with its bodies. Enabling adds a
 * JointRec to the world's list; disabling drops the constraint, then the record. The constraint
 * itself is made in updateJoints, once the bodies it needs are live. The first such pass calls
 * configure to fix the connected frame from the current poses; later passes recompute the frames
 * and hand them to Bullet only when they moved. The same pass applies the ignore rules, and
 * dropJointsOf undoes both for one body.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace fc {
namespace {

// Rotations compare by absolute dot product because q and -q are the same turn. The tolerance
// passes about half a degree, but small changes still add up, since the caller keeps the frames
// last applied.
bool sameFrames(const JointFrames& x, const JointFrames& y) {
    constexpr float eps = 1e-5f;
    return glm::length(x.positionA - y.positionA) < eps &&
           glm::length(x.positionB - y.positionB) < eps &&
           std::abs(glm::dot(x.rotationA, y.rotationA)) > 1 - eps &&
           std::abs(glm::dot(x.rotationB, y.rotationB)) > 1 - eps;
}

// A point of `t`'s object in Bullet body space (origin at the centre of mass).
Vec3 bodySpace(const Transform& t, const Vec3& worldPoint, const Vec3& com) {
    // Undoes rotation and position but not scale. Unrotated, an object at x = 2, a point at x = 5
    // and a com of x = 1 give x = 2.
    return glm::inverse(t.rotation()) * (worldPoint - t.position()) - com;
}

} // namespace

void Joint::describe(ClassBuilder<Joint>& c) {
    c.field("connectedBody", &Joint::connectedBody);
    c.field("anchor", &Joint::anchor);
    c.field("connectedAnchor", &Joint::connectedAnchor);
    c.field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
    c.field("axis", &Joint::axis);
    c.field("secondaryAxis", &Joint::secondaryAxis);
    c.field("enableCollision", &Joint::enableCollision);
}

void Joint::onEnable() {
    if (rec_) return;
    auto r = std::make_unique<JointRec>();
    r->joint = this;
    rec_ = r.get();
    engine().service<PhysicsWorld>().impl().joints.push_back(std::move(r));
}

void Joint::onDisable() {
    JointRec* r = rec_;
    if (!r) return;
    rec_ = nullptr;
    auto* w = engine().findService<PhysicsWorld>();
    if (!w) return;
    PhysicsWorld::Impl& impl = w->impl();
    impl.dropJoint(*r);
    std::erase_if(impl.joints, [r](const std::unique_ptr<JointRec>& p) { return p.get() == r; });
}

bool Joint::isConnected() const {
    return rec_ && rec_->constraint;
}

void Joint::configure(const Transform* connected) {
    const Transform& t = transform();
    const Vec3 worldAnchor = t.transformPoint(anchor);
    const Quat worldRotation = t.rotation() * frameRotation();
    const Quat base = connected ? glm::inverse(connected->rotation()) : Quat(1, 0, 0, 0);
    if (autoConfigureConnectedAnchor)
        connectedAnchor = connected ? connected->inverseTransformPoint(worldAnchor) : worldAnchor;
    // Makes both frames coincide at this pose, so it becomes the joint's zero pose.
    connectedRotation_ = base * worldRotation;
    configured_ = true;
    wantsBody_ = connected != nullptr;
}

JointFrames Joint::frames(const Transform* connected, const Vec3& comA, const Vec3& comB) const {
    const Transform& t = transform();
    JointFrames f;
    f.positionA = bodySpace(t, t.transformPoint(anchor), comA);
    f.rotationA = frameRotation();
    if (connected) {
        f.positionB = bodySpace(*connected, connected->transformPoint(connectedAnchor), comB);
    } else {
        f.positionB = connectedAnchor;
    }
    f.rotationB = connectedRotation_;
    return f;
}

Quat Joint::basisFor(const Vec3& axis, const Vec3& secondary, bool axisLast) {
    Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
    // Removes the part of secondary along x: axis (1,0,0) with secondary (1,1,0) leaves (0,1,0).
    Vec3 y = secondary - x * glm::dot(secondary, x);
    if (glm::length(y) < 1e-4f) {
        // Secondary was zero or parallel to the axis, so take a coordinate axis that is clearly
        // not parallel: for x = (0,1,0) that is (1,0,0).
        const Vec3 helper = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        y = helper - x * glm::dot(helper, x);
    }
    y = glm::normalize(y);
    const Vec3 z = glm::cross(x, y);
    // Twist-style frames put the axis in column 0, hinge frames in column 2.
    const glm::mat3 m = axisLast ? glm::mat3(y, z, x) : glm::mat3(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

// ---- the world's side -----------------------------------------------------------------

void PhysicsWorld::Impl::dropJoint(JointRec& j) {
    if (!j.constraint) return;
    // The world holds a raw pointer, so the constraint must leave it before reset destroys it.
    // Both bodies are then woken, or a sleeping one would hang in place.
    world->removeConstraint(j.constraint.get());
    for (BodyRec* b : {j.a, j.b})
        if (b) b->body->activate(true);
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::unapplyIgnore(IgnoreRec& r) {
    if (!r.appliedA) return;
    r.appliedA->setIgnoreCollisionCheck(r.appliedB, false);
    r.appliedB->setIgnoreCollisionCheck(r.appliedA, false);
    r.appliedA = r.appliedB = nullptr;
}

// Must run while b.body still exists: dropping a joint wakes it and undoing a rule writes to it.
void PhysicsWorld::Impl::dropJointsOf(const BodyRec& b) {
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) dropJoint(*j);
    const btRigidBody* body = b.body.get();
    for (IgnoreRec& r : ignores)
        if (r.appliedA == body || r.appliedB == body) unapplyIgnore(r);
}

btTransform jointFrameA(const JointFrames& f) {
    return btTransform(toBt(f.rotationA), toBt(f.positionA));
}

btTransform jointFrameB(const JointFrames& f) {
    return btTransform(toBt(f.rotationB), toBt(f.positionB));
}

void PhysicsWorld::Impl::updateJoints() {
    std::erase_if(ignores, [this](IgnoreRec& r) {
        if (r.a && r.b) return false;
        unapplyIgnore(r);
        return true;
    });
    for (IgnoreRec& r : ignores) {
        Rigidbody* bodyA = r.a.get();
        Rigidbody* bodyB = r.b.get();
        BodyRec* recA = bodyA ? bodyA->rec() : nullptr;
        BodyRec* recB = bodyB ? bodyB->rec() : nullptr;
        // A rule waits here until both bodies are live, and again after unapplyIgnore has cleared
        // appliedA.
        if (r.appliedA || !recA || !recB) continue;
        r.appliedA = recA->body.get();
        r.appliedB = recB->body.get();
        r.appliedA->setIgnoreCollisionCheck(r.appliedB, true);
        r.appliedB->setIgnoreCollisionCheck(r.appliedA, true);
        refilter(r.appliedA);
    }
    for (auto& jp : joints) {
        JointRec& j = *jp;
        Joint& joint = *j.joint;
        Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
        BodyRec* a = own ? own->rec() : nullptr;
        Rigidbody* other = joint.connectedBody.get();
        BodyRec* b = other ? other->rec() : nullptr;
        // Once configured, the joint keeps its kind: if the connected body is lost, b is null,
        // ready is false and the constraint goes, with no fallback to the world.
        const bool toWorld = joint.configured() ? !joint.wantsBody() : !other;
        const bool ready = a && (toWorld || b) && a != b;
        // The constraint refers to particular Bullet bodies, so a changed record on either side
        // means building it anew.
        if (j.constraint && (!ready || j.a != a || j.b != (toWorld ? nullptr : b))) dropJoint(j);
        if (!ready) continue;
        const Transform* connected = toWorld ? nullptr : &other->transform();
        if (!joint.configured()) joint.configure(connected);
        const JointFrames f = joint.frames(connected, a->com, toWorld ? Vec3(0) : b->com);
        if (!j.constraint) {
            btRigidBody& rb = toWorld ? btTypedConstraint::getFixedBody() : *b->body;
            j.constraint = joint.createConstraint(*a->body, rb, f);
            world->addConstraint(j.constraint.get(), !joint.enableCollision);
            j.a = a;
            j.b = toWorld ? nullptr : b;
            j.frames = f;
        } else if (!sameFrames(f, j.frames)) {
            joint.setFrames(*j.constraint, f);
            j.frames = f;
        }
        // Runs on each pass, so edited limits reach an existing constraint without a rebuild.
        joint.applyLimits(*j.constraint);
    }
}

} // namespace fc
