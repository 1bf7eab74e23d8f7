/*
 * Ends a bomb's mission task in one of two ways. Damage takes bombHealth below zero and
 * BombIsDiffused swaps the bomb for an icePrefab instance, then reports; or StartDiffuseBomb waits
 * kDefuseTime and Diffused reports without touching the bomb's object.
 */
#include "missions/Bomb.h"

#include "level/IMission.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

void Bomb::describe(fc::ClassBuilder<Bomb>& c) {
    c.field("bombHealth", &Bomb::bombHealth);
    c.field("isDead", &Bomb::isDead);
    c.field("icePrefab", &Bomb::icePrefab);
    c.op("OnBombDamage", &Bomb::OnBombDamage);
    c.op("BombIsDiffused", &Bomb::BombIsDiffused);
    c.op("StartDiffuseBomb", &Bomb::StartDiffuseBomb);
    // StartDiffuseBomb passes this same string to invoke, so the two change together.
    c.op("Diffused", &Bomb::Diffused);
}

void Bomb::OnBombDamage(float damage) {
    if (isDead) return;
    bombHealth -= damage;
    if (bombHealth < 0) { // exactly 0 still ticks
        BombIsDiffused();
        isDead = true;
    }
}

void Bomb::BombIsDiffused() {
    // Without a prefab the bomb is still switched off and reported; just the frozen copy is lost.
    if (icePrefab) {
        if (fc::GameObject* ice =
                engine().instantiate(icePrefab, transform().position(), transform().rotation()))
            ice->setActive(true);
    } else {
        fc::logError(gameObject().name + ": Bomb.icePrefab is missing; no frozen bomb is left");
    }
    gameObject().setActive(false);
    missions::reportCompleted(missions::nearest(gameObject()), gameObject(), "nearest");
}

void Bomb::StartDiffuseBomb() {
    invoke("Diffused", kDefuseTime);
}

void Bomb::Diffused() {
    missions::reportCompleted(missions::nearest(gameObject()), gameObject(), "nearest");
}
