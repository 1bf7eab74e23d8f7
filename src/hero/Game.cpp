/*
 * Polls the hero each frame and boils what it finds down to a text and a small set of bits, which
 * are compared with those of the frame before. The text goes to the HUD and the bits switch the
 * buttons and the crosshair or scope. The two paths are compared separately, so a spent bullet
 * changes the text without touching the controls.
 */
#include "hero/Game.h"

#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "level/TutorialReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// One bit per condition, so a single integer compare covers them all: armed and aiming through a
// scope gives 1 + 2 + 8 = 11.
enum GameControl : int { kArmed = 1, kAiming = 2, kPickup = 4, kScope = 8 };

void gameShow(const fc::Handle<fc::GameObject>& o, bool on) {
    if (fc::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}

} // namespace

void Game::describe(fc::ClassBuilder<Game>& c) {
    c.field("IsMobile", &Game::IsMobile);
    c.field("hero", &Game::hero);
    c.field("hudManager", &Game::hudManager);
    c.field("AimButton", &Game::AimButton);
    c.field("ReloadButton", &Game::ReloadButton);
    c.field("PickupButton", &Game::PickupButton);
}

void Game::onStart() {
    if (!hero)
        if (auto* h = engine().findFirst<ThirdPersonController>())
            hero = h->handleAs<ThirdPersonController>();
    if (!hudManager)
        if (auto* hud = engine().findFirst<HUDManager>(true))
            hudManager = hud->handleAs<HUDManager>();
}

// Needs both IsArmed and a weapon handle that resolves; otherwise the result is empty, which
// onFrame takes as unarmed.
std::string Game::WeaponText() const {
    const ThirdPersonController* h = hero.get();
    const Weapon* gun = h && h->IsArmed ? h->WeaponInUse.get() : nullptr;
    if (!gun) return {};
    return gun->WeaponName + "  " + std::to_string(gun->BulletsAmounts) + " / " +
           std::to_string(gun->TotalBullets);
}

void Game::onFrame() {
    const ThirdPersonController* h = hero.get();
    const std::string text = WeaponText();
    if (fc::Text* t = hudManager ? hudManager->bulletsText.get() : nullptr) {
        if (!text.empty() && text != shownText_) t->text = text;
        // textShown_ still describes the previous frame here, so the clear runs once, on the frame
        // the gun's text ends. Updating the flag before this line would leave the old text
        // standing.
        if (text.empty() && textShown_) t->text.clear();
    }
    textShown_ = !text.empty();
    shownText_ = text;

    const Weapon* gun = h ? h->WeaponInUse.get() : nullptr;
    const bool scope = gun && h->IsAiming && gun->AimMode == WeaponAimMode::Scope;
    const int state = (textShown_ ? kArmed : 0) | (h && h->IsAiming ? kAiming : 0) |
                      (h && h->ToPickupWeapon ? kPickup : 0) | (scope ? kScope : 0);
    // shownState_ starts at -1, which no mix of the bits equals, so the first frame gets past this
    // test.
    if (state == shownState_) return;
    shownState_ = state;
    if (GamePlayUI* ui = GamePlayUI::Instance()) {
        gameShow(ui->FireButton, state & kArmed);
        // In the tutorial the lessons hand out the punch button.
        if (!tutorialreport::running()) gameShow(ui->AttackButton, !(state & kArmed));
        // The scope stands in for the crosshair, so the two are not shown together.
        gameShow(ui->crossHair, (state & kAiming) && !scope);
    }
    gameShow(AimButton, state & kArmed);
    gameShow(ReloadButton, state & kArmed);
    gameShow(PickupButton, state & kPickup);
    if (gun) gameShow(gun->ScopeTexture, scope);
}
