/*
 * Plays a scripted tutorial in which constant Step records say what to hide and show, which task
 * to switch off and on, and what to call later. Most step methods pass their record to run and add
 * only their own sound or cut-scene work. onStart clears the tasks and opens the thief scene. Some
 * steps lead to the next through a delayed call by name; the others begin when their method is
 * called.
 */
#include "tutorial/NewTutorialScript.h"

#include "audio/SoundManager.h"
#include "platform/core/Log.h"

#include <array>
#include <string>

void NewTutorialScript::describe(fc::ClassBuilder<NewTutorialScript>& c) {
    using T = NewTutorialScript;
    c.field("tutorialStartCutScene", &T::tutorialStartCutScene);
    c.field("fightHint", &T::fightHint);
    c.field("changeCostumeHint", &T::changeCostumeHint);
    c.field("moveToPointHint", &T::moveToPointHint);
    c.field("selectGunHint", &T::selectGunHint);
    c.field("shootHint", &T::shootHint);
    c.field("fireHint", &T::fireHint);
    c.field("iceHint", &T::iceHint);
    c.field("ropeHint", &T::ropeHint);
    c.field("GoToFriendHint", &T::GoToFriendHint);
    c.field("pickUpWeapon", &T::pickUpWeapon);
    c.field("tutorialIndex", &T::tutorialIndex);
    c.field("tasks", &T::tasks);
    c.field("selectGunHand1", &T::selectGunHand1);
    c.field("selectGunHand2", &T::selectGunHand2);
    c.field("selectGunHand3", &T::selectGunHand3);
    c.field("gunReward", &T::gunReward);
    c.field("bulletReward", &T::bulletReward);
    c.field("tutorialtask", &T::tutorialtask);
    c.field("mainGroup", &T::mainGroup);
    c.field("blackScreen", &T::blackScreen);
    // The delayed calls in the Step records use these names as strings, so a renamed op has to be
    // changed in both places.
    c.op("TutorialThiefScene", &T::TutorialThiefScene);
    c.op("ShowFadeInOut", &T::ShowFadeInOut);
    c.op("DisableTutorialStartCutScene", &T::DisableTutorialStartCutScene);
    c.op("StartFightTutorial", &T::StartFightTutorial);
    c.op("StartTutorial", &T::StartTutorial);
    c.op("DisableArrow", &T::DisableArrow);
    c.op("PickUpGunNow", &T::PickUpGunNow);
    c.op("GoToShootingArea", &T::GoToShootingArea);
    c.op("GoNow", &T::GoNow);
    c.op("StartSelectGun", &T::StartSelectGun);
    c.op("StartShootingTutorial", &T::StartShootingTutorial);
    c.op("StartIceTutorial", &T::StartIceTutorial);
    c.op("StartFireTutorial", &T::StartFireTutorial);
    c.op("GoToFriend", &T::GoToFriend);
    c.op("FriendCutScene", &T::FriendCutScene);
    c.op("StartCutScene", &T::StartCutScene);
    c.op("StartRopeTutorial", &T::StartRopeTutorial);
    c.op("RopeTutorial", &T::RopeTutorial);
    c.op("StartGameAfterDailog", &T::StartGameAfterDailog);
    c.op("StartFinalCutScene", &T::StartFinalCutScene);
    c.op("CompleteTutorial", &T::CompleteTutorial);
}

// What a step shows and hides; the sounds and the cut scene are the steps' own lines.
struct NewTutorialScript::Step {
    using Ref = ObjectRef NewTutorialScript::*;
    // Task 0 is a real entry, so "no task" needs a value outside the list's indexes.
    static constexpr int32_t kNone = -1;
    struct Later {
        const char* op = nullptr;
        float seconds = 0;
    };
    // True turns the black screen on; false leaves it as it is and does not hide it.
    bool blackScreen = false;
    // Unused slots are null member pointers, which run skips. A step that needs a third object
    // needs a larger array.
    std::array<Ref, 2> hide{};
    std::array<Ref, 2> show{};
    int32_t fromTask = kNone; // deactivated
    int32_t toTask = kNone;   // activated
    // A slot with a null op schedules nothing. Both delays count from the moment the step runs,
    // not from each other.
    std::array<Later, 2> later{};
};

