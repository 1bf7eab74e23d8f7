/*
 * Runs the hero selection screen around two pieces of state: characterID, the index of the hero on
 * view, and SelectedHero in GameManager, the record behind it. Showing the panel rebuilds the card
 * lists from the scene objects, then marks the unlocked heroes and selects the saved one. The
 * arrows and the saved choice both go through OnClickHero(), which updates both values before it
 * refreshes the model, price, buttons and stat bars. The exit question is a separate object laid
 * over the screen by OnClickBack() and removed by OnClickNo().
 */
#include "frontend/MainMenuScript.h"

#include "frontend/MainMenuInstance.h"
#include "frontend/MenuServices.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

#include <cmath>
#include <cstdio>

// The strings are the names under which fields and operations are registered. Renaming one here
// breaks whatever refers to it by the old name, even though the code still compiles.
void MainMenuScript::describe(fc::ClassBuilder<MainMenuScript>& c) {
    c.field("buyBtn", &MainMenuScript::buyBtn);
    c.field("playBtn", &MainMenuScript::playBtn);
    c.field("lockImage", &MainMenuScript::lockImage);
    c.field("priceText", &MainMenuScript::priceText);
    c.field("powerText", &MainMenuScript::powerText);
    c.field("healthText", &MainMenuScript::healthText);
    c.field("staminaText", &MainMenuScript::staminaText);
    c.field("agilityText", &MainMenuScript::agilityText);
    c.field("powerSlider", &MainMenuScript::powerSlider);
    c.field("healthSlider", &MainMenuScript::healthSlider);
    c.field("staminaSlider", &MainMenuScript::staminaSlider);
    c.field("agilitySlider", &MainMenuScript::agilitySlider);
    c.field("characterModelParent", &MainMenuScript::characterModelParent);
    c.field("characters", &MainMenuScript::characters);
    c.field("characterID", &MainMenuScript::characterID);
    c.field("characterStartPos", &MainMenuScript::characterStartPos);
    c.field("characterStartRotation", &MainMenuScript::characterStartRotation);
    c.field("characterUIObj", &MainMenuScript::characterUIObj);
    c.field("charactersPortrait", &MainMenuScript::charactersPortrait);
    c.field("characterPortait", &MainMenuScript::characterPortait);
    c.field("characterLock", &MainMenuScript::characterLock);
    c.field("characterHighlight", &MainMenuScript::characterHighlight);
    c.field("characterBtn", &MainMenuScript::characterBtn);
    c.field("statusTexture", &MainMenuScript::statusTexture);
    c.field("marketingBtn", &MainMenuScript::marketingBtn);
    c.field("notificationPanal", &MainMenuScript::notificationPanal);
    c.field("heroColors", &MainMenuScript::heroColors);
    c.op("OnClickHero", &MainMenuScript::OnClickHero);
    c.op("OnClickRight", &MainMenuScript::OnClickRight);
    c.op("OnClickLeft", &MainMenuScript::OnClickLeft);
    c.op("OnClickBuyCharacter", &MainMenuScript::OnClickBuyCharacter);
    c.op("OnClickExit", &MainMenuScript::OnClickExit);
    c.op("OnClickNo", &MainMenuScript::OnClickNo);
    c.op("OnSliderValueChange", &MainMenuScript::OnSliderValueChange);
    c.op("GetStartData", &MainMenuScript::GetStartData);
    c.op("SetCharacterStatus", &MainMenuScript::SetCharacterStatus);
    c.op("SetHeroDefaults", &MainMenuScript::SetHeroDefaults);
    c.op("HideCharacter", &MainMenuScript::HideCharacter);
    c.op("ShowCharacter", &MainMenuScript::ShowCharacter);
    c.op("CheckCharacterStatus", &MainMenuScript::CheckCharacterStatus);
    c.op("AnimateSliders", &MainMenuScript::AnimateSliders);
}

