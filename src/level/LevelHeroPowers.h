#pragma once
// What level play asks of the hero's powers component: the checkpoint trail at a level's
// start. Declared here so that level/ never includes
// hero/; `IceHeroPlayer` implements it.
class LevelHeroPowers {
public:
    // Copies the current level's checkpoints and starts the trail at the first.
    virtual void SetCheckPoints() = 0;

protected:
    ~LevelHeroPowers() = default;
};
