// The hero's guns: the rack, aiming, firing and reloading input, switching, picking guns up,
// dropping them all, recoil, and the hands on the gun (hand targets and the IK pass).
#include "hero/HeroInput.h"
#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "hero/WeaponIK.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace {

// SwitchWeapons drops the hand weight to 0.4, below this limit, so a freshly drawn gun cannot fire
// until WeaponIKControl has eased WeightIK back above 0.7.
constexpr float kGunFireWeight = 0.7f;     // hands must be this far on the gun to fire
constexpr float kGunSwitchWeight = 0.4f;   // hand weight right after a switch
constexpr float kGunSwitchTilt = 30;       // degrees the pivot dips on a switch
constexpr float kGunPivotFollow = 15;      // rate of the pivot's turn toward the camera
constexpr float kGunLoseAllPause = 0.75f;  // seconds between the drops of LoseAllWeapon
constexpr float kGunPickupAnimSeconds = 1; // the pick-up animation's hold
constexpr float kGunLookAhead = 20;        // units ahead of the camera the hero looks at
constexpr float kGunHandRestRate = 10;     // visual only: hand positions settle after recoil
// A reload whose clip never reports (cut short by a roll or a switch of layers) ends here.
constexpr float kGunReloadGiveUp = 3;

} // namespace

void ThirdPersonController::describeWeapons(fc::ClassBuilder<ThirdPersonController>& c) {
    using T = ThirdPersonController;
    c.field("Weapons", &T::Weapons);
    c.field("WeaponID", &T::WeaponID);
    c.field("WeaponInUse", &T::WeaponInUse);
    c.field("IsArmed", &T::IsArmed);
    c.field("IsAiming", &T::IsAiming);
    c.field("Shot", &T::Shot);
    c.field("CanShoot", &T::CanShoot);
    c.field("IsReloading", &T::IsReloading);
    c.field("isPickingGun", &T::isPickingGun);
    c.field("WeightIK", &T::WeightIK);
    c.field("PivotWeapons", &T::PivotWeapons);
    c.field("WeaponPositions", &T::WeaponPositions);
    // The registered names of the two hand targets differ from their members, so code or data that
    // goes by name must use the string on the left.
    c.field("IKPositionRightHand", &T::RightHandIKTarget);
    c.field("IKPositionLeftHand", &T::LeftHandIKTarget);
    c.field("ToPickupWeapon", &T::ToPickupWeapon);
    c.field("hitweapon", &T::hitweapon);
    c.field("CrosshairHitMask", &T::CrosshairHitMask);
    c.field("weaponSwitches", &T::weaponSwitches);
    c.op("_NextWeapon", &T::_NextWeapon);
    c.op("_PreviousWeapon", &T::_PreviousWeapon);
    c.op("LoseAllWeapon", &T::LoseAllWeapon);
    c.op("PullWeaponTrigger", &T::PullWeaponTrigger);
    c.op("WeaponRecoil", &T::WeaponRecoil);
    c.op("reload", &T::reload);
    c.op("bulletcasing", &T::bulletcasing);
    // WeaponPickup passes this same string to invoke to end the pick-up pose, so the two must be
    // renamed together.
    c.op("DisablePickUpAnimation", &T::DisablePickUpAnimation);
}

// ---- set-up --------------------------------------------------------------------------------

void ThirdPersonController::SetupWeapons() {
    // An empty slot is logged and left in place rather than removed, because WeaponID and a
    // pick-up's WeaponSwitchID are indices into this array and would shift.
    for (size_t i = 0; i < Weapons.size(); ++i) {
        Weapon* gun = Weapons[i].get();
        if (!gun) {
            fc::logError("ThirdPersonController on '" + gameObject().name + "': Weapons[" +
                         std::to_string(i) + "] is empty; that slot is skipped");
            continue;
        }
        gun->setOwner(this);
        fc::GameObject& o = gun->gameObject();
        o.setLayer(0);
        for (fc::Collider* col : o.getComponents<fc::Collider>())
            col->setEnabled(false);
        o.setActive(false);
    }
    // handRest_ runs parallel to WeaponPositions, which is why an empty position still gets a
    // placeholder entry. Clearing first keeps a second set-up from appending duplicates and
    // breaking that pairing.
    handRest_.clear();
    for (const auto& h : WeaponPositions) {
        const fc::GameObject* o = h.get();
        handRest_.emplace_back(o ? o->transform().localPosition() : fc::Vec3(0),
                               o ? o->transform().localRotation() : fc::Quat(1, 0, 0, 0));
    }
    if (auto* ik = gameObject().getComponentInChildren<WeaponIK>(true))
        weaponIK = ik->handleAs<WeaponIK>();
}

