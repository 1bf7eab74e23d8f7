/*
 * Checks the scripted tutorial against a small scene in which each object the script refers to is
 * a named child of one root. ScriptRig builds that scene inactive and collects error log lines; a
 * test activates the root, then either lets the opening play or calls the steps by name. Results
 * are read back by looking up the children by name and asking whether they are shown.
 */
#include "../level/SetupRig.h"

#include "platform/core/Log.h"
#include "tutorial/NewTutorialScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The scripted tutorial's root with its hints, `count` tasks and its black screen, all
// saved inactive; activating the root starts it.
struct ScriptRig : SetupRig {
    NewTutorialScript* script = nullptr;
    fc::GameObject* root = nullptr;
    std::vector<std::string> errors;

    explicit ScriptRig(int count = 11) {
        // Listening begins before the scene is built, so errors logged during set-up are kept too.
        sink_ = fc::addLogSink([this](fc::LogLevel level, std::string_view msg) {
            if (level == fc::LogLevel::Error) errors.emplace_back(msg);
        });
        freeMode();
        withHeroController = true;
        build();
        root = engine->createObject("NewTutorial");
        // The root is switched off before the script is added, so the script cannot start until a
        // test activates it.
        root->setActive(false);
        script = root->addComponent<NewTutorialScript>();
        using T = NewTutorialScript;
        // Each object is named after the field that refers to it, so a test can look it up by the
        // field's name.
        for (auto [field, name] : std::initializer_list<std::pair<T::ObjectRef T::*, const char*>>{
                 {&T::tutorialStartCutScene, "tutorialStartCutScene"},
                 {&T::fightHint, "fightHint"},
                 {&T::changeCostumeHint, "changeCostumeHint"},
                 {&T::moveToPointHint, "moveToPointHint"},
                 {&T::selectGunHint, "selectGunHint"},
                 {&T::shootHint, "shootHint"},
                 {&T::fireHint, "fireHint"},
                 {&T::iceHint, "iceHint"},
                 {&T::ropeHint, "ropeHint"},
                 {&T::GoToFriendHint, "GoToFriendHint"},
                 {&T::pickUpWeapon, "pickUpWeapon"},
                 {&T::selectGunHand1, "selectGunHand1"},
                 {&T::blackScreen, "blackScreen"}})
            script->*field = child(name, false);
        for (int i = 0; i < count; ++i)
            script->tasks.push_back(child("task" + std::to_string(i), true));
        script->mainGroup = root->addComponent<fc::CanvasGroup>()->handleAs<fc::CanvasGroup>();
    }
    // The sink writes to errors through this, so it has to go before the members are destroyed; a
    // destructor's body runs ahead of that.
    ~ScriptRig() { fc::removeLogSink(sink_); }

    bool on(const std::string& name) const { return shown(name); }
    void step(const char* op) {
        // Clearing the black screen first means that, if it is on afterwards, this step turned it
        // on and not an earlier one.
        setShown("blackScreen", false);
        script->call(op);
    }
    void setShown(const std::string& name, bool shown) { obj(name)->setActive(shown); }

private:
    fc::Handle<fc::GameObject> child(const std::string& name, bool active) {
        fc::GameObject* o = engine->createObject(name, &root->transform());
        o->setActive(active);
        return o->handle();
    }
    int sink_ = 0;
};

} // namespace

TEST(NewTutorialScript, TheOpeningRunsByItselfWhenItsRootIsActivated) {
    ScriptRig rig;
    rig.frame();
    rig.run(1);
    EXPECT_FALSE(rig.on("tutorialStartCutScene")) << "saved inactive, nothing starts";
    rig.root->setActive(true);
    rig.frame();
    EXPECT_EQ(rig.script->mainGroup->alpha, 0);
    EXPECT_EQ(rig.script->tutorialtask, tutorialTasks::None);
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(rig.on("task" + std::to_string(i)));
    EXPECT_TRUE(rig.on("tutorialStartCutScene"));
    // This pins only that the cut scene has given way to the costume hint by now, not the exact
    // moment.
    rig.run(5.3);
    EXPECT_FALSE(rig.on("tutorialStartCutScene"));
    EXPECT_TRUE(rig.on("changeCostumeHint"));
    EXPECT_EQ(rig.script->mainGroup->alpha, 1);
}

// The steps hand over from task to task under a black screen where the sequence has one.
TEST(NewTutorialScript, StepsMoveFromTaskToTask) {
    ScriptRig rig;
    rig.root->setActive(true);
    rig.frame();
    // What one step must leave behind: task from off, task to on, the black screen as given and
    // the object in shows visible, where null skips that check.
    struct Row {
        const char* op;
        int from, to; // -1: none
        bool black;
        const char* shows;
    };
    const Row rows[] = {
        {"StartTutorial", -1, 0, true, "fightHint"},
        {"PickUpGunNow", 0, 1, false, "pickUpWeapon"},
        {"GoToShootingArea", 1, -1, false, nullptr},
        {"GoNow", -1, 2, true, "moveToPointHint"},
        {"StartSelectGun", 2, 3, true, "selectGunHand1"},
        {"StartShootingTutorial", 3, 4, true, "shootHint"},
        {"StartIceTutorial", 4, 5, true, "iceHint"},
        {"StartFireTutorial", 5, 6, true, "fireHint"},
        {"FriendCutScene", 6, 7, false, nullptr},
        {"StartCutScene", 7, 8, false, nullptr},
        {"RopeTutorial", 8, 9, true, "ropeHint"},
        {"StartFinalCutScene", 9, 10, false, nullptr},
    };
    // All rows share one rig, so their order matters: GoToShootingArea ends task 1 and starts
    // none, and GoNow then starts task 2 with none to end. No frame runs between steps, so each
    // change has to be made within the call itself.
    for (const Row& r : rows) {
        rig.step(r.op);
        if (r.from >= 0) {
            EXPECT_FALSE(rig.on("task" + std::to_string(r.from))) << r.op;
        }
        if (r.to >= 0) {
            EXPECT_TRUE(rig.on("task" + std::to_string(r.to))) << r.op;
        }
        EXPECT_EQ(rig.on("blackScreen"), r.black) << r.op;
        if (r.shows) {
            EXPECT_TRUE(rig.on(r.shows)) << r.op;
        }
    }
    EXPECT_FALSE(rig.on("task8")) << "the rope step ends the dialogue's task";
    // RopeTutorial showed this hint, so the final cut scene must have hidden it.
    EXPECT_FALSE(rig.on("ropeHint"));
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

TEST(NewTutorialScript, AMissingTaskIsSkippedWithAnErrorLine) {
    // Three tasks are numbered 0 to 2, so StartSelectGun, which moves from task 2 to task 3, finds
    // the first but not the second.
    ScriptRig rig(3);
    rig.root->setActive(true);
    rig.frame();
    rig.step("StartSelectGun");
    EXPECT_FALSE(rig.on("task2")) << "the task that is there still changes";
    bool named = false;
    // One matching line is enough; other errors may be logged beside it.
    for (const auto& e : rig.errors)
        named |= e.find("NewTutorialScript.tasks[3] is missing") != std::string::npos;
    EXPECT_TRUE(named);
}
