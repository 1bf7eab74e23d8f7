#include "TutorialRig.h"

#include "level/TutorialReport.h"
#include "platform/anim/Animator.h"
#include "state/GameManager.h"
#include "tutorial/TutorialFighter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int missionCompletions(const SetupRig& rig) {
    return static_cast<int>(
        std::count_if(rig.records.begin(), rig.records.end(), [](const auto& r) {
            return r.first == "event" && r.second.value("name", "") == "MissionIsComplete";
        }));
}

} // namespace

TEST(FullTutorial, OpeningHidesTheControlsAndTypesLessonZero) {
    TutorialRig rig;
    rig.frame();
    ASSERT_TRUE(rig.shown("Tutorial")) << "tutorial mode activates the tutorial object";
    EXPECT_FALSE(rig.shown("HUD"));
    for (auto control :
         {&GamePlayUI::PlaneJumpBtn, &GamePlayUI::PauseButton, &GamePlayUI::EyeFireButton,
          &GamePlayUI::AttackButton, &GamePlayUI::RopeButton, &GamePlayUI::realJumpButton,
          &GamePlayUI::SprintButton, &GamePlayUI::heroJoyStick})
        EXPECT_FALSE((rig.ui->*control)->activeSelf()) << (rig.ui->*control)->name;
    EXPECT_EQ(rig.tutorial->tutorialIndex, 0);
    EXPECT_EQ(rig.tutorial->currentTask.get(), rig.lessons[0]);
    for (const char* part : {"Lesson0", "Lesson0Content", "Lesson0Hint", "Lesson0Control"})
        EXPECT_TRUE(rig.shown(part)) << part;
    EXPECT_FALSE(rig.shown("Lesson1"));
    EXPECT_EQ(rig.hero->transform().position(), fc::Vec3(0, 0, 3)) << "lesson 0's start pose";

    // The instruction is typed over 2 s.
    const std::string& full = rig.lessons[0]->description;
    rig.run(1);
    EXPECT_GT(rig.instruction->text.size(), 0u);
    EXPECT_LT(rig.instruction->text.size(), full.size());
    rig.run(1.1);
    EXPECT_EQ(rig.instruction->text, full);
}

// Two reports of one lesson (a double punch, a report and a touch) advance one lesson, with
// one well-done panel: the panel 1.5 s on, the next lesson 1 s later, the panel gone 1 s after.
TEST(FullTutorial, ACompletionAdvancesOnceOnItsTimeline) {
    TutorialRig rig;
    rig.frame();
    int panelShows = 0;
    bool wasShown = false;
    auto watch = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            rig.frame();
            const bool shown = rig.shown("welldonePanal");
            panelShows += shown && !wasShown;
            wasShown = shown;
        }
    };
    rig.tutorial->TaskisCompleted();
    watch(0.3);
    rig.tutorial->TaskisCompleted();
    watch(1.1); // 1.4 s
    EXPECT_EQ(panelShows, 0);
    watch(0.2); // 1.6 s
    EXPECT_EQ(panelShows, 1);
    EXPECT_EQ(rig.tutorial->tutorialIndex, 0);
    watch(1.0); // 2.6 s
    EXPECT_EQ(rig.tutorial->tutorialIndex, 1);
    EXPECT_EQ(rig.tutorial->currentTask.get(), rig.lessons[1]);
    EXPECT_TRUE(rig.shown("Lesson1"));
    for (const char* part : {"Lesson0", "Lesson0Content", "Lesson0Hint", "Lesson0Control"})
        EXPECT_FALSE(rig.shown(part)) << part << " stays after its lesson ended";
    EXPECT_TRUE(rig.shown("Hero")) << "the hero is back for the next lesson";
    EXPECT_TRUE(wasShown);
    watch(1.0); // 3.6 s
    EXPECT_FALSE(wasShown) << "the panel hides 2 s after it showed";
    watch(3);
    EXPECT_EQ(rig.tutorial->tutorialIndex, 1);
    EXPECT_EQ(panelShows, 1);
    // Once the next lesson runs, a report counts again.
    rig.completeLesson();
    EXPECT_EQ(rig.tutorial->tutorialIndex, 2);
}

