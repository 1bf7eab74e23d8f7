// The armed vehicles on small scenes built in code: the tank's gun and its pooled shells,
// the track drive, the turret's limits, the orbit camera, the rocket pod and its rockets,
// getting in and out, and the tank kit's drivable.
#include "CodeTemplate.h"
#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/TankDrive.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Text.h"
#include "vehicles/ArmedVehicleHelper.h"
#include "vehicles/CameraOrbit.h"
#include "vehicles/GunsController.h"
#include "vehicles/Projectile.h"
#include "vehicles/Rocket.h"
#include "vehicles/RocketFire.h"
#include "vehicles/TankHelper.h"
#include "vehicles/TanksController.h"
#include "vehicles/TurretController.h"
#include "vehicles/VehicalSwitcher.h"
#include "world/DestructibleProp.h"
#include "world/IDamageAble.h"
#include "world/ObjectPooler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using fc::Vec3;
// One step at 60 Hz, so frames(60) below is one second of play.
constexpr float kFrame = 1.0f / 60;

// Something with a damage gauge that counts what it takes.
class Gauge : public fc::Component, public IDamageAble {
    FC_COMPONENT(Gauge, fc::Component)
public:
    float taken = 0;
    void DoDamge(float amount) override { taken += amount; }
};
void Gauge::describe(fc::ClassBuilder<Gauge>&) {}

// Turns the forward vector by the local rotation and measures it in the ground plane: straight
// ahead is 0 and (1, 0, 0), to the right, is 90. Being local, the turret base's yaw is counted
// from the hull.
float yawOf(const fc::GameObject& o) {
    const Vec3 f = o.transform().localRotation() * fc::kForward;
    return glm::degrees(std::atan2(f.x, f.z));
}
// Positive is up. It compares height with z alone, so it fits a part that pitches without turning
// sideways in its parent's frame, as the barrel does inside the base.
float pitchUpOf(const fc::GameObject& o) {
    const Vec3 f = o.transform().localRotation() * fc::kForward;
    return glm::degrees(std::atan2(f.y, f.z));
}

// A tank on flat ground: hull body, two tracks of three wheels, a turret (base, barrel, eject
// point), the gun, the screen's HUD and a pool of 20 shells and 20 impacts.
struct Tank : ::testing::Test {
    fc::Engine engine;
    fc::LogCapture log;
    fc::GameObject* tank = nullptr;
    fc::Rigidbody* body = nullptr;
    TanksController* drive = nullptr;
    TurretController* turret = nullptr;
    GunsController* gun = nullptr;
    fc::GameObject *base = nullptr, *barrel = nullptr, *aimCam = nullptr;
    fc::Text* bullets = nullptr;
    ObjectPooler* pool = nullptr;

