#pragma once
// A gun's projectile (tag "Bullet", a small trigger on a body). It flies toward the point
// the aiming ray hit, checks the stretch it covers each physics step with a ray so a fast
// round cannot pass through a thin wall, and on its first hit leaves an impact, a hole (or a
// rocket's blast) and goes. What it hit takes the damage itself, by the tag.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace fc {
class Collider;
class GameObject;
} // namespace fc

enum class BulletMovementType { Physics, Calculated, Teleport };

namespace fc {
template <>
struct EnumNames<BulletMovementType> {
    static constexpr const char* names[] = {"Physics", "Calculated", "Teleport"};
};
} // namespace fc

class Bullet : public fc::Component {
    FC_COMPONENT(Bullet, fc::Component)
public:
    float BulletVelocity = 150; // units per second
    BulletMovementType MovementType = BulletMovementType::Calculated;
    fc::Vec3 FinalPoint{0};                // where the aiming ray hit; zero when it hit nothing
    fc::Vec3 DestroyBulletRotation{0};     // the hit surface's normal
    fc::TemplateRef DestroyBulletParticle; // impact effect, 2 s
    fc::TemplateRef BulletHole;            // left by non-physics bullets, 10 s
    bool isRocket = false;
    fc::TemplateRef rocketBlastEffect; // the blast and its sound, where a rocket hits

    bool hasHit() const { return hit_; }

    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(fc::Collider& other) override;

    // The hit: effects, hole, blast; then the bullet goes. Public for the benchmark.
    void HitSomething(fc::GameObject& other, const fc::Vec3& point, const fc::Vec3& normal);

private:
    bool ignores(const fc::GameObject& o) const;
    bool hasFinalPoint() const { return FinalPoint != fc::Vec3(0); }
    bool hit_ = false;
    bool reachedFinal_ = false;
    int stepsAtStop_ = -1; // steps waited at a swept hit for the trigger to report it
    fc::Handle<fc::GameObject> stoppedAt_;
    fc::Vec3 stopPoint_{0}, stopNormal_{0};
};
