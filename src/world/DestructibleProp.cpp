/*
 * Swaps a whole prop for a burnt, frozen or broken copy and tells the rest of the game about it.
 * The entry points check whole(), make the copy through replaceWith and switch the prop off at the
 * end; sound, events and drops depend on the way it goes. Burning and freezing can wait for a
 * delay, with isBurned and isFreeze marking the pending change, while the other ways act at once.
 * The prop is switched off, not destroyed, so that onEnable can reset the shared flags and make it
 * usable again.
 */
#include "world/DestructibleProp.h"

#include "audio/SoundManager.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/TutorialReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "world/BriefcasePop.h"
#include "world/ObjectPooler.h"
#include "world/RagdollPull.h"
#include "world/WorldCalls.h"

#include <array>
#include <nlohmann/json.hpp>

namespace {

// The break clip of the first kind flag that is set.
struct KindSound {
    bool DestructibleProp::*kind;
    fc::AudioClipRef SoundManager::*clip;
};
// The order decides: a prop flagged both steel and car plays only SteelBreakEffect.
constexpr std::array<KindSound, 5> kKindSounds{{
    {&DestructibleProp::steel, &SoundManager::SteelBreakEffect},
    {&DestructibleProp::car, &SoundManager::Carblast},
    {&DestructibleProp::wood, &SoundManager::WoodBreakEffect},
    {&DestructibleProp::person, &SoundManager::Scream},
    {&DestructibleProp::barrel, &SoundManager::BarellBreakEffect},
}};

// The events after the prop event; several can be raised for one prop.
struct KindEvent {
    bool DestructibleProp::*kind;
    void (EventManager::*raise)();
};
// A prop flagged both car and isPoliceCar raises CarIsDestroyed and then PoliceCarIsDestroyed.
constexpr std::array<KindEvent, 5> kKindEvents{{
    {&DestructibleProp::person, &EventManager::CivilianIsKilled},
    {&DestructibleProp::car, &EventManager::CarIsDestroyed},
    {&DestructibleProp::isPoliceMan, &EventManager::PoliceManIsKilled},
    {&DestructibleProp::isPoliceCar, &EventManager::PoliceCarIsDestroyed},
    {&DestructibleProp::isEnemy, &EventManager::EnemyIsKilled},
}};

// What a drop draw of 0..4 spawns; 4 spawns nothing.
constexpr std::array<const char*, 4> kDropTags{"Health", "Energy", "Medic", "Money"};

// Reads a direction from text such as [0, 1, 0]. The last argument of parse turns exceptions off,
// so malformed text becomes a discarded value that fails the array test; out is written only on
// success.
bool propDirection(const std::string& text, fc::Vec3& out) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& x : j)
        if (!x.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// Searches the children in order, each with what lies below it, and so passes over a body on the
// copy's root.
fc::Rigidbody* firstChildBody(fc::GameObject& copy) {
    for (const fc::Transform* child : copy.transform().children())
        if (auto* body = child->gameObject().getComponentInChildren<fc::Rigidbody>()) return body;
    return nullptr;
}

// Accepts the null of a failed copy; a copy without a BriefcasePop has nothing to show and is left
// as it is.
void showBriefcaseOf(fc::GameObject* copy) {
    if (!copy) return;
    if (BriefcasePop* pop = copy->getComponent<BriefcasePop>())
        pop->ShowBriefCase(DestructibleProp::kBriefcaseDelay);
}

} // namespace

