/*
 * Builds the gameplay scene the panel tests share and moves it forward frame by frame. The
 * constructor registers the classes, swaps in the test's network switch, writes the scene files
 * and loads the gameplay scene before it creates any object, then runs one second so that tests
 * start from a settled state. A test usually selects a level, shows a panel, taps buttons by name
 * and runs frames until a count, an ad or a load is due. Everything goes through the one engine,
 * so time passes only inside run and waitForAd.
 */
#include "PanelsRig.h"

#include "audio/SoundManager.h"
#include "hero/hero.h"
#include "level/level.h"
#include "platform/core/SceneManager.h"
#include "platform/services/FullScreenAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "services/services.h"
#include "state/state.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Writes one empty scene file for each build list entry into a directory named after the running
// test, so tests in parallel processes do not overwrite each other. current_test_info is null
// outside a test, so a rig can only be built inside one.
std::filesystem::path writeScenes() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("fc_panels_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the engine loads one.
    for (const char* name : {"Loading", "MainMenu", "Gameplay"})
        std::ofstream(dir / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "objects": []})";
    return dir;
}

} // namespace

// net is a reference and must be bound here. That works because engine is declared before it and
// so already exists.
PanelsRig::PanelsRig() : net(engine.service<fc::AdNetwork>()) {
    registerStateClasses();
    registerServicesClasses();
    registerHeroClasses();
    registerLevelClasses();
    auto online = std::make_unique<OnlineApp>();
    // The raw pointer is taken before ownership moves to the engine. It lets a test switch the
    // network off later and is valid as long as the engine keeps these services.
    app = online.get();
    engine.setAppServices(std::move(online));
    sceneDir = writeScenes();
    // The positions are the scene numbers the tests expect from the load buttons: 1 for the menu,
    // 2 for gameplay.
    engine.scenes().setBuildList({{0, "Loading", sceneDir / "Loading.json"},
                                  {1, "MainMenu", sceneDir / "MainMenu.json"},
                                  {2, "Gameplay", sceneDir / "Gameplay.json"}});
    // Tests run 0.6 s after an ad appears to be just past this point, so raising it means changing
    // those waits too.
    net.rewardSeconds = 0.5f;
    // The objects below belong to a loaded gameplay scene, so a replacing load removes them.
    engine.scenes().loadNow(2);

    game = engine.createObject("GameManager")->addComponent<GameManager>();
    engine.createObject("SoundManager")->addComponent<SoundManager>();
    fc::GameObject* services = engine.createObject("RemoteControl");
    ads =
        engine.createObject("AdsController", &services->transform())->addComponent<AdsController>();
    remote = services->addComponent<RemoteControl>();

    fc::GameObject* heroObj = engine.createObject("Hero");
    heroObj->tag = "Player";
    hero = heroObj->addComponent<ThirdPersonController>();
    heroHealth = heroObj->addComponent<PlayerHealth>();

    fc::GameObject* ui = engine.createObject("GamePlayUI");
    // Panels are made inactive before they get a component, because showing one has effects: the
    // complete panel pays its reward at that moment.
    auto panel = [&](const char* name) {
        fc::GameObject* o = engine.createObject(name, &ui->transform());
        o->setActive(false);
        return o;
    };
    fc::GameObject* completeObj = panel("LevelCompletePanel");
    fc::GameObject* failObj = panel("LevelFailPanel");
    fc::GameObject* reviveObj = panel("revivePanal");
    loading = panel("LoadingPanel");

    complete = completeObj->addComponent<LevelCompletePanal>();
    complete->levelCompleteText = text("levelCompleteText", completeObj)->handleAs<fc::Text>();
    complete->scoreText = text("scoreText", completeObj)->handleAs<fc::Text>();
    complete->timeText = text("timeText", completeObj)->handleAs<fc::Text>();
    complete->coinText = text("coinText", completeObj)->handleAs<fc::Text>();
    complete->totalCoinsText = text("totalCoinsText", completeObj)->handleAs<fc::Text>();
    // Left active on purpose: when a test finds these buttons hidden, the panel itself must have
    // hidden them.
    fc::GameObject* menu = engine.createObject("menuBtns", &completeObj->transform());
    complete->menuBtns = menu->handle();
    button("CompleteNext", menu, completeObj, "LevelCompletePanal.OnClickNextBtn");
    button("CompleteRestart", menu, completeObj, "LevelCompletePanal.OnClickRestart");
    button("CompleteMenu", menu, completeObj, "LevelCompletePanal.OnClickMainMenu");
    fc::GameObject* offer =
        button("doubleReward", completeObj, completeObj, "LevelCompletePanal.TryDoubleReward");
    complete->doubleReward = offer->handle();
    // The text is a child of the offer button, so it disappears together with the offer.
    complete->doubleCoinsText = text("doubleCoinsText", offer)->handleAs<fc::Text>();
    complete->noThanks =
        button("noThanks", completeObj, completeObj, "LevelCompletePanal.OnClickNoThanks")
            ->handle();
    // The first letter of the name picks the field that receives the handle, so a third banner
    // would need another way to choose.
    for (const char* name : {"Rewardnotification", "SkipNotification"}) {
        fc::GameObject* banner = engine.createObject(name, &completeObj->transform());
        banner->setActive(false);
        (name[0] == 'R' ? complete->Rewardnotification : complete->SkipNotification) =
            banner->handle();
    }
    complete->allStars = {engine.createObject("star", &completeObj->transform())->handle()};

    fail = failObj->addComponent<LevelFailPanal>();
    fail->scoreText = text("failScoreText", failObj)->handleAs<fc::Text>();
    fail->timeText = text("failTimeText", failObj)->handleAs<fc::Text>();
    fail->coinText = text("failCoinText", failObj)->handleAs<fc::Text>();
    fail->totalCoinsText = text("failTotalText", failObj)->handleAs<fc::Text>();
    button("FailNext", failObj, failObj, "LevelFailPanal.OnClickNextBtn");
    button("FailRestart", failObj, failObj, "LevelFailPanal.OnClickRestart");
    button("FailMenu", failObj, failObj, "LevelFailPanal.OnClickMainMenu");
    button("FailSkip", failObj, failObj, "LevelFailPanal.TrySkipLevel");

    revive = reviveObj->addComponent<RevivePanal>();
    revive->openWorldEarningText = text("reviveTimer", reviveObj)->handleAs<fc::Text>();
    revive->countdownFill = engine.createObject("reviveRing", &reviveObj->transform())
                                ->addComponent<fc::Image>()
                                ->handleAs<fc::Image>();
    button("WatchVideo", reviveObj, reviveObj, "RevivePanal.OnClickWatchVideo");

    // The controller's handles are all assigned before the first frame after its creation runs.
    screen = ui->addComponent<GamePlayUI>();
    screen->heros = {heroObj->handle()};
    screen->LevelCompletePanel = completeObj->handle();
    screen->LevelFailPanel = failObj->handle();
    screen->revivePanal = reviveObj->handle();
    screen->LoadingPanel = loading->handle();
    run(1); // every set-up has run and the ads have loaded
}

