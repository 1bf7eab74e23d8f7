// Armed vehicles: one frame and step of the turret, the gun (fire held) and 20 pooled shells
// in flight among a street's boxes (target 0.1 ms), and the driven tank's own logic (track
// drive, wheel poses, texture scroll, turret and orbit camera) without the physics step
// (target 0.1 ms).
#include "CodeTemplate.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/CameraOrbit.h"
#include "vehicles/GunsController.h"
#include "vehicles/Projectile.h"
#include "vehicles/TanksController.h"
#include "vehicles/TurretController.h"
#include "world/ObjectPooler.h"

#include <benchmark/benchmark.h>

namespace {

using fc::Vec3;
// Sizes both pools, shells and impacts alike.
constexpr int kShells = 20;

// Scene shared by both benchmarks, each building its own. The raw pointers refer to objects
// created in the engine member, so they must not outlive this struct.
struct TankScene {
    fc::Engine engine;
    fc::GameObject* tank = nullptr;
    TanksController* drive = nullptr;
    TurretController* turret = nullptr;
    GunsController* gun = nullptr;
    CameraOrbit* orbit = nullptr;
    ObjectPooler* pool = nullptr;

    TankScene() {
        for (const char* a : {"MoveHorizontal", "MoveVertical", "RotateHorizontal",
                              "RotateVertical", "Mouse X", "Mouse Y"})
            engine.input().declareAxis(a);
        for (const char* b : {"TankShootBtn", "CarBrake", "RunButton"})
            engine.input().declareButton(b);
        auto* ground = engine.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<fc::BoxCollider>()->size = {400, 1, 400};
        // Rows run from z = -60 to z = -20 and columns from x = -36 to x = 36, which leaves the
        // tank at the origin clear of them. The box tops are at y = 4.
        for (int i = 0; i < 60; ++i) {
            auto* box = engine.createObject("Box");
            box->transform().setPosition(
                {static_cast<float>(i % 10) * 8 - 36, 2, static_cast<float>(i / 10) * 8 - 60});
            box->addComponent<fc::BoxCollider>()->size = {3, 4, 3};
        }
        pool = engine.createObject("ObjectPooler")->addComponent<ObjectPooler>();
        // The pools are described before the first engine.frame below. BM_TurretGunAndShells later
        // looks for the shells among this object's children.
        pool->pools = {
            {"TankShell",
             codeTemplate({"Shell",
                           {codeComponent<fc::Rigidbody>({{"mass", 5}, {"useGravity", false}}),
                            codeComponent<fc::SphereCollider>({{"radius", 0.12}}),
                            codeComponent<Projectile>()}}),
             kShells},
            {"TankShellImpact", codeTemplate({"Impact"}), kShells}};
        tank = engine.createObject("Tank");
        tank->transform().setPosition({0, 0.9f, 0});
        tank->addComponent<fc::Rigidbody>()->mass = 6000;
        tank->addComponent<fc::BoxCollider>()->size = {3.3f, 1.2f, 6.6f};
        drive = tank->addComponent<TanksController>();
        for (int side = 0; side < 2; ++side) {
            // A reference, so the wheels land in the controller's own track. Side 0 is the left
            // one, at x = -1.35.
            Track& t = side == 0 ? drive->leftTrack : drive->rightTrack;
            for (int i = 0; i < 5; ++i) {
                auto* w = engine.createObject("Wheel", &tank->transform());
                // Five wheels, 1.15 apart, run from z = -2.3 to z = 2.3.
                w->transform().setLocalPosition({side ? 1.35f : -1.35f, -0.2f, i * 1.15f - 2.3f});
                t.wheelsCollider.push_back(
                    w->addComponent<fc::WheelCollider>()->handleAs<fc::WheelCollider>());
                // Pushed in the same pass as the collider, so one index names a wheel in both
                // lists. The model is not a child of the tank, so the hull does not carry it.
                t.wheelsTransform.push_back(engine.createObject("WheelModel")->handle());
            }
        }
        for (auto* mat : {&drive->leftTracksMat, &drive->rightTracksMat})
            *mat = engine.createObject("Belt")
                       ->addComponent<fc::MeshRenderer>()
                       ->handleAs<fc::MeshRenderer>();
        // The barrel hangs under the base, and tube and eject point under the barrel, so a turn of
        // the base carries them all. Tube and eject point are siblings: moving the tube leaves the
        // eject point where it is.
        auto* base = engine.createObject("Turret", &tank->transform());
        base->transform().setLocalPosition({0, 1.9f, 0});
        auto* barrel = engine.createObject("Barrel", &base->transform());
        auto* tube = engine.createObject("Tube", &barrel->transform());
        auto* eject = engine.createObject("EjectPoint", &barrel->transform());
        eject->transform().setLocalPosition({0, 0, 5});
        auto* pivot = engine.createObject("Pivot");
        auto* cam = engine.createObject("OrbitCamera", &pivot->transform());
        cam->addComponent<fc::VirtualCamera>();
        orbit = cam->addComponent<CameraOrbit>();
        orbit->target = base->handle();
        turret = tank->addComponent<TurretController>();
        turret->baseTurret = base->handle();
        turret->barrelTurret = barrel->handle();
        // The turret is given the pivot, the parent of the orbit camera, and not the camera
        // itself.
        turret->cam = pivot->handle();
        gun = tank->addComponent<GunsController>();
        gun->ShellPrefab = codeTemplate({"Shell"});
        gun->ejectPoint = eject->handle();
        gun->recoilBarrelTransform = tube->handle();
        gun->recoilPosition = eject->handle();
        // About 1.07 billion rounds, so that held fire does not empty the magazine during a run.
        gun->maxBulletsPerMag = 1 << 30;
        // Start-up work of the first frame is done before UserControl and the orbit angles are
        // applied, so it cannot undo them.
        engine.frame(0.02f);
        drive->UserControl();
        // Yaw swinging round: the turret always has a turn to make.
        orbit->_LocalRotation = {120, 10};
    }
};

void BM_TurretGunAndShells(benchmark::State& state) {
    TankScene s;
    // Never released, so fire stays held for the whole loop.
    s.engine.input().press("TankShootBtn");
    s.engine.frame(0.02f);
    // 20 shells flying straight up a clear lane, each stepped over its last 2 m.
    std::vector<Projectile*> shells;
    // The pool also makes impacts, which have no Projectile and are passed over here.
    for (fc::Transform* c : s.pool->transform().children())
        if (auto* p = c->gameObject().getComponent<Projectile>()) {
            c->gameObject().setActive(true);
            // The size is read before the push, so it is this shell's index: the first goes to x =
            // -5 and the twentieth to x = 4.5. At y = 30 they are well above the boxes.
            c->setPosition({static_cast<float>(shells.size()) * 0.5f - 5, 30, 0});
            shells.push_back(p);
        }
    float y = 30;
    for (auto _ : state) {
        s.turret->onPhysicsStep();
        s.gun->onFrame();
        s.gun->onPhysicsStep();
        // From 30 the height climbs to 202 and then returns to 30: at 200 the test still fails and
        // 2 is added, at 202 it holds.
        y = y > 200 ? 30 : y + 2;
        for (Projectile* p : shells) {
            // No physics step runs in this loop, so the shells are moved by hand. This has to come
            // before their own step, which then sees the new position; x is kept so each stays in
            // its lane.
            p->transform().setPosition({p->transform().position().x, y, 0});
            p->onPhysicsStep();
        }
    }
    // Reports how many shells were really found. Fewer than 20 would mean the time covers less
    // work.
    state.counters["shells"] = static_cast<double>(shells.size());
}
BENCHMARK(BM_TurretGunAndShells)->Unit(benchmark::kMicrosecond);

void BM_DrivenTankLogic(benchmark::State& state) {
    TankScene s;
    s.engine.input().setAxis("MoveVertical", 1);
    s.engine.input().setAxis("MoveHorizontal", 0.5f);
    s.engine.frame(0.02f);
    // The turret steps before the orbit camera, so any turn the orbit makes reaches it in the next
    // iteration.
    for (auto _ : state) {
        s.drive->onPhysicsStep();
        s.drive->onFrame();
        s.turret->onPhysicsStep();
        s.orbit->onPhysicsStep();
    }
}
BENCHMARK(BM_DrivenTankLogic)->Unit(benchmark::kMicrosecond);

} // namespace
