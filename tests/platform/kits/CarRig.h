/*
 * Builds a small driving world and the few calls a test needs to use it. A test sets inputs on the
 * controller, advances time with run() and then reads position() and speedKmh(). The object
 * pointers refer to things created through the engine member, so they are good only while the rig
 * lives.
 */
#pragma once
// A flat ground and a 1200 kg box car on four primitive wheels, facing +Z, for the car kit
// tests. Frames run at the physics step, so one frame is one step.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace fc::test {

struct CarRig {
    Engine engine;
    GameObject* car = nullptr;
    CarController* controller = nullptr;

    CarRig() {
        GameObject* ground = engine.createObject("Ground");
        // Half the slab's 1 m thickness lies above its centre, which puts the surface at y = 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {600, 1, 600};
        car = engine.createObject("Car");
        car->transform().setPosition({0, 0.9f, 0});
        car->addComponent<BoxCollider>()->size = {1.8f, 0.6f, 4};
        car->addComponent<Rigidbody>()->mass = 1200;
        // Two front and two rear mounts, 0.7 m above the ground (0.9 - 0.2). Radius plus
        // suspension travel is 0.65 m.
        for (const Vec3& c : {Vec3(-0.9f, -0.2f, 1.4f), Vec3(0.9f, -0.2f, 1.4f),
                              Vec3(-0.9f, -0.2f, -1.4f), Vec3(0.9f, -0.2f, -1.4f)}) {
            GameObject* w = engine.createObject("Wheel", &car->transform());
            w->transform().setLocalPosition(c);
            auto* wc = w->addComponent<WheelCollider>();
            wc->radius = 0.35f;
            wc->suspensionDistance = 0.3f;
        }
        controller = car->addComponent<CarController>();
    }

    // The position is the centre of the box, so a 3 m high wall stands on the ground at y = 1.5.
    GameObject* wall(const Vec3& position, const Vec3& size) {
        GameObject* o = engine.createObject("Wall");
        o->transform().setPosition(position);
        o->addComponent<BoxCollider>()->size = size;
        return o;
    }
    void run(float seconds) {
        const float step = engine.time().fixedDeltaTime;
        // Adding 0.5 rounds to the nearest step count, so a quotient such as 4.9999 still runs 5
        // steps. Less than half a step runs none.
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5f); i < n; ++i)
            engine.frame(step);
    }
    Vec3 position() const { return car->transform().position(); }
    float speedKmh() const { return controller->currentSpeed; }
};

} // namespace fc::test