void DestructibleProp::describe(fc::ClassBuilder<DestructibleProp>& c) {
    using T = DestructibleProp;
    c.field("objectToInstantiate", &T::objectToInstantiate);
    c.field("iceEffect", &T::iceEffect);
    c.field("fireEffect", &T::fireEffect);
    c.field("isTutorial", &T::isTutorial);
    c.field("steel", &T::steel);
    c.field("car", &T::car);
    c.field("wood", &T::wood);
    c.field("person", &T::person);
    c.field("barrel", &T::barrel);
    c.field("isEnemy", &T::isEnemy);
    c.field("isPoliceMan", &T::isPoliceMan);
    c.field("isPoliceCar", &T::isPoliceCar);
    c.field("onlyUseIce", &T::onlyUseIce);
    c.field("iceTutorial", &T::iceTutorial);
    c.field("isMissionCar", &T::isMissionCar);
    c.field("health", &T::health);
    c.field("isBurned", &T::isBurned);
    c.field("isFreeze", &T::isFreeze);
    c.field("source", &T::source);
    c.field("fireObj", &T::fireObj);
    c.field("isBeingDestroyed", &T::isBeingDestroyed);
    c.op("InstantiateFireProp", &T::InstantiateFireProp);
    c.op("ShowBurnAfterTime", &T::ShowBurnAfterTime);
    c.op("InstantiateIceProp", &T::InstantiateIceProp);
    c.op("ShowFreezeAfterTime", &T::ShowFreezeAfterTime);
    c.op("InstantiateFirePropInstantly", &T::InstantiateFirePropInstantly);
    c.op("InstantiatePrefab", &T::InstantiatePrefab);
    c.op("InstantiatePrefabWithoutForce", &T::InstantiatePrefabWithoutForce);
    // This op and the next receive their direction as text, so they are bound to the Arg versions,
    // which parse it and pass it on.
    c.op("InstabtiateWithForce", &T::InstabtiateWithForceArg);
    c.op("InstabtiateWithForceChildRigid", &T::InstabtiateWithForceChildRigidArg);
    c.op("InstantiatePrefabWithUpForce", &T::InstantiatePrefabWithUpForce);
    c.op("InstantiatePrefabWithUpAndBackForce", &T::InstantiatePrefabWithUpAndBackForce);
    c.op("ShowWebModel", &T::ShowWebModel);
    c.op("PlaySoundEffect", &T::PlaySoundEffect);
    c.op("CheckForProp", &T::CheckForProp);
    c.op("CheckForPickUps", &T::CheckForPickUps);
}

void DestructibleProp::onCreate() {
    // A source set beforehand wins over the one on the object itself.
    if (!source)
        if (auto* s = gameObject().getComponent<fc::AudioSource>())
            source = s->handleAs<fc::AudioSource>();
}

void DestructibleProp::onEnable() {
    // Only a prop that was replaced needs the reset; a plain switch off and on keeps its flags.
    if (!replaced_) return;
    replaced_ = false;
    isBeingDestroyed = isBurned = isFreeze = false;
    // Drops the handle only; the copy left in the world is not removed here.
    copy_ = {};
}

// ---- burn and freeze ----------------------------------------------------------------------

void DestructibleProp::InstantiateFireProp() {
    // With iceTutorial set fire does nothing, and a second flame while the burn is pending is
    // ignored.
    if (iceTutorial || isBurned || !whole()) return;
    // Set before CheckForProp, because CheckForPickUps gives no drop while isBurned is set.
    isBurned = true;
    CheckForProp();
    invoke("ShowBurnAfterTime", kBurnDelay);
}

void DestructibleProp::ShowBurnAfterTime() {
    if (!whole()) { // something else replaced the prop meanwhile
        isBurned = false;
        return;
    }
    if (TutorialReport* tutorial = tutorialreport::running()) tutorial->PropIsDestroyed();
    CheckForProp();
    if (SoundManager* sound = SoundManager::Instance()) sound->PropDestoryEffect();
    showBriefcaseOf(replaceWith(fireEffect, "fireEffect"));
    // Cleared only after the CheckForProp above, which still has to see it set so that a delayed
    // burn drops no pickup.
    isBurned = false;
    PlaySoundEffect();
    if (fc::GameObject* fire = fireObj.get()) engine().destroy(fire);
    gameObject().setActive(false);
}

void DestructibleProp::InstantiateIceProp() {
    if (isFreeze || !whole()) return;
    // A freeze doesn't set isBurned, so unlike a delayed burn it can drop a pickup.
    isFreeze = true;
    invoke("ShowFreezeAfterTime", kFreezeDelay);
}

void DestructibleProp::ShowFreezeAfterTime() {
    // The mark is cleared even when the freeze is given up, or the isFreeze test would turn away
    // later ones.
    if (!whole()) {
        isFreeze = false;
        return;
    }
    CheckForProp();
    showBriefcaseOf(replaceWith(iceEffect, "iceEffect"));
    isFreeze = false;
    gameObject().setActive(false);
}

