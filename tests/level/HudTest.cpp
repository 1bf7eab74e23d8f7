// The HUD's set-up from the store, stored items, wanted stars, the warning blinks, the bars
// and the coin read-out, on a headless engine with the real tweens.
#include "HudFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

bool sameColor(const fc::Color& a, const fc::Color& b) {
    const float e = 0.02f;
    return std::abs(a.r - b.r) < e && std::abs(a.g - b.g) < e && std::abs(a.b - b.b) < e &&
           std::abs(a.a - b.a) < e;
}

const fc::Color kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

struct HudFirstLaunch : HudFixture {
    void saved(fc::SettingsStore& s) override { s.setInt("FreeCash", 1200); }
};

TEST_F(HudFirstLaunch, CreatesBothItemKeysAtZeroAndShowsTheTotalCoins) {
    fc::SettingsStore& s = engine.store();
    EXPECT_TRUE(s.hasKey("HealthItem"));
    EXPECT_TRUE(s.hasKey("EnergyItem"));
    EXPECT_EQ(s.getInt("HealthItem", -1), 0);
    EXPECT_EQ(s.getInt("EnergyItem", -1), 0);
    EXPECT_EQ(hud->healthBtnText->text, "0");
    EXPECT_EQ(hud->energyBtnText->text, "0");
    EXPECT_FLOAT_EQ(hud->coinsValue, 1200);
    EXPECT_EQ(hud->hudCoins->text, "1200");
    for (auto* star : {&hud->star1, &hud->star2, &hud->star3, &hud->star4})
        EXPECT_FALSE((*star)->activeSelf());
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 1);
    EXPECT_FLOAT_EQ(hud->energyBar->fillAmount, 1);
}

struct HudWithItems : HudFixture {
    void saved(fc::SettingsStore& s) override {
        s.setInt("HealthItem", 2);
        s.setInt("EnergyItem", 2);
    }
};

// Each stored item heals (or refills) once; the button text keeps the count of the level's
// start; with nothing stored the button does nothing.
TEST_F(HudWithItems, SpendingStoredItemsRefillsTheHeroUntilNoneAreLeft) {
    struct Kind {
        const char* key;
        std::function<void()> use;
        std::function<void(float)> drain; // lowers the hero's gauge
        std::function<float()> gauge;
        int32_t* count;
        fc::Text* text;
    } kinds[] = {
        {"HealthItem", [&] { hud->UseHealth(); }, [&](float v) { hero->Health = v; },
         [&] { return hero->Health; }, &hud->currentHealthItem, hud->healthBtnText.get()},
        {"EnergyItem", [&] { hud->UseEnergy(); }, [&](float v) { hero->currentEnergy = v; },
         [&] { return hero->currentEnergy; }, &hud->currentEnergyItem, hud->energyBtnText.get()},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(*k.count, 2);
        for (int left : {1, 0}) {
            k.drain(40);
            k.use();
            EXPECT_FLOAT_EQ(k.gauge(), 100);
            EXPECT_EQ(*k.count, left);
            EXPECT_EQ(engine.store().getInt(k.key, -1), left);
        }
        k.drain(40);
        k.use(); // nothing stored
        EXPECT_FLOAT_EQ(k.gauge(), 40);
        EXPECT_EQ(*k.count, 0);
        EXPECT_EQ(engine.store().getInt(k.key, -1), 0);
        EXPECT_EQ(k.text->text, "2"); // written only at set-up
    }
}

TEST_F(HudWithItems, UsingHealthAlsoFillsTheBarAndStopsTheWarning) {
    heroHealth->CurrentHealth = 20;
    hud->healthBar->fillAmount = 0.2f;
    hud->ShowHealthWarning();
    run(0.5f);
    hud->UseHealth();
    EXPECT_EQ(heroHealth->CurrentHealth, 100);
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 1);
    EXPECT_EQ(fc::Tweens::of(engine).activeCount(), 0u);
}

TEST_F(HudWithItems, AddedItemsAreStoredAtOnce) {
    hud->AddHealthItem(3);
    hud->AddEnergyItem(-1);
    EXPECT_EQ(hud->currentHealthItem, 5);
    EXPECT_EQ(engine.store().getInt("HealthItem"), 5);
    EXPECT_EQ(hud->currentEnergyItem, 1);
    EXPECT_EQ(engine.store().getInt("EnergyItem"), 1);
    EXPECT_EQ(hud->healthBtnText->text, "2");
}

TEST_F(HudFixture, StarsShowTheWantedLevelWithFourIcons) {
    struct Case {
        int32_t value;
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {0, 0}, {6, 0}, {-1, 0}, {3, 3}};
    const fc::Handle<fc::GameObject>* stars[] = {&hud->star1, &hud->star2, &hud->star3,
                                                 &hud->star4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        hud->UpdateStars(c.value);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((*stars[i])->activeSelf(), i < c.shown) << "star" << i + 1;
    }
}

