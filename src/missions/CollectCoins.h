#pragma once
// The coin and checkpoint collector on the level's vehicles: coins add to the level's
// collected cash; checkpoints step through the level's list and the arrow, and with one left
// the level's main part starts.
#include "level/CoinCollector.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace fc {
class ParticleSystem;
}

class CollectCoins : public fc::Component, public CoinCollector {
    FC_COMPONENT(CollectCoins, fc::Component)
public:
    fc::Handle<fc::ParticleSystem> CoinParticle;
    std::vector<fc::Handle<fc::GameObject>> CheckPoints;
    int32_t TotalCheckPoints = 0;
    int32_t CurrentCheckPoint = 0;

    static constexpr int32_t kCoinCash = 50;

    void SetCheckPoints() override;
    void UpdateNextCheckPoints();

    void onTriggerEnter(fc::Collider& other) override;
};
