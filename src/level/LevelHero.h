#pragma once
// What level play asks of the hero it places: the refills of the pick-ups and the HUD items,
// and the revive. Declared here so that level/ never includes hero/; the hero's controller
// implements it, and GamePlayUI.heroScript holds it.
class LevelHero {
public:
    virtual void PickUpHealth() = 0;
    virtual void PickUpEnergy() = 0;
    // Back from death with `fullHealth`: the controller, its health component and its animator.
    virtual void Revive(float fullHealth) = 0;

protected:
    ~LevelHero() = default;
};
