/*
 * Turns a person to ice, either through the named skin mesh and the base freeze or by painting the
 * body built at run time. paintIce chooses between the two; iceBelow does the second by walking
 * the tree.
 */
#include "world/CharacterIce.h"

#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "state/GameManager.h"

void CharacterIce::describe(fc::ClassBuilder<CharacterIce>& c) {
    registerIceFields(c, "bodySkinMesh", &CharacterIce::bodySkinMesh, true);
    registerIceState(c);
    c.field("isShooter", &CharacterIce::isShooter);
    c.op("CheckLevel", &CharacterIce::CheckLevel);
}

void CharacterIce::CheckLevel() {
    LevelManager* level = LevelManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!level || !game || !game->SelectedLevel) return;
    countTowards(level->TotalEnemiesKilled, game->SelectedLevel->TotalPeopleToHit);
}

namespace {

// Paints the object itself and then its children at any depth; objects without a mesh are passed
// through.
void iceBelow(fc::Transform& t, const fc::Material& ice) {
    if (auto* m = t.gameObject().getComponent<fc::MeshRenderer>()) m->setMaterial(ice);
    for (fc::Transform* c : t.children())
        iceBelow(*c, ice);
}

} // namespace

void CharacterIce::paintIce() {
    if (bodySkinMesh) {
        IceFreeze::paintIce();
        return;
    }
    fc::Transform* body = transform().find(kBuiltBodyName);
    if (!body) {
        fc::logError(who() + ": no bodySkinMesh and no built \"Body\" to turn to ice");
        return;
    }
    iceBelow(*body, freezeMaterial);
    // The listed child meshes need not lie under the built body, so they are painted separately.
    for (const auto& child : childMeshes)
        if (fc::MeshRenderer* m = child.get()) m->setMaterial(freezeMaterial);
}