TEST_F(HudFixture, TheEnergyWarningBlinksRedAndWhiteUntilStopped) {
    // A resting hero refills each physics step and stops the warning above 25; off here.
    hero->setEnabled(false);
    fc::Image* icon = hud->energyBtnIcon.get();
    const fc::Vec3 home = hud->energybtn->transform().localPosition();
    hud->ShowEnergyWarning();
    run(1);
    EXPECT_TRUE(sameColor(icon->color, kRed)) << icon->color.g;
    run(1);
    EXPECT_TRUE(sameColor(icon->color, kWhite)) << icon->color.g;
    run(1);
    EXPECT_TRUE(sameColor(icon->color, kRed)) << icon->color.g;
    EXPECT_EQ(hud->energybtn->transform().localPosition(), home); // no shake for energy

    hud->ShowEnergyWarning(); // a second cycle on top of the first
    run(0.5f);
    hud->StopEnergyWarning();
    EXPECT_EQ(fc::Tweens::of(engine).activeCount(), 0u);
    const fc::Color reached = icon->color;
    run(3);
    EXPECT_EQ(icon->color, reached); // left as it was, nothing restarts it
}

TEST_F(HudFixture, TheHealthWarningShakesTheButtonForEverAndBlinks) {
    fc::Transform& btn = hud->healthbtn->transform();
    hud->ShowHealthWarning();
    bool moved = false;
    for (int i = 0; i < 5 * 60; ++i) {
        engine.frame(kFrame);
        moved = moved || btn.localPosition() != fc::Vec3(0);
        EXPECT_LE(glm::length(btn.localPosition()), 1.8f); // strength 1 on each axis
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(fc::Tweens::of(engine).activeCount(), 2u); // past 1 s: the shake loops
    EXPECT_TRUE(sameColor(hud->healthBtnIcon->color, kRed));
    hud->StopHealthWarning();
    EXPECT_EQ(fc::Tweens::of(engine).activeCount(), 0u);
    // The energy warning is separate: stopping health leaves it running.
    hud->ShowEnergyWarning();
    hud->StopHealthWarning();
    EXPECT_EQ(fc::Tweens::of(engine).activeCount(), 1u);
}

TEST_F(HudFixture, DroppingHealthTweensTheBarFromTheOldValue) {
    hud->DropHealth(30);
    EXPECT_FLOAT_EQ(hud->health, 70);
    engine.frame(kFrame);
    const float early = hud->healthBar->fillAmount;
    EXPECT_GT(early, 0.7f);
    EXPECT_LT(early, 1);
    run(0.3f);
    EXPECT_NEAR(hud->healthBar->fillAmount, 0.7f, 1e-4);

    // The hero's pick-up fills the bar without touching `health`: the next hit starts from
    // the HUD's own 70, not from full.
    hud->healthBar->fillAmount = 1;
    hud->DropHealth(10);
    engine.frame(kFrame);
    EXPECT_LE(hud->healthBar->fillAmount, 0.7f);
    run(0.3f);
    EXPECT_NEAR(hud->healthBar->fillAmount, 0.6f, 1e-4);

    hud->DropHealth(90); // below zero: the bar stops empty
    run(0.3f);
    EXPECT_FLOAT_EQ(hud->health, -30);
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 0);
}

TEST_F(HudFixture, DroppingEnergySetsTheBarAtOnce) {
    hud->energyDropRate = 12.5f;
    hud->DropEnergy();
    hud->DropEnergy();
    EXPECT_FLOAT_EQ(hud->energy, 75);
    EXPECT_FLOAT_EQ(hud->energyBar->fillAmount, 0.75f);
}

TEST_F(HudFixture, CoinTweenMovesTheValueButWritesTheTextOnce) {
    hud->coinsValue = 100;
    hud->UpdateHudCoins(300);
    EXPECT_EQ(hud->hudCoins->text, "100");
    run(1);
    EXPECT_GT(hud->coinsValue, 100);
    EXPECT_LT(hud->coinsValue, 300);
    run(1.1f);
    EXPECT_FLOAT_EQ(hud->coinsValue, 300);
    EXPECT_EQ(hud->hudCoins->text, "100");
    hud->UpdateHudCoins(0);
    EXPECT_EQ(hud->hudCoins->text, "300");
}

TEST_F(HudFixture, BulletsTextShowsTheCountInDecimal) {
    for (int32_t n : {30, 0, -2}) {
        hud->ChangeBulletValue(n);
        EXPECT_EQ(hud->bulletsText->text, std::to_string(n));
    }
}

// Every reference left empty in the scene: each operation skips what it cannot reach.
TEST(HudWithoutWidgets, OperationsSkipMissingReferences) {
    fc::LogCapture log;
    fc::Engine engine;
    auto* hud = engine.createObject("HUD")->addComponent<HUDManager>();
    engine.frame(1.0f / 60);
    hud->UpdateStars(3);
    hud->ShowHealthWarning();
    hud->ShowEnergyWarning();
    hud->DropHealth(10);
    hud->DropEnergy();
    hud->UpdateHudCoins(50);
    hud->ChangeBulletValue(4);
    hud->StopHealthWarning();
    hud->StopEnergyWarning();
    engine.store().setInt("HealthItem", 1);
    hud->currentHealthItem = 1;
    hud->UseHealth(); // no hero: the item is spent, the gap is logged
    EXPECT_EQ(engine.store().getInt("HealthItem"), 0);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "UseHealth found no hero"));
    for (int i = 0; i < 180; ++i)
        engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(hud->health, 90);
    EXPECT_FLOAT_EQ(hud->coinsValue, 50);
}

} // namespace