// ---- replacements at once -----------------------------------------------------------------

void DestructibleProp::InstantiateFirePropInstantly() {
    // With no delay there is no pending flag to set; whole() is the only guard here.
    if (!whole()) return;
    if (TutorialReport* tutorial = tutorialreport::running())
        tutorial->PropIsDestroyedWithRunning();
    CheckForProp();
    fc::GameObject* copy = replaceWith(fireEffect, "fireEffect");
    fc::Vec3 hero;
    if (car && copy && heroPosition(hero))
        if (auto* body = copy->getComponent<fc::Rigidbody>()) {
            // The sideways push points towards the hero and the upward one is always full: with
            // the hero at (3, 0, 4) from the car, d is (0.6, 0, 0.8), giving kCarBurnPush times
            // (0.6, 1, 0.8). At the same spot d is zero and only the upward push is left.
            const fc::Vec3 d = fc::normalizedOrZero(hero - transform().position());
            body->AddForce({kCarBurnPush * d.x, kCarBurnPush, kCarBurnPush * d.z});
        }
    PlaySoundEffect();
    gameObject().setActive(false);
}

void DestructibleProp::InstantiatePrefab() {
    if (isBeingDestroyed || !whole()) return;
    isBeingDestroyed = true;
    replaceWith(objectToInstantiate, "objectToInstantiate");
    PlaySoundEffect();
    CheckForProp();
    gameObject().setActive(false);
}

void DestructibleProp::InstantiatePrefabWithoutForce() {
    if (isBeingDestroyed || !whole()) return;
    isBeingDestroyed = true;
    // replaceWith sets this too but may be skipped below, and onEnable resets the prop only when
    // it is set.
    replaced_ = true;
    // Without a broken copy the prop is only switched off.
    if (objectToInstantiate) replaceWith(objectToInstantiate, "objectToInstantiate");
    CheckForProp();
    PlaySoundEffect();
    gameObject().setActive(false);
}

void DestructibleProp::InstabtiateWithForce(const fc::Vec3& dir) {
    if (!whole()) return;
    // dir is not normalized, so its length scales the push: (0, 2, 0) pushes twice as hard as (0,
    // 1, 0). This way raises no events and draws no pickup.
    if (fc::GameObject* copy = replaceWith(objectToInstantiate, "objectToInstantiate"))
        if (auto* body = copy->getComponentInChildren<fc::Rigidbody>())
            body->AddForce(dir * kRopePush);
    PlaySoundEffect();
    gameObject().setActive(false);
}

void DestructibleProp::InstabtiateWithForceChildRigid(const fc::Vec3& dir) {
    if (!whole()) return;
    // Pushes a body below the copy's root, where InstabtiateWithForce takes the first one found in
    // the copy.
    if (fc::GameObject* copy = replaceWith(objectToInstantiate, "objectToInstantiate"))
        if (fc::Rigidbody* body = firstChildBody(*copy)) body->AddForce(dir * kChildRopePush);
    PlaySoundEffect();
    gameObject().setActive(false);
}

void DestructibleProp::InstantiatePrefabWithUpForce(bool moveAway) {
    if (isBeingDestroyed || !whole()) return;
    isBeingDestroyed = true;
    // The push passed here counts only when moveAway is false; it then goes along the prop's
    // forward axis.
    ragdollCopy(moveAway, kRagdollForwardPush);
}

void DestructibleProp::InstantiatePrefabWithUpAndBackForce(bool moveAway) {
    if (!whole()) return;
    // Negative, so the ragdoll is thrown backwards when moveAway is false.
    ragdollCopy(moveAway, -kRagdollForwardPush);
}