    void SetUp() override {
        // The input names are declared by hand before any component that might read them is made.
        for (const char* a : {"MoveHorizontal", "MoveVertical", "RotateHorizontal",
                              "RotateVertical", "Mouse X", "Mouse Y"})
            engine.input().declareAxis(a);
        for (const char* b : {"TankShootBtn", "CarBrake", "RunButton"})
            engine.input().declareButton(b);
        // The round count reaches the tests through this chain: the screen holds the HUD, the HUD
        // holds the text, and the tests read the text.
        auto* ui = engine.createObject("GamePlayUI")->addComponent<GamePlayUI>();
        auto* hud = engine.createObject("HUD")->addComponent<HUDManager>();
        bullets = engine.createObject("bulletsText")->addComponent<fc::Text>();
        hud->bulletsText = bullets->handleAs<fc::Text>();
        ui->hudManager = hud->handleAs<HUDManager>();

        auto* pooler = engine.createObject("ObjectPooler");
        pool = pooler->addComponent<ObjectPooler>();
        // The shell's 5 kg enters the muzzle speed checked below, and without gravity it flies
        // level, so a target at the height of the eject point is hit.
        pool->pools = {
            {"TankShell",
             codeTemplate({"Shell",
                           {codeComponent<fc::Rigidbody>({{"mass", 5}, {"useGravity", false}}),
                            codeComponent<fc::SphereCollider>({{"radius", 0.1}}),
                            codeComponent<Projectile>()}}),
             20},
            {"TankShellImpact", codeTemplate({"Impact"}), 20}};

        auto* ground = engine.createObject("Ground");
        // The slab is 1 thick, so with its centre at -0.5 its top lies at height 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<fc::BoxCollider>()->size = {200, 1, 200};

        tank = engine.createObject("Tank");
        tank->transform().setPosition({0, 0.8f, 0});
        body = tank->addComponent<fc::Rigidbody>();
        body->mass = 3000;
        tank->addComponent<fc::BoxCollider>()->size = {2.4f, 1, 5};
        drive = tank->addComponent<TanksController>();
        // Side 0 is the left track, at negative x. The wheels go in from back to front, so index 1
        // is the middle wheel in both tracks; the drive test relies on that.
        for (int side = 0; side < 2; ++side) {
            Track& t = side == 0 ? drive->leftTrack : drive->rightTrack;
            for (float z : {-1.6f, 0.0f, 1.6f}) {
                auto* w = engine.createObject("Wheel", &tank->transform());
                w->transform().setLocalPosition({side == 0 ? -1.1f : 1.1f, -0.2f, z});
                t.wheelsCollider.push_back(
                    w->addComponent<fc::WheelCollider>()->handleAs<fc::WheelCollider>());
            }
        }
        base = engine.createObject("Base", &tank->transform());
        // The hull's centre is at 0.8, so the base sits at a world height of 1.6. The barrel has
        // no offset and shares that pivot, which the aiming numbers below depend on.
        base->transform().setLocalPosition({0, 0.8f, 0});
        barrel = engine.createObject("Barrel", &base->transform());
        auto* eject = engine.createObject("EjectPoint", &barrel->transform());
        eject->transform().setLocalPosition({0, 0, 4});
        aimCam = engine.createObject("AimCamera");
        // Behind and above the tank and unrotated, so the first aim is straight ahead along +Z.
        aimCam->transform().setPosition({0, 2, -8});

        turret = tank->addComponent<TurretController>();
        turret->baseTurret = base->handle();
        turret->barrelTurret = barrel->handle();
        turret->cam = aimCam->handle();
        turret->cameraTarget = base->handle();

        gun = tank->addComponent<GunsController>();
        // This template is bare; the shells that the tests count are the pooled ones, which carry
        // a body and a Projectile.
        gun->ShellPrefab = codeTemplate({"Shell"});
        gun->ejectPoint = eject->handle();
        // The eject point is a child of the barrel, so it moves back with the recoil as well.
        gun->recoilBarrelTransform = barrel->handle();
        // One frame lets the new components start before a test calls into them.
        engine.frame(kFrame);
    }

    // The impacts live under the same pool object, so an active child counts as a shell only if it
    // has a Projectile. A shell that has hit something is inactive and drops out of the count.
    int shellsOut() {
        int n = 0;
        for (fc::Transform* c : pool->transform().children())
            if (c->gameObject().activeSelf() && c->gameObject().getComponent<Projectile>()) ++n;
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
};

// The first case has rounds to spare, so the rate of fire sets the count: 100 - 6 = 94. The second
// runs dry after 3 shots and must stay at 0 for the rest of the second with the button still down.
TEST_F(Tank, holding_fire_a_second_fires_six_shells_and_an_empty_gun_stops) {
    struct Case {
        int magazine, shots, left;
    };
    for (Case c : {Case{100, 6, 94}, Case{3, 3, 0}}) {
        gun->currentBullets = c.magazine;
        // Brings the timer to the same point for both cases, whatever the case before left in it.
        gun->fireTimer = gun->fireRate;
        // Shells of the case before may still be in flight and would be counted again.
        for (fc::Transform* s : pool->transform().children())
            s->gameObject().setActive(false);
        // Taking control wakes the gun and the turret together and writes the magazine to the HUD
        // before a shot is fired.
        drive->UserControl();
        EXPECT_TRUE(gun->gunsActive);
        EXPECT_TRUE(turret->turretActive);
        EXPECT_EQ(bullets->text, std::to_string(c.magazine))
            << "the HUD shows the magazine on entry";
        engine.input().press("TankShootBtn");
        frames(60);
        engine.input().release("TankShootBtn");
        frames(1);
        EXPECT_EQ(gun->currentBullets, c.left);
        EXPECT_EQ(bullets->text, std::to_string(c.left));
        EXPECT_EQ(shellsOut(), c.shots) << "magazine " << c.magazine;
    }
    // With the driver gone, half a second on the button must change nothing.
    drive->DisableUserControl();
    engine.input().press("TankShootBtn");
    frames(30);
    EXPECT_EQ(gun->currentBullets, 0);
    EXPECT_FALSE(gun->gunsActive);
}

// Fires one shot and follows both ends of it: the pooled shell going forward and the barrel going
// back and returning.
TEST_F(Tank, a_shell_flies_out_of_the_eject_point_and_the_barrel_kicks_back) {
    drive->UserControl();
    // Half a unit along the barrel's z, well beyond the 0.05 that the check asks for.
    gun->kickBackRecoilBarrel = {0, 0, 0.5f};
    engine.input().press("TankShootBtn");
    // The button is down for a single frame, so one shot goes and the barrel is not kicked again
    // while it returns.
    frames(1);
    engine.input().release("TankShootBtn");
    fc::GameObject* shell = nullptr;
    for (fc::Transform* s : pool->transform().children())
        if (s->gameObject().activeSelf() && s->gameObject().getComponent<Projectile>())
            shell = &s->gameObject();
    // An assert and not an expect, because the lines after it go through the pointer.
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->getComponent<Projectile>()->impactStringTag, "TankShellImpact");
    frames(3);
    // 500 / 5 gives 100 units a second; the bound of 50 leaves room for losses on the way.
    EXPECT_GT(shell->getComponent<fc::Rigidbody>()->velocity().z, 50) << "500 N*s on 5 kg";
    EXPECT_LT(barrel->transform().localPosition().z, -0.05f) << "kicked back";
    // Two more seconds, time enough for the barrel to come back to its rest position.
    frames(120);
    EXPECT_NEAR(barrel->transform().localPosition().z, 0, 1e-3f) << "and home again";
}

