#pragma once
// The hero selection screen the main menu opens on: five hero cards, the chosen hero's
// model, four stat bars, the lock and price of heroes not yet owned, buying with coins,
// play (on to mode selection) and the exit question.
#include "frontend/Panal.h"
#include "platform/math/Math.h"

#include <vector>

namespace fc {
class Button;
class Slider;
} // namespace fc

class MainMenuScript : public Panal {
    FC_COMPONENT(MainMenuScript, Panal)
public:
    fc::Handle<fc::GameObject> buyBtn;
    fc::Handle<fc::GameObject> playBtn;
    fc::Handle<fc::GameObject> lockImage;
    fc::Handle<fc::Text> priceText;
    fc::Handle<fc::Text> powerText;
    fc::Handle<fc::Text> healthText;
    fc::Handle<fc::Text> staminaText;
    fc::Handle<fc::Text> agilityText;
    fc::Handle<fc::Slider> powerSlider;
    fc::Handle<fc::Slider> healthSlider;
    fc::Handle<fc::Slider> staminaSlider;
    fc::Handle<fc::Slider> agilitySlider;
    fc::Handle<fc::GameObject> characterModelParent;
    std::vector<fc::Handle<fc::GameObject>> characters;
    int32_t characterID = 0;
    fc::Vec3 characterStartPos{0};
    fc::Quat characterStartRotation{1, 0, 0, 0};
    std::vector<fc::Handle<fc::GameObject>> characterUIObj;
    std::vector<fc::Handle<fc::GameObject>> charactersPortrait;
    std::vector<fc::Handle<fc::GameObject>> characterPortait;
    std::vector<fc::Handle<fc::GameObject>> characterLock;
    std::vector<fc::Handle<fc::GameObject>> characterHighlight;
    std::vector<fc::Handle<fc::Button>> characterBtn;
    std::vector<fc::Handle<fc::Text>> statusTexture;
    fc::Handle<fc::GameObject> marketingBtn;
    fc::Handle<fc::GameObject> notificationPanal;
    std::vector<fc::Color> heroColors;

    static constexpr int kHeroCount = 5;
    static constexpr float kSliderTime = 0.15f;
    static constexpr float kColorTime = 0.5f;
    // Stat bar value per hero index step: power, health, stamina, agility.
    static constexpr float kPowerStep = 0.25f, kHealthStep = 0.3f, kStaminaStep = 0.35f,
                           kAgilityStep = 0.27f;

    void OnShow() override;
    void OnHide() override;
    void OnStart() override;
    void OnClickNext() override;
    void OnClickBack() override;

    void OnClickHero(int32_t HeroIndex);
    void OnClickRight();
    void OnClickLeft();
    void OnClickBuyCharacter();
    void OnClickExit();
    void OnClickNo();
    void OnSliderValueChange();

    void GetStartData();
    void SetCharacterStatus(int32_t index);
    void SetHeroDefaults();
    void HideCharacter();
    void ShowCharacter();
    void CheckCharacterStatus(int32_t index);
    void AnimateSliders(int32_t index);

    // A stat bar's text: value x 100 with at least two digits ("07", "100").
    static std::string statText(float value);
};
