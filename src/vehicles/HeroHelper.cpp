/*
 * Dresses the hero, plays the transformation and turns trigger touches into game actions. An entry
 * trigger leads to the vehicle above it in the hierarchy, which is kept in currentDriveAble while
 * the get-in button shows; leaving the trigger takes both back. onFrame also drops that vehicle
 * once the hero has left its seat. Other touches go to a mission first, then to the bomb button or
 * the failure of the mission.
 */
#include "vehicles/HeroHelper.h"

#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/IMission.h"
#include "level/LevelSetupHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameManager.h"
#include "vehicles/VehicalSwitcher.h"

namespace {

constexpr float kEffectTime = 1.0f; // the transformation's effect, then the body settles
constexpr float kSettleTime = 1.25f;

fc::Handle<DriveAble> drivableAbove(fc::GameObject& o) {
    // The search climbs from the touched object to the root and takes the first drivable it meets,
    // so a trigger deep inside a car still finds the car. An empty handle means there is none.
    for (fc::Transform* t = &o.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto d = c->handleAs<DriveAble>()) return d;
    return {};
}

bool isEntry(const fc::GameObject& o) {
    return o.compareTag("GetIn") || o.compareTag("Car");
}

} // namespace

void HeroHelper::describe(fc::ClassBuilder<HeroHelper>& c) {
    using T = HeroHelper;
    c.field("heroMat", &T::heroMat);
    c.field("heroBody", &T::heroBody);
    c.field("anim", &T::anim);
    c.field("convertEffect", &T::convertEffect);
    c.field("currentDriveAble", &T::currentDriveAble);
    c.field("swicher", &T::swicher);
    c.field("handGun", &T::handGun);
    c.op("TransformCharacter", &T::TransformCharacter);
    c.op("UnlockHandGun", &T::UnlockHandGun);
}

void HeroHelper::onCreate() {
    if (!anim)
        if (auto* a = gameObject().getComponent<fc::Animator>()) anim = a->handleAs<fc::Animator>();
    // Without an assigned body the hero's own object receives the look.
    if (!heroBody) heroBody = gameObject().handle();
}

void HeroHelper::onStart() {
    if (!swicher)
        if (auto* s = engine().findFirst<VehicalSwitcher>())
            swicher = s->handleAs<VehicalSwitcher>();
    putSkin();
}

// The selected hero's skin on the one hero body (its look set by name: the body is built
// by content the game folders do not include); a damaged store's id outside the table
// keeps the body as it is.
void HeroHelper::putSkin() {
    const GameManager* gm = GameManager::Instance();
    fc::GameObject* body = heroBody.get();
    if (!gm || !gm->SelectedHero || !body || heroMat.empty()) return;
    // Ids count from 1 and the table from 0: id 3 takes entry 2, while id 0 gives -1 and is
    // logged.
    const int32_t index = gm->SelectedHero->Id - 1;
    if (index < 0 || index >= static_cast<int32_t>(heroMat.size())) {
        fc::logError("HeroHelper on \"" + gameObject().name + "\": no skin for hero id " +
                     std::to_string(gm->SelectedHero->Id) + " (heroMat has " +
                     std::to_string(heroMat.size()) + ")");
        return;
    }
    body->sendMessage("SetLook", heroMat[static_cast<size_t>(index)]);
}

void HeroHelper::TransformCharacter() {
    startSequence(transformation());
}

fc::Sequence HeroHelper::transformation() {
    auto* rb = gameObject().getComponent<fc::Rigidbody>();
    // The body stays kinematic for the whole sequence, 1 + 1.25 = 2.25 seconds, so physics cannot
    // push the hero during the change; the effect is hidden after the first second.
    if (rb) rb->isKinematic = true;
    if (fc::Animator* a = anim.get()) a->setTrigger("ConvertHero");
    levelsetup::setShown(convertEffect, true);
    co_await fc::WaitSeconds{kEffectTime};
    levelsetup::setShown(convertEffect, false);
    co_await fc::WaitSeconds{kSettleTime};
    if (rb) rb->isKinematic = false;
}

void HeroHelper::UnlockHandGun() {
    if (Weapon* w = handGun.get())
        w->Unlocked = true;
    else
        fc::logError("HeroHelper on \"" + gameObject().name + "\": UnlockHandGun: no handGun");
}

bool HeroHelper::heroSeated() const {
    const auto* h = gameObject().getComponent<ThirdPersonController>();
    // An object without the controller counts as not seated, and in heroBusy as not busy.
    return h && (h->isInVehical || h->isInArmourVehical);
}

bool HeroHelper::heroBusy() const {
    const auto* h = gameObject().getComponent<ThirdPersonController>();
    return h && (h->IsRunning || h->IsEyeFiring || h->throwRope);
}

void HeroHelper::showGetIn(bool on) {
    if (VehicalSwitcher* s = swicher.get()) levelsetup::setShown(s->getInButton, on);
}

void HeroHelper::onFrame() {
    const bool seated = heroSeated();
    // Out of a vehicle the hero needs a fresh touch of an entry trigger: the one just left
    // comes back only when its trigger does.
    if (wasSeated_ && !seated) currentDriveAble.reset();
    // Stored after the comparison above, so the change from seated to not seated is seen in
    // exactly one frame.
    wasSeated_ = seated;
}

bool HeroHelper::touchMission(fc::GameObject& o) {
    // A car's entry trigger (tagged "GetIn", whatever its name) opens the car, never a task.
    if (o.name == "Detector" || o.name == "GetIn" || o.compareTag("GetIn")) return false;
    fc::Transform* root = o.transform().root();
    IMission* mission = missions::onRoot(o);
    // A mission has to sit on the root of the touched object, and the object must not be that
    // root, since it is switched off below and would take the mission's object with it.
    if (!root || &root->gameObject() == &o || !mission) return false;
    // The checkpoint goes off before the task is reported, so it is already gone when the mission
    // reacts.
    o.setActive(false);
    mission->TaskisCompleted();
    return true;
}

void HeroHelper::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    if (isEntry(o)) {
        auto d = drivableAbove(o);
        // The offer is made at the moment of touching. A hero who arrives running, firing or on
        // the rope gets no button, and has to enter the trigger again afterwards.
        if (d && !heroSeated() && !heroBusy() && d->IsDriveAble()) {
            currentDriveAble = d;
            showGetIn(true);
        }
    }
    // A touch that completed a task ends here and is not also treated as a bomb or finish.
    if (touchMission(o)) return;
    GamePlayUI* ui = GamePlayUI::Instance();
    if (o.compareTag("Bomb") && ui) levelsetup::setShown(ui->bombBtn, true);
    if (o.compareTag("Finish"))
        if (EventManager* ev = EventManager::Instance()) ev->FailMission();
}

void HeroHelper::onTriggerExit(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    // While seated, exits are ignored, so the vehicle being driven stays in currentDriveAble.
    if (isEntry(o) && !heroSeated()) {
        auto d = drivableAbove(o);
        // Leaving counts just for the remembered vehicle. If the hero touches car A, then car B,
        // and then leaves A, B stays in reach and the button stays on.
        if (d && d.get() == currentDriveAble.get() && d->IsDriveAble()) {
            currentDriveAble.reset();
            showGetIn(false);
        }
    }
    GamePlayUI* ui = GamePlayUI::Instance();
    if (o.compareTag("Bomb") && ui) levelsetup::setShown(ui->bombBtn, false);
}
