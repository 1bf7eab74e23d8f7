#pragma once
// What the hero's controller asks of its melee combat each grounded physics step. Declared
// here so that hero/ never includes combat/; CombatScript implements it.
class HeroCombat {
public:
    virtual void Tick() = 0;

protected:
    ~HeroCombat() = default;
};
