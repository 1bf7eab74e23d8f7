// The hero's gauges and contacts: energy, the life gauge (dying, the death hold, revival),
// the triggers and contacts it meets, and the driving hold of a seat vehicle.
#include "hero/HeroInput.h"
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "level/IPickAble.h"
#include "level/VehicleSeat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/Ragdoll.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "world/DestructibleProp.h"

#include <algorithm>

namespace {

// Moves the hero's energy and life values, keeps the HUD and PlayerHealth in step with them, and
// handles triggers, contacts and a vehicle seat. EnergyStep drains or refills the energy and gates
// its use through isEnergyAvalible, which the input and beam steps read. DyingStep enters death,
// DeathHold pins the body, Revive restores the values, and recoverFromDeath releases the ragdoll.
// Trigger callbacks note a nearby seat or weapon in fields, and DrivingHold uses the noted seat
// when the enter button is pressed.
constexpr int kLifeWeaponPickupLayer = 14;
constexpr float kLifeEnergyWarningLevel = 25;
// Sits above zero so that use does not flicker: energy that ran dry stays barred at 12 or 29 and
// comes back only past 30.
constexpr float kLifeEnergyBackLevel = 30;
constexpr const char* kLifeDeathState = "Death";
constexpr const char* kLifeIdleState = "Idle";

// Null when there is no UI instance or its HUD handle is empty, so callers test the result before
// using it.
HUDManager* lifeHud() {
    GamePlayUI* ui = GamePlayUI::Instance();
    return ui ? ui->hudManager.get() : nullptr;
}

void lifePlayEffect(const fc::Handle<fc::ParticleSystem>& effect) {
    if (fc::ParticleSystem* p = effect.get()) p->play();
}

} // namespace

// ---- energy --------------------------------------------------------------------------------

void ThirdPersonController::EnergyStep() {
    if (!isEnergyAvalible && currentEnergy > kLifeEnergyBackLevel) isEnergyAvalible = true;
    // An empty gauge ends the use and refills in the same step. With isEnergyAvalible off,
    // InputStep cannot switch isEnergyUsing on again until the level above is passed.
    if (currentEnergy <= 0) {
        isEnergyAvalible = false;
        isEnergyUsing = false;
        currentEnergy += energyRefillRate;
    } else if (isEnergyUsing) {
        DropEnergy();
    } else {
        const bool wasAbove = currentEnergy > 0;
        currentEnergy += energyRefillRate;
        // The flag is shared with DropEnergy, so each warning that was started is stopped once,
        // when the refill passes 25.
        if (wasAbove && currentEnergy > kLifeEnergyWarningLevel && energyWarningShown_) {
            energyWarningShown_ = false;
            if (HUDManager* h = lifeHud()) h->StopEnergyWarning();
        }
    }
    // The floor limits the debt: energy 0.5 less a drop of 3 would be -2.5 but is held at -1, so
    // the refill starts close to zero.
    currentEnergy = std::clamp(currentEnergy, -1.0f, maxEnergy);
    if (GamePlayUI* ui = GamePlayUI::Instance())
        if (fc::Image* fill = ui->energyFill.get()) fill->fillAmount = currentEnergy / 100.0f;
}

// Takes one step's drain. The amount is per call and not scaled by frame time, so the drain rate
// follows how often EnergyStep runs.
void ThirdPersonController::DropEnergy() {
    currentEnergy -= energyDropMultiplyer;
    // The warning blinks until stopped: start it once, not at every draining step.
    if (currentEnergy < kLifeEnergyWarningLevel && !energyWarningShown_) {
        energyWarningShown_ = true;
        if (HUDManager* h = lifeHud()) h->ShowEnergyWarning();
    }
}

void ThirdPersonController::PickUpEnergy() {
    lifePlayEffect(energy);
    currentEnergy = maxEnergy;
    // Cleared even without a HUD, so the next fall below 25 can raise the warning again.
    energyWarningShown_ = false;
    if (HUDManager* h = lifeHud()) {
        h->StopEnergyWarning();
        if (fc::Image* bar = h->energyBar.get()) bar->fillAmount = 1;
    }
}

