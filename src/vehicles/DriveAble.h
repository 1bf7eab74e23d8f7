#pragma once
// The drivable contract: every vehicle the hero can take over carries one component that
// says whether it can be entered and runs the entry and the exit.
class DriveAble {
public:
    virtual ~DriveAble() = default;
    virtual void GetIn() = 0;
    virtual void GetOut() = 0;
    virtual bool IsDriveAble() = 0;
};

// Whoever keeps the drivable in the hero's reach (the hero's HeroHelper); the switcher asks
// it on get-in and get-out.
class DriveAbleHolder {
public:
    virtual ~DriveAbleHolder() = default;
    virtual DriveAble* CurrentDriveAble() = 0;
};
