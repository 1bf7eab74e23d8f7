// The armed vehicles in the open world: the hero gets into the tank at its entry point, holds
// FIRE for a second (six shells, the HUD counts 94) and gets out where the entry point is;
// in the armoured car the gun and a rocket hurt a target ahead. The view never jumps.
#include "GameRun.h"
#include "TempFolder.h"

#include "hero/ThirdPersonController.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "vehicles/ArmedVehicleHelper.h"
#include "vehicles/CameraOrbit.h"
#include "vehicles/GunsController.h"
#include "vehicles/Projectile.h"
#include "vehicles/Rocket.h"
#include "world/IDamageAble.h"
#include "world/ObjectPooler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fc::Vec3;
constexpr double kFrame = 1.0 / 60;

// Adds up the damage dealt to it and never resets the total, so a test that wants the share of one
// weapon has to take a reading beforehand and subtract it.
class Gauge : public fc::Component, public IDamageAble {
    FC_COMPONENT(Gauge, fc::Component)
public:
    float taken = 0;
    void DoDamge(float amount) override { taken += amount; }
};
void Gauge::describe(fc::ClassBuilder<Gauge>&) {}

struct ArmedVehicles : ::testing::Test {
    // Declared before game because members are built in order and destroyed in reverse: the folder
    // is there when the game takes its path, and is still there while the game shuts down.
    TempFolder store{"fc_armour_run"};
    GameRun game{store.path, GameRun::Setup{}};
    fc::GameObject* hero = nullptr;
    ThirdPersonController* tpc = nullptr;
    fc::CameraBrain* brain = nullptr;
    Vec3 lastView{0};
    // The largest step since the fixture was built. Nothing resets it, so the check at the end of
    // a test covers getting in, firing and getting out together.
    float viewJump = 0;

    // A fatal failure here makes gtest skip the test body, so the tests can use hero, tpc and
    // brain without checking them again.
    void SetUp() override {
        game.wait(2);
        hero = game.object("IceHeroPlayer");
        ASSERT_TRUE(hero);
        tpc = hero->getComponent<ThirdPersonController>();
        brain = game.engine().findFirst<fc::CameraBrain>();
        ASSERT_TRUE(tpc && brain);
    }
    // Frames of 1/60 s, noting the largest step of the view.
    void watch(double seconds) {
        // The small margin absorbs the rounding that builds up in t; without it a sum just short
        // of the end would add a frame. watch(kFrame) therefore runs exactly one frame and
        // watch(1) runs 60.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            game.wait(kFrame);
            viewJump = std::max(viewJump, glm::length(brain->transform().position() - lastView));
            lastView = brain->transform().position();
        }
    }
    // The hero steps onto the vehicle's entry point and taps the get-in button.
    void getIn(ArmedVehicleHelper& v) {
        ASSERT_TRUE(v.getInObj);
        hero->transform().setPosition(v.getInObj->transform().position() - Vec3{0, 1, 0});
        ASSERT_GE(game.waitUntil([&] { return game.shown("GetInCarButton"); }, 3), 0)
            << "the get-in button never showed at " << v.gameObject().name;
        // Taken after the wait and right before the tap, so that the view following the hero's
        // teleport to the entry point does not count as a jump.
        lastView = brain->transform().position();
        ASSERT_TRUE(game.tap("GetInCarButton")) << game.why;
        watch(1.3);
        ASSERT_TRUE(tpc->isInArmourVehical);
    }
    // Counts active objects whose name starts with the prefix; rfind from position 0 can only
    // match at the start, so a copy with a suffix after the name counts too.
    int impactsShown() {
        int n = 0;
        for (const auto& o : game.engine().objects())
            if (o->activeInHierarchy() && o->name.rfind("TankShellImpact", 0) == 0) ++n;
        return n;
    }
    int shellsInFlight() {
        int n = 0;
        for (const auto& o : game.engine().objects())
            if (o->activeInHierarchy() && o->getComponent<Projectile>()) ++n;
        return n;
    }
};

