#pragma once
// One dialogue cut scene: its cameras, the friend, the dialogue text and a voice clip per
// line. StartCutScene waits 1.7 s, shows the cameras and the friend and hands the text to
// its manager. A blast cut scene switches on the cameras of the vans still to come.
#include "level/CutScenePlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

class CutSceneManager;

class CutSceneObj : public fc::Component, public CutScenePlayer {
    FC_COMPONENT(CutSceneObj, fc::Component)
public:
    static constexpr float kStartDelay = 1.7f;
    static constexpr float kExplosionDelay = 1.75f;

    fc::Handle<fc::Animator> friendAnim;
    fc::Handle<fc::GameObject> cutSceneCamera, secCamera;
    fc::Handle<fc::GameObject> playerPosition; // no reader
    fc::Handle<CutSceneManager> cutSceneManager;
    std::string s =
        "Hello Friend, How are You? You seem worried. What happened? *Yes I\u2019m worried, "
        "Someone snatch my briefcase which holds important documents. *Don\u2019t worry I "
        "will bring it back to you. Tell me about his appearance. *He looks like a gangster "
        "wearing. *Okay I will find him. *Thank you I\u2019m feeling relaxed now. Just go and "
        "bring back that briefcase. *Okay I\u2019m going wait for me.";
    std::vector<fc::AudioClipRef> dailogsSounds; // per line index; entries may be empty
    fc::Handle<fc::AudioSource> cutSceneAudioSource;
    bool isBlastCutScene = false;
    fc::Handle<fc::GameObject> task; // the object of the level's MissionTask (its van counter)
    std::vector<fc::Handle<fc::GameObject>> cams;
    std::string ss = "Damn The Boss Sent two Van Full of Explosions. We need to stop it as soon "
                     "as possible.*I am Going to stop the Vans."; // no reader

    void StartCutScene();
    void CutSceneFun();
    void CutScene();
    void ShowExplosion();
    void EnableExplosion();

    // CutScenePlayer
    void PlayCutScene(std::function<void()> ended) override;
    bool CutScenePlaying() const override { return playing_; }
    // The manager's EndCutScene: the dialogue is over.
    void dialogueEnded();

    void onStart() override;

private:
    int32_t vanIndex() const;

    std::function<void()> ended_;
    bool playing_ = false;
};