TEST(FullTutorial, TheDummyCompletesItsLessonOnceForTwoPunches) {
    TutorialRig rig;
    fc::GameObject* dummy = rig.lessons[2]->tutorialData.get();
    auto* anim = dummy->addComponent<fc::Animator>();
    anim->setController("fighter");
    auto* fighter = dummy->addComponent<TutorialFighter>();
    rig.frame();
    rig.completeLesson();
    rig.completeLesson();
    ASSERT_EQ(rig.tutorial->tutorialIndex, 2);
    // The hero's punches reach the dummy through the tutorial face, from a child collider too.
    TutorialReport* report = tutorialreport::running();
    ASSERT_EQ(report, rig.tutorial);
    report->PunchHit(*dummy->child(size_t{0}));
    rig.run(0.3);
    fighter->DoDamage();
    EXPECT_TRUE(anim->getBool("Dead"));
    rig.run(3);
    EXPECT_EQ(rig.tutorial->tutorialIndex, 3);
    // A punch at anything else counts for nothing.
    report->PunchHit(*rig.hero);
    EXPECT_FALSE(rig.tutorial->completionPending());
}

// In the look lesson one look completes it and hides its hint; more looks, and looks in
// other lessons, do nothing.
TEST(FullTutorial, OneLookCompletesTheLookLesson) {
    TutorialRig rig;
    fc::Input& in = rig.engine->input();
    rig.frame();
    in.setAxis("RotateVertical", 0.5f);
    rig.run(0.5);
    in.setAxis("RotateVertical", 0);
    EXPECT_FALSE(rig.tutorial->completionPending()) << "a look in lesson 0 counts for nothing";
    rig.completeLesson();
    ASSERT_EQ(rig.tutorial->tutorialIndex, 1);
    rig.run(1.1); // the start view holds the input for 1 s
    EXPECT_TRUE(rig.shown("Lesson1Hint"));
    in.setAxis("RotateHorizontal", -1);
    rig.frame();
    rig.frame();
    EXPECT_TRUE(rig.tutorial->completionPending());
    EXPECT_TRUE(rig.lessons[1]->isTaskUsed);
    EXPECT_FALSE(rig.shown("Lesson1Hint"));
    rig.run(4);
    in.setAxis("RotateHorizontal", 0);
    EXPECT_EQ(rig.tutorial->tutorialIndex, 2);
    EXPECT_FALSE(rig.tutorial->completionPending());
}

// In its own lesson the fourth prop completes; three do not, and a fifth (past the lesson)
// completes nothing. Props burnt before the lesson, anywhere in the city, count for nothing.
TEST(FullTutorial, TheFourthBurntPropOfItsLessonCompletes) {
    struct Case {
        void (FullTutorial::*report)();
        int32_t FullTutorial::*counter;
        int32_t lesson;
    };
    for (Case c :
         {Case{&FullTutorial::PropIsDestroyed, &FullTutorial::propFired, 3},
          Case{&FullTutorial::PropIsDestroyedWithRunning, &FullTutorial::runningFired, 4}}) {
        TutorialRig rig;
        rig.frame();
        for (int i = 0; i < 4; ++i)
            (rig.tutorial->*c.report)();
        EXPECT_FALSE(rig.tutorial->completionPending()) << "a prop burnt in lesson 0";
        while (rig.tutorial->tutorialIndex < c.lesson)
            rig.tutorial->StartNextTutorial();
        for (int i = 0; i < 3; ++i)
            (rig.tutorial->*c.report)();
        EXPECT_FALSE(rig.tutorial->completionPending());
        (rig.tutorial->*c.report)();
        EXPECT_TRUE(rig.tutorial->completionPending());
        rig.run(2.6);
        ASSERT_EQ(rig.tutorial->tutorialIndex, c.lesson + 1);
        (rig.tutorial->*c.report)();
        EXPECT_FALSE(rig.tutorial->completionPending());
        EXPECT_EQ(rig.tutorial->*c.counter, 4);
    }
}

