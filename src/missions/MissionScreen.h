#pragma once
// The screen steps the story scripts share: the typed briefing over a cut scene, the plane
// opening, the fight controls, the button pulse and the camera switches. Each step does
// nothing (with an error line) when the gameplay screen is missing, and skips any of the
// screen's objects the scene leaves empty.
#include "level/GamePlayUI.h"
#include "missions/M_Task.h"

#include <string>

namespace missionscreen {

constexpr float kBriefingSeconds = 5;  // the briefing types over this long
constexpr float kPulseSeconds = 0.25f; // one cycle of a button's scale shake
constexpr float kPulseStrength = 0.3f;
constexpr int kPulseVibrato = 2;
constexpr float kPulseRandomness = 90;
constexpr int kPulseCycles = 25;

using ObjectField = fc::Handle<fc::GameObject> GamePlayUI::*;

// The running gameplay screen; null (logged, naming `who`) when there is none.
GamePlayUI* screen(const char* who);

void show(GamePlayUI& ui, ObjectField field);
void hide(GamePlayUI& ui, ObjectField field);
// Types `text` into `cutSceneDescription` letter by letter (rich text, no scrambling).
void typeBriefing(GamePlayUI& ui, const std::string& text);
// The black fade out, the cut-scene panel shown, the controls hidden and the text typed.
void briefing(GamePlayUI& ui, const std::string& text);
// The plane camera goes live, the plane and its jump button come on (pulsed if asked).
void planeOpening(GamePlayUI& ui, bool pulse);
// The hero is fighting; the cut-scene panel goes, the main panel and the fight buttons come.
void fightControls(GamePlayUI& ui);
// The main panel, the joystick, the attack and the counter buttons come on.
void showFightButtons(GamePlayUI& ui);
// The sprint button in place of the eye-fire button (the melee missions).
void sprintInsteadOfEyeFire(GamePlayUI& ui);
// Sets the hero's fighting flag (the hero's controller behind `heroScript`).
void startFighting(GamePlayUI& ui);
// The 25-times scale shake that draws the eye to a button.
void pulse(GamePlayUI& ui, ObjectField field);
// Puts the hero (`heros[0]`) at the position and rotation of `pose`; logged when either is missing.
void placeHero(GamePlayUI& ui, const fc::Handle<fc::GameObject>& pose, const std::string& who);
// Shows or hides the hero's object.
void showHero(GamePlayUI& ui, bool shown);
void fightCamera(GamePlayUI& ui);
// The opening is over: the briefing, typed while `cutScene` (the script's `field`) plays.
void briefingOver(const fc::Component& script, GamePlayUI& ui, const std::string& text,
                  const fc::Handle<M_Task>& opening, const fc::Handle<M_Task>& cutScene,
                  const char* field);
// The cut scene is over: the pulsed plane drop, the panel gone, `next` started.
void dropAfter(const fc::Component& script, GamePlayUI& ui, const fc::Handle<M_Task>& cutScene,
               const fc::Handle<M_Task>& next, const char* field);
void thirdPersonCamera(GamePlayUI& ui);

} // namespace missionscreen
