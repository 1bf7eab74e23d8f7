#pragma once
// Timed loader of the loading scene: records the first launch, then loads the main menu
// behind an asynchronous load held back until about 4.5 s after launch.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LoadingSceneManager : public fc::Component {
    FC_COMPONENT(LoadingSceneManager, fc::Component)
public:
    fc::Handle<fc::GameObject> privacyPolicy; // given in the scene; the loader does not use it

    void StartGame();
    void EnableAds() {}

    void onStart() override;

private:
    fc::Sequence loadMainMenu();
};