void DestructibleProp::ragdollCopy(bool moveAway, float notAwayPush) {
    fc::GameObject* copy = replaceWith(objectToInstantiate, "objectToInstantiate");
    // A missing copy or one without a RagdollPull gets no push, yet the sound, the events and the
    // switch-off still follow.
    if (RagdollPull* pull = copy ? copy->getComponentInChildren<RagdollPull>() : nullptr) {
        pull->setForced(false);
        if (fc::Rigidbody* hips = pull->hipsBody()) {
            hips->AddForce(fc::kUp * kRagdollUpPush);
            fc::Vec3 hero;
            // The difference points at the hero, so the minus on kRagdollAwayPush turns the push
            // away: with the hero at (0, 0, 2) from the prop, it goes along (0, 0, -1). Without a
            // hero position only the upward push remains.
            if (!moveAway)
                hips->AddForce(transform().forward() * notAwayPush);
            else if (heroPosition(hero))
                hips->AddForce(fc::normalizedOrZero(hero - transform().position()) *
                               -kRagdollAwayPush);
        }
    }
    PlaySoundEffect();
    CheckForProp();
    gameObject().setActive(false);
}

void DestructibleProp::ShowWebModel() {
    // Props not flagged as a person are left whole.
    if (!person || !whole()) return;
    if (fc::GameObject* copy = replaceWith(objectToInstantiate, "objectToInstantiate"))
        copy->setActive(true);
    CheckForProp();
    gameObject().setActive(false);
}

void DestructibleProp::InstabtiateWithForceArg(const std::string& dir) {
    fc::Vec3 d;
    if (!propDirection(dir, d)) {
        fc::logError("DestructibleProp.InstabtiateWithForce on " + gameObject().name +
                     ": the direction must be [x, y, z], got " + dir);
        return;
    }
    InstabtiateWithForce(d);
}

void DestructibleProp::InstabtiateWithForceChildRigidArg(const std::string& dir) {
    fc::Vec3 d;
    if (!propDirection(dir, d)) {
        fc::logError("DestructibleProp.InstabtiateWithForceChildRigid on " + gameObject().name +
                     ": the direction must be [x, y, z], got " + dir);
        return;
    }
    InstabtiateWithForceChildRigid(d);
}

fc::GameObject* DestructibleProp::replaceWith(const fc::TemplateRef& t, const char* what) {
    // Set even when no copy could be made, as the callers switch the prop off either way and
    // onEnable must then reset it.
    replaced_ = true;
    fc::GameObject* copy = copyInPlace(t, gameObject(), true, "DestructibleProp", what);
    // A failed copy clears the handle, so it can't go on pointing at an earlier copy.
    copy_ = copy ? copy->handle() : fc::Handle<fc::GameObject>();
    return copy;
}

// ---- sound, events and drops ----------------------------------------------------------------

void DestructibleProp::PlaySoundEffect() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Stops at the first match; a prop with none of the five flags stays silent.
    for (const KindSound& k : kKindSounds)
        if (this->*k.kind) {
            sound->PlayEffectAtPosition(sound->*k.clip, transform().position(), 1);
            return;
        }
}

void DestructibleProp::CheckForProp() {
    // Drops come first because they don't need the EventManager, whose absence ends the method.
    CheckForPickUps();
    EventManager* events = EventManager::Instance();
    if (!events) return;
    // Raised once even if several of the three flags are set.
    if (steel || wood || barrel) events->PropIsDestroyed();
    for (const KindEvent& k : kKindEvents)
        if (this->*k.kind) (events->*k.raise)();
}

void DestructibleProp::CheckForPickUps() {
    if (isBurned) return;
    GamePlayUI* ui = GamePlayUI::Instance();
    // A chance of 0 or less means no drops (a range of 0..-1 has no draw).
    if (!ui || ui->PickupRandomChance <= 0) return;
    fc::Random& random = engine().random();
    // A value of 4 draws 0..3 and goes on only at 0, one time in 4. Four of the five kinds then
    // name a pickup, so one is asked for in 1/4 x 4/5 = 1/5 of the cases.
    if (random.range(0, ui->PickupRandomChance) != 0) return;
    const int32_t kind = random.range(0, 5);
    if (kind >= static_cast<int32_t>(kDropTags.size())) return;
    ObjectPooler* pool = ObjectPooler::Instance();
    if (!pool) return;
    // Asked for one unit above the prop's position and unrotated; a null from the pool simply
    // means no drop.
    if (fc::GameObject* pickUp = pool->SpawnFromPool(
            kDropTags[kind], transform().position() + fc::kUp, fc::Quat{1, 0, 0, 0}))
        pickUp->setActive(true);
}
