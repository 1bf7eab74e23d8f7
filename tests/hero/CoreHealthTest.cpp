// Energy, damage, death, the revive panel, revival, pick-ups and the seat vehicle.
#include "CoreFixture.h"

#include "level/EnergyPickUp.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "level/VehicleSeat.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

#include <limits>
#include <vector>

namespace herotest {
namespace {

// Counts the calls a scene binding makes (DamageEvent, DeathEvent).
class CallCounter : public fc::Component {
    FC_COMPONENT(CallCounter, fc::Component)
public:
    int32_t count = 0;
    void Count() { ++count; }
};
void CallCounter::describe(fc::ClassBuilder<CallCounter>& c) {
    c.field("count", &CallCounter::count);
    // Event bindings find the method by this text: the tests below write it as
    // "CallCounter.Count".
    c.op("Count", &CallCounter::Count);
}

// The least a drivable needs: a seat, a kind and the driver switch.
class TestSeatVehicle : public fc::Component, public VehicleSeat {
    FC_COMPONENT(TestSeatVehicle, fc::Component)
public:
    int32_t type = 0;
    bool IsOn = false;
    fc::Handle<fc::GameObject> seat;
    // Empty until makeVehicle() fills it; SeatLocation() answers null for as long as it is.
    fc::Transform* SeatLocation() override { return seat ? &seat->transform() : nullptr; }
    int32_t SeatVehicleType() const override { return type; }
    fc::Vec3 SeatVelocity() const override { return fc::Vec3{0}; }
    fc::Vec3 SeatPosition() const override { return transform().position(); }
    void SetDriverIn(bool on) override { IsOn = on; }
};
// Nothing to declare, since the tests set the members directly.
void TestSeatVehicle::describe(fc::ClassBuilder<TestSeatVehicle>&) {}

// Adds the screen objects that energy, damage and death report to: the revive panel, the two
// warning icons and the energy bar. The constructor links them through handles, and hero() must be
// called afterwards to tell the screen whom it serves.
class HeroLife : public HeroWorld {
protected:
    fc::GameObject* revivePanel = nullptr;
    GamePlayUI* ui = nullptr;
    HUDManager* hudManager = nullptr;
    fc::Image* healthIcon = nullptr;
    fc::Image* energyIcon = nullptr;
    fc::Image* energyFill = nullptr;

