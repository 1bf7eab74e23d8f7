#pragma once
// A helicopter's freeze (tag "Helicopter"): stops its rope reaction, sound and animation,
// turns it to ice, shatters after `frozenWaitTime` (the shatter effect shown only while the
// game has not ended) and is gone 0.25 s later ("Destroy" logged). In the helicopter levels
// CheckLevel removes the ice effects; the rope launcher calls it on a catch too.
#include "world/IceFreeze.h"

#include <cstdint>

class HelicopterIce : public IceFreeze {
    FC_COMPONENT(HelicopterIce, IceFreeze)
public:
    fc::Handle<fc::MeshRenderer> heliMesh;

    // In selected missions 8, 14 and 28 destroys both effects ("DestroyFreeze" logged).
    void CheckLevel();
    // The rope launcher's form: the catch argument (level/RopeCatchArg.h) is not read.
    void CheckLevelByName(const std::string& arg);

protected:
    fc::Handle<fc::MeshRenderer>& mainMesh() override { return heliMesh; }
    void beforeFreeze() override;
    void showShatter() override;
    void afterFreeze() override { CheckLevel(); }
};
