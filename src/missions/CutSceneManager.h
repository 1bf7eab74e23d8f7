#pragma once
// Plays a dialogue cut scene: two speech bubbles (the hero's and the friend's), each line
// typed letter by letter, "NextDailogue" and "SkipCutScene" buttons, a voice clip per line,
// and the gameplay music turned down while the manager lives. The manager's object is
// switched on with its cut scene, so the music is down only during a dialogue.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CutSceneObj;
namespace fc {
class AudioSource;
}

class CutSceneManager : public fc::Component {
    FC_COMPONENT(CutSceneManager, fc::Component)
public:
    static constexpr float kLetterSeconds = 0.022f; // typing speed, scaled time
    static constexpr float kEndDelay = 1.7f;        // last line or skip -> EndCutScene
    static constexpr float kDuckedVolume = 0.25f;   // gameplay music during a dialogue

    std::string dailogs =
        "Hello Friend, How are You? You seem worried. What happened? *Yes I\u2019m worried, "
        "Someone snatch my briefcase which holds important documents. *Don\u2019t worry I "
        "will bring it back to you. Tell me about his appearance. *He looks like a gangster "
        "wearing (define dress). *Okay I will find him. *Thank you I\u2019m feeling relaxed "
        "now. Just go and bring back that briefcase. *Okay I\u2019m going wait for me.";
    fc::Handle<fc::GameObject> friendChat, heroChat; // the speech bubbles
    fc::Handle<fc::Text> friendTxt, heroTxt;
    fc::Handle<fc::Animator> heroAnimator, friendAnimator;
    std::vector<std::string> chat; // the lines
    fc::Handle<CutSceneObj> currentCutScene;
    fc::Handle<fc::GameObject> simpleCutscene, twoScreenCutScene, mainImage; // no reader
    fc::Handle<fc::GameObject> jailRender, cloud, thiefImage, carImage;
    bool showNextDailogue = false;
    int32_t dailogueIndex = 0;
    float previousSoundVal = 0;

    void StartCutSceneDailogues(const std::string& s, fc::Animator* anim, CutSceneObj* cutScene);
    void NextDailogue();
    void SkipCutScene();
    void EndCutScene();
    void ShowCloudAndThief();
    void ShowCloudAndCar();

    // "a*b**c" -> "a", "b", "", "c": empty pieces kept, blanks stay where they were.
    static std::vector<std::string> splitLines(const std::string& s);

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void openingSequence();
    void showLine(int32_t index);
    void playLineClip(int32_t index);
    void typeLine(fc::Text* into, int32_t index);
    void setConversation(bool friendTalks, int32_t heroValue);
    void stopTyping();
    fc::AudioSource* voice() const;

    uint64_t typing_ = 0;
    bool ending_ = false; // EndCutScene is due: further next and skip presses do nothing
    bool ducked_ = false; // the music is down and EndCutScene has not given it back
};
