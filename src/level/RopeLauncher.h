#pragma once
// What the things the rope catches ask of the rope launcher: hide its rope once their pull
// is under way. Declared here so that world/ never includes hero/; hero/Player implements
// it, and a caught thing finds it with engine().findFirst<RopeLauncher>().
class RopeLauncher {
public:
    virtual void ResetRope() = 0;

protected:
    ~RopeLauncher() = default;
};
