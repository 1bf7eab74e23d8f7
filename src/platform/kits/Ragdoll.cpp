/*
 * Builds a physics skeleton on a humanoid's bones and switches it between following the animation
 * and falling freely. build() finds the bones, records the rest pose, then walks kParts to add a
 * collider, a body and a joint to each bone. SetRagdoll() flips the bodies between kinematic and
 * dynamic, and SetAllBones() turns the physics components on or off altogether. Both work through
 * `bodies`, which also tells whether the ragdoll is built, and both may be called before it is.
 */
#include "platform/kits/Ragdoll.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/IgnoreCollision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <array>

namespace fc {
namespace {

using B = HumanBone;
enum class Shape { Box, Capsule, Sphere };
enum class Kind { None, Cone, Hinge };
// Which way a limb swings or bends, from the character's axes.
enum class Side { Right, Forward, Backward };

// One row of the build table: the collider on `bone` reaches toward `end`, and the joint ties it
// to the body on `parent`. B::Count stands for none in `end` and `parent`. With totalMass 70, the
// hips' share of 0.16 gives a mass of 11.2.
struct Part {
    B bone, end, parent;
    Shape shape;
    Kind joint;
    float mass;    // share of the total
    float radius;  // of a capsule, as a share of its length
    float extend;  // capsule length as a share of the bone length (hands and feet)
    Side side;     // cone: secondary axis; hinge: the direction the limb bends toward
    float a, b, c; // cone: swing1, swing2, twist; hinge: low, high (degrees)
};

// Hips first so every parent body exists (and is written back) before its children.
constexpr std::array kParts{
    Part{B::Hips, B::Spine, B::Count, Shape::Box, Kind::None, 0.16f, 0, 1, Side::Right, 0, 0, 0},
    Part{B::Spine, B::Neck, B::Hips, Shape::Box, Kind::Cone, 0.22f, 0, 1, Side::Right, 30, 20, 20},
    Part{B::Head, B::Count, B::Spine, Shape::Sphere, Kind::Cone, 0.08f, 0, 1, Side::Right, 40, 30,
         40},
    Part{B::LeftUpperArm, B::LeftLowerArm, B::Spine, Shape::Capsule, Kind::Cone, 0.03f, 0.2f, 1,
         Side::Forward, 70, 60, 40},
    Part{B::LeftLowerArm, B::LeftHand, B::LeftUpperArm, Shape::Capsule, Kind::Hinge, 0.025f, 0.17f,
         1.35f, Side::Forward, 0, 140, 0},
    Part{B::RightUpperArm, B::RightLowerArm, B::Spine, Shape::Capsule, Kind::Cone, 0.03f, 0.2f, 1,
         Side::Forward, 70, 60, 40},
    Part{B::RightLowerArm, B::RightHand, B::RightUpperArm, Shape::Capsule, Kind::Hinge, 0.025f,
         0.17f, 1.35f, Side::Forward, 0, 140, 0},
    Part{B::LeftUpperLeg, B::LeftLowerLeg, B::Hips, Shape::Capsule, Kind::Cone, 0.12f, 0.17f, 1,
         Side::Right, 70, 30, 20},
    Part{B::LeftLowerLeg, B::LeftFoot, B::LeftUpperLeg, Shape::Capsule, Kind::Hinge, 0.085f, 0.13f,
         1.1f, Side::Backward, 0, 140, 0},
    Part{B::RightUpperLeg, B::RightLowerLeg, B::Hips, Shape::Capsule, Kind::Cone, 0.12f, 0.17f, 1,
         Side::Right, 70, 30, 20},
    Part{B::RightLowerLeg, B::RightFoot, B::RightUpperLeg, Shape::Capsule, Kind::Hinge, 0.085f,
         0.13f, 1.1f, Side::Backward, 0, 140, 0},
};

// Index of the component with the largest magnitude, sign ignored; ties go to the lower index. (0,
// -3, 1) gives 1.
int longestAxis(const Vec3& v) {
    const Vec3 a = glm::abs(v);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// Depth first, and `t` itself is not tested: a match deep under the first child wins over a later
// sibling.
Transform* findBelow(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name == name) return c;
        if (Transform* f = findBelow(*c, name)) return f;
    }
    return nullptr;
}

void collectBelow(Transform& t, std::vector<Transform*>& out) {
    for (Transform* c : t.children()) {
        out.push_back(c);
        collectBelow(*c, out);
    }
}

} // namespace

