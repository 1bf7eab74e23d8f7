#pragma once
// The weapon read-out and the gun controls of the gameplay screen: while a gun is in hand the
// HUD's bullets text shows its name and "magazine / reserve", FIRE replaces PUNCH, AIM and
// RELOAD show, and the crosshair (or the gun's scope) shows while aiming; PICK UP shows while
// a street gun is in reach. It writes only on a change, so an armed vehicle's own count
// (HUDManager.ChangeBulletValue) stays on screen while the hero is unarmed.
#include "platform/core/Component.h"

#include <string>

namespace fc {
class GameObject;
}
class HUDManager;
class ThirdPersonController;

class Game : public fc::Component {
    FC_COMPONENT(Game, fc::Component)
public:
    bool IsMobile = true; // touch build: armed strafing is quicker (read by the camera pivot)
    fc::Handle<ThirdPersonController> hero; // found at start when empty
    fc::Handle<HUDManager> hudManager;      // found at start when empty
    fc::Handle<fc::GameObject> AimButton, ReloadButton, PickupButton;

    // The read-out for the gun in hand ("" when unarmed).
    std::string WeaponText() const;

    void onStart() override;
    void onFrame() override;

private:
    std::string shownText_;
    bool textShown_ = false; // the read-out last wrote a gun's text
    int shownState_ = -1;    // bits of the controls last shown
};
