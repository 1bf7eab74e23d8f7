#pragma once
// Bare Bullet set up as the engine's physics world sets itself up: the raw side the physics
// benchmarks hold the engine against.
#include "platform/math/Math.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

inline btVector3 bt(const fc::Vec3& v) {
    return {v.x, v.y, v.z};
}

struct BareBullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;

    BareBullet() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
};
