/*
 * Plays a building's destruction as a chain of timed steps: fire, blast with sound, burnt
 * material. Each step schedules the next by name, counted from its own moment, so the delays add
 * up to 0.2 s, 6.2 s and 8.4 s after DestroyNow. A missing fire, blast or sound is skipped and the
 * chain goes on.
 */
#include "world/DestroyBuilding.h"

#include "platform/render/MeshRenderer.h"

void DestroyBuilding::describe(fc::ClassBuilder<DestroyBuilding>& c) {
    c.field("destroyMaterial", &DestroyBuilding::destroyMaterial);
    c.field("fire", &DestroyBuilding::fire);
    c.field("blast", &DestroyBuilding::blast);
    c.field("bigblastSound", &DestroyBuilding::bigblastSound);
    c.field("audioSource", &DestroyBuilding::audioSource);
    c.op("DestroyNow", &DestroyBuilding::DestroyNow);
    c.op("ShowDestroy", &DestroyBuilding::ShowDestroy);
    c.op("ShowBlast", &DestroyBuilding::ShowBlast);
    c.op("ChangeMaterial", &DestroyBuilding::ChangeMaterial);
}

void DestroyBuilding::DestroyNow() {
    // started_ is not reset, so a second rocket can't start a second chain.
    if (started_) return;
    started_ = true;
    invoke("ShowDestroy", kFireDelay);
}

void DestroyBuilding::ShowDestroy() {
    if (fc::GameObject* f = fire.get()) f->setActive(true);
    invoke("ShowBlast", kBlastDelay);
}

void DestroyBuilding::ShowBlast() {
    if (fc::GameObject* b = blast.get()) b->setActive(true);
    if (fc::AudioSource* s = audioSource.get()) s->play();
    invoke("ChangeMaterial", kMaterialDelay);
}

void DestroyBuilding::ChangeMaterial() {
    // Overwrites the slots in place, so the mesh keeps its number of materials; only the first
    // mesh found is changed.
    if (auto* mesh = gameObject().getComponentInChildren<fc::MeshRenderer>(true))
        for (fc::Material& m : mesh->materials)
            m = destroyMaterial;
}
