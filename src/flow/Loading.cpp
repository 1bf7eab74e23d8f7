/*
 * Decides from one stored number, FirstLogin, whether to go on or ask: 1 continues to the menu, 0
 * puts up the notice and waits. StartGame is the way out of the notice; it stores the 1 and takes
 * the same Continue path as a later launch. Both ways end in continueToMenu, which swaps the
 * notice for the loading line, waits and loads the menu.
 */
#include "flow/Loading.h"

#include "flow/FirstOpen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "state/StoreKeys.h"

void Loading::describe(fc::ClassBuilder<Loading>& c) {
    c.field("gameStarted", &Loading::gameStarted);
    c.field("privacyPanal", &Loading::privacyPanal);
    c.field("privacyPolicyAddress", &Loading::privacyPolicyAddress);
    c.field("loadingText", &Loading::loadingText);
    c.op("StartGame", &Loading::StartGame);
    c.op("OnPrivacyLinkClicked", &Loading::OnPrivacyLinkClicked);
}

void Loading::onStart() {
    fc::SettingsStore& store = engine().store();
    // The loading scene carries only this loader, so it records the first launch too.
    RecordFirstOpen(store);
    // Nothing to do in this branch: the value is read again at the end of onStart, which shows the
    // notice if it is 0.
    if (storekeys::create(store, storekeys::FirstLogin)) {
    } else if (storekeys::get(store, storekeys::FirstLogin) == 1) {
        // Only a notice that was really accepted lets later launches pass through.
        storekeys::set(store, storekeys::FirstLogin, 1);
        Continue();
    }
    store.flush();
    if (storekeys::get(store, storekeys::FirstLogin) == 0) showNotice(true);
}

void Loading::showNotice(bool on) {
    // Either handle may be empty; the notice and the loading line are given opposite states.
    if (fc::GameObject* panel = privacyPanal.get()) panel->setActive(on);
    if (fc::GameObject* text = loadingText.get()) text->setActive(!on);
}

void Loading::StartGame() {
    // Without this, a second press would start a second sequence and ask for the menu twice.
    if (gameStarted) return;
    // Stored and flushed before the 2 s wait, so closing the game during it does not bring the
    // notice back.
    storekeys::set(engine().store(), storekeys::FirstLogin, 1);
    engine().store().flush();
    Continue();
    gameStarted = true;
}

void Loading::OnPrivacyLinkClicked() {
    fc::openAddress(engine().app(), privacyPolicyAddress);
}

void Loading::Continue() {
    startSequence(continueToMenu());
}

fc::Sequence Loading::continueToMenu() {
    showNotice(false);
    co_await fc::WaitSeconds{2};
    engine().scenes().loadScene("MainMenu");
}
