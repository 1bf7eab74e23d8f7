/*
 * Builds and drives the gameplay scene for level tests. The constructor starts the engine and the
 * persistent managers, the mode calls write the player's choice into GameManager, and build()
 * creates the objects and wires them into LevelManager and GamePlayUI. levelData() only queues
 * work for build(), and withHeroController is read there, so both must be set before it. After
 * that, tests advance time with frame() or run(). A trace sink installed by the constructor fills
 * `records` and `trace`, which analytics() and messages() read back.
 */
#include "SetupRig.h"

#include "app/Classes.h"
#include "audio/SoundManager.h"
#include "content/audio/ClipTable.h"
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "level/HUDManager.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"

#include "platform/core/SceneFile.h"

#include <gtest/gtest.h>

namespace {
constexpr int kLevels = 30;
constexpr int kMissionRoots = 20;
constexpr int kHeroes = 5;

// Every game clip as a short constant signal: only clip identity matters here.
void useShortClips() {
    // The clip library is shared by the whole process while each test may create its own rig, so
    // the recipes are added only once.
    static bool done = false;
    if (done) return;
    done = true;
    for (const auto& r : synth::clipRecipes()) {
        std::string id = r.id;
        // The id is captured by copy because the library may call the factory after this loop
        // iteration has ended.
        fc::AudioClipLibrary::instance().add(id, [id] {
            return fc::AudioClip::fromFloat(id, std::vector<float>(800, 0.1f), 1, 8000);
        });
    }
}

// Turns a null pointer into an empty handle, so the result of a failed lookup can be passed
// straight in.
fc::Handle<fc::GameObject> ref(fc::GameObject* o) {
    return o ? o->handle() : fc::Handle<fc::GameObject>();
}
} // namespace

SetupRig::SetupRig() {
    registerAllClasses();
    useShortClips();
    fc::EngineConfig c;
    c.assetDir = FC_TEST_ASSET_DIR;
    engine = std::make_unique<fc::Engine>(c);
    // Installed before the managers are instantiated, so their startup records are kept too. The
    // lambda holds `this`, which is why the destructor has to remove it.
    fc::setTraceSink([this](std::string_view type, nlohmann::json fields) {
        records.emplace_back(std::string(type), fields);
        // Analytics names are kept twice: here in `trace` for short order checks, and with all
        // their fields in `records`.
        if (type == "analytics" && fields.contains("name"))
            trace.push_back(fields["name"].get<std::string>());
    });
    engine->instantiate(engine->templates().ref("GameManager"));
    engine->instantiate(engine->templates().ref("SoundManager"));
    engine->instantiate(engine->templates().ref("RemoteControl"));
    run(0.5); // the persistent managers restore themselves; analytics gets ready
    gm = GameManager::Instance();
    sound = SoundManager::Instance();
    EXPECT_NE(gm, nullptr);
    EXPECT_NE(sound, nullptr);
    gm->SelectedHero = gm->HerosDataList.at(0);
}

// Members are destroyed in reverse order of declaration, so `records` and `trace` go before
// `engine`. Removing the sink first keeps anything traced during engine shutdown from being
// written into dead vectors.
SetupRig::~SetupRig() {
    fc::setTraceSink(nullptr);
}

// selectedMission takes the index as given, even outside the catalog. SelectedLevel is null in
// that case, so -1 or an index equal to the list size gives a mission number without level data.
void SetupRig::career(int level) {
    gm->IsFreeMode = false;
    gm->IsTutorialMode = false;
    gm->selectedMission = level;
    gm->SelectedLevel = level >= 0 && level < static_cast<int>(gm->LevelsDataList.size())
                            ? gm->LevelsDataList[static_cast<size_t>(level)]
                            : nullptr;
}

// Changes only the two flags; selectedMission and SelectedLevel keep what an earlier career() call
// stored. The same holds for tutorialMode().
void SetupRig::freeMode() {
    gm->IsFreeMode = true;
    gm->IsTutorialMode = false;
}

void SetupRig::tutorialMode() {
    gm->IsFreeMode = false;
    gm->IsTutorialMode = true;
}

