/*
 * Supplies the prop's own steps for the freeze that IceFreeze runs: the hit sound, the ice
 * material and the shatter sound. Both sounds are skipped when there is no SoundManager.
 */
#include "world/PropsIce.h"

#include "audio/SoundManager.h"

void PropsIce::describe(fc::ClassBuilder<PropsIce>& c) {
    registerIceFields(c, "propMesh", &PropsIce::propMesh, false);
    c.field("defaultMaterial", &PropsIce::defaultMaterial);
    registerIceState(c);
    c.field("freezeOnStart", &PropsIce::freezeOnStart);
}

void PropsIce::startStep() {
    if (freezeOnStart) FreezeThis();
}

void PropsIce::beforeFreeze() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayIceHitEffect();
}

void PropsIce::paintIce() {
    if (fc::MeshRenderer* m = meshToIce()) m->setAllMaterials(freezeMaterial);
}

void PropsIce::showShatter() {
    // The base shatter runs first; the sound is added to it.
    IceFreeze::showShatter();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayIceDestroyEffect();
}
