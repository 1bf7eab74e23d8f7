#pragma once
// The main menu scene's one manager: owns the black fade of every panel transition, makes
// sure the menu's settings keys exist, starts the menu music and stops the random-ad timer.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

class Panal;
class MainMenuScript;

class MainMenuInstance : public fc::Component {
    FC_COMPONENT(MainMenuInstance, fc::Component)
public:
    fc::Handle<fc::GameObject> blackPanal;
    std::vector<int32_t> characterPrices;
    std::vector<fc::Handle<Panal>> allPanals;
    fc::Handle<MainMenuScript> mainMenu;
    std::string playerCoins = "PlayerCoins";
    std::string character1Lock = "hero1lock";
    std::string character2Lock = "hero2lock";
    std::string character3Lock = "hero3lock";
    std::string character4Lock = "hero4lock";
    std::string character5Lock = "hero5lock";
    std::string levelLock = "levelLock";
    std::string selectedHero = "SelectedHero";
    std::string selectedLevel = "Selectedlevel";

    static constexpr float kFadeTime = 0.5f;

    static MainMenuInstance* Instance();

    void ShowScreenEffect();
    void HideBlackScreen();
    void UpdateCoinsText();
    void InitializeSavedKeys();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void fadeTo(float alpha);
    static fc::Handle<MainMenuInstance> instance_;
};
