#pragma once
// The scripted tutorial with cut scenes: a chain of steps, each called by a scene object
// (a trigger or a button) except the opening, that show and hide hints and move on from one
// task object to the next. Its root is saved inactive: beside FullTutorial it would run a
// second tutorial at once.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/CanvasGroup.h"

#include <cstdint>
#include <vector>

enum class tutorialTasks {
    None,
    StartFighting,
    PickUpGun,
    GoToShootingArea,
    SelectGun,
    ShootTheDummy,
    FreezeTheCar,
    StartBurning,
    FriendIsComingCutScene,
    FriendDailogCutScene,
    RopeTutorial,
    EndCutScene,
};
template <>
struct fc::EnumNames<tutorialTasks> {
    static constexpr const char* names[] = {"None",
                                            "StartFighting",
                                            "PickUpGun",
                                            "GoToShootingArea",
                                            "SelectGun",
                                            "ShootTheDummy",
                                            "FreezeTheCar",
                                            "StartBurning",
                                            "FriendIsComingCutScene",
                                            "FriendDailogCutScene",
                                            "RopeTutorial",
                                            "EndCutScene"};
};

class NewTutorialScript : public fc::Component {
    FC_COMPONENT(NewTutorialScript, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    ObjectRef tutorialStartCutScene, fightHint, changeCostumeHint, moveToPointHint, selectGunHint,
        shootHint, fireHint, iceHint, ropeHint, GoToFriendHint, pickUpWeapon;
    int32_t tutorialIndex = 0;    // held
    std::vector<ObjectRef> tasks; // eleven are used, 0..10
    ObjectRef selectGunHand1, selectGunHand2, selectGunHand3, gunReward, bulletReward;
    tutorialTasks tutorialtask = tutorialTasks::None;
    fc::Handle<fc::CanvasGroup> mainGroup;
    ObjectRef blackScreen;

    // ---- steps ----
    void TutorialThiefScene();
    void ShowFadeInOut() {} // a step kept for its timing; it shows nothing
    void DisableTutorialStartCutScene();
    void StartFightTutorial();
    void StartTutorial();
    void DisableArrow() {} // likewise
    void PickUpGunNow();
    void GoToShootingArea();
    void GoNow();
    void StartSelectGun();
    void StartShootingTutorial();
    void StartIceTutorial();
    void StartFireTutorial();
    void GoToFriend();
    void FriendCutScene();
    void StartCutScene();
    void StartRopeTutorial();
    void RopeTutorial();
    void StartGameAfterDailog();
    void StartFinalCutScene();
    void CompleteTutorial();

    void onStart() override;

    struct Step; // one row of the step table (NewTutorialScript.cpp)

private:
    void run(const Step& step);
    fc::GameObject* task(int32_t index) const;
};