// Returns null for an id outside the array as well as for an empty or expired handle, so callers
// need just one check.
fc::GameObject* ThirdPersonController::weaponPosition(int32_t id) const {
    if (id < 0 || id >= static_cast<int32_t>(WeaponPositions.size())) return nullptr;
    return WeaponPositions[static_cast<size_t>(id)].get();
}

// ---- input ---------------------------------------------------------------------------------

void ThirdPersonController::GunInput() {
    const HeroInput in(engine().input());
    if (Weapon* gun = WeaponInUse.get()) {
        if (in.held("AmingButton")) IsAiming = !IsAiming;
        // The gun's own flag is copied afresh on each call. WeaponControl clears the copy, not the
        // gun's flag, when the magazine is empty.
        CanShoot = gun->CanShoot;
        if (in.held("ShotButton") && !IsRolling && !IsDriving && WeightIK > kGunFireWeight &&
            CanShoot)
            PullWeaponTrigger();
        // Comes after the aim toggle above, so rolling, death, driving, a reload or a gun without
        // an aim mode overrides the button.
        if (IsRolling || IsDead || IsDriving || IsReloading || gun->AimMode == WeaponAimMode::None)
            IsAiming = false;
        const bool reserve = gun->TotalBullets > 0;
        const bool askReload = in.pressedThisFrame("ReloadButton") &&
                               gun->BulletsAmounts < gun->BulletsPerMagazine && reserve &&
                               !IsReloading;
        // Pulling the trigger on an empty magazine also starts a reload, but only with bullets in
        // reserve. With 0 loaded and 12 in reserve it reloads; with 0 and 0 nothing happens.
        const bool emptyPull = in.held("ShotButton") && gun->BulletsAmounts <= 0 && reserve;
        if (askReload || (emptyPull && !IsReloading)) {
            IsReloading = true;
            reloadingFor_ = 0;
            if (fc::Animator* a = anim.get())
                a->setTrigger("reload");
            else
                reload(); // no clip to wait for
        }
    } else {
        IsAiming = false;
    }
    // Stands outside the gun branch so that the flag times out even if no gun is in use. A flag
    // left set would block switching, since SwitchWeapons refuses while IsReloading.
    if (IsReloading) {
        reloadingFor_ += time().deltaTime;
        if (reloadingFor_ >= kGunReloadGiveUp) reload();
    }
    // Driving blocks switching only; the return sits below the reload timer so that a reload begun
    // earlier can still end.
    if (IsDriving) return;
    if (in.pressedThisFrame("NextWeaponButton")) SwitchWeapons(WeaponSwitchDirection::Forward);
    if (in.pressedThisFrame("PreviousWeaponButton")) SwitchWeapons(WeaponSwitchDirection::Backward);
}

// ---- switching -----------------------------------------------------------------------------

void ThirdPersonController::_NextWeapon() {
    SwitchWeapons(WeaponSwitchDirection::Forward);
}

void ThirdPersonController::_PreviousWeapon() {
    SwitchWeapons(WeaponSwitchDirection::Backward);
}

// Makes the gun in slot id the one in use, showing it and hiding the others. An id out of range,
// an empty slot or a locked gun gives false and changes nothing, which lets SwitchWeapons probe
// slot after slot.
bool ThirdPersonController::takeWeapon(int32_t id) {
    Weapon* chosen = nullptr;
    if (id >= 0 && id < static_cast<int32_t>(Weapons.size()))
        if (Weapon* gun = Weapons[static_cast<size_t>(id)].get(); gun && gun->Unlocked)
            chosen = gun;
    if (!chosen) return false;
    for (const auto& h : Weapons)
        if (Weapon* gun = h.get(); gun && gun != chosen) gun->gameObject().setActive(false);
    chosen->gameObject().setActive(true);
    WeaponInUse = chosen->handleAs<Weapon>();
    return true;
}

