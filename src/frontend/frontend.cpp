/*
 * Registers the front-end component classes with the engine in one call.
 */
#include "frontend/frontend.h"

#include "frontend/CameraRotation.h"
#include "frontend/MainMenuInstance.h"
#include "frontend/MainMenuScript.h"
#include "frontend/MissionSelectionScript.h"
#include "frontend/ModeSelectionScript.h"
#include "frontend/Panal.h"
#include "frontend/PrivacyPanal.h"
#include "frontend/SelectionPlayer.h"
#include "frontend/SettingScript.h"

// Panal comes first, ahead of the screens built on it such as ModeSelectionScript and
// SettingScript; SelectionPlayer derives from fc::Component directly.
void registerFrontendClasses() {
    fc::registerClass<Panal>();
    fc::registerClass<MainMenuInstance>();
    fc::registerClass<MainMenuScript>();
    fc::registerClass<ModeSelectionScript>();
    fc::registerClass<MissionSelectionScript>();
    fc::registerClass<SettingScript>();
    fc::registerClass<PrivacyPanal>();
    fc::registerClass<SelectionPlayer>();
    fc::registerClass<CameraRotation>();
}
