#pragma once
#include "vehicles/AntiStuck.h"

// The anti-stuck of a tank's wheel: its rays ignore the tank's body (the tank's controller
// sits on it).
class TanksAntiStuckSystem : public AntiStuck {
    FC_COMPONENT(TanksAntiStuckSystem, AntiStuck)
protected:
    fc::Rigidbody* ownerBody() override;
};