// Steps WeaponID through the rack, skipping slots that takeWeapon rejects, with one unarmed place
// beyond either end. With three guns and slot 1 locked, forward from 0 tries 1, then takes 2;
// forward again reaches 3 and becomes -1, unarmed. During a reload only the aim is dropped and the
// gun stays.
void ThirdPersonController::SwitchWeapons(WeaponSwitchDirection direction) {
    IsAiming = false;
    if (IsReloading) return;
    // The dip is added to the pivot's current pitch and not undone here; the pivot's turn toward
    // the camera in WeaponIKControl brings it back up.
    if (fc::GameObject* pivot = PivotWeapons.get()) {
        fc::Vec3 e = pivot->transform().localEulerAngles();
        e.x += kGunSwitchTilt;
        pivot->transform().setLocalEulerAngles(e);
    }
    WeightIK = kGunSwitchWeight;
    const int32_t n = static_cast<int32_t>(Weapons.size());
    if (direction == WeaponSwitchDirection::Forward) {
        WeaponID += 1;
        // takeWeapon does its work inside the condition: the loop stops on the first gun it
        // accepts, with WeaponID naming that gun, or runs off the end of the rack.
        while (WeaponID >= 0 && WeaponID < n && !takeWeapon(WeaponID))
            ++WeaponID;
    } else {
        WeaponID -= 1;
        if (WeaponID == -2) WeaponID = n; // backward from unarmed stays unarmed
        while (WeaponID >= 0 && WeaponID < n && !takeWeapon(WeaponID))
            --WeaponID;
    }
    // IsArmed still describes the state before this switch, as it is updated further down.
    if (IsArmed) IsAttacking = false;
    // Past either end of the rack (or an empty one) the hero is unarmed.
    if (WeaponID < 0 || WeaponID >= n) {
        WeaponID = -1;
        // A failed search leaves the previous gun showing, because takeWeapon hides guns only when
        // it succeeds, so they are all hidden here.
        for (const auto& h : Weapons)
            if (Weapon* gun = h.get()) gun->gameObject().setActive(false);
        WeaponInUse.reset();
        IsArmed = false;
    } else {
        IsArmed = true;
    }
    // Sets the direction in which WeaponIKControl eases WeightIK: toward 1 with a gun, toward 0
    // without.
    InverseKinematics = WeaponID != -1;
    Shot = false;
    ++weaponSwitches;
}

// Does nothing if the hero is unarmed or a drop is already running. CheckRopeThrow calls this for
// every rope that finds a target, and without the guard the sequences would overlap.
void ThirdPersonController::LoseAllWeapon() {
    if (WeaponID < 0 || loseAllSequence_ != 0) return;
    loseAllSequence_ = startSequence(loseAllWeaponSequence());
}

fc::Sequence ThirdPersonController::loseAllWeaponSequence() {
    // Walks forward until the rack runs out: with three unlocked guns and gun 0 in hand, WeaponID
    // goes 1, 2, -1, with a pause after each step. While a reload blocks SwitchWeapons the id
    // stays put, and the loop tries again after the pause.
    while (WeaponID >= 0) {
        SwitchWeapons(WeaponSwitchDirection::Forward);
        co_await fc::WaitSeconds{kGunLoseAllPause};
    }
    // Zero marks that no drop is running; it is set only after the last pause, so a new call in
    // that time is ignored.
    loseAllSequence_ = 0;
}

// ---- firing and reloading --------------------------------------------------------------------

void ThirdPersonController::PullWeaponTrigger() {
    Weapon* gun = WeaponInUse.get();
    if (!gun) return;
    gun->PullTrigger();
    // Read after PullTrigger so that it reflects this pull; the bolt animation likewise plays only
    // if the gun reports a shot.
    Shot = gun->IsShooted;
    if (gun->FireMode == WeaponFireMode::BoltAction && gun->IsShooted)
        if (fc::Animator* a = anim.get()) a->setTrigger("pullbolt");
}

