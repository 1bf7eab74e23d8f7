#pragma once
// One playable hero of the built-in catalog. Id - 1 indexes the hero's character object and
// body material in the gameplay scene; Name prefixes its lock key.
#include "platform/core/Reflection.h"

#include <cstdint>
#include <string>
#include <utility>

struct HeroItem {
    int32_t Id = 0;   // 1..5
    std::string Name; // "IceHero1".."IceHero5"
    bool IsLocked = true;
    int32_t Price = 0;    // coins
    float Stamina = 0.0f; // 0..1, catalog value only
    float Power = 0.0f;   // 0..1, catalog value only
    float Health = 0.0f;  // 0..1, catalog value only

    HeroItem() = default;
    HeroItem(int32_t id, std::string name, bool isLocked, int32_t price, float stamina, float power,
             float health)
        : Id(id), Name(std::move(name)), IsLocked(isLocked), Price(price), Stamina(stamina),
          Power(power), Health(health) {}
    static void describe(fc::RecordBuilder<HeroItem>& r) {
        r.field("Id", &HeroItem::Id);
        r.field("Name", &HeroItem::Name);
        r.field("IsLocked", &HeroItem::IsLocked);
        r.field("Price", &HeroItem::Price);
        r.field("Stamina", &HeroItem::Stamina);
        r.field("Power", &HeroItem::Power);
        r.field("Health", &HeroItem::Health);
    }
};
