#pragma once
// The death pose of a cut-scene body, which a blood trigger plays when that body walks in
// (implemented by missions/CutSceneHero).
class CutSceneDeath {
public:
    virtual ~CutSceneDeath() = default;
    virtual void HeroDead() = 0;
};
