/*
 * Builds a list of aim points by taking the animator handle from the EnemyStates passed to Init
 * and appending the object of each bone found for a name in `h_bones`, while GetTarget answers
 * with the component's own transform.
 */
#include "combat/EnemyTarget.h"

#include "combat/EnemyStates.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanBone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void EnemyTarget::describe(fc::ClassBuilder<EnemyTarget>& c) {
    c.field("index", &EnemyTarget::index);
    c.field("targets", &EnemyTarget::targets);
    c.field("h_bones", &EnemyTarget::h_bones);
    c.field("eStates", &EnemyTarget::eStates);
    c.field("anim", &EnemyTarget::anim);
}

void EnemyTarget::Init(EnemyStates& est) {
    eStates = est.handleAs<EnemyStates>();
    anim = est.anim;
    fc::Animator* a = anim.get();
    if (!a) return; // no skeleton: the transform alone is the aim point
    for (const std::string& name : h_bones) {
        const std::optional<fc::HumanBone> bone = fc::humanBoneFromName(name);
        fc::Transform* t = bone ? a->boneTransform(*bone) : nullptr;
        if (!t) {
            fc::logError("EnemyTarget on \"" + gameObject().name + "\": h_bones: no bone \"" +
                         name + "\"");
            // One bad name costs only that aim point; the names after it are still looked up.
            continue;
        }
        // The list is not cleared first, so a second Init would append the same bones again.
        targets.push_back(t->gameObject().handle());
    }
}

fc::Transform& EnemyTarget::GetTarget(bool) {
    return transform();
}