TEST_F(Tank, a_gun_without_a_shell_template_fires_nothing_and_says_so) {
    gun->ShellPrefab = {};
    drive->UserControl();
    gun->Shoot();
    // The round is spent even though no shell leaves: one call to Shoot takes the count from 100
    // to 99.
    EXPECT_EQ(gun->currentBullets, 99);
    EXPECT_EQ(shellsOut(), 0);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "Tank: GunsController has no ShellPrefab"));
}

// Calls Drive directly with set inputs and reads the torques back off the wheels. No frame runs in
// between, so the numbers are what Drive wrote and not what the physics made of them.
TEST_F(Tank, tracks_turn_on_the_spot_drive_together_brake_and_stop_pushing_at_top_speed) {
    struct Case {
        float h, v, speedKmh;
        bool brake;
        // Expected torques per wheel; brakeTorque is checked on the left track.
        float left, right, brakeTorque;
    };
    // Full steering is worth 3000 with opposite signs on the two tracks, full throttle 1500 on
    // both, so half throttle gives 750. In the first row the throttle of 0.3 adds nothing: mixed
    // in, it would make 3450 and -2550.
    const Case cases[] = {
        {1, 0.3f, 0, false, 3000, -3000, 0},  // steering wins over throttle
        {-0.5f, 0, 0, false, -1500, 1500, 0}, // and turns the other way
        {0, 0.5f, 0, false, 750, 750, 0},     // both tracks drive
        {0, 1, 0, true, 0, 0, 1000},          // the brake holds them
        {0, 1, 20, false, 0, 0, 0},           // at 20 km/h no more torque
    };
    for (const Case& c : cases) {
        drive->m_horizontalInput = c.h;
        drive->m_verticalInput = c.v;
        // The body takes units per second: 20 km/h is 20 / 3.6, about 5.56. Setting it outright
        // saves driving up to speed.
        body->setVelocity({0, 0, c.speedKmh / 3.6f});
        drive->Drive(c.brake);
        // The middle wheel stands for its whole track.
        const fc::WheelCollider* l = drive->leftTrack.wheelsCollider[1].get();
        const fc::WheelCollider* r = drive->rightTrack.wheelsCollider[1].get();
        EXPECT_FLOAT_EQ(l->motorTorque, c.left) << c.h << " " << c.v << " " << c.speedKmh;
        EXPECT_FLOAT_EQ(r->motorTorque, c.right) << c.h << " " << c.v << " " << c.speedKmh;
        EXPECT_FLOAT_EQ(l->brakeTorque, c.brakeTorque);
    }
    drive->rightTrack.enable = false; // a knocked-out track holds still
    // The last case left the body at 20 km/h, where the left track would get no torque either; at
    // rest the difference between the tracks shows.
    body->setVelocity({0, 0, 0});
    drive->m_verticalInput = 1;
    drive->Drive(false);
    EXPECT_FLOAT_EQ(drive->rightTrack.wheelsCollider[0]->motorTorque, 0);
    EXPECT_FLOAT_EQ(drive->rightTrack.wheelsCollider[0]->brakeTorque, 1000);
    EXPECT_FLOAT_EQ(drive->leftTrack.wheelsCollider[0]->motorTorque, 1500);
}

