#pragma once
// A person's freeze (tag "Enemy"): turns the body to ice, shatters after `frozenWaitTime`
// and is gone 0.35 s later ("Destroy" logged). It freezes itself before its first frame, so a
// live person carries it disabled (FreezeThis enables it) and an ice body carries it enabled.
// Destroying a frozen enemy is not a kill: it raises no event.
#include "world/IceFreeze.h"

class CharacterIce : public IceFreeze {
    FC_COMPONENT(CharacterIce, IceFreeze)
public:
    static constexpr float kCharacterFadeOutDelay = 0.35f;

    // The object a procedural character's body is built under (by CharacterBody).
    static constexpr const char* kBuiltBodyName = "Body";

    // The body's main part. A template cannot name it (CharacterBody builds the body when the
    // copy is made), so when unset the freeze ices every mesh under the built "Body" instead.
    fc::Handle<fc::MeshRenderer> bodySkinMesh;
    bool isShooter = false; // held

    // Counts the person toward the level's people (no caller yet): adds to
    // LevelManager.TotalEnemiesKilled; at the level's TotalPeopleToHit the effects go.
    void CheckLevel();

protected:
    fc::Handle<fc::MeshRenderer>& mainMesh() override { return bodySkinMesh; }
    float fadeOutDelay() const override { return kCharacterFadeOutDelay; }
    void startStep() override { FreezeThis(); }
    void paintIce() override;
};
