#pragma once
// The weapon inventory panel of the gameplay screen: opens, marks the picked entry (punch,
// pistol, rifle, shotgun, sniper, rocket launcher), shows its picture and puts the punch or
// shoot picture on the action button. Display only: nothing reads the choice.
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace fc {
class GameObject;
class Image;
} // namespace fc

class HeroInventryUI : public fc::Component {
    FC_COMPONENT(HeroInventryUI, fc::Component)
public:
    fc::Handle<fc::GameObject> inventryUi;
    std::vector<fc::Handle<fc::GameObject>> inventryObjs;  // 0 punch .. 5 rocket launcher
    std::vector<fc::Handle<fc::GameObject>> allHighlights; // one per entry
    std::vector<fc::Handle<fc::GameObject>> allImages;     // large picture per entry
    fc::Handle<fc::Image> selectedImage;
    fc::Handle<fc::Image> actionBtn;
    fc::Handle<fc::Image> punch, shoot; // the action button's two pictures
    int32_t selectedGun = 0;
    bool isHandGunUnlocked = false, isRiffleUnlocked = false, isShotGunUnlocked = false,
         isSniperUnlocked = false, isRocketUnlocked = false;
    bool isInventryOpened = false; // never set: the first-open hint always applies

    void OnClickInventry();
    void OnClickPunch();
    void OnClickPistol();
    void OnClickRifel();
    void OnClickShotGun();
    void OnClickSniper();
    void OnClickRocketLauncher();
    void OnClickEquip();
    void CheckUnlockedGuns();
    void ShowImage(int32_t indexOfGun);
    void Select(int32_t entry); // the common part of the entry clicks

    void onStart() override;
};
