/*
 * Loads scenes additively by index and remembers the last one requested in CurrentSceneIndex. At
 * start it goes from that index to the loading scene. LoadNewScene() asks for the old scene to be
 * unloaded before it requests the next.
 */
#include "flow/PersistantSceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

fc::Handle<PersistantSceneManager> PersistantSceneManager::instance_;

void PersistantSceneManager::describe(fc::ClassBuilder<PersistantSceneManager>& c) {
    c.field("MainMenuSceneIndex", &PersistantSceneManager::MainMenuSceneIndex);
    c.field("GamePlaySceneIndex", &PersistantSceneManager::GamePlaySceneIndex);
    c.field("LoadingSceneIndex", &PersistantSceneManager::LoadingSceneIndex);
    c.field("CurrentSceneIndex", &PersistantSceneManager::CurrentSceneIndex);
    c.op("LoadAdditiveScene", &PersistantSceneManager::LoadAdditiveScene);
    c.op("UnLoadScene", &PersistantSceneManager::UnLoadScene);
}

void PersistantSceneManager::onCreate() {
    // The first instance keeps the static handle; a later one returns before it can replace it.
    if (instance_ && instance_.get() != this) {
        engine().destroy(this);
        return;
    }
    instance_ = handleAs<PersistantSceneManager>();
}

void PersistantSceneManager::onStart() {
    LoadNewScene(CurrentSceneIndex, LoadingSceneIndex);
}

void PersistantSceneManager::LoadNewScene(int32_t current, int32_t next) {
    // A negative index means nothing to unload: the default -1 leads straight to loading scene 0.
    if (current >= 0) UnLoadScene(current);
    LoadAdditiveScene(next);
}

void PersistantSceneManager::LoadAdditiveScene(int32_t index) {
    engine().scenes().loadScene(index, fc::LoadMode::Additive);
    CurrentSceneIndex = index;
}

void PersistantSceneManager::UnLoadScene(int32_t index) {
    engine().scenes().unloadScene(index);
}