// Aim is called with its own time step, so the angles follow from the turn rate alone, without
// frames or physics.
TEST_F(Tank, the_turret_follows_the_aim_within_its_limits_at_its_turn_rate) {
    // Aim far to the right of the tank, and above it.
    aimCam->transform().setPosition({0, 1.6f, 0});
    // From the height of the turret's pivot the view goes to the right and rises 0.05 for every
    // unit aside.
    aimCam->transform().setRotation(fc::lookRotation({1, 0.05f, 0}));
    turret->turretActive = true;
    // Half a second at 30 degrees a second makes 15 degrees.
    turret->Aim(0.5f);
    EXPECT_NEAR(yawOf(*base), 15, 0.01f) << "30 degrees a second";
    // Ten more seconds would be worth 300 degrees, so what stops the base at 60 is its limit and
    // not a lack of time.
    for (int i = 0; i < 20; ++i)
        turret->Aim(0.5f);
    EXPECT_NEAR(yawOf(*base), 60, 0.01f) << "a point 90 degrees aside turns it only 60";
    // With nothing in the way the aim point lies 20 units along the view: a rise of 20 * 0.05 = 1
    // on top of 1.6 gives 2.6. The base stops 30 degrees short of it, so in the base's frame it is
    // 20 * cos 30 = 17.32 ahead, which makes a lift of about 3.3 degrees.
    EXPECT_NEAR(glm::length(turret->lookPos - Vec3{20, 2.6f, 0}), 0, 0.05f);
    // The barrel lifts towards the point, 1 unit above it and 17.3 ahead in the base's frame.
    EXPECT_NEAR(pitchUpOf(*barrel), glm::degrees(std::atan2(1.0f, 17.32f)), 0.05f);

    struct Case {
        Vec3 aim;
        float up;
    };
    // The first aim is about 84 degrees up and is held at 60, the second as far down and held at
    // -5. The third is inside the limits: atan(1 / 10) is 5.71, and the 3 units aside do not enter
    // into it.
    for (Case c : {Case{{0, 10, 1}, 60}, Case{{0, -10, 1}, -5}, Case{{3, 1, 10}, 5.71f}})
        EXPECT_NEAR(glm::degrees(std::atan2(turret->BarrelDirection(c.aim).y,
                                            turret->BarrelDirection(c.aim).z)),
                    c.up, 0.01f)
            << c.aim.y;
    // A point at (-5, 3, 0) is 90 degrees to the left, beyond the 60 that the limit would allow,
    // so an untouched x of -5 shows that the limit is off.
    turret->limitRotation = false;
    EXPECT_NEAR(turret->BaseDirection({-5, 3, 0}).x, -5, 1e-5f) << "unlimited: straight at it";
    EXPECT_NE(engine.findObject("LookPos"), nullptr);
}

// The orbit camera under its pivot, following the turret base.
struct Orbit : Tank {
    CameraOrbit* orbit = nullptr;
    void SetUp() override {
        // Goes first, because the orbit camera's target is the turret base made there.
        Tank::SetUp();
        auto* pivot = engine.createObject("Pivot");
        // The parts share the work: the pivot sits on the target, and the camera under it moves
        // along its local z for the distance.
        auto* cam = engine.createObject("OrbitCamera", &pivot->transform());
        cam->addComponent<fc::VirtualCamera>();
        orbit = cam->addComponent<CameraOrbit>();
        orbit->target = base->handle();
        frames(1);
    }
};

TEST_F(Orbit, the_pitch_stays_in_its_limits_and_aiming_zooms_in) {
    engine.input().setAxis("RotateVertical", 1);
    // A delta of 100 overshoots either end within one frame, so the pitch lands exactly on its
    // limits, 90 for a downward mouse movement and -30 for an upward one.
    engine.input().addAxisDelta("Mouse Y", -100);
    frames(1);
    EXPECT_FLOAT_EQ(orbit->_LocalRotation.y, 90);
    engine.input().addAxisDelta("Mouse Y", 100);
    frames(1);
    EXPECT_FLOAT_EQ(orbit->_LocalRotation.y, -30);
    engine.input().setAxis("RotateVertical", 0);

    // Aiming takes both this flag and the run button; the next test presses the button without the
    // flag.
    orbit->stabilizeWeapons = true;
    engine.input().press("RunButton");
    // Five seconds let the zoom settle to within 0.01: the field of view from 75 to 45 and the
    // distance from 10 to 4.
    frames(300);
    EXPECT_NEAR(orbit->_CameraFov, 45, 0.01f);
    EXPECT_NEAR(orbit->transform().localPosition().z, -4, 0.01f);
    EXPECT_NEAR(orbit->cam->fieldOfView, 45, 0.01f);
    // Zooming moves the camera and not the pivot, which has to stay on the turret base.
    EXPECT_NEAR(glm::length(orbit->transform().parent()->position() - base->transform().position()),
                0, 1e-3f);
    engine.input().release("RunButton");
    frames(300);
    EXPECT_NEAR(orbit->_CameraFov, 75, 0.01f);
    EXPECT_NEAR(orbit->transform().localPosition().z, -10, 0.01f);
}