// Kicks the gun's hand position back along its own forward axis and twists it. Nothing is restored
// here: WeaponIKControl eases the hand back to handRest_, so quick shots add up until it settles.
void ThirdPersonController::WeaponRecoil() {
    Weapon* gun = WeaponInUse.get();
    fc::GameObject* hand = gun ? weaponPosition(gun->WeaponPositionID) : nullptr;
    if (!hand) return;
    fc::Transform& t = hand->transform();
    t.setPosition(t.position() - t.forward() * gun->RecoilForce);
    t.setLocalRotation(t.localRotation() * fc::angleAxis(-gun->RecoilForceRotation, fc::kUp));
}

// Ends a reload, whether reached directly from GunInput without an animator, by its registered
// name, or through the time limit. The flag and timer are cleared even without a gun, or switching
// would stay blocked.
void ThirdPersonController::reload() {
    if (Weapon* gun = WeaponInUse.get()) gun->Reload();
    IsReloading = false;
    reloadingFor_ = 0;
}

void ThirdPersonController::bulletcasing() {
    if (Weapon* gun = WeaponInUse.get()) gun->EmitBulletCasing();
}

// ---- each frame ------------------------------------------------------------------------------

void ThirdPersonController::WeaponControl() {
    Weapon* gun = WeaponInUse.get();
    if (gun && gun->BulletsAmounts <= 0) {
        Shot = false;
        CanShoot = false;
    }
    // Derived from WeaponID on each call, so -1 is the one value that counts as unarmed here.
    IsArmed = WeaponID != -1;
    WeaponID = std::clamp(WeaponID, -1, static_cast<int32_t>(Weapons.size()));
}

// Turns a gun lying in the world into an unlock and ammunition for the matching rack gun. The
// street object is never held itself, and the rack gun is not drawn here; the player still has to
// switch to it.
void ThirdPersonController::WeaponPickup() {
    if (!ToPickupWeapon || Weapons.empty() ||
        !HeroInput(engine().input()).pressedThisFrame("PickupButton"))
        return;
    fc::GameObject* picked = hitweapon.get();
    Weapon* street = picked ? picked->getComponentInChildren<Weapon>(true) : nullptr;
    if (!street) {
        fc::logError("ThirdPersonController on '" + gameObject().name + "': the pick-up '" +
                     (picked ? picked->name : std::string("?")) + "' carries no Weapon; skipped");
        // Dropping the flag keeps further presses from logging the same unusable pick-up until
        // something sets it again.
        ToPickupWeapon = false;
        return;
    }
    const int32_t id = street->WeaponSwitchID;
    Weapon* rack = id >= 0 && id < static_cast<int32_t>(Weapons.size())
                       ? Weapons[static_cast<size_t>(id)].get()
                       : nullptr;
    if (!rack) {
        fc::logError("ThirdPersonController on '" + gameObject().name + "': the pick-up '" +
                     picked->name + "' names rack gun " + std::to_string(id) +
                     ", which the rack lacks; skipped");
        ToPickupWeapon = false;
        return;
    }
    // Only the first pick-up of a gun unlocks it and plays the animation; later ones just add
    // bullets.
    if (!rack->Unlocked) {
        rack->Unlocked = true;
        setAnimBool("PickUp", true);
        isPickingGun = true;
        invoke("DisablePickUpAnimation", kGunPickupAnimSeconds);
    }
    // The street gun's loaded bullets go to the rack gun's reserve, not its magazine: 12 found on
    // top of a reserve of 30 makes 42. This must come before the destroy below, as street belongs
    // to the picked object.
    rack->TotalBullets += street->BulletsAmounts;
    engine().destroy(picked);
    hitweapon.reset();
    ToPickupWeapon = false;
}

void ThirdPersonController::DisablePickUpAnimation() {
    setAnimBool("PickUp", false);
    isPickingGun = false;
}

