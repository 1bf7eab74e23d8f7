#pragma once
// The gun of an armed shooter: counts its cool-down down each frame and, while its
// EnemyStates says the hero is in range, fires a bullet every 2 s (the first no sooner than
// `coolTime` after it was made), with the firing particles and sound.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"

namespace fc {
class AudioSource;
class GameObject;
class ParticleSystem;
} // namespace fc

class EnemyGun : public fc::Component {
    FC_COMPONENT(EnemyGun, fc::Component)
public:
    fc::Handle<fc::GameObject> Firepoint;
    fc::TemplateRef Bullet;
    float coolTime = 4; // seconds until the next shot may go
    fc::Handle<fc::ParticleSystem> firingParticles;
    bool isCoolDown = false;
    bool isInRange = false; // set by EnemyStates
    fc::Handle<fc::AudioSource> aSource;
    int32_t shots = 0; // bullets fired, for watch paths

    static constexpr float kFireInterval = 2;
    static constexpr float kSourceVolume = 0.2f;
    static constexpr float kPush = 50; // continuous force on the bullet for one step

    void FireBullet();

    void onStart() override;
    void onFrame() override;
};
