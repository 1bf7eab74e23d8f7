/*
 * A hit sets the animator's Dead flag, then reports this object as completed to the mission found
 * on GamePlayUI's tutorial object; a missing animator is skipped, and a missing UI passes null to
 * the mission lookup.
 */
#include "tutorial/TutorialFighter.h"

#include "level/GamePlayUI.h"
#include "level/IMission.h"
#include "platform/core/GameObject.h"

void TutorialFighter::describe(fc::ClassBuilder<TutorialFighter>& c) {
    c.field("anim", &TutorialFighter::anim);
    c.op("DoDamage", &TutorialFighter::DoDamage);
}

void TutorialFighter::onStart() {
    if (!anim)
        if (auto* a = gameObject().getComponentInChildren<fc::Animator>())
            anim = a->handleAs<fc::Animator>();
}

void TutorialFighter::DoDamage() {
    if (fc::Animator* a = anim.get()) a->setBool("Dead", true);
    const GamePlayUI* ui = GamePlayUI::Instance();
    missions::reportCompleted(missions::on(ui ? ui->tutorial.get() : nullptr), gameObject(),
                              "GamePlayUI.tutorial");
}
