#pragma once
// Small shared pieces of the level set-up and the gameplay screen: the mode of the running
// level, null-safe show/hide of scene references, and the time reset every scene load does.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

class GameManager;
class RemoteControl;
class SoundManager;

namespace levelsetup {

enum class PlayMode { Career, Tutorial, OpenWorld };

// The mode chosen in the menu; career when there is no game state.
PlayMode playMode(const GameManager* gm);

inline void setShown(const fc::Handle<fc::GameObject>& object, bool shown) {
    if (fc::GameObject* o = object.get()) o->setActive(shown);
}

inline fc::GameObject* at(const std::vector<fc::Handle<fc::GameObject>>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// Time scale 1 and the normal physics step: a pause or a slow motion must not outlive the
// scene that started it.
void resetTime(fc::Engine& engine);

// The persistent services; null when the scene runs without them.
RemoteControl* remote();
SoundManager* sound();

// Moves the game state to the level after the one played: the following catalog entry of the
// selected level (or of selectedMission when none is selected), none past the last level.
void advanceToNextLevel(GameManager& gm);

// SetCheckPoints on every coin collector of `vehicle` (none: nothing happens).
void setCheckPoints(fc::GameObject* vehicle);

// Levels whose goal is hitting cars: their target count is one car.
bool isCarsHitLevel(int32_t levelId);

constexpr int kMainMenuScene = 1;
constexpr int kGameplayScene = 2;
constexpr float kNormalPhysicsStep = 0.02f;

} // namespace levelsetup
