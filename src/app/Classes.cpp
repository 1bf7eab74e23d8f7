/*
 * Gathers the registration calls of the engine's layers and then of the game's own modules into
 * one function. HeadlessRun::start calls it before it builds the engine, so the classes that scene
 * files and scripted calls name are known by the time they are looked up.
 */
#include "app/Classes.h"

#include "audio/audio.h"
#include "combat/combat.h"
#include "content/audio/ClipTable.h"
#include "content/characters/characters.h"
#include "content/city/city.h"
#include "display/display.h"
#include "flow/flow.h"
#include "frontend/frontend.h"
#include "hero/hero.h"
#include "level/level.h"
#include "missions/missions.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera.h"
#include "platform/kits/kits.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "police/police.h"
#include "services/services.h"
#include "state/state.h"
#include "tutorial/tutorial.h"
#include "vehicles/vehicles.h"
#include "world/world.h"

void registerAllClasses() {
    fc::registerUiClasses();
    fc::registerAnimClasses();
    fc::registerCameraClasses();
    // A windowed run has already made this call in runWindow before start gets here, so it must
    // stand being repeated in one process.
    fc::registerRenderClasses();
    fc::registerPhysicsClasses();
    fc::registerNavClasses();
    fc::registerKitClasses();
    fc::registerAudioClasses();
    synth::registerClipRecipes();
    fc::registerCharacterClasses();
    fc::registerCityClasses();
    registerStateClasses();
    registerSoundClasses();
    registerDisplayClasses();
    registerServicesClasses();
    registerFlowClasses();
    registerFrontendClasses();
    registerLevelClasses();
    registerWorldClasses();
    registerHeroClasses();
    registerCombatClasses();
    registerPoliceClasses();
    registerVehiclesClasses();
    registerMissionsClasses();
    registerTutorialClasses();
}
