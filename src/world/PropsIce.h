#pragma once
// A street prop's freeze (tag "Props"): the ice-hit sound, every material slot of the prop
// to ice, the shatter with its sound after `frozenWaitTime`, gone 0.25 s later ("Destroy"
// logged). A frozen copy made by the prop's destructible sets `freezeOnStart`.
#include "world/IceFreeze.h"

class PropsIce : public IceFreeze {
    FC_COMPONENT(PropsIce, IceFreeze)
public:
    fc::Handle<fc::MeshRenderer> propMesh;
    fc::Material defaultMaterial; // held
    bool freezeOnStart = false;   // freeze before the first frame

protected:
    fc::Handle<fc::MeshRenderer>& mainMesh() override { return propMesh; }
    void beforeFreeze() override;
    void paintIce() override;
    void showShatter() override;
    void startStep() override;
};