namespace {
using Step = NewTutorialScript::Step;
using T = NewTutorialScript;
constexpr int32_t kNone = Step::kNone;
// The fade comes 3.5 seconds in and the cut scene is taken down at 5.2, which leaves 1.7 seconds
// between them.
constexpr Step kThiefScene{
    false, {},    {&T::tutorialStartCutScene},
    kNone, kNone, {{{"ShowFadeInOut", 3.5f}, {"DisableTutorialStartCutScene", 5.2f}}}};
constexpr Step kDisableStartCutScene{false, {&T::tutorialStartCutScene}, {&T::changeCostumeHint}};
constexpr Step kStartFight{false, {}, {}, kNone, kNone, {{{"StartTutorial", 1}}}};
// Task 0 is the first to be switched on, and there is no earlier task to switch off.
constexpr Step kStartTutorial{true, {&T::tutorialStartCutScene}, {&T::fightHint}, kNone,
                              0,    {{{"DisableArrow", 6}}}};
constexpr Step kPickUpGun{false, {&T::fightHint}, {&T::pickUpWeapon}, 0, 1};
// Switches task 1 off without starting another; the delayed GoNow turns task 2 on four seconds
// later.
constexpr Step kShootingArea{false, {&T::pickUpWeapon}, {}, 1, kNone, {{{"GoNow", 4}}}};
constexpr Step kGoNow{true, {}, {&T::moveToPointHint}, kNone, 2};
constexpr Step kSelectGun{
    true, {&T::moveToPointHint}, {&T::selectGunHint, &T::selectGunHand1}, 2, 3};
constexpr Step kShooting{true, {&T::selectGunHint}, {&T::shootHint}, 3, 4};
constexpr Step kIce{true, {&T::shootHint}, {&T::iceHint}, 4, 5};
constexpr Step kFire{true, {&T::iceHint}, {&T::fireHint}, 5, 6};
constexpr Step kGoToFriend{false, {&T::fireHint}, {&T::GoToFriendHint}, 5, 6};
constexpr Step kFriendCutScene{false, {&T::fireHint, &T::GoToFriendHint}, {}, 6, 7};
constexpr Step kCutScene{false, {&T::fireHint}, {}, 7, 8};
// Changes nothing on screen itself; the rope step follows after 0.2 seconds.
constexpr Step kStartRope{false, {}, {}, kNone, kNone, {{{"RopeTutorial", 0.2f}}}};
constexpr Step kRope{true, {&T::fightHint, &T::fireHint}, {&T::ropeHint}, 8, 9};
constexpr Step kFinalCutScene{false, {&T::ropeHint}, {}, 9, 10, {{{"CompleteTutorial", 6}}}};

// Takes a pointer to the member, not the clip, so the clip is read only once a SoundManager is
// known to exist. Without one the step goes on silently.
void playDialogue(fc::AudioClipRef SoundManager::*clip) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayDailogSound(s->*clip);
}
void endDialogue() {
    if (SoundManager* s = SoundManager::Instance()) s->EndCutSceneSound();
}
// An unassigned object is passed over without a log entry, unlike a missing task.
void setShown(const NewTutorialScript::ObjectRef& o, bool shown) {
    if (fc::GameObject* g = o.get()) g->setActive(shown);
}
} // namespace

// The negative check comes first because the cast would turn -1 into a huge index. A bad index and
// an empty slot both log an error and give null, so callers must test the result. The step records
// use indexes 0 to 10, which takes a list of eleven tasks.
fc::GameObject* NewTutorialScript::task(int32_t index) const {
    if (index >= 0 && static_cast<size_t>(index) < tasks.size())
        if (fc::GameObject* t = tasks[static_cast<size_t>(index)].get()) return t;
    fc::logError(gameObject().name + ": NewTutorialScript.tasks[" + std::to_string(index) +
                 "] is missing; skipped");
    return nullptr;
}

