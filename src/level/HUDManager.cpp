/*
 * Drives the gameplay HUD from saved data and from calls made during play. onStart loads the item
 * counts and the coin balance, then puts the stars and bars in their starting state. Later calls
 * change a field first and then the widget that shows it, either at once or through a tween. The
 * item counts exist both in the settings store and in fields here, and the use and add operations
 * write both. Warnings are tweens that keep restarting themselves until the matching stop call
 * kills them.
 */
#include "level/HUDManager.h"

#include "level/GamePlayUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameManager.h"
#include "state/StoreKeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

void HUDManager::describe(fc::ClassBuilder<HUDManager>& c) {
    c.field("hudCoins", &HUDManager::hudCoins);
    c.field("healthBar", &HUDManager::healthBar);
    c.field("energyBar", &HUDManager::energyBar);
    c.field("star1", &HUDManager::star1);
    c.field("star2", &HUDManager::star2);
    c.field("star3", &HUDManager::star3);
    c.field("star4", &HUDManager::star4);
    c.field("healthBtnText", &HUDManager::healthBtnText);
    c.field("energyBtnText", &HUDManager::energyBtnText);
    c.field("coinsValue", &HUDManager::coinsValue);
    c.field("health", &HUDManager::health);
    c.field("energy", &HUDManager::energy);
    c.field("energyDropRate", &HUDManager::energyDropRate);
    c.field("energyGainRate", &HUDManager::energyGainRate);
    c.field("healthGainRate", &HUDManager::healthGainRate);
    c.field("currentHealthItem", &HUDManager::currentHealthItem);
    c.field("currentEnergyItem", &HUDManager::currentEnergyItem);
    c.field("healthBtnIcon", &HUDManager::healthBtnIcon);
    c.field("energyBtnIcon", &HUDManager::energyBtnIcon);
    c.field("healthbtn", &HUDManager::healthbtn);
    c.field("energybtn", &HUDManager::energybtn);
    c.field("bulletsText", &HUDManager::bulletsText);
    c.op("ChangeBulletValue", &HUDManager::ChangeBulletValue);
    c.op("UpdateStars", &HUDManager::UpdateStars);
    c.op("ShowEnergyWarning", &HUDManager::ShowEnergyWarning);
    c.op("StopEnergyWarning", &HUDManager::StopEnergyWarning);
    c.op("ShowHealthWarning", &HUDManager::ShowHealthWarning);
    c.op("StopHealthWarning", &HUDManager::StopHealthWarning);
    c.op("SetToRedHealth", &HUDManager::SetToRedHealth);
    c.op("SetToWhiteHealth", &HUDManager::SetToWhiteHealth);
    c.op("SetToRedEnergy", &HUDManager::SetToRedEnergy);
    c.op("SetToWhiteEnergy", &HUDManager::SetToWhiteEnergy);
    c.op("UseHealth", &HUDManager::UseHealth);
    c.op("UseEnergy", &HUDManager::UseEnergy);
    c.op("AddHealthItem", &HUDManager::AddHealthItem);
    c.op("AddEnergyItem", &HUDManager::AddEnergyItem);
    c.op("DropHealth", &HUDManager::DropHealth);
    c.op("DropEnergy", &HUDManager::DropEnergy);
    c.op("UpdateHudCoins", &HUDManager::UpdateHudCoins);
}

