#pragma once
// What breaking things ask of the hero's camera: the game's slow motion, and whether the
// hero it follows is in a jump. Declared here so that world/ never includes hero/; the
// hero camera (CamPivotController) implements it.
class HeroSlowMotion {
public:
    // Time scale `timescale`, back to 1 after 0.4 x `duration` seconds of game time.
    virtual void DoSlowMotion(float timescale, float duration) = 0;
    virtual bool heroIsJumping() const = 0;

protected:
    ~HeroSlowMotion() = default;
};
