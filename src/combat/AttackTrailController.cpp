/*
 * Hangs one shared trail on the limb chosen by a strike's number: the scene's own object if set,
 * otherwise the animator's matching bone. A missing trail or limb leaves everything as it was.
 */
#include "combat/AttackTrailController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"

void AttackTrailController::describe(fc::ClassBuilder<AttackTrailController>& c) {
    using T = AttackTrailController;
    c.field("trail", &T::trail);
    c.field("rightHand", &T::rightHand);
    c.field("leftHand", &T::leftHand);
    c.field("rightFoot", &T::rightFoot);
    c.field("leftFoot", &T::leftFoot);
    c.op("SetTrailParent", &T::SetTrailParent);
}

// A limb the scene leaves empty is the animator's bone of that name.
fc::GameObject* AttackTrailController::boneFor(int32_t type) {
    fc::Animator* a = gameObject().getComponentInChildren<fc::Animator>();
    if (!a) return nullptr;
    // This split must match the one in SetTrailParent, or a strike would use different limbs
    // depending on which handles the scene fills.
    const fc::HumanBone b = type == 0                  ? fc::HumanBone::RightHand
                            : type == 1                ? fc::HumanBone::LeftHand
                            : (type == 2 || type == 3) ? fc::HumanBone::RightFoot
                                                       : fc::HumanBone::LeftFoot;
    fc::Transform* t = a->boneTransform(b);
    return t ? &t->gameObject() : nullptr;
}

void AttackTrailController::SetTrailParent(int32_t type) {
    fc::TrailRenderer* t = trail.get();
    if (!t) return;
    fc::GameObject* limb = type == 0                  ? rightHand.get()
                           : type == 1                ? leftHand.get()
                           : (type == 2 || type == 3) ? rightFoot.get()
                                                      : leftFoot.get();
    if (!limb) limb = boneFor(type);
    if (!limb) return;
    fc::Transform& tt = t->transform();
    tt.setParent(&limb->transform(), false);
    // Set after the parent change, since a local position counts from the current parent; zero
    // puts the trail on the limb's origin.
    tt.setLocalPosition(fc::Vec3(0));
}