TEST_F(Orbit, running_without_weapon_stabilising_keeps_the_wide_view) {
    engine.input().press("RunButton");
    // Two seconds, in which a zoom that had wrongly begun would show.
    frames(120);
    EXPECT_NEAR(orbit->_CameraFov, 75, 0.01f);
}

// A rocket pod in front of a wall that can be hurt.
struct Rockets : Tank {
    RocketFire* pod = nullptr;
    fc::GameObject *point = nullptr, *effect = nullptr, *wall = nullptr;
    Gauge* gauge = nullptr;
    void SetUp() override {
        Tank::SetUp();
        point = engine.createObject("FirePoint", &tank->transform());
        // In the world the rocket starts at (0, 2.3, 3). The wall's near face is at z 29.5 and
        // reaches up to 7, so a level shot has 26.5 units to go and cannot pass over it.
        point->transform().setLocalPosition({0, 1.5f, 3});
        effect = engine.createObject("FireEffect");
        effect->setActive(false);
        pod = tank->addComponent<RocketFire>();
        pod->rocketFirePoint = point->handle();
        pod->rocketfireEffect = effect->handle();
        pod->setEnabled(false); // as in the scene: on while the vehicle is driven
        // Rockets are not pooled: each shot makes a new object from this template. It carries no
        // explosion object, and without gravity the rocket keeps its line.
        pod->rocketPrefab =
            codeTemplate({"Rocket",
                          {codeComponent<fc::Rigidbody>({{"mass", 1}, {"useGravity", false}}),
                           codeComponent<Rocket>({{"explosion", nullptr}})}});
        wall = engine.createObject("Wall");
        wall->transform().setPosition({0, 2, 30});
        wall->addComponent<fc::BoxCollider>()->size = {10, 10, 1};
        gauge = wall->addComponent<Gauge>();
        frames(1);
    }
    // Goes through all the engine's objects, since rockets are created and destroyed freely; a
    // count of 0 after a shot means the rocket has been destroyed.
    int rockets() {
        int n = 0;
        for (const auto& o : engine.objects())
            if (o->getComponent<Rocket>()) ++n;
        return n;
    }
};

// Covers the conditions for a shot one at a time: the pod enabled, the reload time over, and
// something ahead to aim at.
TEST_F(Rockets, a_rocket_at_the_wall_blasts_once_and_none_goes_at_empty_sky) {
    // A disabled component can still be called directly, so the pod has to refuse by itself.
    pod->FireRocket();
    EXPECT_EQ(rockets(), 0) << "the pod is off while nobody drives";
    pod->setEnabled(true);
    pod->FireRocket();
    ASSERT_EQ(rockets(), 1);
    EXPECT_TRUE(effect->activeSelf());
    // No time has passed since the first shot, so the timer holds this one back.
    pod->FireRocket();
    EXPECT_EQ(rockets(), 1) << "one a second";
    frames(60);
    EXPECT_FALSE(effect->activeSelf()) << "the flash goes after 0.8 s";
    // Two seconds after the shot in all, enough for the flight to the wall.
    frames(60);
    EXPECT_EQ(rockets(), 0) << "the rocket reached the wall and is gone";
    // Exactly one blast's worth: a rocket that went off twice would leave double.
    EXPECT_FLOAT_EQ(gauge->taken, Rocket::kBlastDamage);

    wall->setActive(false);
    // Clears the reload time, so that the missing wall is the one reason left for not firing.
    pod->timer = 0;
    pod->FireRocket();
    EXPECT_EQ(rockets(), 0) << "nothing to aim at";
}