void Ragdoll::describe(ClassBuilder<Ragdoll>& c) {
    c.field("totalMass", &Ragdoll::totalMass);
    c.field("buildOnStart", &Ragdoll::buildOnStart);
    c.field("bodies", &Ragdoll::bodies);
    c.field("limpOnStart", &Ragdoll::limpOnStart);
    c.op("EnableRagdoll", &Ragdoll::EnableRagdoll);
    c.op("DisableRagdoll", &Ragdoll::DisableRagdoll);
    c.op("SetRagdoll", &Ragdoll::SetRagdoll);
    c.op("SetAllBones", &Ragdoll::SetAllBones);
}

Ragdoll* Ragdoll::buildFor(GameObject& root, float mass) {
    auto* r = root.getComponent<Ragdoll>();
    if (!r) r = root.addComponent<Ragdoll>();
    r->totalMass = mass;
    // An existing ragdoll keeps the masses it was built with; the new total counts only for a
    // later build. The component is returned even when build() fails, so check built().
    if (!r->built()) r->build();
    return r;
}

void Ragdoll::onStart() {
    if (buildOnStart && !built()) build();
    // Without bodies, limpOnStart does nothing here; it does not force a build when buildOnStart
    // is off.
    if (limpOnStart && built()) SetRagdoll(true);
}

// The animator's own mapping comes first; a search by the bone's standard name covers rigs without
// one.
Transform* Ragdoll::bone(HumanBone b) {
    if (b == B::Count) return nullptr;
    if (auto* a = gameObject().getComponent<Animator>())
        if (Transform* t = a->boneTransform(b)) return t;
    return findBelow(transform(), humanBoneName(b));
}

// The nearest body on this object or above it, never one of the bone bodies below.
Rigidbody* Ragdoll::characterBody() {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
    return nullptr;
}

// Records each transform below this object, not just the bones with bodies, because
// SetRagdoll(false) has to restore fingers and other small bones as well.
void Ragdoll::captureRest() {
    std::vector<Transform*> all;
    collectBelow(transform(), all);
    rest_.clear();
    for (Transform* t : all)
        rest_.push_back({t->gameObject().handle(), t->localPosition(), t->localRotation()});
}