// The level objects do not exist yet, so the callback is stored and runs inside build(), in call
// order. Whatever it captures by reference must still be alive then. A call after build() has no
// effect.
void SetupRig::levelData(int level, std::function<void(LevelsData&)> fill) {
    fills_.emplace_back(level, std::move(fill));
}

// Objects start inactive unless asked otherwise. An active child of an inactive parent stays
// hidden until the parent is switched on; the level and city children rely on this.
fc::GameObject* SetupRig::make(const std::string& name, bool active, fc::GameObject* parent) {
    fc::GameObject* o = engine->createObject(name, parent ? &parent->transform() : nullptr);
    o->setActive(active);
    return o;
}

// Call once per rig: `levels` and `missionRoots` are appended to, so a second call would break
// their index rules. It runs no frame itself.
void SetupRig::build() {
    hub = make("Hub", true)->addComponent<EventManager>();

    hero = make("Hero", true);
    if (withHeroController) {
        hero->addComponent<ThirdPersonController>();
        hero->addComponent<PlayerHealth>();
    }

    // Level objects and start poses; the level object of index i stands at x = 10 (i + 1).
    std::vector<fc::Handle<fc::GameObject>> levelRefs, poseRefs;
    for (int i = 0; i < kLevels; ++i) {
        // Names count from 1 while the vector counts from 0: levels[4] is "Level5".
        fc::GameObject* level = make("Level" + std::to_string(i + 1));
        levels.push_back(level);
        levelRefs.push_back(ref(level));
        fc::GameObject* pose = make("Start" + std::to_string(i + 1), true);
        // A different x for each index shows which pose was used: index 4 gives (50, 0, 5).
        pose->transform().setPosition({10.0f * static_cast<float>(i + 1), 0, 5});
        pose->transform().setEulerAngles({0, 90, 0});
        poseRefs.push_back(ref(pose));
    }
    for (auto& [index, fill] : fills_) {
        // The index is not checked, so levelData() must be given 0 to 29. Index 4 lands on
        // "Level5" with levelID 5.
        LevelsData* data = levels[static_cast<size_t>(index)]->addComponent<LevelsData>();
        data->levelID = index + 1;
        data->StartCamera = ref(make("StartCamera", true, levels[static_cast<size_t>(index)]));
        data->CameraPath = ref(make("CameraPath", true, levels[static_cast<size_t>(index)]));
        data->carSpawnPoint = ref(make("carSpawnPoint", true, levels[static_cast<size_t>(index)]));
        data->carSpawnPoint->transform().setLocalPosition({3, 0, 4});
        // Runs last, so a test can replace any of the defaults set above.
        fill(*data);
    }

    // The level manager, before the screen controller (first-frame order).
    fc::GameObject* lmObject = make("LevelManager");
    lm = lmObject->addComponent<LevelManager>();
    lm->Missions = levelRefs;
    lm->MissionStartPositions = poseRefs;
    // Each hero slot holds the same object, so tests need not care which hero index is selected.
    for (int i = 0; i < kHeroes; ++i)
        lm->IceHeroPlayers.push_back(ref(hero));
    fc::GameObject* tpCam = make("ThirdPersonCamera");
    tpCam->addComponent<fc::Camera>();
    lm->ThirdPersonCamera = ref(tpCam);
    const char* vehicles[] = {"HoverBoard", "HoverCar", "HoverBike"};
    // These arrays run parallel to `vehicles`: entry v of each belongs to the same vehicle, so
    // their order must match. They point at LevelManager's own fields, which the loop fills
    // directly.
    std::vector<fc::Handle<fc::GameObject>>* riders[] = {
        &lm->HoverBoardPlayers, &lm->HoverCarPlayers, &lm->HoverBikePlayers};
    fc::Handle<fc::GameObject>* vehicleRefs[] = {&lm->HoverBoard, &lm->HoverCar, &lm->HoverBike};
    fc::Handle<fc::GameObject>* cameraRefs[] = {&lm->HoverBoardCamera, &lm->HoverCarCamera,
                                                &lm->HoverBikeCamera};
    for (int v = 0; v < 3; ++v) {
        const std::string name = vehicles[v];
        *vehicleRefs[v] = ref(make(name));
        fc::GameObject* cam = make(name + "Camera");
        cam->addComponent<fc::Camera>();
        *cameraRefs[v] = ref(cam);
        fc::GameObject* rider = make(name + "Rider");
        // One rider fills all five hero slots of its vehicle, so its mount and dismount counts add
        // up in one place whichever hero is chosen.
        rider->addComponent<TestRider>();
        for (int i = 0; i < kHeroes; ++i)
            riders[v]->push_back(ref(rider));
    }
    lm->BlackIn = ref(make("BlackIn"));
    lm->BlackOut = ref(make("BlackOut"));
    lm->PlayerControls = ref(make("PlayerControls"));
    fc::GameObject* arrow = make("Arrow");
    arrow->addComponent<ArrowFollowTarget>();
    lm->Arrow = ref(arrow);
    lm->ThirdPersonHeroCombatAndShooter = ref(hero);
    // A separate object from the inactive "TutorialMode" created below; the names differ only in
    // case.
    lm->tutorialMode = ref(make("tutorialMode", true));
    fc::GameObject* world = make("openWorldMode");
    fc::GameObject* city = make("City", true, world);
    for (int i = 0; i < 3; ++i)
        make("CityPart" + std::to_string(i), true, city);
    lm->openWorldMode = ref(world);
    lm->carReady = ref(make("carReady"));
    lm->bikeReady = ref(make("bikeReady"));
    for (const char* n : {"TutorialMode", "TutorialModeCheckPoint", "TutorialModeCarPickPoint",
                          "TutorialModeCar", "TutorialModeParkingPoint"})
        make(n);
    // The loop above dropped the pointers, so the objects are fetched by name; obj() finds them
    // although they are inactive.
    lm->TutorialMode = ref(obj("TutorialMode"));
    lm->TutorialModeCheckPoint = ref(obj("TutorialModeCheckPoint"));
    lm->TutorialModeCarPickPoint = ref(obj("TutorialModeCarPickPoint"));
    lm->TutorialModeCar = ref(obj("TutorialModeCar"));
    lm->TutorialModeParkingPoint = ref(obj("TutorialModeParkingPoint"));

    // The screen controller and its directory.
    fc::GameObject* uiObject = make("GamePlayUI");
    ui = uiObject->addComponent<GamePlayUI>();
    ui->heros = {ref(hero)};
    ui->PlayerControls = lm->PlayerControls; // one control set, as in the scene
    fc::GameObject* brain = make("MainCamera", true);
    ui->camBrain = brain->addComponent<fc::CameraBrain>()->handleAs<fc::CameraBrain>();
    // Makes an object with a virtual camera and returns the camera's handle, which is what the
    // screen's fields hold.
    auto rig = [this](const char* name, bool active = true) {
        fc::GameObject* o = make(name, active);
        auto* cam = o->addComponent<fc::VirtualCamera>();
        cam->setPriority(1); // the scene's resting value; the screen sets its own three
        return cam->handleAs<fc::VirtualCamera>();
    };
    ui->thirdPersonCamera = rig("thirdPersonCamera");
    ui->cinematicCamera = rig("cinematicCamera");
    ui->planeCamera = rig("planeCamera");
    ui->levelFailCamera = rig("levelFailCamera", false);
    ui->FightCamera = make("FightCamera", true)
                          ->addComponent<fc::FreeLookCamera>()
                          ->handleAs<fc::FreeLookCamera>();
    fc::GameObject* missionList = make("Missions", true);
    MissionManager* missions = missionList->addComponent<MissionManager>();
    for (int i = 0; i < kMissionRoots; ++i) {
        // Unlike the levels, mission names count from 0. The parent list is active, so switching a
        // root on is enough to show it.
        missionRoots.push_back(make("Mission" + std::to_string(i), false, missionList));
        missions->Missions.push_back(ref(missionRoots.back()));
    }
    ui->missions = missions->handleAs<MissionManager>();
    ui->tutorial = ref(make("Tutorial"));
    ui->openWorldMissionManager = ref(make("OpenWorldMissionManager"));
    ui->enemyDetector = ref(make("EnemyDetector", true));
    ui->trafficSpawner = ref(make("TrafficSpawner"));
    ui->mainCameraObj = ref(brain);
    ui->MiniMapCamera = ref(make("MiniMapCamera", true));
    // Each row gives a GamePlayUI field, the object's name and whether it starts active. Names
    // repeat the field names, so shown("LevelFailPanel") asks about ui->LevelFailPanel.
    for (auto [field, name, active] : std::initializer_list<
             std::tuple<fc::Handle<fc::GameObject> GamePlayUI::*, const char*, bool>>{
             {&GamePlayUI::LevelCompletePanel, "LevelCompletePanel", false},
             {&GamePlayUI::LevelFailPanel, "LevelFailPanel", false},
             {&GamePlayUI::revivePanal, "revivePanal", false},
             {&GamePlayUI::LevelPausePanel, "LevelPausePanel", false},
             {&GamePlayUI::LoadingPanel, "LoadingPanel", false},
             {&GamePlayUI::blackIn, "blackIn", false},
             {&GamePlayUI::blackOut, "blackOut", false},
             {&GamePlayUI::PlaneJumpBtn, "PlaneJumpBtn", true},
             {&GamePlayUI::bikeControls, "bikeControls", true},
             {&GamePlayUI::bombBtn, "bombBtn", true},
             {&GamePlayUI::FireButton, "FireButton", true},
             {&GamePlayUI::SprintButton2, "SprintButton2", true},
             {&GamePlayUI::RopeButton, "RopeButton", true},
             {&GamePlayUI::counterBtn, "counterBtn", true},
             {&GamePlayUI::openWorldCompleteNotification, "openWorldCompleteNotification", false},
             {&GamePlayUI::openWorldStartNotification, "openWorldStartNotification", false}})
        ui->*field = ref(make(name, active));
    fc::GameObject* slider = make("bombSlider");
    ui->bombSlider = slider->addComponent<fc::Slider>()->handleAs<fc::Slider>();
    auto text = [this](const char* name) {
        return make(name, true)->addComponent<fc::Text>()->handleAs<fc::Text>();
    };
    ui->openWorldEarningText = text("openWorldEarningText");
    ui->openWorldStartTitle = text("openWorldStartTitle");
    ui->openWorldStartHint = text("openWorldStartHint");

    fc::GameObject* hudObject = make("HUD");
    HUDManager* hud = hudObject->addComponent<HUDManager>();
    hud->hudCoins = text("hudCoins");
    // Switched on after its coin text is set and before the screen that refers to it.
    hudObject->setActive(true);
    ui->hudManager = hud->handleAs<HUDManager>();

    // Both stay inactive until every reference above is filled in, so neither starts with a
    // half-wired scene. LevelManager is switched on first, matching its creation order.
    lmObject->setActive(true);
    uiObject->setActive(true);
}

