#include "world/HelicopterIce.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "state/GameManager.h"
#include "world/HelicopterMoving.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int32_t, 3> kHelicopterMissions{8, 14, 28};

template <class T>
void disableOn(const fc::GameObject& o) {
    if (T* c = o.getComponent<T>()) c->setEnabled(false);
}

} // namespace

void HelicopterIce::describe(fc::ClassBuilder<HelicopterIce>& c) {
    registerIceFields(c, "heliMesh", &HelicopterIce::heliMesh, true);
    registerIceState(c);
    // The launcher sends its catch argument along; a call without one works the same.
    c.op("CheckLevel", &HelicopterIce::CheckLevelByName);
}

void HelicopterIce::beforeFreeze() {
    disableOn<HelicopterMoving>(gameObject());
    disableOn<fc::AudioSource>(gameObject());
    disableOn<fc::Animator>(gameObject());
}

void HelicopterIce::showShatter() {
    // IsGameEnded is never set by the game, so in practice the effect always shows.
    const GameManager* game = GameManager::Instance();
    if (!game || !game->IsGameEnded) IceFreeze::showShatter();
}

void HelicopterIce::CheckLevel() {
    if (std::ranges::find(kHelicopterMissions, selectedMission()) != kHelicopterMissions.end())
        destroyEffects();
}

void HelicopterIce::CheckLevelByName(const std::string&) {
    CheckLevel();
}
