/*
 * Checks the built-in lists of levels, heroes and guns: ids, names, locks, prices and rewards.
 * Each test asks DataProvider for its own lists and shares nothing with the others, so they can
 * run in any order. For levels and heroes the id is the list index plus one, and several tests
 * lean on that to reach a record directly. The last test edits one set of records and builds a
 * second to show that the two are independent.
 */
#include "state/DataProvider.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(DataProviderTest, LevelsRunOneToThirtyInOrderWithOnlyTheFirstOpen) {
    const auto levels = DataProvider::GetLevelsDataList();
    ASSERT_EQ(levels.size(), 30u);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        // Fatal on purpose: the checks after it dereference the pointer.
        ASSERT_NE(levels[i], nullptr);
        EXPECT_EQ(levels[i]->Id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(levels[i]->Name, "Level" + std::to_string(i + 1));
        EXPECT_EQ(levels[i]->IsLocked, i != 0);
    }
}

TEST(DataProviderTest, EachDescriptionIsHeadedByItsOwnMissionNumber) {
    const auto levels = DataProvider::GetLevelsDataList();
    for (const auto& level : levels) {
        // Pads to two digits, so level 7 looks for "07" and level 12 for "12".
        const std::string number = (level->Id < 10 ? "0" : "") + std::to_string(level->Id);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: 0 on a match, npos otherwise.
        EXPECT_EQ(level->Description.rfind("MISSION " + number + "\n ", 0), 0u)
            << "level " << level->Id << ": " << level->Description;
    }
}

TEST(DataProviderTest, DescriptionsKeepTheirOriginalWordingAndLineBreaks) {
    const auto levels = DataProvider::GetLevelsDataList();
    // Matches the word as the data spells it, so a corrected spelling in the catalog fails here.
    EXPECT_NE(levels[2]->Description.find("Quelvar"), std::string::npos);
    EXPECT_NE(levels[13]->Description.find("Sucide"), std::string::npos);
    // One break follows the heading and one follows "your rope".
    EXPECT_EQ(std::count(levels[0]->Description.begin(), levels[0]->Description.end(), '\n'), 2);
    EXPECT_EQ(levels[0]->Description, "MISSION 01\n Hi, its your training session, throw your "
                                      "rope\n to complete all checkpoints at city buildings!");
}

// Each level pays 500 more than the one before, except the two shipped outliers: level 24
// jumps by 1000 (12500) and level 30 pays 155000.
TEST(DataProviderTest, RewardsRiseByFiveHundredExceptLevelsTwentyFourAndThirty) {
    const auto levels = DataProvider::GetLevelsDataList();
    EXPECT_EQ(levels.front()->MaxReward, 500);
    for (size_t i = 1; i < levels.size(); ++i) {
        const int32_t id = levels[i]->Id;
        // Level 30 is left out of the step rule because its step is 155000 - 15000 = 140000.
        if (id == 30) continue;
        // From 500 at level 1 the steps reach 11500 at level 23; the 1000 step makes 12500 at
        // level 24, and five more steps of 500 make 15000 at level 29.
        const int32_t step = id == 24 ? 1000 : 500;
        EXPECT_EQ(levels[i]->MaxReward - levels[i - 1]->MaxReward, step) << "level " << id;
    }
    EXPECT_EQ(levels[23]->MaxReward, 12500);
    EXPECT_EQ(levels[29]->MaxReward, 155000);
}

// The rows below fill these fields by position, so reordering them changes what each number is
// compared with.
struct LevelCase {
    int32_t id;
    int32_t cars, people, checkPoints, time, cash, reward;
};

TEST(DataProviderTest, LevelRowsMatchTheCatalog) {
    // Read {5, 0, 2, 0, 300, 10000, 2500} as level 5: no cars, 2 people, no checkpoints, 300
    // seconds, 10000 cash to collect and a reward of 2500.
    const LevelCase cases[] = {
        {1, 0, 0, 2, 1500, 0, 500},      {5, 0, 2, 0, 300, 10000, 2500},
        {8, 0, 0, 12, 300, 0, 4000},     {24, 0, 7, 0, 150, 0, 12500},
        {29, 0, 0, 0, 150, 3000, 15000}, {30, 0, 6, 0, 150, 0, 155000},
    };
    const auto levels = DataProvider::GetLevelsDataList();
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.id));
        // Level 30 sits at index 29; this holds only while the list stays in id order without
        // gaps.
        const LevelItem& l = *levels[static_cast<size_t>(c.id - 1)];
        EXPECT_EQ(l.TotalCarsToHit, c.cars);
        EXPECT_EQ(l.TotalPeopleToHit, c.people);
        EXPECT_EQ(l.TotalCheckPoints, c.checkPoints);
        EXPECT_EQ(l.TimeSeconds, c.time);
        EXPECT_EQ(l.CashToCollect, c.cash);
        EXPECT_EQ(l.MaxReward, c.reward);
    }
}