// Life is held twice, as Health here and as CurrentHealth on PlayerHealth. Both are set to 100, or
// the two would disagree after a pickup.
void ThirdPersonController::PickUpHealth() {
    HUDManager* h = lifeHud();
    if (h) h->StopHealthWarning();
    lifePlayEffect(health);
    Health = 100;
    if (PlayerHealth* ph = gameObject().getComponent<PlayerHealth>()) ph->CurrentHealth = 100;
    if (h)
        if (fc::Image* bar = h->healthBar.get()) bar->fillAmount = 1;
}

// Restores the values and dead flags but leaves the body alone: wasDead_ stays set for
// recoverFromDeath. The value passed must be above zero, because InputStep starts a new death when
// Health is zero or less and IsDead is off.
void ThirdPersonController::Revive(float fullHealth) {
    if (fc::Animator* a = anim.get()) a->setBool("IsDead", false);
    Health = fullHealth;
    if (PlayerHealth* ph = gameObject().getComponent<PlayerHealth>()) {
        // The cast drops the fraction, so 99.6 becomes 99 here while Health keeps 99.6.
        ph->CurrentHealth = static_cast<int32_t>(fullHealth);
        ph->isDead = false;
    }
    IsDead = false;
}

// ---- life gauge ----------------------------------------------------------------------------

void ThirdPersonController::DyingStep() {
    setAnimBool("IsDead", true);
    if (fc::Ragdoll* doll = advancedRagdollController.get(); doll && RagdollWhenDie)
        doll->EnableRagdoll();
    // Stops InputStep from entering this method again for the same death.
    IsDead = true;
    // Outlives IsDead: Revive clears that one, while this flag stays until recoverFromDeath has
    // stood the body up.
    wasDead_ = true;
    CancelRope(); // a revived hero must not carry on a flight or pull from before its death
    // Deaths that bypass the damage path (dead zones, crashes) still owe the revive panel.
    if (PlayerHealth* ph = gameObject().getComponent<PlayerHealth>(); ph && !ph->isDead)
        ph->PlayerDeath();
}

// Can be repeated while the hero is dead, since it writes fixed values and switches the ragdoll on
// only if it is off.
void ThirdPersonController::DeathHold() {
    Health = 0;
    CanMove = IsRunning = IsCrouched = IsJumping = IsGrounded = false;
    IsArmed = IsRolling = IsDriving = Shot = WallInFront = InverseKinematics = false;
    setArmedLayerWeight(0);
    // Set upright before the velocity is written, so that up() below is the world's up.
    transform().setRotation(fc::fromEuler({0, transform().eulerAngles().y, 0}));
    setBodyPhysics(true, true);
    // Keeps the fall and drops the sideways motion: a velocity of (3, -4, 1) becomes (0, -4, 0).
    if (fc::Rigidbody* body = rb.get()) body->setVelocity(transform().up() * body->velocity().y);
    if (fc::Ragdoll* doll = advancedRagdollController.get(); doll && !doll->IsRagdoll())
        doll->EnableRagdoll();
}

// A revived hero stands up again: the ragdoll the death switched on lets go of the body,
// and the animator leaves the death pose (no transition leads out of it).
void ThirdPersonController::recoverFromDeath() {
    wasDead_ = false;
    if (fc::Ragdoll* doll = advancedRagdollController.get(); doll && doll->IsRagdoll())
        doll->DisableRagdoll();
    // Idle is forced only out of the death state, so an animator that is already elsewhere is not
    // interrupted.
    if (fc::Animator* a = anim.get(); a && a->isInState(kLifeDeathState))
        a->play(kLifeIdleState, 0);
    // Undoes two of the flags DeathHold cleared. IsGrounded is a starting value that the next
    // GroundCheck measures again.
    InverseKinematics = true;
    IsGrounded = true;
}

// ---- triggers and contacts -----------------------------------------------------------------

