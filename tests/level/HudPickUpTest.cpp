// The four pick-ups: their effect on the hero or on the coins, switching themselves off,
// and collection through the hero's real trigger in the physics world.
#include "HudFixture.h"

#include "level/EnergyPickUp.h"
#include "level/HealthPickUp.h"
#include "level/MoneyBagPickUp.h"
#include "level/PickUpMoney.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tweens.h"

namespace {

struct PickUps : HudFixture {
    void saved(fc::SettingsStore& s) override { s.setInt("FreeCash", 1000); }

    template <class T>
    T* pickUp(const char* name) {
        return engine.createObject(name)->addComponent<T>();
    }
};

// Money pays into the level's picked-up coins and the saved coins; the coins text switches
// from the total to the level's picked-up coins.
TEST_F(PickUps, MoneyPaysTheLevelAndTheSavedCoins) {
    EXPECT_EQ(hud->hudCoins->text, "1000");
    IPickAble* bag = pickUp<MoneyBagPickUp>("MoneyBag");
    bag->PickItUp();
    EXPECT_EQ(screen->currentPickedUpCoins, 500);
    EXPECT_EQ(game->Currency, 1500);
    EXPECT_EQ(engine.store().getInt("FreeCash"), 1500);
    EXPECT_EQ(hud->hudCoins->text, "500");
    EXPECT_FALSE(bag->gameObject().activeSelf());

    pickUp<PickUpMoney>("Money")->PickItUp();
    EXPECT_EQ(screen->currentPickedUpCoins, 700);
    EXPECT_EQ(engine.store().getInt("FreeCash"), 1700);
    EXPECT_EQ(hud->hudCoins->text, "700");
}

TEST_F(PickUps, ACollectedPickUpPaysOnlyOnce) {
    IPickAble* bag = pickUp<MoneyBagPickUp>("MoneyBag");
    bag->PickItUp();
    bag->PickItUp(); // a second trigger on the now inactive pick-up
    EXPECT_EQ(screen->currentPickedUpCoins, 500);
    EXPECT_EQ(engine.store().getInt("FreeCash"), 1500);
}

TEST_F(PickUps, HealthHealsTheHeroFullyAndStopsTheWarning) {
    hero->Health = 20;
    heroHealth->CurrentHealth = 20;
    hud->healthBar->fillAmount = 0.2f;
    hud->ShowHealthWarning();
    run(0.5f);
    IPickAble* pick = pickUp<HealthPickUp>("Health");
    pick->PickItUp();
    EXPECT_FLOAT_EQ(hero->Health, 100);
    EXPECT_EQ(heroHealth->CurrentHealth, 100);
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 1);
    EXPECT_FLOAT_EQ(hud->health, 100); // the HUD's own value is not the hero's
    EXPECT_EQ(fc::Tweens::of(engine).activeCount(), 0u);
    EXPECT_FALSE(pick->gameObject().activeSelf());
    EXPECT_EQ(screen->currentPickedUpCoins, 0);
}

TEST_F(PickUps, EnergyRefillsTheHeroAndStopsTheWarning) {
    hero->currentEnergy = 12;
    hud->energyBar->fillAmount = 0.12f;
    hud->ShowEnergyWarning();
    IPickAble* pick = pickUp<EnergyPickUp>("Energy");
    pick->PickItUp();
    EXPECT_FLOAT_EQ(hero->currentEnergy, hero->maxEnergy);
    EXPECT_FLOAT_EQ(hud->energyBar->fillAmount, 1);
    EXPECT_EQ(fc::Tweens::of(engine).activeCount(), 0u);
    EXPECT_FALSE(pick->gameObject().activeSelf());
}

// Without a gameplay screen controller the pick-up still switches off; the skipped payment
// is logged.
TEST(PickUpsWithoutScreen, MoneyIsLoggedAndSkipped) {
    fc::LogCapture log;
    fc::Engine engine;
    auto* money = engine.createObject("Money")->addComponent<PickUpMoney>();
    auto* health = engine.createObject("Health")->addComponent<HealthPickUp>();
    engine.frame(1.0f / 60);
    money->PickItUp();
    health->PickItUp();
    EXPECT_FALSE(money->gameObject().activeSelf());
    EXPECT_FALSE(health->gameObject().activeSelf());
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "no GamePlayUI to pay 200"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "HealthPickUp: no hero"));
}

// The hero's collider meets a money trigger in the physics world: the hero's trigger hook
// collects it.
TEST_F(PickUps, TheHeroCollectsByWalkingIntoTheTrigger) {
    fc::GameObject& heroObj = hero->gameObject();
    auto* body = heroObj.addComponent<fc::Rigidbody>();
    body->isKinematic = true;
    heroObj.addComponent<fc::CapsuleCollider>();
    IPickAble* bag = pickUp<MoneyBagPickUp>("MoneyBag");
    bag->transform().setPosition({0, 1, 6});
    bag->gameObject().addComponent<fc::SphereCollider>()->isTrigger = true;
    run(0.2f);
    EXPECT_EQ(screen->currentPickedUpCoins, 0); // not touching yet
    bag->transform().setPosition(heroObj.transform().position());
    run(0.2f);
    EXPECT_EQ(screen->currentPickedUpCoins, 500);
    EXPECT_FALSE(bag->gameObject().activeSelf());
}

} // namespace