    HeroLife() {
        fc::registerClass<CallCounter>();
        // The screen's directory only: its start (missions, cameras) is not under test.
        fc::GameObject* screen = engine.createObject("GamePlay");
        ui = screen->addComponent<GamePlayUI>();
        ui->setEnabled(false);
        revivePanel = engine.createObject("RevivePanal");
        // Starts hidden, so a test that finds it active knows the death sequence turned it on.
        revivePanel->setActive(false);
        ui->revivePanal = revivePanel->handle();
        fc::GameObject* hudObj = engine.createObject("HUD");
        hudManager = hudObj->addComponent<HUDManager>();
        fc::GameObject* icon = engine.createObject("healthBtnIcon");
        healthIcon = icon->addComponent<fc::Image>();
        hudManager->healthBtnIcon = healthIcon->handleAs<fc::Image>();
        energyIcon = engine.createObject("energyBtnIcon")->addComponent<fc::Image>();
        hudManager->energyBtnIcon = energyIcon->handleAs<fc::Image>();
        ui->hudManager = hudManager->handleAs<HUDManager>();
        energyFill = engine.createObject("energyFill")->addComponent<fc::Image>();
        ui->energyFill = energyFill->handleAs<fc::Image>();
    }
    // The screen finds its hero at its first frame; here it is told.
    Hero hero(const fc::Vec3& at = {0, 0, 0}, bool ragdoll = false) {
        // This overload hides the base one, and its second argument means ragdoll, where
        // HeroWorld::hero() takes climbing there. Heroes made here never get a FreeClimb.
        Hero h = HeroWorld::hero(at, false, ragdoll);
        // Replaces the whole list, so a second call would leave the screen with the newest hero
        // only.
        ui->heros = {h.object->handle()};
        ui->heroScript = h.tpc->handleAs<ThirdPersonController>();
        return h;
    }
};

TEST_F(HeroLife, EnergyAvailabilityAndRates) {
    Hero h = hero();
    run(0.05f);
    ThirdPersonController& c = *h.tpc;
    struct Case {
        float energy;
        bool available;
    };
    // Exhausted energy comes back only above 30.
    for (const Case& k : std::vector<Case>{{30.0f - 0.1f, false}, {30.0f, false}, {30.1f, true}}) {
        // Starts from unavailable in each row, so that only passing the limit can switch it on.
        c.isEnergyAvalible = false;
        c.isEnergyUsing = false;
        c.currentEnergy = k.energy - 0.1f; // the step refills 0.1 before the next test
        c.EnergyStep();
        // A step tests the energy first and refills afterwards, hence two calls. In the last row
        // energy starts at 30.0, the first step brings it to 30.1, and the second finds it above
        // 30. In the middle row the second step sees 30.0, which is not enough.
        c.EnergyStep();
        EXPECT_EQ(c.isEnergyAvalible, k.available) << k.energy;
    }
    c.currentEnergy = 50;
    c.isEnergyUsing = true;
    for (int i = 0; i < 50; ++i)
        c.EnergyStep(); // one second of steps
    // Using energy costs 0.15 a step, so 50 steps take 7.5 from 50. The bar shows the same value
    // as a fraction of 100.
    EXPECT_NEAR(c.currentEnergy, 42.5f, 1e-3f);
    EXPECT_NEAR(energyFill->fillAmount, 0.425f, 1e-4f);
    c.isEnergyUsing = false;
    for (int i = 0; i < 50; ++i)
        c.EnergyStep();
    // The refill is slower than the drain: 50 steps of 0.1 give back 5.
    EXPECT_NEAR(c.currentEnergy, 47.5f, 1e-3f);
    // Never above full, never below -1.
    c.currentEnergy = 99.95f;
    // An unclamped refill would end at 100.05.
    c.EnergyStep();
    EXPECT_FLOAT_EQ(c.currentEnergy, 100);
    c.currentEnergy = -5;
    // The lower clamp wins over the refill, which alone would leave -4.9.
    c.EnergyStep();
    EXPECT_FLOAT_EQ(c.currentEnergy, -1);
    EXPECT_FALSE(c.isEnergyAvalible);
}

TEST_F(HeroLife, TheEnergyWarningBlinksBelowTwentyFiveUntilRefilledAboveIt) {
    box("Avenue", {0, -0.5f, 0}, {20, 1, 1000}, kGroundLayer);
    Hero h = hero();
    run(0.1f);
    const fc::Color white(1, 1, 1, 1);
    h.tpc->currentEnergy = 26;
    // The stick stays at rest: holding the run button is enough to use energy.
    hold("RunButton");
    run(0.5f); // 7.5 per second: below 25 after about 0.13 s
    EXPECT_LT(h.tpc->currentEnergy, 25);
    EXPECT_NE(energyIcon->color, white);
    letGo("RunButton");
    // The drain leaves about 26 - 3.75 = 22.25, and 0.6 s of refill adds 3, for 25.25. At 0.5 s it
    // would still be 24.75 and the icon would go on blinking.
    run(0.6f); // 5 per second back above 25
    EXPECT_GT(h.tpc->currentEnergy, 25);
    // Compared with itself later and not with white, so the check holds whatever colour the blink
    // stops on.
    const fc::Color stopped = energyIcon->color;
    run(0.5f);
    EXPECT_EQ(energyIcon->color, stopped); // no longer blinking
}

TEST_F(HeroLife, EyeFireWithoutEnergyUsesNone) {
    ground();
    Hero h = hero();
    run(0.1f);
    h.tpc->currentEnergy = 0;
    // Lets a few frames notice the empty gauge before the buttons go down. The refill over the
    // whole test is only about 1.25, far from the 30 that would make energy available again.
    run(0.05f);
    hold("EyeFireButton");
    hold("RunButton");
    run(0.2f);
    EXPECT_TRUE(h.tpc->IsEyeFiring);
    EXPECT_FALSE(h.tpc->isEnergyUsing);
    EXPECT_FALSE(h.tpc->IsRunning);
}

TEST_F(HeroLife, DamageLowersHealthAndWarnsAtTwentyFourOrLess) {
    Hero h = hero();
    run(0.05f);
    struct Case {
        int32_t before;
        int32_t after;
        bool warns;
    };
    // The rows lie on either side of the limit: 25 - 5 = 20 warns, while 30 - 5 = 25 does not yet.
    for (const Case& k : std::vector<Case>{{25, 20, true}, {30, 25, false}}) {
        SCOPED_TRACE(k.before);
        healthIcon->color = fc::Color(1, 1, 1, 1);
        // Clears what the row before left behind. The first row ends with the icon blinking, which
        // would otherwise be taken for a warning in the second.
        hudManager->StopHealthWarning();
        run(0.05f);
        h.health->CurrentHealth = k.before;
        h.health->DamagePlayer(5);
        // Time for the blink to move the icon away from white; right after the hit the colour
        // proves nothing.
        run(0.3f);
        EXPECT_EQ(h.health->CurrentHealth, k.after);
        const bool white = healthIcon->color == fc::Color(1, 1, 1, 1);
        EXPECT_EQ(!white, k.warns);
        EXPECT_FALSE(h.health->isDead);
    }
}

TEST_F(HeroLife, AFatalHitKillsOnceAndTheRevivePanelFollowsThreeSecondsLater) {
    ground();
    Hero h = hero();
    fc::GameObject* listener = engine.createObject("Listener");
    auto* deaths = listener->addComponent<CallCounter>();
    auto* hits = engine.createObject("Hits")->addComponent<CallCounter>();
    // Deaths and hits are counted on separate objects, so a second death cannot hide behind a
    // second hit.
    h.health->DeathEvent.push_back({listener->handle(), "CallCounter.Count", {}});
    h.health->DamageEvent.push_back({hits->gameObject().handle(), "CallCounter.Count", {}});
    run(0.1f);
    h.health->CurrentHealth = 10;
    h.health->DamagePlayer(30);
    EXPECT_TRUE(h.health->isDead);
    // The two health values differ on purpose in this check: the controller is given -1 as its
    // sign of death, while CurrentHealth keeps the real result, 10 - 30 = -20, without stopping at
    // 0.
    EXPECT_EQ(h.tpc->Health, -1);
    h.health->DamagePlayer(30); // ignored while dead
    EXPECT_EQ(h.health->CurrentHealth, -20);
    EXPECT_EQ(deaths->count, 1);
    EXPECT_EQ(hits->count, 1);
    run(0.1f);
    EXPECT_TRUE(h.tpc->IsDead);
    // With the 0.1 s above this is 2.8 s after the hit, when the panel must still be hidden. The
    // next 0.2 s complete the three seconds.
    run(2.7f);
    EXPECT_FALSE(revivePanel->activeSelf());
    run(0.2f);
    EXPECT_TRUE(revivePanel->activeSelf());
}

TEST_F(HeroLife, NegativeDamageDoesNothingAndHugeDamageIsCapped) {
    Hero h = hero();
    auto* hits = engine.createObject("Hits")->addComponent<CallCounter>();
    h.health->DamageEvent.push_back({hits->gameObject().handle(), "CallCounter.Count", {}});
    run(0.05f);
    struct Case {
        int32_t before, damage, after, hits;
    };
    // The smallest int32_t has no positive counterpart, so it checks that negative damage is
    // turned away before any arithmetic. The third row is cut to kMaxDamage and still counts as a
    // hit. The last would pass the bottom of the range, and health must stop there instead of
    // wrapping round to a large positive number.
    const Case cases[] = {
        {10, -5, 10, 0},
        {10, std::numeric_limits<int32_t>::min(), 10, 0},
        {-5, std::numeric_limits<int32_t>::max(), -5 - PlayerHealth::kMaxDamage, 1},
        {std::numeric_limits<int32_t>::min() + 1, PlayerHealth::kMaxDamage,
         std::numeric_limits<int32_t>::min(), 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damage);
        // The third row leaves the hero dead, and a dead hero ignores damage, so without this the
        // fourth would change nothing and count no hit.
        h.health->isDead = false;
        hits->count = 0;
        h.health->CurrentHealth = k.before;
        h.health->DamagePlayer(k.damage);
        EXPECT_EQ(h.health->CurrentHealth, k.after);
        EXPECT_EQ(hits->count, k.hits);
    }
}

TEST_F(HeroLife, ADeadZoneAtFullHealthStillReachesTheRevivePanel) {
    ground();
    box("Water", {0, 1, 4}, {10, 2, 2}, kTriggerLayer, "DeadZone", true);
    Hero h = hero();
    run(0.2f);
    stick(1);
    // Walks for at most two seconds toward the water, which begins at z = 3, and stops in the
    // frame the hero dies, so the waits below are measured from the death itself.
    for (int i = 0; i < 120 && !h.tpc->IsDead; ++i)
        engine.frame(1.0f / 60);
    ASSERT_TRUE(h.tpc->IsDead);
    EXPECT_TRUE(h.health->isDead);
    EXPECT_EQ(h.health->CurrentHealth, 100); // the dead zone bypasses damage
    EXPECT_TRUE(h.tpc->anim->getBool("IsDead"));
    // Hidden at 2.8 s and shown by 3.1 s: the same delay as after a fatal hit, though
    // DamagePlayer() had no part in it.
    run(2.8f);
    EXPECT_FALSE(revivePanel->activeSelf());
    run(0.3f);
    EXPECT_TRUE(revivePanel->activeSelf());
}

TEST_F(HeroLife, ADeathWhileLocomotionIsDisabledStillReachesTheRevivePanel) {
    ground();
    Hero h = hero();
    run(0.1f);
    h.tpc->DisableLocomotion(); // as in a cut scene
    // Set on the controller directly, so no damage call announces the death. The frames that
    // follow have to notice it even with locomotion off.
    h.tpc->Health = 0;          // a dead zone or a crash
    run(0.1f);
    EXPECT_TRUE(h.tpc->IsDead);
    run(3);
    EXPECT_TRUE(revivePanel->activeSelf());
}

TEST_F(HeroLife, TheDeadHeroIsHeldStillUntilRevived) {
    ground();
    Hero h = hero();
    run(0.2f);
    // Stays pushed to the end of the test. That is what makes standing still while dead, and
    // walking after the revival, worth checking.
    stick(1);
    run(0.5f);
    h.tpc->Health = 0;
    run(0.1f);
    ASSERT_TRUE(h.tpc->IsDead);
    const float energy = h.tpc->currentEnergy;
    // Any leftover movement dies away first, so the position taken next is one the hero should
    // keep.
    run(1);
    const fc::Vec3 p = h.position();
    run(0.5f);
    EXPECT_NEAR(glm::length(h.position() - p), 0, 0.05f); // no steps, no input
    EXPECT_FLOAT_EQ(h.tpc->currentEnergy, energy);
    EXPECT_FALSE(h.tpc->CanMove);
    EXPECT_FALSE(h.tpc->IsGrounded);
    EXPECT_EQ(h.tpc->Health, 0);

    // Goes past the three-second delay, so that the panel is up and ReviveHero() has something to
    // close. Its effects are checked with no frame in between, so they must be immediate.
    run(3);
    ui->ReviveHero();
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_FALSE(h.tpc->IsDead);
    EXPECT_FALSE(h.health->isDead);
    EXPECT_EQ(h.health->CurrentHealth, 100);
    run(1);
    EXPECT_GT(h.position().z, p.z + 2); // walking again
}

TEST_F(HeroLife, TheRagdollFallsAtDeathAndLetsGoAtRevival) {
    ground();
    Hero h = hero({0, 0, 0}, true);
    h.tpc->RagdollWhenDie = true;
    run(0.2f);
    stick(1);
    run(1); // the kinematic bones walk along without holding the hero back
    EXPECT_GT(h.position().z, 3.0f);
    fc::Ragdoll* doll = h.object->getComponent<fc::Ragdoll>();
    ASSERT_TRUE(doll->built());
    EXPECT_FALSE(doll->IsRagdoll());
    // More than the full 100, so one hit is enough to kill.
    h.health->DamagePlayer(200);
    run(0.1f);
    EXPECT_TRUE(doll->IsRagdoll());
    run(3);
    EXPECT_TRUE(revivePanel->activeSelf());
    ui->ReviveHero();
    run(0.1f);
    EXPECT_FALSE(doll->IsRagdoll());
    // Measured again after the revival, because the hero has to cover new ground from here with
    // the stick still pushed.
    const float z = h.position().z;
    run(1);
    EXPECT_GT(h.position().z, z + 2);
}

TEST_F(HeroLife, PickUpsRefillTheGauges) {
    Hero h = hero();
    run(0.05f);
    h.tpc->currentEnergy = 3;
    h.tpc->Health = 40;
    // Health is held twice, by the controller and by PlayerHealth. Both start low, so a pick-up
    // that refilled just one of them would fail.
    h.health->CurrentHealth = 40;
    h.tpc->PickUpEnergy();
    h.tpc->PickUpHealth();
    EXPECT_FLOAT_EQ(h.tpc->currentEnergy, 100);
    EXPECT_FLOAT_EQ(h.tpc->Health, 100);
    EXPECT_EQ(h.health->CurrentHealth, 100);
}

TEST_F(HeroLife, WalkingThroughPickUpAndWeaponTriggers) {
    ground();
    fc::GameObject* pickUp = box("EnergyPickUp", {0, 1, 3}, {1, 2, 1}, 2, "Untagged", true);
    pickUp->addComponent<EnergyPickUp>();
    fc::GameObject* rifle = box("Rifle", {0, 1, 7}, {1, 2, 1}, 14, "Untagged", true);
    Hero h = hero();
    // Low enough that the normal refill cannot pass for the pick-up: the 2.1 s this walk may take
    // give at most about 10.5, far short of 99.
    h.tpc->currentEnergy = 10;
    run(0.1f);
    stick(1);
    // Ends inside the rifle's trigger, which begins at z = 6.5. The pick-up's trigger ends at z =
    // 3.5, so it has been crossed by then.
    for (int i = 0; i < 120 && !h.tpc->ToPickupWeapon; ++i)
        engine.frame(1.0f / 60);
    EXPECT_FALSE(pickUp->activeSelf()); // collected on the way
    EXPECT_GT(h.tpc->currentEnergy, 99);
    ASSERT_TRUE(h.tpc->ToPickupWeapon);
    EXPECT_EQ(h.tpc->hitweapon.get(), rifle);
    run(0.5f); // through and out again
    EXPECT_FALSE(h.tpc->ToPickupWeapon);
    EXPECT_EQ(h.tpc->hitweapon.get(), rifle); // kept for the weapon pick-up
}

class SeatVehicle : public HeroLife {
protected:
    TestSeatVehicle* vehicle = nullptr;
    fc::GameObject* seat = nullptr;

