#pragma once
// Anything the hero's beam can hurt that is not a destructible prop: cars with a health
// gauge, breakable objects. The beam calls it every physics step it rests on the target.
class IDamageAble {
public:
    virtual void DoDamge(float amount) = 0;

protected:
    ~IDamageAble() = default;
};
