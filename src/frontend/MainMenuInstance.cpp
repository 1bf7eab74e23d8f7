/*
 * Keeps one registered manager for the menu, which prepares the settings keys when created and the
 * panel, sounds and ad timer when started. Other code reaches it through Instance(), which is null
 * while none is registered. A transition fades blackPanal to opaque and schedules the fade back.
 */
#include "frontend/MainMenuInstance.h"

#include "frontend/MainMenuScript.h"
#include "frontend/MenuServices.h"
#include "frontend/Panal.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/RemoteControl.h"

fc::Handle<MainMenuInstance> MainMenuInstance::instance_;

void MainMenuInstance::describe(fc::ClassBuilder<MainMenuInstance>& c) {
    c.field("blackPanal", &MainMenuInstance::blackPanal);
    c.field("characterPrices", &MainMenuInstance::characterPrices);
    c.field("allPanals", &MainMenuInstance::allPanals);
    c.field("mainMenu", &MainMenuInstance::mainMenu);
    c.field("playerCoins", &MainMenuInstance::playerCoins);
    c.field("character1Lock", &MainMenuInstance::character1Lock);
    c.field("character2Lock", &MainMenuInstance::character2Lock);
    c.field("character3Lock", &MainMenuInstance::character3Lock);
    c.field("character4Lock", &MainMenuInstance::character4Lock);
    c.field("character5Lock", &MainMenuInstance::character5Lock);
    c.field("levelLock", &MainMenuInstance::levelLock);
    c.field("selectedHero", &MainMenuInstance::selectedHero);
    c.field("selectedLevel", &MainMenuInstance::selectedLevel);
    c.op("ShowScreenEffect", &MainMenuInstance::ShowScreenEffect);
    c.op("HideBlackScreen", &MainMenuInstance::HideBlackScreen);
    c.op("UpdateCoinsText", &MainMenuInstance::UpdateCoinsText);
    c.op("InitializeSavedKeys", &MainMenuInstance::InitializeSavedKeys);
}

MainMenuInstance* MainMenuInstance::Instance() {
    return instance_.get();
}

void MainMenuInstance::onCreate() {
    if (!instance_) {
        instance_ = handleAs<MainMenuInstance>();
    } else if (instance_.get() != this) {
        engine().destroy(this);
        return;
    }
    // Only the registered instance gets here, since a duplicate has already returned.
    InitializeSavedKeys();
}

void MainMenuInstance::onDestroy() {
    // A duplicate is destroyed too, and it must not clear the handle of the instance that stays.
    if (instance_.get() == this) instance_ = {};
}

void MainMenuInstance::InitializeSavedKeys() {
    fc::SettingsStore& store = engine().store();
    // Only missing keys get 0, so saved coins, locks and selections survive each visit to the
    // menu.
    for (const std::string* key :
         {&playerCoins, &character1Lock, &character2Lock, &character3Lock, &character4Lock,
          &character5Lock, &levelLock, &selectedHero, &selectedLevel})
        if (!store.hasKey(*key)) store.setInt(*key, 0);
    // Written on every call, not just when missing, so the first hero's key is 1 whatever was
    // stored.
    store.setInt(character1Lock, 1);
}

void MainMenuInstance::onStart() {
    if (MainMenuScript* m = mainMenu.get()) m->gameObject().setActive(true);
    menu::sound(engine(), "StopGamePlayLoop");
    menu::sound(engine(), "StartMainMenuLoop");
    if (RemoteControl* rc = RemoteControl::Instance()) rc->StopRandomAd();
}

void MainMenuInstance::fadeTo(float alpha) {
    fc::GameObject* o = blackPanal.get();
    fc::Image* image = o ? o->getComponent<fc::Image>() : nullptr;
    if (!image) return;
    // The closures hold a raw pointer to the image, so they may run only while it lives. The
    // getter supplies the current alpha as the starting point.
    fc::Tweens::of(engine()).fade(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha,
        kFadeTime, image->handle().token());
}

void MainMenuInstance::ShowScreenEffect() {
    fadeTo(1);
    // The delay equals the fade time, so the screen is black at about 0.5 s and clear at about 1
    // s. The string must match the operation name in describe().
    invoke("HideBlackScreen", kFadeTime);
}

void MainMenuInstance::HideBlackScreen() {
    fadeTo(0);
}

void MainMenuInstance::UpdateCoinsText() {
    for (const auto& p : allPanals)
        if (Panal* panel = p.get()) panel->UpdateCoinText();
}
