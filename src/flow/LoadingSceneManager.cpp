/*
 * Reaches the main menu through a chain of delays. onStart waits 1 s to call StartGame, whose
 * sequence waits 2.5 s and starts loading scene 1 in the background, and allowActivation lets that
 * scene in 1 s later. The menu thus appears no sooner than about 4.5 s after the start.
 */
#include "flow/LoadingSceneManager.h"

#include "flow/FirstOpen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

void LoadingSceneManager::describe(fc::ClassBuilder<LoadingSceneManager>& c) {
    c.field("privacyPolicy", &LoadingSceneManager::privacyPolicy);
    c.op("StartGame", &LoadingSceneManager::StartGame);
    c.op("EnableAds", &LoadingSceneManager::EnableAds);
}

void LoadingSceneManager::onStart() {
    RecordFirstOpen(engine().store());
    invoke("StartGame", 1);
}

void LoadingSceneManager::StartGame() {
    startSequence(loadMainMenu());
}

namespace {
// Takes the pointer by value, so this sequence shares ownership of the load across its wait, when
// loadMainMenu has already ended.
fc::Sequence allowActivation(std::shared_ptr<fc::AsyncLoad> load) {
    co_await fc::WaitSeconds{1};
    load->allowSceneActivation = true;
}
} // namespace

fc::Sequence LoadingSceneManager::loadMainMenu() {
    co_await fc::WaitSeconds{2.5f};
    auto load = engine().scenes().loadSceneAsync(1);
    // Held back at once, so the scene does not switch in by itself as soon as it has loaded.
    load->allowSceneActivation = false;
    co_await fc::NextFrame{};
    startSequence(allowActivation(load));
}