namespace {

const fc::Color kHudRed{1, 0, 0, 1};
const fc::Color kHudWhite{1, 1, 1, 1};

void hudSetText(const fc::Handle<fc::Text>& t, const std::string& s) {
    if (fc::Text* text = t.get()) text->text = s;
}

void hudSetFill(const fc::Handle<fc::Image>& bar, float fill) {
    if (fc::Image* image = bar.get()) image->fillAmount = fill;
}

// Coins are whole numbers; a tween in flight shows the nearest one.
std::string hudCoinsText(float value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

void hudShow(const fc::Handle<fc::GameObject>& o, bool on) {
    if (fc::GameObject* obj = o.get()) obj->setActive(on);
}

// The hero is looked up through the gameplay screen on each use rather than kept, so callers must
// handle null when the screen is absent or its hero handle is empty.
LevelHero* hudHero() {
    GamePlayUI* ui = GamePlayUI::Instance();
    return ui ? ui->heroScript.get() : nullptr;
}

} // namespace

void HUDManager::onStart() {
    fc::SettingsStore& store = engine().store();
    const bool createdHealth = storekeys::create(store, storekeys::HealthItem);
    // Both results are stored before they are combined. Writing the two calls directly into the ||
    // would skip creating the energy key whenever the health key had just been created.
    const bool createdEnergy = storekeys::create(store, storekeys::EnergyItem);
    if (createdHealth || createdEnergy) store.flush();
    currentHealthItem = storekeys::get(store, storekeys::HealthItem);
    currentEnergyItem = storekeys::get(store, storekeys::EnergyItem);
    // Written only here: using or adding items later leaves the button counts as they were.
    hudSetText(healthBtnText, std::to_string(currentHealthItem));
    hudSetText(energyBtnText, std::to_string(currentEnergyItem));
    if (GameManager* game = GameManager::Instance())
        coinsValue = static_cast<float>(game->Currency);
    else
        fc::logError("HUDManager: no GameManager; the coins text starts from 0");
    hudSetText(hudCoins, hudCoinsText(coinsValue));
    UpdateStars(0);
    // Full bars match the default health and energy of 100, since the fill is the value divided by
    // 100.
    hudSetFill(healthBar, 1);
    hudSetFill(energyBar, 1);
}

void HUDManager::ChangeBulletValue(int32_t val) {
    hudSetText(bulletsText, std::to_string(val));
}

void HUDManager::UpdateStars(int32_t value) {
    // Wanted levels 4 and 5 look the same: there are four icons.
    const int shown = value >= 1 && value <= 5 ? std::min(value, 4) : 0;
    const std::array<const fc::Handle<fc::GameObject>*, 4> stars{&star1, &star2, &star3, &star4};
    // Icons are switched on from the left and the rest switched off: with 3, indexes 0 to 2 are
    // shown and star4 is hidden. Every icon is set on each call, so the previous level does not
    // matter.
    for (int i = 0; i < 4; ++i)
        hudShow(*stars[static_cast<size_t>(i)], i < shown);
}

// Fades the icon to one colour and then calls `next`, which starts the fade back. The SetToRed and
// SetToWhite methods name each other as `next`, so a single call blinks on and on, with a full red
// and white cycle taking two seconds. An icon that is already gone ends the chain here.
void HUDManager::blink(const fc::Handle<fc::Image>& icon, const fc::Color& to,
                       void (HUDManager::*next)()) {
    fc::Image* image = icon.get();
    if (!image) return;
    // The callbacks run in later frames, when the icon or this HUD may have been destroyed. They
    // therefore hold handles and look the object up each time instead of keeping raw pointers.
    fc::Handle<fc::Image> target = icon;
    fc::Handle<HUDManager> self = handleAs<HUDManager>();
    fc::Tweens::of(engine())
        .color(
            image,
            [target] {
                const fc::Image* i = target.get();
                return i ? i->color : kHudWhite;
            },
            [target](fc::Color c) {
                if (fc::Image* i = target.get()) i->color = c;
            },
            to, kBlinkTime, icon.token())
        .onComplete([self, next] {
            if (HUDManager* hud = self.get()) (hud->*next)();
        });
}

void HUDManager::SetToRedHealth() {
    blink(healthBtnIcon, kHudRed, &HUDManager::SetToWhiteHealth);
}

void HUDManager::SetToWhiteHealth() {
    blink(healthBtnIcon, kHudWhite, &HUDManager::SetToRedHealth);
}

void HUDManager::SetToRedEnergy() {
    blink(energyBtnIcon, kHudRed, &HUDManager::SetToWhiteEnergy);
}

void HUDManager::SetToWhiteEnergy() {
    blink(energyBtnIcon, kHudWhite, &HUDManager::SetToRedEnergy);
}

void HUDManager::ShowEnergyWarning() {
    SetToRedEnergy();
}

void HUDManager::ShowHealthWarning() {
    // The shake loops without end (-1) and is attached to the button's transform, while the blink
    // is attached to the icon image. The energy warning has only the blink.
    if (fc::GameObject* btn = healthbtn.get())
        fc::Tweens::of(engine())
            .shakePosition(btn->transform(), 1, fc::Vec3(1), 10, 90, false, true)
            .setLoops(-1);
    SetToRedHealth();
}

// Tweens are killed by the object they were started on: the button's transform for the shake and
// the icon image for the blink. Both must stay the same objects as in ShowHealthWarning and blink,
// or the animation would not be found.
void HUDManager::stopWarning(const fc::Handle<fc::GameObject>& button,
                             const fc::Handle<fc::Image>& icon) {
    fc::Tweens& tweens = fc::Tweens::of(engine());
    if (fc::GameObject* btn = button.get()) tweens.kill(&btn->transform());
    if (fc::Image* image = icon.get()) tweens.kill(image);
}

void HUDManager::StopEnergyWarning() {
    stopWarning(energybtn, energyBtnIcon);
}

void HUDManager::StopHealthWarning() {
    stopWarning(healthbtn, healthBtnIcon);
}

void HUDManager::UseHealth() {
    fc::SettingsStore& store = engine().store();
    // The stored count decides whether an item may be used. The new count comes from the field, so
    // the two have to agree: with 3 in both, 2 is written to the store and then to the field.
    if (storekeys::get(store, storekeys::HealthItem) <= 0) return;
    storekeys::set(store, storekeys::HealthItem, currentHealthItem - 1);
    store.flush();
    --currentHealthItem;
    if (LevelHero* h = hudHero())
        h->PickUpHealth();
    else
        fc::logError("HUDManager: UseHealth found no hero; the item is spent without healing");
}

void HUDManager::UseEnergy() {
    fc::SettingsStore& store = engine().store();
    // The same order as UseHealth: the spent item is saved and flushed before the hero is looked
    // up.
    if (storekeys::get(store, storekeys::EnergyItem) <= 0) return;
    storekeys::set(store, storekeys::EnergyItem, currentEnergyItem - 1);
    store.flush();
    --currentEnergyItem;
    if (LevelHero* h = hudHero())
        h->PickUpEnergy();
    else
        fc::logError("HUDManager: UseEnergy found no hero; the item is spent without refilling");
}

void HUDManager::AddHealthItem(int32_t value) {
    // The sum is made in the field and then stored, so this relies on onStart having loaded the
    // saved count; before that, the addition would start from the field's default and overwrite
    // the save.
    currentHealthItem += value;
    storekeys::set(engine().store(), storekeys::HealthItem, currentHealthItem);
    engine().store().flush();
}

void HUDManager::AddEnergyItem(int32_t value) {
    currentEnergyItem += value;
    storekeys::set(engine().store(), storekeys::EnergyItem, currentEnergyItem);
    engine().store().flush();
}

void HUDManager::DropHealth(float value) {
    const float h = health;
    // The field is lowered before the bar is looked up, so health keeps counting even when no bar
    // is set.
    health = h - value;
    fc::Image* bar = healthBar.get();
    if (!bar) return;
    fc::Handle<fc::Image> target = healthBar;
    // The bar slides from the fill before this hit to the fill after it: a drop of 25 from 100
    // runs from 1.0 to 0.75 in a quarter of a second. The explicit start uses the health value,
    // not the fill on screen, which may still be moving from an earlier hit.
    fc::Tweens::of(engine())
        .fill(
            bar,
            [target] {
                const fc::Image* i = target.get();
                return i ? i->fillAmount : 0.0f;
            },
            [target](float f) {
                if (fc::Image* i = target.get()) i->fillAmount = f;
            },
            health / 100, kHealthDropTime, healthBar.token())
        .from(h / 100);
}

void HUDManager::DropEnergy() {
    energy -= energyDropRate;
    // Energy has no tween: at the default rate of 1 each call moves the fill straight down by
    // 0.01.
    hudSetFill(energyBar, energy / 100);
}

void HUDManager::ShowCoinBalance() {
    // Without a GameManager the last known value is shown again.
    if (GameManager* game = GameManager::Instance())
        coinsValue = static_cast<float>(game->Currency);
    hudSetText(hudCoins, hudCoinsText(coinsValue));
}

void HUDManager::UpdateHudCoins(float value) {
    // The tween outlives this call, so it reaches the HUD through a handle that can turn out
    // empty.
    fc::Handle<HUDManager> self = handleAs<HUDManager>();
    fc::Tweens::of(engine()).value(
        coinsValue, value, 2,
        [self](float v) {
            if (HUDManager* hud = self.get()) hud->coinsValue = v;
        },
        self.token());
    hudSetText(hudCoins, hudCoinsText(coinsValue));
}