namespace {

bool inRange(int32_t index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// Gives null both for an index outside the list and for an empty handle, so callers need only one
// test.
template <class T>
T* at(const std::vector<fc::Handle<T>>& list, int32_t index) {
    return inRange(index, list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

fc::GameObject* childAt(fc::GameObject* o, size_t index) {
    return o ? o->child(index) : nullptr;
}

// A null component becomes an empty handle, which is how the card lists record a missing part.
template <class T>
fc::Handle<T> handleOf(T* c) {
    return c ? c->template handleAs<T>() : fc::Handle<T>();
}

fc::Handle<fc::GameObject> handleOf(fc::GameObject* o) {
    return o ? o->handle() : fc::Handle<fc::GameObject>();
}

} // namespace

std::string MainMenuScript::statText(float value) {
    char buf[16];
    // Rounds to the nearest whole number before formatting: 0.068 gives 6.8, then 7, then "07".
    // Two digits are the minimum width, not a limit, so 1.0 still gives "100".
    std::snprintf(buf, sizeof buf, "%02ld", std::lround(value * 100.0f));
    return buf;
}

// OnStart() has to run before GetStartData(), because it rebuilds the lock, highlight and status
// lists that the second call works on. Both run on every show, so the cards follow the current
// hero data each time the screen returns.
void MainMenuScript::OnShow() {
    setActive(characterModelParent, true);
    engine().time().timeScale = 1;
    Panal::OnShow();
    OnStart();
    // Clears both mode flags, so a mode chosen earlier does not carry over into the next round.
    // The mission screen sets the tutorial flag again when a level is tapped.
    if (GameManager* gm = GameManager::Instance()) {
        gm->IsFreeMode = false;
        gm->IsTutorialMode = false;
    }
    GetStartData();
}

void MainMenuScript::OnHide() {
    setActive(characterModelParent, false);
    Panal::OnHide();
}

void MainMenuScript::OnStart() {
    RemoteControl* rc = RemoteControl::Instance();
    if (rc) rc->HideBanner();
    // A square banner left up by a level's pause or end panel would sit over the hero screen.
    if (rc) rc->HideSquareBanner();
    Panal::OnStart();
    // Card layout: card -> frame (first child) -> [portrait, highlight, status, lock].
    characterLock.assign(kHeroCount, {});
    characterHighlight.assign(kHeroCount, {});
    statusTexture.assign(kHeroCount, {});
    characterBtn.assign(kHeroCount, {});
    // The lists start with kHeroCount empty handles, so a missing card leaves a gap at its own
    // index and the later heroes keep theirs.
    for (int i = 0; i < kHeroCount; ++i) {
        fc::GameObject* card = at(characterUIObj, i);
        if (!card) {
            fc::logError(gameObject().name + ": hero card " + std::to_string(i) + " is missing");
            continue;
        }
        // Parts are found by their position among the children, so reordering a frame's children
        // in the scene would bind the wrong objects.
        fc::GameObject* frame = childAt(card, 0);
        const size_t k = static_cast<size_t>(i);
        characterLock[k] = handleOf(childAt(frame, 3));
        characterHighlight[k] = handleOf(childAt(frame, 1));
        fc::GameObject* status = childAt(frame, 2);
        statusTexture[k] = handleOf(status ? status->getComponent<fc::Text>() : nullptr);
        characterBtn[k] = handleOf(card->getComponentInChildren<fc::Button>(true));
    }
    if (rc) rc->ShowBanner();
}

void MainMenuScript::GetStartData() {
    for (int i = 0; i < kHeroCount; ++i)
        SetCharacterStatus(i);
    SetHeroDefaults();
    HideCharacter();
    ShowCharacter();
}

void MainMenuScript::SetCharacterStatus(int32_t index) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index < 0 || index >= kHeroCount || !inRange(index, gm->HerosDataList.size()))
        return;
    const auto& hero = gm->HerosDataList[static_cast<size_t>(index)];
    // Only an unlocked hero changes its card here; a locked hero's card keeps the look it already
    // has.
    if (!hero || hero->IsLocked) return;
    if (fc::GameObject* lock = at(characterLock, index)) lock->setActive(false);
    if (fc::Text* status = at(statusTexture, index)) status->text = "UNLOCKED";
}

void MainMenuScript::SetHeroDefaults() {
    GameManager* gm = GameManager::Instance();
    // Without a GameManager there is no saved choice, and the first hero is shown.
    int32_t index = gm ? gm->UpdatedHeroIndex : 0;
    // A damaged store must not leave the menu without a hero.
    if (index < 0 || index >= kHeroCount) {
        fc::logError("saved hero index " + std::to_string(index) + " is out of range; using 0");
        index = 0;
    }
    OnClickHero(index);
}

void MainMenuScript::OnClickHero(int32_t HeroIndex) {
    GameManager* gm = GameManager::Instance();
    // SelectedHero has to be set before CheckCharacterStatus() reads it. An index outside the data
    // list stores null instead of leaving the previous hero selected.
    if (gm)
        gm->SelectedHero = inRange(HeroIndex, gm->HerosDataList.size())
                               ? gm->HerosDataList[static_cast<size_t>(HeroIndex)]
                               : nullptr;
    // ShowCharacter() reads characterID, so the new index goes in first. HideCharacter() switches
    // off every model and therefore does not need the old index.
    characterID = HeroIndex;
    HideCharacter();
    ShowCharacter();
    CheckCharacterStatus(characterID);
    AnimateSliders(HeroIndex);
}

void MainMenuScript::HideCharacter() {
    for (size_t i = 0; i < characters.size(); ++i) {
        setActive(characters[i], false);
        // The highlights are collected in OnStart() while the models come from another list, so
        // the two lengths can differ and this one is checked separately.
        if (i < characterHighlight.size()) setActive(characterHighlight[i], false);
    }
}

void MainMenuScript::ShowCharacter() {
    if (fc::GameObject* model = at(characters, characterID)) model->setActive(true);
    if (fc::GameObject* highlight = at(characterHighlight, characterID)) highlight->setActive(true);
}

void MainMenuScript::CheckCharacterStatus(int32_t index) {
    fc::GameObject* bg = backGround.get();
    fc::Image* image = bg ? bg->getComponent<fc::Image>() : nullptr;
    // The index is checked against heroColors alone, so a hero without a colour leaves the
    // background as it is and still gets its price and buttons.
    if (image && inRange(index, heroColors.size()))
        fc::Tweens::of(engine()).color(
            image, [image] { return image->color; }, [image](fc::Color c) { image->color = c; },
            heroColors[static_cast<size_t>(index)], kColorTime, image->handle().token());
    if (index < 0 || index >= kHeroCount) return;
    GameManager* gm = GameManager::Instance();
    // The lock state and the fallback price come from SelectedHero, not from `index`. Both must
    // mean the same hero, which OnClickHero() ensures by setting SelectedHero before this call.
    const HeroItem* hero = gm ? gm->SelectedHero.get() : nullptr;
    if (!hero) return;
    const bool locked = hero->IsLocked;
    setActive(lockImage, locked);
    // For a locked hero, a price in characterPrices wins over the one in the hero record. With
    // three entries in that list, index 2 uses the list and index 3 falls back to hero->Price.
    if (fc::Text* price = priceText.get()) {
        MainMenuInstance* mm = MainMenuInstance::Instance();
        if (!locked)
            price->text = "OWNED";
        else if (mm && inRange(index, mm->characterPrices.size()))
            price->text = std::to_string(mm->characterPrices[static_cast<size_t>(index)]);
        else
            price->text = std::to_string(hero->Price);
    }
    // The two buttons take opposite states from one flag, so play and buy are not offered
    // together.
    setActive(playBtn, !locked);
    setActive(buyBtn, locked);
}

void MainMenuScript::AnimateSliders(int32_t index) {
    const float step = static_cast<float>(index);
    // Targets grow in proportion to the index: hero 0 has all four at 0, and hero 2 aims at power
    // 0.5, health 0.6, stamina 0.7 and agility 0.54.
    const std::pair<fc::Slider*, float> bars[] = {
        {powerSlider.get(), step * kPowerStep},
        {healthSlider.get(), step * kHealthStep},
        {staminaSlider.get(), step * kStaminaStep},
        {agilitySlider.get(), step * kAgilityStep},
    };
    for (const auto& [slider, to] : bars) {
        if (!slider) continue;
        // Copied into a plain local because a lambda cannot capture a structured binding before
        // C++20.
        fc::Slider* s = slider;
        fc::Tweens::of(engine()).slider(
            s, [s] { return s->value(); }, [s](float v) { s->setValue(v); }, to, kSliderTime,
            s->handle().token());
    }
    // Writes the texts once from the values the sliders hold now, which need not be the targets
    // yet.
    OnSliderValueChange();
}

void MainMenuScript::OnSliderValueChange() {
    const std::pair<fc::Slider*, fc::Text*> bars[] = {
        {powerSlider.get(), powerText.get()},
        {healthSlider.get(), healthText.get()},
        {staminaSlider.get(), staminaText.get()},
        {agilitySlider.get(), agilityText.get()},
    };
    // A bar and its text are optional as a pair: if either is missing, that stat is skipped and
    // the others are still written.
    for (const auto& [slider, text] : bars)
        if (slider && text) text->text = statText(slider->value());
}

void MainMenuScript::OnClickRight() {
    // Stops at the last hero without wrapping: 3 goes to 4, and 4 stays.
    if (characterID <= 3) OnClickHero(characterID + 1);
}

void MainMenuScript::OnClickLeft() {
    // The new index has to lie in 0 to 3, so 4 goes to 3, 1 goes to 0, and 0 stays.
    if (characterID - 1 >= 0 && characterID - 1 <= 3) OnClickHero(characterID - 1);
}

void MainMenuScript::OnClickBuyCharacter() {
    menu::click(engine());
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->SelectedHero) return;
    // BuyHero() decides the purchase; when it returns false, the coins text and both buttons stay
    // as they were. Currency is read only afterwards, so the text shows the amount left after
    // buying.
    if (!gm->BuyHero(characterID)) return;
    menu::setNumber(playerCoinsTextMesh.get(), gm->Currency);
    setActive(buyBtn, false);
    setActive(playBtn, true);
}

