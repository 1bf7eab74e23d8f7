#pragma once
// Additive loader: keeps one scene loaded next to its own and swaps it on request.
#include "platform/core/Component.h"

class PersistantSceneManager : public fc::Component {
    FC_COMPONENT(PersistantSceneManager, fc::Component)
public:
    int32_t MainMenuSceneIndex = 1;
    int32_t GamePlaySceneIndex = 2;
    int32_t LoadingSceneIndex = 0;
    int32_t CurrentSceneIndex = -1; // -1 until a scene was loaded by it

    static PersistantSceneManager* persistantInstance() { return instance_.get(); }

    void LoadNewScene(int32_t current, int32_t next);
    void LoadAdditiveScene(int32_t index);
    void UnLoadScene(int32_t index);

    void onCreate() override;
    void onStart() override;

private:
    static fc::Handle<PersistantSceneManager> instance_;
};
