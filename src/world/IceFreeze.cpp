#include "world/IceFreeze.h"

#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {

void showEffect(const fc::Handle<fc::GameObject>& fx, bool on) {
    if (fc::GameObject* o = fx.get(); o && !o->isBeingDestroyed()) o->setActive(on);
}

void detachEffect(const fc::Handle<fc::GameObject>& fx) {
    if (fc::GameObject* o = fx.get(); o && !o->isBeingDestroyed())
        o->transform().setParent(nullptr);
}

bool destroyEffect(fc::Engine& engine, const fc::Handle<fc::GameObject>& fx) {
    fc::GameObject* o = fx.get();
    if (!o || o->isBeingDestroyed()) return false;
    engine.destroy(o);
    return true;
}

} // namespace

void IceFreeze::describe(fc::ClassBuilder<IceFreeze>& c) {
    c.op("FreezeThis", &IceFreeze::FreezeThis);
    c.op("FadeOut", &IceFreeze::FadeOut);
}

std::string IceFreeze::who() const {
    return std::string(classInfo().name) + " on \"" + gameObject().name + "\"";
}

// Hidden at creation rather than at the first frame, so that a live car or person, whose
// component sleeps disabled until the ice throw, does not show its ice meanwhile.
void IceFreeze::onCreate() {
    if (!freezeFX || !shatterFX)
        fc::logError(who() + ": freezeFX or shatterFX is not set; the freeze shows no effect");
    if (canFreezeNow) return;
    showEffect(freezeFX, false);
    showEffect(shatterFX, false);
}

void IceFreeze::onStart() {
    // A freeze that came first (a live car or person enabled by the ice throw) has already
    // run; its step here would only hide the effect just shown.
    if (!canFreezeNow) startStep();
}

void IceFreeze::FreezeThis() {
    if (canFreezeNow) return;
    if (!enabled()) setEnabled(true); // a live car or person carries its component disabled
    beforeFreeze();
    canFreezeNow = true;
    detachEffect(freezeFX);
    detachEffect(shatterFX);
    showEffect(freezeFX, true);
    paintIce();
    startSequence(FreezeWait());
    startFade = true;
    invoke("FadeOut", frozenWaitTime + fadeOutDelay());
    afterFreeze();
}

fc::MeshRenderer* IceFreeze::meshToIce() {
    fc::MeshRenderer* m = mainMesh().get();
    if (!m) fc::logError(who() + ": no main mesh to turn to ice");
    return m;
}

void IceFreeze::paintIce() {
    if (fc::MeshRenderer* m = meshToIce()) m->setMaterial(freezeMaterial);
    for (const auto& child : childMeshes)
        if (fc::MeshRenderer* m = child.get()) m->setMaterial(freezeMaterial);
}

fc::Sequence IceFreeze::FreezeWait() {
    co_await fc::WaitSeconds{frozenWaitTime};
    freezeWait = true;
    showShatter();
}

void IceFreeze::showShatter() {
    showEffect(shatterFX, true);
}

void IceFreeze::FadeOut() {
    if (logsDestroy()) fc::logInfo("Destroy");
    engine().destroy(&gameObject());
}

void IceFreeze::destroyEffects() {
    if (destroyEffect(engine(), freezeFX)) fc::logInfo("DestroyFreeze");
    destroyEffect(engine(), shatterFX);
}

void IceFreeze::countTowards(int32_t& total, int32_t target) {
    ++total;
    if (total == target) destroyEffects();
}

int32_t IceFreeze::selectedMission() {
    const LevelManager* level = LevelManager::Instance();
    return level ? level->SelectedMission : 0;
}