void ThirdPersonController::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    if (o.compareTag("VehicleArea") && !IsDriving) {
        VehicleSeat* seat = nullptr;
        // The area's collider may sit on a child of the vehicle, so the search climbs the parents
        // and stops at the first seat.
        for (fc::Transform* t = &o.transform(); t && !seat; t = t->parent())
            for (const auto& c : t->gameObject().components())
                if ((seat = dynamic_cast<VehicleSeat*>(c.get()))) {
                    VehicleInArea = c->handleAs<VehicleSeat>();
                    break;
                }
        ToEnterVehicle = true;
    }
    // Only empties the gauge; the next InputStep sees it and runs DyingStep.
    if (o.compareTag("DeadZone")) Health = 0;
    if (o.layer() == kLifeWeaponPickupLayer) {
        hitweapon = o.handle();
        ToPickupWeapon = true;
    }
    if (IPickAble* pick = o.getComponent<IPickAble>()) pick->PickItUp();
}

void ThirdPersonController::onTriggerExit(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    // The guard keeps the seat handle while driving, because DrivingHold needs it every step even
    // if the area reports an exit.
    if (o.compareTag("VehicleArea") && !IsDriving) {
        VehicleInArea.reset();
        ToEnterVehicle = false;
    }
    if (o.layer() == kLifeWeaponPickupLayer) ToPickupWeapon = false;
}

void ThirdPersonController::onContactEnter(const fc::Contact& contact) {
    // Props break only for a running hero; a walking one just bumps into them.
    if (!IsRunning || !contact.gameObject) return;
    if (auto* prop = contact.gameObject->getComponentInParent<DestructibleProp>())
        prop->InstantiateFirePropInstantly();
}

// ---- driving hold --------------------------------------------------------------------------

void ThirdPersonController::DrivingHold() {
    setAnimBool("driving", IsDriving);
    VehicleSeat* seat = VehicleInArea.get();
    // Written again at each step, because input and movement change the same fields between calls.
    if (IsDriving && seat) {
        CanMove = IsCrouched = IsJumping = false;
        VelocityMultiplier = 0;
        if (fc::Rigidbody* body = rb.get()) body->setVelocity(seat->SeatVelocity());
        WeaponID = -1;
        IsArmedWeight = 0;
        IsArmed = false;
        // The weapon is hidden before its handle is dropped, as afterwards there is nothing left
        // to reach it by.
        if (Weapon* gun = WeaponInUse.get()) gun->gameObject().setActive(false);
        WeaponInUse.reset();
        setAnimBool("crouched", false);
        setAnimBool("isgrounded", true);
        setAnimBool("running", false);
        setAnimBool("armed", false);
        setAnimFloat("bodyrotation", 0);
        setArmedLayerWeight(0);
        // A seat with its own transform also turns the hero; without one only the position
        // follows.
        if (fc::Transform* at = seat->SeatLocation())
            transform().setPositionAndRotation(at->position(), at->rotation());
        else
            transform().setPosition(seat->SeatPosition());
        setBodyPhysics(false, false);
        seat->SetDriverIn(true);
    } else {
        setBodyPhysics(true, true);
        if (seat) seat->SetDriverIn(false);
    }
    // Read after the hold, so a press shows its effect on the body at the next call. Getting out
    // leaves VehicleInArea set, and that call's other branch turns the physics on and tells the
    // seat the driver has left.
    if (HeroInput(engine().input()).pressedThisFrame("EnterVehicleButton")) {
        if (IsDriving) {
            IsDriving = false;
            placeOutOfVehicle();
        } else if (seat) {
            // A rope still pulling would work against the seat's position.
            CancelRope();
            IsDriving = true;
            ToEnterVehicle = false;
        }
    }
    // Ends the drive when the seat handle has become empty, as nothing is left to hold the hero.
    if (!VehicleInArea) IsDriving = false;
}

// Out on the driver's side: a car is wider than a bike.
void ThirdPersonController::placeOutOfVehicle() {
    fc::Transform& self = transform();
    // Turned upright first, so that right() below is level even if the vehicle was tilted.
    self.setRotation(fc::fromEuler({0, self.eulerAngles().y, 0}));
    VehicleSeat* seat = VehicleInArea.get();
    if (!seat) return;
    // Type 0 steps out 1.2 and other types 0.5, against right(). From a seat at x = 10 with
    // right() along +x, type 0 lands at x = 8.8.
    const float side = seat->SeatVehicleType() == 0 ? 1.2f : 0.5f;
    self.setPosition(seat->SeatPosition() - self.right() * side);
}
