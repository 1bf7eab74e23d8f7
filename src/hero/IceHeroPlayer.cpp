#include "hero/IceHeroPlayer.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

fc::Handle<IceHeroPlayer> IceHeroPlayer::instance_;

void IceHeroPlayer::describe(fc::ClassBuilder<IceHeroPlayer>& c) {
    c.field("IsThrowingSnow", &IceHeroPlayer::IsThrowingSnow);
    c.field("IsInclimb", &IceHeroPlayer::IsInclimb);
    c.field("SpiralParent", &IceHeroPlayer::SpiralParent);
    c.field("RopeSpiral", &IceHeroPlayer::RopeSpiral);
    c.field("LineStartPoint", &IceHeroPlayer::LineStartPoint);
    c.field("PlayerAnimator", &IceHeroPlayer::PlayerAnimator);
    c.op("SetInstance", &IceHeroPlayer::SetInstance);
    c.op("PlayerEnterClimb", &IceHeroPlayer::PlayerEnterClimb);
    c.op("PlayerExitClimb", &IceHeroPlayer::PlayerExitClimb);
    c.op("CheckGroundDistance", &IceHeroPlayer::CheckGroundDistance);
}

void IceHeroPlayer::onCreate() {
    if (!PlayerAnimator)
        if (auto* a = gameObject().getComponent<fc::Animator>())
            PlayerAnimator = a->handleAs<fc::Animator>();
}

// The hero shown is the one the launcher and the powers serve.
void IceHeroPlayer::onEnable() {
    SetInstance();
}

void IceHeroPlayer::SetInstance() {
    instance_ = handleAs<IceHeroPlayer>();
}

void IceHeroPlayer::PlayerEnterClimb() {
    IsInclimb = true;
}

void IceHeroPlayer::PlayerExitClimb() {
    IsInclimb = false;
}

void IceHeroPlayer::CheckGroundDistance() {
    fc::RaycastHit hit;
    engine().service<fc::PhysicsWorld>().raycast(transform().position(), -fc::kUp, hit,
                                                 kGroundProbeLength);
}