void SetupRig::frame(float seconds) {
    engine->frame(seconds);
}

void SetupRig::run(double seconds) {
    // Adding one half rounds to the nearest frame, so a product just below a whole number does not
    // lose one: 0.5 s gives 30.5, cut to 30 frames. Less than half a frame runs none.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i)
        engine->frame(1.0f / 60);
}

// Includes inactive objects. Names such as "StartCamera" repeat for each level given data, so
// reach those through the level's LevelsData instead.
fc::GameObject* SetupRig::obj(const std::string& name) const {
    return engine->findObject(name, true);
}

// A missing object also counts as not shown, so a misspelled name satisfies a check that something
// is hidden.
bool SetupRig::shown(const std::string& name) const {
    fc::GameObject* o = obj(name);
    return o && o->activeInHierarchy();
}

// No fields are registered; tests read the two counters directly from the component.
void TestRider::describe(fc::ClassBuilder<TestRider>&) {}

// Note trace.size() before an action and pass it as `from` to get only the later events. A start
// past the end is clamped: with 5 events, 8 returns an empty list.
std::vector<std::string> SetupRig::analytics(size_t from) const {
    return {trace.begin() + static_cast<std::ptrdiff_t>(std::min(from, trace.size())), trace.end()};
}

// Rebuilt from all records on each call, so it includes messages sent while the constructor was
// starting the managers.
std::vector<std::string> SetupRig::messages() const {
    std::vector<std::string> out;
    for (const auto& [type, fields] : records)
        if (type == "message" && fields.contains("op"))
            out.push_back(fields["op"].get<std::string>());
    return out;
}
