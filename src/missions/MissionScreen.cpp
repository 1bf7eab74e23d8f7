/*
 * Drives the gameplay screen for the story scripts through small steps that the longer ones
 * combine. A script gets the screen from screen() and passes it on by reference, so the null check
 * is done once, up front. Objects are picked by member pointer, which lets show, hide and pulse
 * serve different fields of GamePlayUI. briefingOver and dropAfter join these screen steps to the
 * task hand-over in missionsteps.
 */
#include "missions/MissionScreen.h"

#include "hero/ThirdPersonController.h"
#include "level/LevelSetupHelpers.h"
#include "missions/MissionSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace missionscreen {

GamePlayUI* screen(const char* who) {
    GamePlayUI* ui = GamePlayUI::Instance();
    if (!ui) fc::logError(std::string(who) + ": no gameplay screen; the step is skipped");
    return ui;
}

void show(GamePlayUI& ui, ObjectField field) {
    if (fc::GameObject* o = (ui.*field).get()) o->setActive(true);
}

void hide(GamePlayUI& ui, ObjectField field) {
    if (fc::GameObject* o = (ui.*field).get()) o->setActive(false);
}

void typeBriefing(GamePlayUI& ui, const std::string& text) {
    fc::Text* description = ui.cutSceneDescription.get();
    if (!description) {
        fc::logError("GamePlayUI.cutSceneDescription is missing; the briefing is not shown");
        return;
    }
    description->text.clear();
    fc::Tweens& tweens = fc::Tweens::of(ui.engine());
    // Stops a briefing that is still being typed, so two tweens do not write into one text.
    tweens.kill(description);
    tweens
        .text(
            description,
            [h = ui.cutSceneDescription](const std::string& s) {
                // The handle is looked up again at each update, so a text destroyed during the
                // typing is skipped instead of written through a stale pointer.
                if (fc::Text* t = h.get()) t->text = s;
            },
            text, kBriefingSeconds, true, ui.cutSceneDescription.token())
        .setEase(fc::Ease::Linear); // a steady typing pace
}

void briefing(GamePlayUI& ui, const std::string& text) {
    ui.DeactivateBlackIn();
    show(ui, &GamePlayUI::cutScenePanal);
    ui.HideAllControls();
    typeBriefing(ui, text);
}

void planeOpening(GamePlayUI& ui, bool pulsed) {
    ui.ChangeCamera(ui.planeCamera.get());
    show(ui, &GamePlayUI::airPlane);
    show(ui, &GamePlayUI::PlaneJumpBtn);
    if (pulsed) pulse(ui, &GamePlayUI::PlaneJumpBtn);
}

void startFighting(GamePlayUI& ui) {
    // The cast gives null for an empty handle and for a script of another type, so both end in the
    // error line.
    if (auto* hero = dynamic_cast<ThirdPersonController*>(ui.heroScript.get()))
        hero->isFightingStarted = true;
    else
        fc::logError("GamePlayUI.heroScript is missing; the hero does not start fighting");
}

void fightControls(GamePlayUI& ui) {
    startFighting(ui);
    hide(ui, &GamePlayUI::cutScenePanal);
    showFightButtons(ui);
}

void showFightButtons(GamePlayUI& ui) {
    for (ObjectField f : {&GamePlayUI::MainPanel, &GamePlayUI::heroJoyStick,
                          &GamePlayUI::AttackButton, &GamePlayUI::counterBtn})
        show(ui, f);
}

void sprintInsteadOfEyeFire(GamePlayUI& ui) {
    hide(ui, &GamePlayUI::EyeFireButton);
    show(ui, &GamePlayUI::SprintButton);
}

void pulse(GamePlayUI& ui, ObjectField field) {
    fc::GameObject* button = (ui.*field).get();
    if (!button) return;
    // 25 cycles of 0.25 s keep the button shaking for 6.25 s.
    fc::Tweens::of(ui.engine())
        .shakeScale(button->transform(), kPulseSeconds, fc::Vec3(kPulseStrength), kPulseVibrato,
                    kPulseRandomness, false, true)
        .setLoops(kPulseCycles);
}

void placeHero(GamePlayUI& ui, const fc::Handle<fc::GameObject>& pose, const std::string& who) {
    fc::GameObject* hero = levelsetup::at(ui.heros, 0);
    const fc::GameObject* to = pose.get();
    if (!hero || !to) {
        // A missing hero wins the message when both are missing. Otherwise the line reads as who
        // plus " is missing", so who has to name the pose field.
        fc::logError(who + (hero ? " is missing" : ": GamePlayUI.heros[0] is missing") +
                     "; the hero stays where it is");
        return;
    }
    hero->transform().setPositionAndRotation(to->transform().position(),
                                             to->transform().rotation());
}

void showHero(GamePlayUI& ui, bool shown) {
    if (fc::GameObject* hero = levelsetup::at(ui.heros, 0)) hero->setActive(shown);
}

void fightCamera(GamePlayUI& ui) {
    ui.ChangeCamera(ui.FightCamera.get());
}

void thirdPersonCamera(GamePlayUI& ui) {
    ui.ChangeCamera(ui.thirdPersonCamera.get());
}

void briefingOver(const fc::Component& script, GamePlayUI& ui, const std::string& text,
                  const fc::Handle<M_Task>& opening, const fc::Handle<M_Task>& cutScene,
                  const char* field) {
    // The opening goes off before the cut scene starts. If the cut scene is missing, startTask
    // logs the field and the briefing is typed all the same.
    missionsteps::hideTask(opening);
    missionsteps::startTask(script, cutScene, field);
    briefing(ui, text);
}

void dropAfter(const fc::Component& script, GamePlayUI& ui, const fc::Handle<M_Task>& cutScene,
               const fc::Handle<M_Task>& next, const char* field) {
    // The plane and its button are brought up before the hand-over, so they are in place when next
    // gets its Init.
    planeOpening(ui, true);
    hide(ui, &GamePlayUI::cutScenePanal);
    missionsteps::nextTask(script, cutScene, next, field);
}

} // namespace missionscreen