    // Builds a body at z = 6 with a seat just above its middle and an entry area in front, from z
    // = 2.5 to 5.5. Tests start the hero at z = 3.5, already inside that area.
    void makeVehicle(int32_t type) {
        fc::GameObject* body = engine.createObject("Car");
        body->transform().setPosition({0, 0.5f, 6});
        vehicle = body->addComponent<TestSeatVehicle>();
        vehicle->type = type;
        seat = engine.createObject("PlayerLocation", &body->transform());
        seat->transform().setLocalPosition({0, 0.3f, 0});
        vehicle->seat = seat->handle();
        fc::GameObject* area =
            box("Entry", {0, 1, 4}, {4, 2, 3}, kTriggerLayer, "VehicleArea", true);
        // The area holds nothing but a collider, so being a child of the body is its only link to
        // the vehicle it offers.
        area->transform().setParent(&body->transform());
    }
};

TEST_F(SeatVehicle, TheEntryAreaOffersTheVehicleAndTheButtonSeatsTheHero) {
    ground();
    makeVehicle(0);
    Hero h = hero({0, 0, 3.5f});
    run(0.2f);
    ASSERT_TRUE(h.tpc->ToEnterVehicle);
    // VehicleSeat is the second base class, so its address can differ from that of the component.
    // The cast makes both sides the same kind of pointer.
    ASSERT_EQ(h.tpc->VehicleInArea.get(), static_cast<VehicleSeat*>(vehicle));

    tap("EnterVehicleButton");
    // Gives the controller a few frames to act on the press before the seated state is checked.
    run(0.1f);
    EXPECT_TRUE(h.tpc->IsDriving);
    EXPECT_FALSE(h.tpc->ToEnterVehicle);
    EXPECT_TRUE(vehicle->IsOn);
    EXPECT_NEAR(glm::length(h.position() - seat->transform().position()), 0, 1e-3f);
    EXPECT_TRUE(h.object->getComponent<fc::CapsuleCollider>()->isTrigger);
    EXPECT_FALSE(h.rb->useGravity);
    EXPECT_TRUE(h.tpc->anim->getBool("driving"));
}

TEST_F(SeatVehicle, GettingOutPutsTheHeroOnTheDriversSide) {
    ground();
    makeVehicle(0);
    Hero h = hero({0, 0, 3.5f});
    run(0.2f);
    struct Case {
        int32_t type;
        float side; // a car is wider than a bike
    };
    // One vehicle serves both rows and only its type changes, so the difference in distance can
    // come from nothing else.
    for (const Case& k : std::vector<Case>{{0, 1.2f}, {1, 0.5f}}) {
        SCOPED_TRACE(k.type);
        vehicle->type = k.type;
        // The row before left the hero beside the vehicle and outside the area. Moving it back and
        // running some frames lets the trigger offer the vehicle again.
        h.object->transform().setPosition({0, 0, 3.5f});
        run(0.2f);
        ASSERT_TRUE(h.tpc->ToEnterVehicle);
        tap("EnterVehicleButton");
        run(0.1f);
        ASSERT_TRUE(h.tpc->IsDriving);
        // The same button gets in and out. The place is checked straight after the tap's own
        // frame, while the collider, gravity and driver switch are given another 0.1 s.
        tap("EnterVehicleButton");
        EXPECT_FALSE(h.tpc->IsDriving);
        const fc::Vec3 car = vehicle->transform().position();
        EXPECT_NEAR(h.position().x, car.x - k.side, 1e-3f);
        EXPECT_NEAR(h.position().z, car.z, 1e-3f);
        run(0.1f);
        EXPECT_FALSE(vehicle->IsOn);
        EXPECT_FALSE(h.object->getComponent<fc::CapsuleCollider>()->isTrigger);
        EXPECT_TRUE(h.rb->useGravity);
        // The hero now stands at z = 6 with a radius of 0.3, so its nearest point is at 5.7,
        // beyond the area's end at 5.5. Sideways it would still be within the area's 2 units
        // either way.
        EXPECT_FALSE(h.tpc->ToEnterVehicle); // out of the entry area again
    }
}

} // namespace
} // namespace herotest