// Applies a record in a fixed order: black screen, hides, shows, old task off, new task on, then
// the delayed calls. Since hiding comes first, an object named in both lists would end up visible.
// With kPickUpGun, fightHint goes, pickUpWeapon appears, task 0 stops and task 1 starts.
void NewTutorialScript::run(const Step& step) {
    if (step.blackScreen) setShown(blackScreen, true);
    for (Step::Ref r : step.hide)
        if (r) setShown(this->*r, false);
    for (Step::Ref r : step.show)
        if (r) setShown(this->*r, true);
    if (step.fromTask != kNone)
        if (fc::GameObject* t = task(step.fromTask)) t->setActive(false);
    if (step.toTask != kNone)
        if (fc::GameObject* t = task(step.toTask)) t->setActive(true);
    for (const Step::Later& l : step.later)
        if (l.op) invoke(l.op, l.seconds);
}

void NewTutorialScript::onStart() {
    // The group stays invisible during the opening cut scene; DisableTutorialStartCutScene brings
    // its alpha back to 1.
    if (fc::CanvasGroup* g = mainGroup.get()) g->alpha = 0;
    // A step switches off at most one task, so tasks left active in the scene would overlap with
    // the running one. Clearing must come before the first step.
    for (const ObjectRef& t : tasks)
        setShown(t, false);
    tutorialtask = tutorialTasks::None;
    TutorialThiefScene();
}

void NewTutorialScript::TutorialThiefScene() {
    playDialogue(&SoundManager::actionCutScene);
    run(kThiefScene);
}

// Reached by the thief scene's delayed call. It also ends the sound that TutorialThiefScene
// started.
void NewTutorialScript::DisableTutorialStartCutScene() {
    run(kDisableStartCutScene);
    endDialogue();
    if (fc::CanvasGroup* g = mainGroup.get()) g->alpha = 1;
}

// Only schedules StartTutorial for one second later; that method shows the fight hint and starts
// task 0.
void NewTutorialScript::StartFightTutorial() {
    run(kStartFight);
}
void NewTutorialScript::StartTutorial() {
    run(kStartTutorial);
}
void NewTutorialScript::PickUpGunNow() {
    run(kPickUpGun);
}

void NewTutorialScript::GoToShootingArea() {
    run(kShootingArea);
    if (SoundManager* s = SoundManager::Instance()) s->PlayGunPickUpSound();
}

void NewTutorialScript::GoNow() {
    run(kGoNow);
}
void NewTutorialScript::StartSelectGun() {
    run(kSelectGun);
}
void NewTutorialScript::StartShootingTutorial() {
    run(kShooting);
}
void NewTutorialScript::StartIceTutorial() {
    run(kIce);
}
void NewTutorialScript::StartFireTutorial() {
    run(kFire);
}
void NewTutorialScript::GoToFriend() {
    run(kGoToFriend);
}
void NewTutorialScript::FriendCutScene() {
    run(kFriendCutScene);
}

void NewTutorialScript::StartCutScene() {
    playDialogue(&SoundManager::dailogBgMusic);
    // The record switches task 7 off and task 8 on, so task 8 is active before the message below
    // goes to it.
    run(kCutScene);
    // The cut-scene object on task 8 plays the friend's dialogue.
    if (fc::GameObject* t = task(8)) t->sendMessage("StartCutScene");
}

// The sound is ended here, before the short delay, not when the rope hint appears.
void NewTutorialScript::StartRopeTutorial() {
    endDialogue();
    run(kStartRope);
}

void NewTutorialScript::RopeTutorial() {
    run(kRope);
    StartGameAfterDailog();
}

void NewTutorialScript::StartGameAfterDailog() {
    if (fc::GameObject* t = task(8)) t->setActive(false);
}

// Moves from task 9 to task 10 while the clip plays; CompleteTutorial ends the sound six seconds
// later.
void NewTutorialScript::StartFinalCutScene() {
    playDialogue(&SoundManager::actionCutScene);
    run(kFinalCutScene);
}

void NewTutorialScript::CompleteTutorial() {
    endDialogue();
}
