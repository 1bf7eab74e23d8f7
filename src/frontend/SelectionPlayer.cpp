/*
 * Drives the hero figure by its collider, animator flags and timed steps. ShowPlayer turns the
 * collider on and shows the rope, and touching the object tagged MainCamera ends the descent.
 * FlyUp leads to Fly after 1 s and to HideThis 2 s later. The turn counter lives in the
 * GameManager, so it carries on from one flight to the next.
 */
#include "frontend/SelectionPlayer.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/tween/Tweens.h"
#include "state/GameManager.h"

void SelectionPlayer::describe(fc::ClassBuilder<SelectionPlayer>& c) {
    c.field("Rope", &SelectionPlayer::Rope);
    c.field("HeroDisplayPosition", &SelectionPlayer::HeroDisplayPosition);
    c.op("ShowPlayer", &SelectionPlayer::ShowPlayer);
    c.op("FlyUp", &SelectionPlayer::FlyUp);
    c.op("Fly", &SelectionPlayer::Fly);
    c.op("HideThis", &SelectionPlayer::HideThis);
}

void SelectionPlayer::setCollider(bool on) {
    if (auto* capsule = gameObject().getComponent<fc::CapsuleCollider>()) capsule->setEnabled(on);
}

void SelectionPlayer::setBool(const char* name, bool value) {
    if (auto* animator = gameObject().getComponentInChildren<fc::Animator>(true))
        animator->setBool(name, value);
}

void SelectionPlayer::ShowPlayer() {
    setCollider(true);
    setBool("Idle", false);
    if (fc::GameObject* rope = Rope.get()) rope->setActive(true);
}

// The figure is put exactly on HeroDisplayPosition after the touch; with none set it stays where
// it was.
void SelectionPlayer::onTriggerEnter(fc::Collider& other) {
    if (other.gameObject().tag != "MainCamera") return;
    if (fc::GameObject* rope = Rope.get()) rope->setActive(false);
    setBool("Idle", true);
    if (fc::GameObject* spot = HeroDisplayPosition.get())
        transform().setPosition(spot->transform().position());
}

void SelectionPlayer::FlyUp() {
    setBool("FlyUp", true);
    // With the collider off, the flight cannot set off the landing code again.
    setCollider(false);
    invoke("Fly", kFlyDelay);
}

void SelectionPlayer::Fly() {
    fc::Tweens& tweens = fc::Tweens::of(engine());
    tweens.moveLocalY(transform(), kFlyHeight, 1.0f).setSnapping().setEase(fc::Ease::OutFlash);
    // The four turns of the shared counter: sideways target (none for the third) and next.
    struct Turn {
        bool moves;
        float x;
    };
    static constexpr Turn kTurns[] = {{true, 5}, {true, 11}, {false, 0}, {true, 11}};
    GameManager* gm = GameManager::Instance();
    int32_t turn = gm ? gm->SelectionPlayerCurrentPosition : 0;
    // A counter outside 0 to 3 would index past the table, so it restarts at 0. Turn 2 leaves x
    // alone, and turn 3 is followed by (3 + 1) % 4 = 0.
    if (turn < 0 || turn > 3) turn = 0;
    const Turn& t = kTurns[turn];
    if (t.moves)
        tweens.moveLocalX(transform(), t.x, 0.2f).setSnapping().setEase(fc::Ease::OutFlash);
    if (gm) gm->SelectionPlayerCurrentPosition = (turn + 1) % 4;
    invoke("HideThis", kHideDelay);
}

void SelectionPlayer::HideThis() {
    setBool("FlyUp", false);
    setBool("Idle", false);
    // The parent is what gets hidden, so a figure without one stays active.
    if (fc::Transform* parent = transform().parent()) parent->gameObject().setActive(false);
}