// Each lesson's view and, in the car lesson, the joystick again.
TEST(FullTutorial, LessonsPresetTheViewAndTheCarLessonShowsTheJoystick) {
    TutorialRig rig;
    rig.frame();
    const bool frozen[TutorialRig::kLessons] = {false, false, false, true, true, true, false};
    for (int i = 0; i < TutorialRig::kLessons; ++i) {
        ASSERT_EQ(rig.tutorial->tutorialIndex, i);
        rig.run(1.1); // the start view hands back the input after 1 s
        EXPECT_EQ(rig.look->useCustomValue, frozen[i]) << "lesson " << i;
        EXPECT_EQ(rig.ui->heroJoyStick->activeSelf(), i == FullTutorial::kCarLesson)
            << "lesson " << i;
        if (i + 1 < TutorialRig::kLessons) rig.completeLesson();
    }
    EXPECT_TRUE(rig.lm->Arrow->activeSelf()) << "the car lesson's guide point";
    // Past the last lesson nothing starts.
    rig.completeLesson();
    EXPECT_EQ(rig.tutorial->tutorialIndex, TutorialRig::kLessons);
    EXPECT_EQ(rig.tutorial->currentTask.get(), rig.lessons.back());
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

// Getting into the car hides the car lesson's marker and hint, shows the car hint and
// completes the training 7 s later, once however often the hero gets in.
TEST(FullTutorial, TheCarEntryCompletesTheTrainingOnce) {
    TutorialRig rig;
    rig.frame();
    for (int i = 0; i < FullTutorial::kCarLesson; ++i)
        rig.completeLesson();
    ASSERT_EQ(rig.tutorial->tutorialIndex, FullTutorial::kCarLesson);
    TutorialReport* report = tutorialreport::running();
    ASSERT_NE(report, nullptr);
    report->CarEntered();
    EXPECT_FALSE(rig.shown("Lesson6Marker"));
    EXPECT_FALSE(rig.shown("Lesson6Hint"));
    EXPECT_TRUE(rig.ui->carRaceHandTutorial->activeSelf());
    EXPECT_TRUE(rig.lm->TutorialModeParkingPoint->activeSelf());
    rig.run(3);
    report->CarEntered();
    rig.run(3.8);
    EXPECT_EQ(missionCompletions(rig), 0);
    rig.run(4);
    EXPECT_EQ(missionCompletions(rig), 1);
}

// Bad scene data: a missing lesson, a car lesson that is not there; the three mission calls
// the tutorial does not support. Each is an error line, never a crash or a throw.
TEST(FullTutorial, MissingLessonsAndUnsupportedCallsAreErrorLines) {
    TutorialRig rig(3);
    rig.tutorial->allTutorialTasks[1] = {};
    rig.frame();
    rig.completeLesson();
    EXPECT_TRUE(rig.loggedError("allTutorialTasks[1] is missing"));
    EXPECT_TRUE(rig.shown("Lesson0")) << "a missing lesson leaves the last one running";
    rig.completeLesson();
    EXPECT_EQ(rig.tutorial->currentTask.get(), rig.lessons[2]);

    rig.tutorial->CarEntered();
    EXPECT_TRUE(rig.loggedError("allTutorialTasks[6]"));
    rig.run(7.1);
    EXPECT_EQ(missionCompletions(rig), 1) << "the training still completes";

    for (const char* op : {"TaskisStarted", "TaskIsFailed", "TaskTimeIsUp"}) {
        EXPECT_NO_THROW(rig.tutorial->call(op));
        EXPECT_TRUE(rig.loggedError(std::string("FullTutorial.") + op + " is not implemented"));
    }
}

TEST(FullTutorial, OnlyTutorialModeReports) {
    TutorialRig rig;
    rig.frame();
    EXPECT_EQ(tutorialreport::running(), rig.tutorial);
    rig.gm->IsTutorialMode = false;
    EXPECT_EQ(tutorialreport::running(), nullptr);
}
