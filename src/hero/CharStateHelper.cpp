/*
 * Copies the hero controller's flags into fields of the same names once per frame. A single table
 * pairs each flag's name with its member in both classes; describe walks it to register the fields
 * and onFrame walks it to copy them.
 */
#include "hero/CharStateHelper.h"

#include "hero/ThirdPersonController.h"

namespace {

// One table drives the mirror and the reflection, so a flag cannot be copied but not shown.
struct Flag {
    const char* name;
    bool CharStateHelper::*mine;
    bool ThirdPersonController::*theirs;
};

// Name and both members come from one identifier, so they cannot drift apart, and a flag missing
// from either class does not compile.
#define FC_FLAG(n)                                                                                 \
    Flag {                                                                                         \
#n, &CharStateHelper::n, &ThirdPersonController::n                                         \
    }
const Flag kFlags[] = {
    FC_FLAG(IsDead),         FC_FLAG(DisableAllMove),    FC_FLAG(CanMove),
    FC_FLAG(IsMoving),       FC_FLAG(IsRunning),         FC_FLAG(IsCrouched),
    FC_FLAG(IsJumping),      FC_FLAG(IsGliding),         FC_FLAG(IsClimbing),
    FC_FLAG(IsGrounded),     FC_FLAG(throwRope),         FC_FLAG(fakeVertical),
    FC_FLAG(stopClimbCheck), FC_FLAG(climbStarted),      FC_FLAG(IsAttacking),
    FC_FLAG(IsArmed),        FC_FLAG(IsAiming),          FC_FLAG(ToPickupWeapon),
    FC_FLAG(IsRolling),      FC_FLAG(IsDriving),         FC_FLAG(ToEnterVehicle),
    FC_FLAG(Shot),           FC_FLAG(CanShoot),          FC_FLAG(IsReloading),
    FC_FLAG(WallInFront),    FC_FLAG(InverseKinematics), FC_FLAG(buildingHit),
    FC_FLAG(stuntHit),       FC_FLAG(propHit),           FC_FLAG(carHit),
    FC_FLAG(humanHit),
};
#undef FC_FLAG

} // namespace

void CharStateHelper::describe(fc::ClassBuilder<CharStateHelper>& c) {
    c.field("thirdPerson", &CharStateHelper::thirdPerson);
    for (const Flag& f : kFlags)
        c.field(f.name, f.mine);
    c.field("Health", &CharStateHelper::Health);
}

void CharStateHelper::onStart() {
    // A controller set beforehand is kept.
    if (!thirdPerson)
        if (auto* h = gameObject().getComponent<ThirdPersonController>())
            thirdPerson = h->handleAs<ThirdPersonController>();
}

void CharStateHelper::onFrame() {
    // When the controller is gone the flags keep their last values.
    if (const ThirdPersonController* h = thirdPerson.get())
        for (const Flag& f : kFlags)
            this->*f.mine = h->*f.theirs;
    // Health is not in the table: it is set to 100 here and not read from the hero.
    Health = 100;
}
