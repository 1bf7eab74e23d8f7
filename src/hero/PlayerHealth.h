#pragma once
// The only way damage reaches the hero: enemies call DamagePlayer (the NPC AI kit's agents,
// damage colliders and bullets through its player-health base). A fatal hit (or any other
// death the controller notices) runs PlayerDeath once, and the revive panel follows 3 s
// later.
#include "platform/kits/PlayerHealthBase.h"
#include "platform/ui/UiCall.h"

#include <cstdint>
#include <vector>

class ThirdPersonController;

class PlayerHealth : public fc::PlayerHealthBase {
    FC_COMPONENT(PlayerHealth, fc::PlayerHealthBase)
public:
    int32_t CurrentHealth = 100;
    int32_t StartingHealth = 100;        // copied from CurrentHealth before the first frame
    std::vector<fc::UiCall> DamageEvent; // raised on every accepted hit
    std::vector<fc::UiCall> DeathEvent;  // raised once at death
    bool isDead = false;                 // damage is ignored while set

    // Negative damage does nothing; more than kMaxDamage counts as kMaxDamage.
    static constexpr int32_t kMaxDamage = 1000000;
    void DamagePlayer(int32_t damage) override;
    void PlayerDeath();
    void ShowRevivePanal();

    void onStart() override;

private:
    ThirdPersonController* controller() const;
    void raise(const std::vector<fc::UiCall>& event);
};