TEST(DataProviderTest, FiveHeroesWithOnlyTheFirstOpenAndFree) {
    const auto heroes = DataProvider::GetVehiclesDataList();
    ASSERT_EQ(heroes.size(), 5u);
    for (size_t i = 0; i < heroes.size(); ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        EXPECT_EQ(heroes[i]->Id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(heroes[i]->Name, "IceHero" + std::to_string(i + 1));
        EXPECT_EQ(heroes[i]->IsLocked, i != 0);
        // Compares two truth values, so it also demands a non-zero price for every hero after the
        // first.
        EXPECT_EQ(heroes[i]->Price == 0, i == 0);
    }
    const HeroItem& first = *heroes.front();
    EXPECT_FLOAT_EQ(first.Stamina, 0.6f);
    EXPECT_FLOAT_EQ(first.Power, 0.5f);
    EXPECT_FLOAT_EQ(first.Health, 0.45f);
    const HeroItem& last = *heroes.back();
    EXPECT_EQ(last.Price, 150000);
    EXPECT_FLOAT_EQ(last.Stamina, 0.9f);
    EXPECT_FLOAT_EQ(last.Power, 0.85f);
    EXPECT_FLOAT_EQ(last.Health, 0.85f);
}

TEST(DataProviderTest, ThreeGunsAllLocked) {
    const auto guns = DataProvider::GetGunsDataList();
    ASSERT_EQ(guns.size(), 3u);
    for (const auto& gun : guns)
        EXPECT_TRUE(gun->IsLocked) << gun->Name;
    const GunItem& first = *guns.front();
    EXPECT_EQ(first.Id, 1);
    EXPECT_EQ(first.Name, "Type: ShotGun");
    EXPECT_EQ(first.Price, 2000);
    EXPECT_FLOAT_EQ(first.Damage, 0.7f);
    EXPECT_FLOAT_EQ(first.Accuracy, 0.6f);
    EXPECT_FLOAT_EQ(first.Control, 0.65f);
    const GunItem& last = *guns.back();
    EXPECT_EQ(last.Id, 3);
    EXPECT_EQ(last.Name, "Type: Rifle");
    EXPECT_EQ(last.Price, 5000);
}

// The game state unlocks and edits its lists in place; that must never leak into a later build.
TEST(DataProviderTest, EveryCallBuildsFreshRecords) {
    auto levels = DataProvider::GetLevelsDataList();
    auto heroes = DataProvider::GetVehiclesDataList();
    auto guns = DataProvider::GetGunsDataList();
    // These edits go through the pointers into the records themselves, so a record shared between
    // calls would show them in the second build.
    levels[1]->IsLocked = false;
    levels[1]->TotalCarsToHit = 99;
    heroes[1]->IsLocked = false;
    guns[0]->IsLocked = false;

    const auto levels2 = DataProvider::GetLevelsDataList();
    const auto heroes2 = DataProvider::GetVehiclesDataList();
    const auto guns2 = DataProvider::GetGunsDataList();
    // Compares addresses. The first lists are still alive here, so a new record cannot have reused
    // an old one's memory.
    EXPECT_NE(levels2[1], levels[1]);
    EXPECT_TRUE(levels2[1]->IsLocked);
    // The catalog count for level 2 is 0, so a 99 here would be the edit made above.
    EXPECT_EQ(levels2[1]->TotalCarsToHit, 0);
    EXPECT_NE(heroes2[1], heroes[1]);
    EXPECT_TRUE(heroes2[1]->IsLocked);
    EXPECT_NE(guns2[0], guns[0]);
    EXPECT_TRUE(guns2[0]->IsLocked);
}

} // namespace
