#pragma once
// A delayed camera reveal: 1.5 s after it starts, the friend model and the camera appear.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SimpleCutScene : public fc::Component {
    FC_COMPONENT(SimpleCutScene, fc::Component)
public:
    static constexpr float kRevealDelay = 1.5f;
    static constexpr float kHold = 2.0f;

    fc::Handle<fc::GameObject> camera, playerPosition, friendModel;

    void onStart() override;
};