bool Ragdoll::build() {
    if (built()) return true;
    const std::string who = "ragdoll of \"" + gameObject().name + "\": ";
    std::array<Transform*, static_cast<size_t>(B::Count)> bones{};
    // All bones are looked up before anything is added, so a rig that lacks one is left without
    // half a ragdoll.
    for (const Part& p : kParts)
        for (B b : {p.bone, p.end})
            if (b != B::Count && !(bones[static_cast<size_t>(b)] = bone(b))) {
                if (b == B::Neck) continue; // the head then joins straight to the chest
                logError(who + "no bone \"" + std::string(humanBoneName(b)) + "\"; not built");
                return false;
            }
    auto at = [&](B b) { return bones[static_cast<size_t>(b)]; };
    Transform* neck = at(B::Neck) ? at(B::Neck) : at(B::Head);
    const Vec3 right = transform().right(), forward = transform().forward();
    const float shoulders =
        glm::length(at(B::LeftUpperArm)->position() - at(B::RightUpperArm)->position());
    const float hipsWidth =
        glm::length(at(B::LeftUpperLeg)->position() - at(B::RightUpperLeg)->position());
    const float height = glm::length(at(B::Head)->position() - at(B::Hips)->position());
    captureRest();

    std::array<Rigidbody*, static_cast<size_t>(B::Count)> made{};
    Rigidbody* own = characterBody();
    for (const Part& p : kParts) {
        Transform& t = *at(p.bone);
        GameObject& o = t.gameObject();
        // The chest reaches to the neck, or to the head when there is no neck. The head has no end
        // bone, so its end is put above it along the character's up: with 0.6 between hips and
        // head, 0.12 higher.
        const Vec3 endWorld = p.bone == B::Spine  ? neck->position()
                              : p.end == B::Count ? t.position() + transform().up() * height * 0.2f
                                                  : at(p.end)->position();
        const Vec3 toEnd = t.inverseTransformPoint(endWorld);
        const float length = std::max(0.02f, glm::length(toEnd));
        Vec3 legsMid{0};
        switch (p.shape) {
        case Shape::Box: {
            auto* box = o.addComponent<BoxCollider>();
            const bool hips = p.bone == B::Hips;
            const float width = hips ? hipsWidth * 1.6f : shoulders * 0.9f;
            Vec3 from{0};
            if (hips) {
                // The hips box starts midway between the upper legs rather than at the hips bone,
                // so it covers the pelvis down to the leg joints.
                legsMid = t.inverseTransformPoint(
                    (at(B::LeftUpperLeg)->position() + at(B::RightUpperLeg)->position()) * 0.5f);
                from = legsMid;
            }
            const Vec3 span = toEnd - from;
            const int axis = longestAxis(span);
            // Bones may have their axes turned any way, so the box is sized by finding which local
            // axis runs along the bone and which lies across the character. With axis 1 along and
            // axis 0 across, 3 - 1 - 0 = 2 is the one left, and it gets the depth of 0.55 widths.
            // If both searches name the same axis, the initial sizes stay for the other two.
            Vec3 size(width, width, width * 0.55f);
            size[axis] = std::max(0.05f, std::abs(span[axis]));
            const int wide = longestAxis(t.inverseTransformDirection(right));
            if (wide != axis) {
                size[wide] = width;
                size[3 - axis - wide] = width * 0.55f;
            }
            box->size = size;
            box->center = (from + toEnd) * 0.5f;
            break;
        }
        case Shape::Capsule: {
            auto* cap = o.addComponent<CapsuleCollider>();
            cap->direction = longestAxis(toEnd);
            cap->radius = std::max(0.02f, length * p.radius);
            // The height is kept above two radii so that the capsule has a straight part. A lower
            // arm 0.25 long gets radius 0.0425 and height 0.3375; centred at 0.16875, it starts at
            // the elbow and passes the wrist by 0.0875 to cover the hand.
            cap->height = std::max(length * p.extend, cap->radius * 2 + 0.01f);
            cap->center = toEnd * (0.5f * p.extend);
            break;
        }
        case Shape::Sphere: {
            auto* s = o.addComponent<SphereCollider>();
            s->radius = std::max(0.04f, height * 0.16f);
            // Centred one radius along, so the sphere's surface passes through the head bone's
            // origin.
            s->center = glm::normalize(toEnd) * s->radius;
            break;
        }
        }
        auto* rb = o.addComponent<Rigidbody>();
        rb->mass = std::max(0.1f, totalMass * p.mass);
        rb->drag = 0.05f;
        rb->angularDrag = 0.85f;
        rb->isKinematic = true;
        made[static_cast<size_t>(p.bone)] = rb;
        if (own) ignoreCollision(*own, *rb);
        // Each new body is paired with those made before it and is appended only afterwards, so by
        // the end every pair of bone bodies ignores each other and none is paired with itself.
        for (const auto& other : bodies)
            if (other) ignoreCollision(*other, *rb);
        bodies.push_back(rb->handleAs<Rigidbody>());

        if (p.joint == Kind::None) continue;
        // Already filled, because kParts lists each parent before its children; a new row must
        // keep that order.
        Rigidbody* parent = made[static_cast<size_t>(p.parent)];
        const Vec3 along = glm::normalize(endWorld - t.position());
        const Vec3 sideWorld = p.side == Side::Right     ? right
                               : p.side == Side::Forward ? forward
                                                         : -forward;
        Joint* joint = nullptr;
        if (p.joint == Kind::Cone) {
            auto* j = o.addComponent<ConeTwistJoint>();
            j->swing1Limit = p.a;
            j->swing2Limit = p.b;
            j->twistLimit = p.c;
            j->secondaryAxis = t.inverseTransformDirection(sideWorld);
            joint = j;
        } else {
            auto* j = o.addComponent<HingeJoint>();
            j->lowLimit = p.a;
            j->highLimit = p.b;
            // Positive angles bend the limb toward `side`.
            j->secondaryAxis = t.inverseTransformDirection(along);
            // Turning about this axis by a positive angle moves the limb toward its side: a shin
            // along (0, -1, 0) bending toward (0, 0, -1) gives the axis (1, 0, 0). When the limb
            // already points along its side the product vanishes, and the character's right is
            // used instead.
            Vec3 hinge = glm::cross(along, sideWorld);
            if (glm::length(hinge) < 1e-3f) hinge = right;
            j->axis = t.inverseTransformDirection(glm::normalize(hinge));
            joint = j;
        }
        if (p.joint == Kind::Cone) joint->axis = t.inverseTransformDirection(along);
        joint->connectedBody = parent->handleAs<Rigidbody>();
        // The head turns about the neck when the rig has one, not about its own origin.
        if (p.bone == B::Head && neck != &t)
            joint->anchor = t.inverseTransformPoint(neck->position());
        joint->configure(&parent->transform());
    }
    // SetAllBones(false) may have come before the build; the new parts then start switched off
    // too.
    if (!bonesOn_) SetAllBones(false);
    return true;
}