PanelsRig::~PanelsRig() {
    // The overload with an error code does not throw on a failed delete. An exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(sceneDir, ec);
}

// Runs whole frames, rounding up: 0.25 s at 0.1 s a frame takes three. The small tolerance stops
// an extra frame when the added floats fall just short of the target. A frame of 0 would never end
// the loop.
void PanelsRig::run(float seconds, float frame) {
    for (float t = 0; t < seconds - 1e-4f; t += frame)
        engine.frame(frame);
}

// Level Id 3 is entry 2 of the list and mission 2; 0 selects no level and mission 0. An Id past
// the list makes at() throw. Both mode flags are cleared, so a test that needs one must set it
// afterwards.
void PanelsRig::selectLevel(int32_t id) {
    game->IsFreeMode = game->IsTutorialMode = false;
    game->selectedMission = id > 0 ? id - 1 : 0;
    game->SelectedLevel = id > 0 ? game->LevelsDataList.at(static_cast<size_t>(id - 1)) : nullptr;
}

fc::Text* PanelsRig::text(const char* name, fc::GameObject* parent) {
    return engine.createObject(name, &parent->transform())->addComponent<fc::Text>();
}

// Parent and target are separate because a button may sit in a container yet call the panel above
// it, as CompleteNext does under menuBtns.
fc::GameObject* PanelsRig::button(const char* name, fc::GameObject* parent, fc::GameObject* target,
                                  const char* call) {
    fc::GameObject* o = engine.createObject(name, &parent->transform());
    o->addComponent<fc::Button>()->onClick.push_back({target->handle(), call, {}});
    return o;
}

bool PanelsRig::tap(const char* name) {
    return engine.service<fc::UiSystem>().tap(name, why);
}

// Looks before each frame, so an ad already on screen returns at once without time passing. It
// does not check the kind of ad, so an open interstitial has to be closed first.
bool PanelsRig::waitForAd(float seconds) {
    for (float t = 0; t < seconds && !net.shownAd(); t += kFrame)
        engine.frame(kFrame);
    return net.shownAd() != nullptr;
}

int PanelsRig::activeScene() const {
    // The cast is needed because scenes() is called on a const engine here; only the index is
    // read.
    return const_cast<fc::Engine&>(engine).scenes().activeIndex();
}
