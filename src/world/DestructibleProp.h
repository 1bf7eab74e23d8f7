#pragma once
// A prop, car or person that the hero's powers and vehicles replace by a copy: burnt
// (eye fire, 0.7 s after the hit), frozen (0.7 s, no running path asks for it) or broken
// (at once). Each replacement plays the break sound of its kind, raises the gameplay events
// the police and the missions count, may drop a pick-up from the pool, and switches the
// prop off for good. No frame hook: everything happens in the operations and their
// delayed calls.
//
// Scene needs: the templates it copies; EventManager, SoundManager, GamePlayUI (hero,
// tutorial object, PickupRandomChance) and ObjectPooler for the events, sounds and drops —
// each missing one is skipped.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

#include <string>

class DestructibleProp : public fc::Component {
    FC_COMPONENT(DestructibleProp, fc::Component)
public:
    fc::TemplateRef objectToInstantiate; // the broken copy
    fc::TemplateRef iceEffect;           // the frozen copy
    fc::TemplateRef fireEffect;          // the burnt copy
    bool isTutorial = false;
    // The kind: chooses the break sound (first set, in this order) and the events.
    bool steel = false, car = false, wood = false, person = false, barrel = false;
    bool isEnemy = false, isPoliceMan = false, isPoliceCar = false;
    bool onlyUseIce = false;
    bool iceTutorial = false; // eye fire has no effect on it
    bool isMissionCar = false;
    float health = 200;
    bool isBurned = false; // a burn is under way
    bool isFreeze = false; // a freeze is under way
    fc::Handle<fc::AudioSource> source;
    fc::Handle<fc::GameObject> fireObj; // fire shown on the prop, destroyed with the burn
    bool isBeingDestroyed = false;      // a vehicle's replacement is under way

    static constexpr float kBurnDelay = 0.7f;
    static constexpr float kFreezeDelay = 0.7f;
    static constexpr float kBriefcaseDelay = 0.2f;
    static constexpr float kCarBurnPush = 1800;
    static constexpr float kRopePush = 3000;
    static constexpr float kChildRopePush = 30;
    static constexpr float kRagdollUpPush = 8000;
    static constexpr float kRagdollAwayPush = 8000;
    static constexpr float kRagdollForwardPush = 15000;

    void InstantiateFireProp();
    void ShowBurnAfterTime();
    void InstantiateIceProp();
    void ShowFreezeAfterTime();
    void InstantiateFirePropInstantly();
    void InstantiatePrefab();
    void InstantiatePrefabWithoutForce();
    void InstabtiateWithForce(const fc::Vec3& dir);
    void InstabtiateWithForceChildRigid(const fc::Vec3& dir);
    void InstantiatePrefabWithUpForce(bool moveAway);
    void InstantiatePrefabWithUpAndBackForce(bool moveAway);
    void ShowWebModel();

    void PlaySoundEffect();
    void CheckForProp();
    void CheckForPickUps();

    // The copy the last replacement made; null before one, or when it had no template.
    fc::GameObject* replacement() const { return copy_.get(); }
    // False once a replacement has switched the prop off: it is never replaced twice.
    bool whole() const { return !replaced_; }

    void onCreate() override;
    // Switched on again after a replacement (a pooled traffic car or person handed out
    // anew), it is whole again.
    void onEnable() override;

private:
    // Named forms of the operations that take a direction: "[x, y, z]".
    void InstabtiateWithForceArg(const std::string& dir);
    void InstabtiateWithForceChildRigidArg(const std::string& dir);

    fc::GameObject* replaceWith(const fc::TemplateRef& t, const char* what);
    void ragdollCopy(bool moveAway, float notAwayPush);

    bool replaced_ = false;
    fc::Handle<fc::GameObject> copy_;
};
