#pragma once
// One level of the built-in catalog. The game state keeps these for the whole run and
// flips IsLocked as levels are unlocked; level setup overwrites some target counts.
#include "platform/core/Reflection.h"

#include <cstdint>
#include <string>
#include <utility>

struct LevelItem {
    int32_t Id = 0;       // 1..30; Id - 1 is the index in the catalog list
    std::string Name;     // "Level1".."Level30"; prefix of the level's settings keys
    bool IsLocked = true; // only level 1 starts open
    int32_t TotalCarsToHit = 0;
    int32_t TotalPeopleToHit = 0;
    int32_t TotalCheckPoints = 0;
    int32_t TimeSeconds = 0;   // time limit
    int32_t CashToCollect = 0; // coins to collect
    int32_t MaxReward = 0;     // base coin reward paid on completion
    std::string Description;   // briefing text, "\n" separates its lines

    LevelItem() = default;
    LevelItem(int32_t id, std::string name, bool isLocked, int32_t totalCarsToHit,
              int32_t totalPeopleToHit, int32_t totalCheckPoints, int32_t timeSeconds,
              int32_t cashToCollect, int32_t maxReward, std::string description)
        : Id(id), Name(std::move(name)), IsLocked(isLocked), TotalCarsToHit(totalCarsToHit),
          TotalPeopleToHit(totalPeopleToHit), TotalCheckPoints(totalCheckPoints),
          TimeSeconds(timeSeconds), CashToCollect(cashToCollect), MaxReward(maxReward),
          Description(std::move(description)) {}
    static void describe(fc::RecordBuilder<LevelItem>& r) {
        r.field("Id", &LevelItem::Id);
        r.field("Name", &LevelItem::Name);
        r.field("IsLocked", &LevelItem::IsLocked);
        r.field("TotalCarsToHit", &LevelItem::TotalCarsToHit);
        r.field("TotalPeopleToHit", &LevelItem::TotalPeopleToHit);
        r.field("TotalCheckPoints", &LevelItem::TotalCheckPoints);
        r.field("TimeSeconds", &LevelItem::TimeSeconds);
        r.field("CashToCollect", &LevelItem::CashToCollect);
        r.field("MaxReward", &LevelItem::MaxReward);
        r.field("Description", &LevelItem::Description);
    }
};