TEST_F(Rockets, a_shell_hitting_a_prop_sets_it_on_fire_and_hurts_a_gauge) {
    auto* crate = engine.createObject("Crate");
    // The crate's centre is level with the eject point at 1.6 and its near face is at z 11, so the
    // shell has 7 units to go, far less than it covers in the 30 frames below.
    crate->transform().setPosition({0, 1.6f, 12});
    crate->addComponent<fc::BoxCollider>()->size = {2, 2, 2};
    auto* prop = crate->addComponent<DestructibleProp>();
    prop->fireEffect = codeTemplate({"BurntCrate"});
    // Sits on the same object as the prop: one hit has to do both, burn the prop and reach the
    // damage gauge.
    auto* g = crate->addComponent<Gauge>();
    drive->UserControl();
    gun->Shoot();
    frames(30);
    EXPECT_FALSE(prop->whole());
    EXPECT_NE(prop->replacement(), nullptr) << "the burnt copy";
    EXPECT_FLOAT_EQ(g->taken, Projectile::kDamage);
    EXPECT_EQ(shellsOut(), 0) << "the shell switched itself off";
    int impacts = 0;
    // Impacts have no component to look for, so they are told by name. rfind at position 0 is a
    // test for the beginning, which lets a copy's name carry a suffix.
    for (fc::Transform* c : pool->transform().children())
        if (c->gameObject().activeSelf() && c->gameObject().name.rfind("Impact", 0) == 0) ++impacts;
    EXPECT_EQ(impacts, 1);
}

// The hero beside the tank, with its camera rig and controls, and the switcher's armoured
// camera (a pivot with the orbit camera) and controls.
struct Entry : Tank {
    ThirdPersonController* hero = nullptr;
    VehicalSwitcher* switcher = nullptr;
    ArmedVehicleHelper* helper = nullptr;
    fc::GameObject *entry = nullptr, *heroRig = nullptr, *vCam = nullptr, *vUi = nullptr,
                   *heroUi = nullptr;
    void SetUp() override {
        Tank::SetUp();
        auto* h = engine.createObject("Hero");
        h->transform().setPosition({-4, 0, 0});
        h->addComponent<fc::Rigidbody>();
        h->addComponent<fc::CapsuleCollider>();
        hero = h->addComponent<ThirdPersonController>();
        heroRig = engine.createObject("HeroRig");
        heroRig->transform().setPosition({-8, 3, -6});
        heroUi = engine.createObject("HeroControls");
        vCam = engine.createObject("a_VCamera"); // the pivot, the orbit camera under it
        auto* cam = engine.createObject("OrbitCamera", &vCam->transform());
        cam->addComponent<fc::VirtualCamera>();
        cam->addComponent<CameraOrbit>();
        // The armoured camera and its controls start off while the hero's are on; getting in swaps
        // the two pairs and getting out swaps them back.
        vCam->setActive(false);
        vUi = engine.createObject("a_V_UI");
        vUi->setActive(false);
        // The helper is not handed the switcher; it finds it in the scene, so the switcher has to
        // be there before GetIn.
        switcher = engine.createObject("VehicalSwitcher")->addComponent<VehicalSwitcher>();
        switcher->character = h->handle();
        switcher->CharacterCameraController = heroRig->handle();
        switcher->characterUI = heroUi->handle();
        switcher->a_VCamera = vCam->handle();
        switcher->a_V_UI = vUi->handle();
        // A child of the tank, so it travels along. The hero is parented to it during the ride and
        // gets out wherever it then is.
        entry = engine.createObject("getInObj", &tank->transform());
        entry->transform().setLocalPosition({-2, 0, 0});
        tank->tag = "Vehicles";
        helper = tank->addComponent<ArmedVehicleHelper>();
        helper->isTank = true;
        helper->getInObj = entry->handle();
        frames(1);
    }
};

