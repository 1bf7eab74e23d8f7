#pragma once
// A trigger that tells whoever listens that it was entered.
#include "platform/core/Component.h"

#include <functional>

class Checkpoint : public fc::Component {
    FC_COMPONENT(Checkpoint, fc::Component)
public:
    std::function<void()> CheckpointActivated; // may be empty

    void onTriggerEnter(fc::Collider& other) override;
};