// Works in a fixed order: place and turn the pivot, settle the recoil, then copy the hand
// positions to the IK targets. Copying earlier would give the targets positions from before this
// step's movement.
void ThirdPersonController::WeaponIKControl() {
    const float dt = time().deltaTime;
    fc::Transform& self = transform();
    if (fc::GameObject* pivot = PivotWeapons.get(); pivot && IsArmed && !IsRolling) {
        fc::Transform& p = pivot->transform();
        if (const fc::GameObject* spine = HumanoidSpine.get())
            p.setPosition(spine->transform().position());
        const fc::Vec3 own = p.eulerAngles();
        // Yaw is taken from the body while the pivot keeps its own pitch and roll; the camera
        // blend below then starts from that heading.
        p.setRotation(fc::fromEuler({own.x, self.eulerAngles().y, own.z}));
        if (const fc::Camera* cam = MyCamera.get())
            p.setRotation(glm::normalize(glm::slerp(p.rotation(), cam->transform().rotation(),
                                                    std::min(1.0f, kGunPivotFollow * dt))));
    }
    for (size_t i = 0; i < WeaponPositions.size() && i < handRest_.size(); ++i)
        if (fc::GameObject* hand = WeaponPositions[i].get()) {
            fc::Transform& t = hand->transform();
            // The share of the remaining gap closed in this step: 0.2 for a 0.02 s frame. The cap
            // at 1 keeps a frame longer than 0.1 s from overshooting the rest pose.
            const float f = std::min(1.0f, kGunHandRestRate * dt);
            t.setLocalPosition(glm::mix(t.localPosition(), handRest_[i].first, f));
            t.setLocalRotation(
                glm::normalize(glm::slerp(t.localRotation(), handRest_[i].second, f)));
        }
    if (const Weapon* gun = WeaponInUse.get()) {
        if (const fc::GameObject* hand = weaponPosition(gun->WeaponPositionID))
            if (fc::GameObject* right = RightHandIKTarget.get())
                right->transform().setPositionAndRotation(hand->transform().position(),
                                                          hand->transform().rotation());
        if (const fc::GameObject* grip = gun->IK_Position_LeftHand.get())
            if (fc::GameObject* left = LeftHandIKTarget.get())
                left->transform().setPositionAndRotation(grip->transform().position(),
                                                         grip->transform().rotation());
    }
    // The hands take hold faster than they let go, at rate 5 against 3. The same weight gates
    // firing in GunInput and scales the IK pass.
    WeightIK =
        InverseKinematics ? fc::easeToward(WeightIK, 1, 5, dt) : fc::easeToward(WeightIK, 0, 3, dt);
}

// ---- IK pass ---------------------------------------------------------------------------------

void ThirdPersonController::onIkPass(int layer) {
    // Only layer 0 is handled, so the goals are not set again for further animator layers.
    if (layer != 0 || DisableAllMove || IsDead) return;
    fc::Animator* a = anim.get();
    const Weapon* gun = WeaponInUse.get();
    if (!a || !gun || IsRolling || IsDriving || !useOldRotation) return;
    if (const fc::GameObject* right = RightHandIKTarget.get()) {
        a->setIkPositionWeight(fc::IkGoal::RightHand, WeightIK);
        a->setIkRotationWeight(fc::IkGoal::RightHand, WeightIK);
        a->setIkPosition(fc::IkGoal::RightHand, right->transform().position());
        a->setIkRotation(fc::IkGoal::RightHand, right->transform().rotation());
    }
    // The gun's own grip is checked too, because the shared left target keeps the place of an
    // earlier gun's grip when the current gun has none.
    if (const fc::GameObject* left = LeftHandIKTarget.get(); left && gun->IK_Position_LeftHand) {
        a->setIkPositionWeight(fc::IkGoal::LeftHand, WeightIK);
        a->setIkRotationWeight(fc::IkGoal::LeftHand, WeightIK);
        a->setIkPosition(fc::IkGoal::LeftHand, left->transform().position());
        a->setIkRotation(fc::IkGoal::LeftHand, left->transform().rotation());
    }
    a->setLookAtWeight(WeightIK, WeightIK * 0.5f, WeightIK);
    // The hero looks at a point ahead of the camera, not at the camera itself, so the gaze follows
    // the view direction.
    if (const fc::Camera* cam = MyCamera.get())
        a->setLookAtPosition(cam->transform().position() +
                             cam->transform().forward() * kGunLookAhead);
}
