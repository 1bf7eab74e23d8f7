#pragma once
// A big signboard's freeze (tag "BigBoards"): the board and its child meshes to ice, the
// shatter after `frozenWaitTime`, gone 0.25 s later ("Destroy" logged).
#include "world/IceFreeze.h"

class BigSignboardsIce : public IceFreeze {
    FC_COMPONENT(BigSignboardsIce, IceFreeze)
public:
    fc::Handle<fc::MeshRenderer> propMesh; // the board

protected:
    fc::Handle<fc::MeshRenderer>& mainMesh() override { return propMesh; }
};
