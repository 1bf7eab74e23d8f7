#pragma once
// On the hero: puts the selected hero's skin on the one hero body, plays the transformation,
// and answers the hero's touches: a vehicle's entry (kept in reach for the switcher), a
// mission's checkpoint, a bomb and the failure zone.
#include "platform/core/Component.h"
#include "vehicles/DriveAble.h"

#include <string>
#include <vector>

namespace fc {
class Animator;
class GameObject;
} // namespace fc
class ThirdPersonController;
class VehicalSwitcher;
class Weapon;

class HeroHelper : public fc::Component, public DriveAbleHolder {
    FC_COMPONENT(HeroHelper, fc::Component)
public:
    std::vector<std::string> heroMat;    // the looks, by hero id - 1
    fc::Handle<fc::GameObject> heroBody; // the object whose body takes the skin
    fc::Handle<fc::Animator> anim;
    fc::Handle<fc::GameObject> convertEffect;
    fc::Handle<DriveAble> currentDriveAble;
    fc::Handle<VehicalSwitcher> swicher; // found in the scene when unset
    fc::Handle<Weapon> handGun;

    void TransformCharacter();
    void UnlockHandGun();
    DriveAble* CurrentDriveAble() override { return currentDriveAble.get(); }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(fc::Collider& other) override;
    void onTriggerExit(fc::Collider& other) override;

private:
    void putSkin();
    bool heroSeated() const;
    bool heroBusy() const;
    void showGetIn(bool on);
    bool touchMission(fc::GameObject& o);
    fc::Sequence transformation();
    bool wasSeated_ = false;
};
