#pragma once
// A chaser: while `start` is set its navigation agent runs at the target and it faces it.
#include "platform/core/Component.h"

namespace fc {
class NavMeshAgent;
}

class CustomChase : public fc::Component {
    FC_COMPONENT(CustomChase, fc::Component)
public:
    fc::Handle<fc::NavMeshAgent> navMeshAgent;
    fc::Handle<fc::GameObject> target;
    bool start = false;

    void onFrame() override;
};