// Goes through a whole ride: the swap on entering, the delayed freeze of the hero's body, a drive,
// the swap back, and the delayed return of the entry point.
TEST_F(Entry, the_hero_disappears_into_the_tank_and_comes_back_at_the_entry_point) {
    helper->GetIn();
    EXPECT_TRUE(hero->isInArmourVehical);
    EXPECT_FALSE(hero->gameObject().activeInHierarchy());
    EXPECT_EQ(hero->transform().parent(), &entry->transform());
    EXPECT_TRUE(vCam->activeSelf());
    EXPECT_TRUE(vUi->activeSelf());
    EXPECT_FALSE(heroRig->activeSelf());
    EXPECT_FALSE(heroUi->activeSelf());
    EXPECT_EQ(tank->tag, "Player");
    EXPECT_TRUE(drive->controlVehicle);
    // The fixture gave the turret a fixed aim camera; entering replaces it with the orbit camera,
    // so the turret follows what the driver sees.
    EXPECT_EQ(turret->cam.get(), &vCam->transform().child(0)->gameObject());
    EXPECT_EQ(vCam->getComponentInChildren<CameraOrbit>()->target.get(), base);
    EXPECT_EQ(switcher->DrivingView(), vCam);
    frames(2);
    EXPECT_NEAR(glm::length(vCam->transform().position() - base->transform().position()), 0, 1e-3f)
        << "the pivot, which the traffic follows, sits on the turret";
    // With the two frames before, this makes 82 frames or about 1.37 s, just past the delay.
    frames(80);
    EXPECT_TRUE(hero->gameObject().getComponent<fc::Rigidbody>()->isKinematic) << "after 1.2 s";

    // Moved so that the old and the new entry point differ: a hero put back at the place of entry
    // would fail the check below.
    tank->transform().setPosition({10, 0.8f, 5}); // driven somewhere
    frames(5);
    // Read before GetOut and after the camera has had a few frames to follow the tank, because the
    // hero's rig is compared with the last view of the ride.
    const Vec3 camAt = vCam->transform().child(0)->position();
    helper->GetOut();
    EXPECT_FALSE(hero->isInArmourVehical);
    EXPECT_TRUE(hero->gameObject().activeInHierarchy());
    EXPECT_EQ(hero->transform().parent(), nullptr);
    EXPECT_NEAR(glm::length(hero->transform().position() - entry->transform().position()), 0,
                1e-3f);
    EXPECT_NEAR(glm::length(heroRig->transform().position() - camAt), 0, 1e-3f)
        << "the hero's view takes over where the tank's was";
    EXPECT_FALSE(hero->gameObject().getComponent<fc::Rigidbody>()->isKinematic);
    EXPECT_FALSE(vCam->activeSelf());
    EXPECT_TRUE(heroRig->activeSelf());
    EXPECT_EQ(tank->tag, "Vehicles");
    EXPECT_FALSE(drive->controlVehicle);
    EXPECT_FALSE(gun->gunsActive);
    // 170 frames are about 2.83 s and 15 more make 3.08 s, so the two checks stand on either side
    // of the 3 s.
    frames(170);
    EXPECT_FALSE(entry->activeSelf());
    frames(15);
    EXPECT_TRUE(entry->activeSelf()) << "the entry point returns 3 s after leaving";
}

// Takes away two things that entering uses and expects one error for each, naming the tank, with
// the rest of the entry and the exit still carried out.
TEST_F(Entry, missing_cameras_and_turret_are_logged_with_the_vehicle_and_skipped) {
    switcher->a_VCamera = {};
    engine.destroy(turret);
    // Lets the destruction take effect before the helper looks for a turret.
    frames(1);
    helper->GetIn();
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "Tank: the switcher's a_VCamera has no CameraOrbit"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "Tank: ArmedVehicleHelper finds no TurretController"));
    EXPECT_TRUE(drive->controlVehicle) << "the rest of the entry still runs";
    helper->GetOut();
    EXPECT_TRUE(hero->gameObject().activeInHierarchy());
}

// Calls the contact handlers directly, without physics, so that each touch comes exactly when the
// test wants it. Being driven, the tag and the prop's state each decide whether something breaks.
TEST_F(Entry, ramming_breaks_what_is_in_the_way_once_and_only_while_driven) {
    auto* bench = engine.createObject("Bench");
    bench->tag = "Props";
    auto* col = bench->addComponent<fc::BoxCollider>();
    auto* prop = bench->addComponent<DestructibleProp>();
    prop->objectToInstantiate = codeTemplate({"BrokenBench"});
    prop->fireEffect = codeTemplate({"BurntBench"});
    auto* other = engine.createObject("Sign"); // untagged: left alone
    auto* otherCol = other->addComponent<fc::BoxCollider>();
    auto* otherProp = other->addComponent<DestructibleProp>();
    fc::Contact touch;
    // Just the touched object is filled in; the rest of the contact keeps its defaults.
    touch.gameObject = bench;
    helper->onTriggerEnter(*col); // parked: a car brushing past is left whole
    helper->onContactEnter(touch);
    EXPECT_TRUE(prop->whole());
    helper->GetIn();
    helper->onTriggerEnter(*otherCol);
    EXPECT_TRUE(otherProp->whole());
    helper->onTriggerEnter(*col);
    EXPECT_FALSE(prop->whole());
    EXPECT_EQ(helper->dp.get(), prop);
    helper->onContactEnter(touch); // already broken: not again
    // The name tells which template was used: ramming leaves the broken copy and not the burnt
    // one, and the second touch has not replaced it.
    EXPECT_EQ(prop->replacement()->name, "BrokenBench(Clone)");
    helper->GetOut();
    auto* bin = engine.createObject("Bin");
    bin->tag = "TrafficCar";
    auto* binProp = bin->addComponent<DestructibleProp>();
    binProp->fireEffect = codeTemplate({"BurntBin"});
    touch.gameObject = bin;
    helper->onContactEnter(touch);
    EXPECT_TRUE(binProp->whole()) << "left again: no more ramming";
}