void Ragdoll::SetRagdoll(bool on) {
    // A failed build leaves on_ and the animator as they were.
    if (on && !built() && !build()) return;
    if (on == on_) return;
    on_ = on;
    if (auto* a = gameObject().getComponent<Animator>()) a->setEnabled(!on);
    Rigidbody* own = characterBody();
    // A kinematic or absent character body hands over no motion, so the ragdoll then drops from
    // rest.
    const Vec3 velocity = own && !own->isKinematic ? own->velocity() : Vec3(0);
    for (const auto& h : bodies) {
        Rigidbody* rb = h.get();
        if (!rb) continue;
        rb->isKinematic = !on;
        if (on && own && rb->isActiveAndEnabled()) rb->setVelocity(velocity);
    }
    if (on) return;
    // Back to the pose the animation starts from; the animator overwrites what it drives.
    for (const RestPose& r : rest_)
        if (GameObject* b = r.bone.get()) {
            b->transform().setLocalPosition(r.position);
            b->transform().setLocalRotation(r.rotation);
        }
}

void Ragdoll::SetAllBones(bool on) {
    // Kept even when there are no bodies yet, so that build() can apply it.
    bonesOn_ = on;
    for (const auto& h : bodies) {
        Rigidbody* rb = h.get();
        if (!rb) continue;
        // Joints first so none outlives the body it holds.
        for (const auto& c : rb->gameObject().components())
            if (auto* j = dynamic_cast<Joint*>(c.get()); j && !on) j->setEnabled(false);
        for (const auto& c : rb->gameObject().components())
            if (dynamic_cast<Collider*>(c.get()) || c.get() == rb) c->setEnabled(on);
        // Joints come back last, when their own body is on; as `bodies` runs from the hips
        // outward, the parent's body is on by then too.
        for (const auto& c : rb->gameObject().components())
            if (auto* j = dynamic_cast<Joint*>(c.get()); j && on) j->setEnabled(true);
    }
}

} // namespace fc
