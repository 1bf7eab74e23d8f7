#pragma once
// A marker the sound manager leaves in the active scene. The manager itself survives scene
// loads, so this is how it learns that the scene it was ducking or looping for is gone.
#include "platform/core/Component.h"

class SoundManager;

class SoundSceneWatch : public fc::Component {
    FC_COMPONENT(SoundSceneWatch, fc::Component)
public:
    fc::Handle<SoundManager> manager;
    void onDestroy() override;
};
