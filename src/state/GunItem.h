#pragma once
// One gun of the built-in catalog; only its lock flag is used in play.
#include "platform/core/Reflection.h"

#include <cstdint>
#include <string>
#include <utility>

struct GunItem {
    int32_t Id = 0;
    std::string Name; // also the prefix of its lock key, e.g. "Type: ShotGun"
    bool IsLocked = true;
    int32_t Price = 0; // coins
    float Damage = 0.0f;
    float Accuracy = 0.0f;
    float Control = 0.0f;

    GunItem() = default;
    GunItem(int32_t id, std::string name, bool isLocked, int32_t price, float damage,
            float accuracy, float control)
        : Id(id), Name(std::move(name)), IsLocked(isLocked), Price(price), Damage(damage),
          Accuracy(accuracy), Control(control) {}
    static void describe(fc::RecordBuilder<GunItem>& r) {
        r.field("Id", &GunItem::Id);
        r.field("Name", &GunItem::Name);
        r.field("IsLocked", &GunItem::IsLocked);
        r.field("Price", &GunItem::Price);
        r.field("Damage", &GunItem::Damage);
        r.field("Accuracy", &GunItem::Accuracy);
        r.field("Control", &GunItem::Control);
    }
};
