#pragma once
// Rigid-body physics on Bullet: bodies, colliders, controllers, wheels and the world.
namespace fc {
void registerPhysicsClasses();
}
