/*
 * Looks up the tutorial's report interface afresh on each call, through the gameplay screen's
 * tutorial object. Even in tutorial mode the result is null when the screen, the object or its
 * component is missing, so callers must test it.
 */
#include "level/TutorialReport.h"

#include "level/GamePlayUI.h"
#include "level/LevelSetupHelpers.h"
#include "state/GameManager.h"

namespace tutorialreport {

TutorialReport* running() {
    if (levelsetup::playMode(GameManager::Instance()) != levelsetup::PlayMode::Tutorial)
        return nullptr;
    const GamePlayUI* ui = GamePlayUI::Instance();
    const fc::GameObject* tutorial = ui ? ui->tutorial.get() : nullptr;
    return tutorial ? tutorial->getComponent<TutorialReport>() : nullptr;
}

} // namespace tutorialreport
