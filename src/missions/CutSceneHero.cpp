/*
 * Answers HeroDead by setting the "Dead" bool on the animator of its own object; without an
 * animator it logs an error and changes nothing.
 */
#include "missions/CutSceneHero.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void CutSceneHero::describe(fc::ClassBuilder<CutSceneHero>& c) {
    c.op("HeroDead", &CutSceneHero::HeroDead);
}

void CutSceneHero::HeroDead() {
    if (fc::Animator* a = gameObject().getComponent<fc::Animator>())
        a->setBool("Dead", true);
    else
        fc::logError("CutSceneHero on \"" + gameObject().name + "\": no animator for \"Dead\"");
}
