#pragma once
// The main menu scene's one manager: owns the black fade of every panel transition, makes
// sure the menu's settings keys exist, starts the menu music and stops the random-ad timer.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "state/StoreKeys.h"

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
    std::string playerCoins = storekeys::PlayerCoins.name;
    std::string character1Lock = storekeys::Hero1Lock.name;
    std::string character2Lock = storekeys::Hero2Lock.name;
    std::string character3Lock = storekeys::Hero3Lock.name;
    std::string character4Lock = storekeys::Hero4Lock.name;
    std::string character5Lock = storekeys::Hero5Lock.name;
    std::string levelLock = storekeys::LevelLock.name;
    std::string selectedHero = storekeys::SelectedHero.name;
    std::string selectedLevel = storekeys::Selectedlevel.name;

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