TEST_F(ArmedVehicles, a_second_of_fire_from_the_tank_sends_six_shells_and_leaves_94) {
    auto* tank = game.object("Tank");
    ASSERT_TRUE(tank);
    auto* helper = tank->getComponent<ArmedVehicleHelper>();
    ASSERT_TRUE(helper && helper->isTank);
    getIn(*helper);
    EXPECT_FALSE(hero->activeInHierarchy()) << "the hero is inside, hidden";
    EXPECT_TRUE(game.shown("ArmouredControls"));
    EXPECT_TRUE(game.shown("TankShootBtn"));
    EXPECT_FALSE(game.shown("PlayerControls"));
    EXPECT_EQ(tank->tag, "Player");
    auto* bullets = game.object("bulletsText")->getComponent<fc::Text>();
    EXPECT_EQ(bullets->text, "100");

    game.press("TankShootBtn");
    watch(1);
    game.release("TankShootBtn");
    // The magazine and its display are checked separately: 100 - 6 = 94 must hold in the
    // controller, and the HUD text must have followed it.
    EXPECT_EQ(tank->getComponent<GunsController>()->currentBullets, 94);
    EXPECT_EQ(bullets->text, "94");
    // Six shells came out of the pool, in turn.
    auto* pool = ObjectPooler::Instance();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->poolDictionary.at("TankShell").head, 6u);
    EXPECT_GE(shellsInFlight() + impactsShown(), 6) << "each is flying or has made its impact";

    watch(1);
    ASSERT_TRUE(game.tap("ArmouredExitButton")) << game.why;
    watch(kFrame);
    // Copied by value, so both position checks below measure from the spot where the entry point
    // was at the exit, even if the tank moves later.
    const Vec3 entry = helper->getInObj->transform().position();
    EXPECT_FALSE(tpc->isInArmourVehical);
    // Height is left out of the distance. This first check comes one frame after the tap and
    // allows 0.3 m; the second, 1.5 s later, allows 1 m for settling.
    EXPECT_LT(std::hypot(hero->transform().position().x - entry.x,
                         hero->transform().position().z - entry.z),
              0.3f)
        << "the hero stands where the entry point is";
    watch(1.5);
    EXPECT_FALSE(tpc->isInArmourVehical);
    EXPECT_TRUE(hero->activeInHierarchy());
    EXPECT_TRUE(game.shown("PlayerControls"));
    EXPECT_FALSE(game.shown("ArmouredControls"));
    EXPECT_LT(std::hypot(hero->transform().position().x - entry.x,
                         hero->transform().position().z - entry.z),
              1.0f)
        << "and is still there";
    EXPECT_LT(viewJump, 1.0f) << "the view jumped on a camera switch";
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(game.problems().empty()) << game.problems().front();
}

TEST_F(ArmedVehicles, the_armoured_cars_gun_and_rocket_hurt_what_is_ahead) {
    auto* car = game.object("ArmouredCar");
    ASSERT_TRUE(car);
    auto* helper = car->getComponent<ArmedVehicleHelper>();
    ASSERT_TRUE(helper && helper->isArmouredVehicle);
    getIn(*helper);
    // A target 25 m ahead; the view turned to look along the car.
    auto* orbit = game.engine().findFirst<CameraOrbit>();
    ASSERT_TRUE(orbit);
    // The orbit angle is set directly instead of through look input: the first component takes the
    // car's yaw and the second is zero.
    orbit->_LocalRotation = {car->transform().eulerAngles().y, 0};
    auto* target = game.engine().createObject("Target");
    // The target takes the car's rotation so that its broad side faces the guns. With the centre 2
    // m up and a height of 6, it reaches from 1 m below the car's origin to 5 m above it.
    target->transform().setPositionAndRotation(
        car->transform().position() + car->transform().forward() * 25.0f + Vec3{0, 2, 0},
        car->transform().rotation());
    target->addComponent<fc::BoxCollider>()->size = {8, 6, 1};
    auto* gauge = target->addComponent<Gauge>();
    watch(2); // the turret comes round

    game.press("TankShootBtn");
    watch(0.5);
    game.release("TankShootBtn");
    // Gives shells still in the air time to land before the reading below; a late hit would
    // otherwise be credited to the rocket.
    watch(0.5);
    EXPECT_GE(gauge->taken, Projectile::kDamage) << "the gun's shells hit it";

    const float beforeRocket = gauge->taken;
    ASSERT_TRUE(game.tap("RocketFireBtn")) << game.why;
    watch(2.5);
    EXPECT_GE(gauge->taken - beforeRocket, Rocket::kBlastDamage) << "the rocket blast hit it";
    // Called directly here; the tank test covers the exit through its button.
    helper->GetOut();
    watch(0.5);
    EXPECT_TRUE(hero->activeInHierarchy());
    EXPECT_TRUE(game.problems().empty()) << game.problems().front();
}

} // namespace
