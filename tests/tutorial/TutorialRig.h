/*
 * Builds a tutorial scene on top of SetupRig and lets a test step through its lessons. The
 * constructor starts collecting logged errors, has the base scene built in tutorial mode, and then
 * wires the screen's controls, the look rig and a chain of lesson objects into FullTutorial. A
 * test reports a lesson done through completeLesson, which also runs the frames until the next one
 * is due, and then reads the state through the public pointers or asks loggedError.
 */
#pragma once
// Tutorial mode on the small set-up scene: the gameplay screen's tutorial object carries a
// FullTutorial with seven lessons (each with a start pose, content, hint and control), the
// well-done panel, the lesson controls, the car hint and the third-person rig's look input.
#include "../level/SetupRig.h"

#include "hero/CameraRigCustomInput.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "tutorial/FullTutorial.h"

#include <fstream>
#include <string>
#include <vector>

struct TutorialRig : SetupRig {
    static constexpr int kLessons = 7;

    FullTutorial* tutorial = nullptr;
    std::vector<TutorialTask*> lessons;
    CameraRigCustomInput* look = nullptr;
    fc::Text* instruction = nullptr;
    std::vector<std::string> errors;

    explicit TutorialRig(int lessonCount = kLessons) {
        // Installed ahead of build(), so errors logged while the scene goes up are collected too.
        // The callback holds this, so the rig must not be copied or moved, and the destructor has
        // to take the sink out again.
        sink_ = fc::addLogSink([this](fc::LogLevel level, std::string_view msg) {
            if (level == fc::LogLevel::Error) errors.emplace_back(msg);
        });
        tutorialMode();
        withHeroController = true;
        build();
        for (auto field :
             {&GamePlayUI::PauseButton, &GamePlayUI::EyeFireButton, &GamePlayUI::AttackButton,
              &GamePlayUI::realJumpButton, &GamePlayUI::SprintButton, &GamePlayUI::heroJoyStick,
              &GamePlayUI::carRaceHandTutorial})
            ui->*field = made("control" + std::to_string(controls_++),
                              field != &GamePlayUI::carRaceHandTutorial);
        // The game's own control names, as the hero and the rig read them.
        std::string bad;
        std::ifstream names(std::string(FC_TEST_ASSET_DIR) + "/input.json");
        // One axis stands for the whole set: if it is known already, the names are not declared a
        // second time.
        if (!engine->input().hasAxis("RotateHorizontal"))
            engine->input().declareFrom(nlohmann::json::parse(names), bad);
        fc::GameObject* rig = engine->createObject("thirdPersonRig");
        rig->addComponent<fc::VirtualCamera>()->aim = fc::CameraAim::PanTilt;
        look = rig->addComponent<CameraRigCustomInput>();
        instruction = engine->createObject("tutorialDesCription")->addComponent<fc::Text>();

        fc::GameObject* root = ui->tutorial.get();
        tutorial = root->addComponent<FullTutorial>();
        tutorial->welldonePanal = made("welldonePanal", false);
        for (int i = 0; i < lessonCount; ++i) {
            const std::string n = "Lesson" + std::to_string(i);
            fc::GameObject* o = engine->createObject(n, &root->transform());
            o->setActive(false);
            TutorialTask* t = o->addComponent<TutorialTask>();
            t->description = "Lesson " + std::to_string(i) + " instruction";
            t->tutorialDesCription = instruction->handleAs<fc::Text>();
            // The x of the start pose is the lesson's index, so lesson 2 starts at (2, 0, 3) and a
            // hero's position tells which lesson placed it.
            fc::GameObject* pose = engine->createObject(n + "Start");
            pose->transform().setPosition({static_cast<float>(i), 0, 3});
            t->heroStartPos = pose->handle();
            // The marker is switched on under content that is off, so it becomes active in the
            // hierarchy just when the content does.
            t->tutorialData = made(n + "Content", false, o);
            made(n + "Marker", true, t->tutorialData.get());
            t->uiData = made(n + "Hint", false);
            t->tutorailBtn = made(n + "Control", false);
            lessons.push_back(t);
            tutorial->allTutorialTasks.push_back(t->handleAs<TutorialTask>());
        }
    }
    ~TutorialRig() { fc::removeLogSink(sink_); }

    // Reports the current lesson done and waits until the next one has started.
    void completeLesson() {
        tutorial->TaskisCompleted();
        // The two delays run one after the other; the extra 0.1 s carries the run past the end of
        // the second.
        run(FullTutorial::kWelldoneDelay + FullTutorial::kNextTaskDelay + 0.1);
    }
    bool loggedError(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

private:
    fc::Handle<fc::GameObject> made(const std::string& name, bool active,
                                    fc::GameObject* parent = nullptr) {
        fc::GameObject* o = engine->createObject(name, parent ? &parent->transform() : nullptr);
        o->setActive(active);
        return o->handle();
    }
    int sink_ = 0;
    int controls_ = 0;
};
