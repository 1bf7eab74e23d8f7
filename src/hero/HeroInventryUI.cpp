/*
 * Runs the weapon picker panel. Each entry's click handler passes a fixed index to Select, 0 for
 * the punch and 1 to 5 for the guns, and Select redraws the panel and records the index in
 * selectedGun. That index addresses inventryObjs, allHighlights and allImages alike, so the three
 * lists must keep the same order. The unlock flags are a separate path, read from the settings
 * store at start and again whenever the panel opens.
 */
#include "hero/HeroInventryUI.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Image.h"
#include "state/GameManager.h"
#include "state/StoreKeys.h"

namespace {

void invShow(const fc::Handle<fc::GameObject>& o, bool on) {
    if (fc::GameObject* g = o.get()) g->setActive(on);
}

fc::Image* invPicture(const fc::Handle<fc::GameObject>& entry) {
    fc::GameObject* o = entry.get();
    return o ? o->getComponentInChildren<fc::Image>(true) : nullptr;
}

// The entry's selection mark: its first child.
fc::GameObject* invMark(const fc::Handle<fc::GameObject>& entry) {
    // An unset entry or one without children yields null, so the callers test the result.
    fc::GameObject* o = entry.get();
    if (!o || o->transform().children().empty()) return nullptr;
    return &o->transform().children().front()->gameObject();
}

// A stored unlock flag; a missing key is created with 0.
bool invUnlocked(fc::SettingsStore& store, const IntKey& key) {
    if (!store.hasKey(key.name)) store.setInt(key.name, 0);
    // Only the value 1 counts as unlocked; any other stored number reads as locked.
    return store.getInt(key.name) == 1;
}

} // namespace

void HeroInventryUI::describe(fc::ClassBuilder<HeroInventryUI>& c) {
    using T = HeroInventryUI;
    c.field("inventryUi", &T::inventryUi);
    c.field("inventryObjs", &T::inventryObjs);
    c.field("allHighlights", &T::allHighlights);
    c.field("allImages", &T::allImages);
    c.field("selectedImage", &T::selectedImage);
    c.field("actionBtn", &T::actionBtn);
    c.field("punch", &T::punch);
    c.field("shoot", &T::shoot);
    c.field("selectedGun", &T::selectedGun);
    c.field("isHandGunUnlocked", &T::isHandGunUnlocked);
    c.field("isRiffleUnlocked", &T::isRiffleUnlocked);
    c.field("isShotGunUnlocked", &T::isShotGunUnlocked);
    c.field("isSniperUnlocked", &T::isSniperUnlocked);
    c.field("isRocketUnlocked", &T::isRocketUnlocked);
    c.field("isInventryOpened", &T::isInventryOpened);
    c.op("OnClickInventry", &T::OnClickInventry);
    c.op("OnClickPunch", &T::OnClickPunch);
    c.op("OnClickPistol", &T::OnClickPistol);
    c.op("OnClickRifel", &T::OnClickRifel);
    c.op("OnClickShotGun", &T::OnClickShotGun);
    c.op("OnClickSniper", &T::OnClickSniper);
    c.op("OnClickRocketLauncher", &T::OnClickRocketLauncher);
    c.op("OnClickEquip", &T::OnClickEquip);
    c.op("CheckUnlockedGuns", &T::CheckUnlockedGuns);
    c.op("ShowImage", &T::ShowImage);
}

void HeroInventryUI::onStart() {
    fc::SettingsStore& store = engine().store();
    // The four guns count as unlocked on every start; the rocket launcher keeps its key.
    for (const IntKey* key : {&storekeys::HandGunLock, &storekeys::RiffleLock,
                              &storekeys::ShotGunLock, &storekeys::SniperLock})
        store.setInt(key->name, 1);
    // Must follow the writes above, so that the four guns are read back as unlocked.
    CheckUnlockedGuns();
}

void HeroInventryUI::CheckUnlockedGuns() {
    fc::SettingsStore& store = engine().store();
    // The flags are only raised here: a key that does not hold 1 leaves its flag as it was, so a
    // flag already true stays true.
    if (invUnlocked(store, storekeys::HandGunLock)) isHandGunUnlocked = true;
    if (invUnlocked(store, storekeys::RiffleLock)) isRiffleUnlocked = true;
    if (invUnlocked(store, storekeys::ShotGunLock)) isShotGunUnlocked = true;
    if (invUnlocked(store, storekeys::SniperLock)) isSniperUnlocked = true;
    if (invUnlocked(store, storekeys::RocketLock)) isRocketUnlocked = true;
}

void HeroInventryUI::OnClickInventry() {
    invShow(inventryUi, true);
    CheckUnlockedGuns();
    const GameManager* gm = GameManager::Instance();
    // Entry 1, the pistol, is switched on here when there is no game manager or its SelectedLevel
    // is unset. The size test keeps a shorter list from being indexed past its end.
    if ((!gm || !gm->SelectedLevel) && inventryObjs.size() > 1) invShow(inventryObjs[1], true);
}

// Shared by all the entry buttons. It does not look up the previous choice: it clears every mark
// and highlight and then sets those of the new entry, so choosing the same entry twice gives the
// same result.
void HeroInventryUI::Select(int32_t entry) {
    for (const auto& o : inventryObjs)
        if (fc::GameObject* mark = invMark(o)) mark->setActive(false);
    for (const auto& h : allHighlights)
        invShow(h, false);
    const auto k = static_cast<size_t>(entry);
    // The sign is tested as well as the size, and each list is checked on its own, so a list
    // shorter than the others just skips its part.
    if (entry >= 0 && k < allHighlights.size()) invShow(allHighlights[k], true);
    if (entry >= 0 && k < inventryObjs.size()) {
        if (fc::GameObject* mark = invMark(inventryObjs[k])) mark->setActive(true);
        fc::Image* to = selectedImage.get();
        // Sprite and colour are copied together so that the preview keeps the entry's tint. If
        // either image is absent, the preview keeps its last picture.
        if (const fc::Image* from = invPicture(inventryObjs[k]); to && from) {
            to->sprite = from->sprite;
            to->color = from->color;
        }
    }
    ShowImage(entry);
    selectedGun = entry;
    // Entry 0 puts the punch picture on the action button, and any other index the shared shoot
    // picture, so the button does not tell the guns apart.
    const fc::Image* pic = (entry == 0 ? punch : shoot).get();
    if (fc::Image* btn = actionBtn.get(); btn && pic) {
        btn->sprite = pic->sprite;
        btn->color = pic->color;
    }
}

void HeroInventryUI::ShowImage(int32_t indexOfGun) {
    // Visits the whole list, so the picture shown before is hidden in the same pass. ShowImage(2)
    // leaves only allImages[2] on, and an index outside the list hides them all. Called by itself
    // it does not change selectedGun.
    for (size_t i = 0; i < allImages.size(); ++i)
        invShow(allImages[i], static_cast<int32_t>(i) == indexOfGun);
}

void HeroInventryUI::OnClickPunch() {
    Select(0);
}
void HeroInventryUI::OnClickPistol() {
    Select(1);
}
void HeroInventryUI::OnClickRifel() {
    Select(2);
}
void HeroInventryUI::OnClickShotGun() {
    Select(3);
}
void HeroInventryUI::OnClickSniper() {
    Select(4);
}
void HeroInventryUI::OnClickRocketLauncher() {
    Select(5);
}

void HeroInventryUI::OnClickEquip() {
    // Only closes the panel: Select already recorded the choice when the entry was clicked.
    invShow(inventryUi, false);
}
