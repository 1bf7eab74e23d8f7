#pragma once
// The gameplay HUD: coins text, health and energy bars, the wanted-level stars, the stored
// health/energy item buttons with their counts and warning animations, and the bullets text
// of armed vehicles. Reached through GamePlayUI's `hudManager`.
//
// Scene needs (one HUDManager on the gameplay canvas; every reference may be left empty and
// the step that uses it is then skipped):
//   hudCoins, healthBtnText, energyBtnText, bulletsText: Text widgets;
//   healthBar, energyBar: Images with fillMethod "horizontal" (fill 0..1);
//   star1..star4: star icon objects (hidden at start);
//   healthbtn, energybtn: the item button objects (a Button bound to UseHealth / UseEnergy);
//   healthBtnIcon, energyBtnIcon: the buttons' icon Images (their colour blinks).
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace fc {
class Text;
class Image;
} // namespace fc

class HUDManager : public fc::Component {
    FC_COMPONENT(HUDManager, fc::Component)
public:
    fc::Handle<fc::Text> hudCoins;
    fc::Handle<fc::Image> healthBar;
    fc::Handle<fc::Image> energyBar;
    fc::Handle<fc::GameObject> star1;
    fc::Handle<fc::GameObject> star2;
    fc::Handle<fc::GameObject> star3;
    fc::Handle<fc::GameObject> star4;
    fc::Handle<fc::Text> healthBtnText;
    fc::Handle<fc::Text> energyBtnText;
    float coinsValue = 0; // coins shown; the target of UpdateHudCoins' tween
    float health = 100;   // the HUD bar's own health; only DropHealth changes it
    float energy = 100;   // the HUD bar's own energy; only DropEnergy changes it
    float energyDropRate = 1;
    float energyGainRate = 1; // held; nothing reads it
    float healthGainRate = 1; // held; nothing reads it
    int32_t currentHealthItem = 0;
    int32_t currentEnergyItem = 0;
    fc::Handle<fc::Image> healthBtnIcon;
    fc::Handle<fc::Image> energyBtnIcon;
    fc::Handle<fc::GameObject> healthbtn;
    fc::Handle<fc::GameObject> energybtn;
    fc::Handle<fc::Text> bulletsText;

    static constexpr float kBlinkTime = 1;          // seconds per half of a red/white blink
    static constexpr float kHealthDropTime = 0.25f; // the health bar's tween

    void onStart() override;

    void ChangeBulletValue(int32_t val);
    void UpdateStars(int32_t value);
    void ShowEnergyWarning();
    void StopEnergyWarning();
    void ShowHealthWarning();
    void StopHealthWarning();
    void SetToRedHealth();
    void SetToWhiteHealth();
    void SetToRedEnergy();
    void SetToWhiteEnergy();
    void UseHealth();
    void UseEnergy();
    void AddHealthItem(int32_t value);
    void AddEnergyItem(int32_t value);
    void DropHealth(float value);
    void DropEnergy();
    void UpdateHudCoins(float value);
    // The coins text shows the saved balance (after the level reward is paid).
    void ShowCoinBalance();

private:
    void blink(const fc::Handle<fc::Image>& icon, const fc::Color& to, void (HUDManager::*next)());
    void stopWarning(const fc::Handle<fc::GameObject>& button, const fc::Handle<fc::Image>& icon);
};
