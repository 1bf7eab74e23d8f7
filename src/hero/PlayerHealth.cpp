/*
 * Takes damage for the hero and carries it through to death. An accepted hit is subtracted first,
 * then announced to the event calls and the HUD, and only then tested for death, so listeners see
 * the new health. The HUD and the hero's controller are looked up at each use and skipped when
 * absent.
 */
#include "hero/PlayerHealth.h"

#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kPlayerHealthWarningLevel = 24;
constexpr float kPlayerRevivePanelDelay = 3;

HUDManager* healthHud() {
    GamePlayUI* ui = GamePlayUI::Instance();
    return ui ? ui->hudManager.get() : nullptr;
}

} // namespace

void PlayerHealth::describe(fc::ClassBuilder<PlayerHealth>& c) {
    c.field("CurrentHealth", &PlayerHealth::CurrentHealth);
    c.field("StartingHealth", &PlayerHealth::StartingHealth);
    c.field("DamageEvent", &PlayerHealth::DamageEvent);
    c.field("DeathEvent", &PlayerHealth::DeathEvent);
    c.field("isDead", &PlayerHealth::isDead);
    c.op("DamagePlayer", &PlayerHealth::DamagePlayer);
    c.op("PlayerDeath", &PlayerHealth::PlayerDeath);
    c.op("ShowRevivePanal", &PlayerHealth::ShowRevivePanal);
}

void PlayerHealth::onStart() {
    // Overwrites any StartingHealth the scene supplied.
    StartingHealth = CurrentHealth;
}

void PlayerHealth::DamagePlayer(int32_t damage) {
    // Damage comes from scene files and scripts: a negative hit would heal and a huge one
    // would overflow the health.
    if (isDead || damage < 0) return;
    damage = std::min(damage, kMaxDamage);
    // Subtracting in 64 bits and flooring at the int32 minimum keeps a very low health from
    // wrapping round to a positive one.
    CurrentHealth = static_cast<int32_t>(
        std::max<int64_t>(int64_t{CurrentHealth} - damage, std::numeric_limits<int32_t>::min()));
    raise(DamageEvent);
    if (HUDManager* h = healthHud()) h->DropHealth(static_cast<float>(damage));
    if (CurrentHealth <= 0) PlayerDeath();
    // Tested after the death branch, so a fatal hit shows the warning too. A hit from 30 to 24
    // warns, one to 25 does not.
    if (CurrentHealth <= kPlayerHealthWarningLevel)
        if (HUDManager* h = healthHud()) h->ShowHealthWarning();
}

void PlayerHealth::PlayerDeath() {
    // Set before the event is raised, so a DeathEvent call that leads back into DamagePlayer is
    // ignored.
    isDead = true;
    raise(DeathEvent);
    invoke("ShowRevivePanal", kPlayerRevivePanelDelay);
    if (ThirdPersonController* hero = controller()) hero->Health = -1;
}

void PlayerHealth::ShowRevivePanal() {
    GamePlayUI* ui = GamePlayUI::Instance();
    fc::GameObject* panel = ui ? ui->revivePanal.get() : nullptr;
    if (!panel) {
        fc::logError("PlayerHealth: no revive panel (GamePlayUI.revivePanal) to show");
        return;
    }
    panel->setActive(true);
}

ThirdPersonController* PlayerHealth::controller() const {
    return gameObject().getComponent<ThirdPersonController>();
}

void PlayerHealth::raise(const std::vector<fc::UiCall>& event) {
    for (const fc::UiCall& call : event)
        fc::invokeUiCall(call, gameObject());
}