// The tank kit's drivable on a scene of its own.
struct KitTank : ::testing::Test {
    fc::Engine engine;
    fc::GameObject *hero = nullptr, *kit = nullptr, *wheels = nullptr, *exhaust = nullptr,
                   *entry = nullptr, *exit = nullptr, *heroRig = nullptr, *kitCam = nullptr;
    TankHelper* helper = nullptr;
    void SetUp() override {
        hero = engine.createObject("Hero");
        heroRig = engine.createObject("HeroRig");
        // An odd place of its own, so that a camera found there later must have taken it from the
        // hero's rig.
        heroRig->transform().setPosition({1, 2, 3});
        kit = engine.createObject("tankObj");
        kitCam = engine.createObject("TankCamera", &kit->transform());
        kitCam->addComponent<fc::VirtualCamera>();
        // Switched off as a whole once the camera is under it; GetIn has to wake it.
        kit->setActive(false);
        auto* s = engine.createObject("VehicalSwitcher")->addComponent<VehicalSwitcher>();
        s->character = hero->handle();
        s->tankObj = kit->handle();
        s->CharacterCameraController = heroRig->handle();
        auto* tank = engine.createObject("KitTank");
        wheels = engine.createObject("Wheels", &tank->transform());
        exhaust = engine.createObject("Exhaust", &tank->transform());
        entry = engine.createObject("getInObj", &tank->transform());
        exit = engine.createObject("getOutPos", &tank->transform());
        exit->transform().setLocalPosition({-3, 0, 0});
        helper = tank->addComponent<TankHelper>();
        helper->wheelCollider = wheels->handle();
        helper->exaust = exhaust->handle();
        helper->getInObj = entry->handle();
        helper->getOutPos = exit->handle();
        engine.frame(kFrame);
    }
};

TEST_F(KitTank, parts_rest_after_four_seconds_and_entering_hands_over_to_the_kit) {
    // With the frame in SetUp this is about 4.2 s, just past the four seconds after which the
    // parts are put to rest.
    for (int i = 0; i < 250; ++i)
        engine.frame(kFrame);
    EXPECT_FALSE(wheels->activeSelf());
    EXPECT_FALSE(exhaust->activeSelf());
    // Has to undo that rest as well: the wheels and the exhaust come back on together with the
    // kit.
    helper->GetIn();
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_FALSE(entry->activeSelf());
    EXPECT_TRUE(kit->activeSelf() && wheels->activeSelf() && exhaust->activeSelf());
    EXPECT_FALSE(heroRig->activeSelf());
    EXPECT_NEAR(glm::length(kitCam->transform().position() - Vec3{1, 2, 3}), 0, 1e-4f)
        << "the kit's view starts at the hero's";
    // Away from the start, so the hero's rig can reach this place only by taking over the kit's
    // view on the way out.
    kitCam->transform().setPosition({7, 8, 9});
    helper->GetOut();
    EXPECT_TRUE(hero->activeSelf());
    // The tank stands at the origin unrotated, so the exit's local offset is also its place in the
    // world.
    EXPECT_NEAR(glm::length(hero->transform().position() - Vec3{-3, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(glm::length(heroRig->transform().position() - Vec3{7, 8, 9}), 0, 1e-4f);
    EXPECT_TRUE(entry->activeSelf() && heroRig->activeSelf());
    EXPECT_FALSE(kit->activeSelf() || wheels->activeSelf() || exhaust->activeSelf());
}

// Drives the same tank body through the kit's component; UserControl is not called, so the tank's
// own controls stay out of it.
TEST_F(Tank, the_kits_drive_pushes_along_the_heading_and_turns_at_its_rate) {
    auto* kit = engine.createObject("TankDrive")->addComponent<fc::TankDrive>();
    kit->tank = tank->handle();
    engine.input().setAxis("MoveVertical", 1);
    frames(60);
    EXPECT_GT(tank->transform().position().z, 1.5f);
    EXPECT_NEAR(tank->transform().position().x, 0, 0.05f);
    engine.input().setAxis("MoveVertical", 0);
    engine.input().setAxis("MoveHorizontal", 1);
    // A few frames are enough, as the turn rate is read off the body and not measured from the
    // heading.
    frames(3);
    // Set each step; the body's drag and the ground take a little of it within the step.
    EXPECT_NEAR(glm::degrees(body->angularVelocity().y), 60, 10) << "a right turn at about 60/s";
}

} // namespace
