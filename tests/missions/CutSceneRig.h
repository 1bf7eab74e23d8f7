#pragma once
// A dialogue cut scene built in code: the sound manager with its gameplay loop at 0.8, a
// cut-scene object with cameras, a friend, a voice source and clips, and a manager (switched
// off until the scene starts) with two bubbles and their texts. Trace records and error
// lines are kept.
#include "audio/SoundManager.h"
#include "missions/CutSceneManager.h"
#include "missions/CutSceneObj.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct CutSceneRig {
    static constexpr float kFrame = 0.01f;
    fc::Engine engine;
    fc::LogCapture log;
    SoundManager* sound = nullptr;
    fc::AudioSource* music = nullptr;
    CutSceneObj* scene = nullptr;
    CutSceneManager* manager = nullptr;
    fc::GameObject *friendChat = nullptr, *heroChat = nullptr, *camera = nullptr;
    fc::GameObject* friendBody = nullptr;
    fc::Text *friendTxt = nullptr, *heroTxt = nullptr;
    fc::Animator *heroAnim = nullptr, *friendAnim = nullptr;
    std::vector<std::string> cutSceneStates; // "dialogue" / "ended", in order

    fc::Animator* animator(fc::GameObject* o, const char* controller) {
        auto* a = o->addComponent<fc::Animator>();
        a->controller = controller;
        return a;
    }

    CutSceneRig() {
        fc::setTraceSink([this](std::string_view type, nlohmann::json f) {
            if (type == "cutscene") cutSceneStates.push_back(f.value("state", ""));
        });
        for (auto [name, type] : {std::pair{"hero", "int"}, {"friend", "bool"}})
            fc::AnimLibrary::of(engine).addControllerJson(
                name, nlohmann::json::parse(std::string(R"({"parameters": [{"name": "Conversation",
                    "type": ")") + type + R"("}, {"name": "Dead", "type": "bool"}],
                  "clips": [{"name": "still", "length": 1, "loop": true, "tracks": []}],
                  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "still"}]}]})"));
        for (const char* id : {"line0", "line1"})
            fc::AudioClipLibrary::instance().add(id, [id] {
                return fc::AudioClip::fromFloat(id, std::vector<float>(8000, 0.1f), 1, 8000);
            });
        engine.createObject("Listener")->addComponent<fc::AudioListener>();
        fc::GameObject* sm = engine.createObject("SoundManager");
        sound = sm->addComponent<SoundManager>();
        music =
            engine.createObject("GamePlayLoop", &sm->transform())->addComponent<fc::AudioSource>();
        sound->GamePlayLoop = music->handleAs<fc::AudioSource>();

        fc::GameObject* root = engine.createObject("CutScene");
        scene = root->addComponent<CutSceneObj>();
        camera = engine.createObject("cutSceneCamera", &root->transform());
        camera->setActive(false);
        friendBody = engine.createObject("Friend", &root->transform());
        friendAnim = animator(friendBody, "friend");
        friendBody->setActive(false);
        scene->cutSceneCamera = camera->handle();
        scene->friendAnim = friendAnim->handleAs<fc::Animator>();
        scene->cutSceneAudioSource =
            root->addComponent<fc::AudioSource>()->handleAs<fc::AudioSource>();
        scene->dailogsSounds = {fc::AudioClipRef("line0"), {}, fc::AudioClipRef("line1")};

        fc::GameObject* m = engine.createObject("CutSceneManager");
        manager = m->addComponent<CutSceneManager>();
        heroAnim = animator(engine.createObject("CutSceneHero"), "hero");
        manager->heroAnimator = heroAnim->handleAs<fc::Animator>();
        for (auto [bubble, text, name] : {std::tuple{&friendChat, &friendTxt, "friendChat"},
                                          {&heroChat, &heroTxt, "heroChat"}}) {
            *bubble = engine.createObject(name, &m->transform());
            *text = engine.createObject(std::string(name) + "Txt", &(*bubble)->transform())
                        ->addComponent<fc::Text>();
        }
        manager->friendChat = friendChat->handle();
        manager->heroChat = heroChat->handle();
        manager->friendTxt = friendTxt->handleAs<fc::Text>();
        manager->heroTxt = heroTxt->handleAs<fc::Text>();
        m->setActive(false);
        scene->cutSceneManager = manager->handleAs<CutSceneManager>();
        engine.frame(kFrame); // the sound manager sets its volumes
        music->volume = 0.8f;
        log.clear(); // the sound manager's own missing loops are not this scene's
    }
    ~CutSceneRig() { fc::setTraceSink({}); }
    CutSceneRig(const CutSceneRig&) = delete;
    CutSceneRig& operator=(const CutSceneRig&) = delete;

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
    // Starts the dialogue and waits the 1.7 s until its first line starts typing (and the
    // manager, switched on with it, has started).
    void start(const std::string& text) {
        scene->s = text;
        scene->StartCutScene();
        run(CutSceneObj::kStartDelay + 2 * kFrame);
    }
    void next() {
        manager->NextDailogue();
        run(kFrame);
    }
    // The line being typed, with the bubble it shows in ("friend" or "hero").
    std::string bubble() const {
        const bool f = friendChat->activeSelf(), h = heroChat->activeSelf();
        return f && !h ? "friend" : h && !f ? "hero" : f ? "both" : "none";
    }
};
