#pragma once
// A landmark building that a rocket sets burning and blows up: fire 0.2 s after the hit,
// the blast 6 s later, the burnt material 2.2 s after that. The building stays.
#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

class DestroyBuilding : public fc::Component {
    FC_COMPONENT(DestroyBuilding, fc::Component)
public:
    fc::Material destroyMaterial;
    fc::Handle<fc::GameObject> fire;
    fc::Handle<fc::GameObject> blast;
    fc::AudioClipRef bigblastSound; // held
    fc::Handle<fc::AudioSource> audioSource;

    static constexpr float kFireDelay = 0.2f;
    static constexpr float kBlastDelay = 6;
    static constexpr float kMaterialDelay = 2.2f;

    void DestroyNow();
    void ShowDestroy();
    void ShowBlast();
    void ChangeMaterial();

private:
    bool started_ = false; // one timed chain per building
};
