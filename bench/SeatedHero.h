#pragma once
// What a get-in needs besides the vehicle, as the gameplay scene has it: the screen's get-in
// button, the hero, and the switcher with its cameras and control sets.
#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/CarCamera.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicalSwitcher.h"

inline VehicalSwitcher* makeSeatedHeroParts(fc::Engine& engine) {
    auto* screen = engine.createObject("GamePlayUI")->addComponent<GamePlayUI>();
    screen->GetInCarButton = engine.createObject("GetInCarButton")->handle();
    auto* hero = engine.createObject("Hero");
    hero->addComponent<fc::Rigidbody>();
    hero->addComponent<ThirdPersonController>();
    auto* switcher = engine.createObject("VehicalSwitcher")->addComponent<VehicalSwitcher>();
    switcher->character = hero->handle();
    switcher->CharacterCameraController = engine.createObject("HeroRig")->handle();
    switcher->characterUI = engine.createObject("PlayerControls")->handle();
    switcher->carUI = engine.createObject("CarControls")->handle();
    auto* rig = engine.createObject("CarRig");
    rig->addComponent<fc::CarCamera>();
    switcher->carCameraController = rig->handle();
    return switcher;
}