void MainMenuScript::OnClickNext() {
    if (isNextClicked) return; // a second tap adds no second ad or event
    Panal::OnClickNext();
    menu::interstitialUnlessFirstRun(engine());
    menu::logEvent("Hero_Selected");
    HideCharacter();
}

void MainMenuScript::OnClickBack() {
    // Back opens the exit question instead of leaving the panel, so Panal::OnClickBack() is not
    // called. The model is switched off while the question is up.
    setActive(characterModelParent, false);
    if (fc::GameObject* question = backPanal.get()) {
        // The question and its parent are switched on together, and OnClickNo() has to switch off
        // the same two.
        if (fc::Transform* parent = question->transform().parent())
            parent->gameObject().setActive(true);
        question->setActive(true);
    }
    menu::interstitialUnlessFirstRun(engine());
    if (RemoteControl* rc = RemoteControl::Instance()) rc->ShowSquareBanner();
    menu::logEvent("Game_Exit");
}

void MainMenuScript::OnClickExit() {
    engine().app().quit();
}

void MainMenuScript::OnClickNo() {
    if (fc::GameObject* question = backPanal.get()) {
        if (fc::Transform* parent = question->transform().parent())
            parent->gameObject().setActive(false);
        question->setActive(false);
    }
    // Undoes the other two effects of OnClickBack(): the hidden model and the square banner.
    setActive(characterModelParent, true);
    if (RemoteControl* rc = RemoteControl::Instance()) rc->HideSquareBanner();
}
