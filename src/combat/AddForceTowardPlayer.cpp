/*
 * Takes the hero's position once, at start, as a fixed goal, then moves the object there and
 * pushes its hips in physics steps while IsForced is set and moveTime lasts.
 */
#include "combat/AddForceTowardPlayer.h"

#include "level/GamePlayUI.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void AddForceTowardPlayer::describe(fc::ClassBuilder<AddForceTowardPlayer>& c) {
    c.field("moveTime", &AddForceTowardPlayer::moveTime);
    c.field("player", &AddForceTowardPlayer::player);
    c.field("rigidHips", &AddForceTowardPlayer::rigidHips);
    c.field("IsForced", &AddForceTowardPlayer::IsForced);
    c.field("moveToward", &AddForceTowardPlayer::moveToward);
    c.field("disableRig", &AddForceTowardPlayer::disableRig);
    c.field("pos", &AddForceTowardPlayer::pos);
    // onStart passes this name to invoke, so the two strings must match.
    c.op("DisableBody", &AddForceTowardPlayer::DisableBody);
}

fc::Rigidbody* AddForceTowardPlayer::hipsBody() {
    return rigidHips.get();
}

void AddForceTowardPlayer::onStart() {
    if (const GamePlayUI* ui = GamePlayUI::Instance())
        if (auto* hero = dynamic_cast<fc::Component*>(ui->heroScript.get())) {
            player = hero->gameObject().handle();
            pos = hero->transform().position();
        }
    if (disableRig) invoke("DisableBody", kDisableBodyDelay);
}

void AddForceTowardPlayer::onPhysicsStep() {
    if (!IsForced || moveTime <= 0) return;
    const float dt = time().deltaTime;
    moveTime -= dt;
    fc::Transform& t = transform();
    // A step of 0.02 s moves the copy at most 0.1 unit.
    t.setPosition(fc::moveTowards(t.position(), pos, kMoveSpeed * dt));
    // The gap is read after the move, so the push fades as the copy closes in: 2 units left give a
    // force of 40, and none is left at pos.
    if (fc::Rigidbody* hips = rigidHips.get()) hips->AddForce((pos - t.position()) * kHipsPush);
}

void AddForceTowardPlayer::DisableBody() {
    if (fc::Rigidbody* hips = rigidHips.get()) hips->gameObject().setActive(false);
    gameObject().setActive(false);
}
