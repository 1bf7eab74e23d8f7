/*
 * Holds the levels, heroes and guns as constant tables and turns them into shared, mutable records
 * on request. The tables keep only the starting state; GameManager takes the lists in SetData and
 * then lays the saved unlocks over them in SetSavedStates. Row order matters, because list
 * positions serve as level, hero and gun indices. Names matter as well, since the settings keys
 * for locks and stars are built from them.
 */
#include "state/DataProvider.h"

#include <array>
#include <string_view>

namespace {

// The rows fill these fields by position, and six int32_t fields stand side by side, so swapping
// two of them still compiles. Level 5 reads as 0 cars, 2 people, 0 checkpoints, 300 seconds, 10000
// cash to collect and a reward of 2500.
struct LevelRow {
    int32_t id;
    // Views of string literals, which live as long as the program, let the table be constexpr.
    // Changing a name changes the level's settings keys, so progress saved under the old name is
    // no longer found.
    std::string_view name;
    // Starting state only: SetSavedStates clears this flag on the built record when the store says
    // unlocked, and never sets it.
    bool locked;
    int32_t carsToHit;
    int32_t peopleToHit;
    int32_t checkPoints;
    int32_t timeSeconds;
    int32_t cashToCollect;
    int32_t maxReward;
    std::string_view description;
};

// The row's position, not its id, is what BuyHero stores as the selected hero. Reordering rows
// would make a saved selection point at another hero.
struct HeroRow {
    int32_t id;
    std::string_view name;
    bool locked;
    int32_t price;
    float stamina;
    float power;
    float health;
};

// The three floats are filled by position as damage, accuracy, control, which is also the argument
// order of the GunItem constructor; keep the two in step.
struct GunRow {
    int32_t id;
    std::string_view name;
    bool locked;
    int32_t price;
    float damage;
    float accuracy;
    float control;
};

// Rewards climb by 500 a level, except the shipped values of level 24 (12500) and
// level 30 (155000), which are kept as they are.
// clang-format off
constexpr std::array<LevelRow, 30> kLevels{{
    {1, "Level1", false, 0, 0, 2, 1500, 0, 500,
     "MISSION 01\n Hi, its your training session, throw your rope\n to complete all checkpoints at city buildings!"},
    {2, "Level2", true, 0, 1, 2, 300, 0, 1000,
     "MISSION 02\n A Sniper is At Building Top. Use Your Superpower to Kill Him!!"},
    {3, "Level3", true, 2, 0, 0, 300, 0, 1500,
     "MISSION 03\n You Have Achieved Quelvar. Show Your ICE Attacking Skills by Hitting Two Cars!"},
    {4, "Level4", true, 1, 0, 0, 200, 0, 2000,
     "MISSION 04\n Robbers Robbed The Bank. They Are Leaving in The Car. Go Shoot the Car with ICE Attack!"},
    {5, "Level5", true, 0, 2, 0, 300, 10000, 2500,
     "MISSION 05\n Its the Bonus Mission Coins are Spotted on Roads Go Collect as much you can!"},
    {6, "Level6", true, 0, 1, 3, 300, 0, 3000,
     "MISSION 06\n A Gangster Snatched The Bag From a Person in The Street. Ride on Hoverboard to Catch Him!"},
    {7, "Level7", true, 0, 1, 3, 300, 0, 3500,
     "MISSION 07\n Criminals with Secret Documents at the Building Top. Go Get Helicopter Before They Leave!"},
    {8, "Level8", true, 0, 0, 12, 300, 0, 4000,
     "MISSION 08\n Bomb is Planted in Four vans at Different Places in the City. Go Vanish Their Evil Plan!"},
    {9, "Level9", true, 1, 0, 0, 300, 0, 4500,
     "MISSION 09\n Robbers Robbed The Shop. They Are Leaving in The Car. Go Shoot the Car with ICE Attack!"},
    {10, "Level10", true, 0, 0, 0, 300, 10000, 5000,
     "MISSION 10\n Its the Bonus Mission Coins are Spotted on Roads Go Collect as much you can!"},
    {11, "Level11", true, 0, 4, 3, 350, 0, 5500,
     "MISSION 11\n 4 GangSters are Robbing a Jewellery Shop Go Defeat them with Punch!"},
    {12, "Level12", true, 0, 4, 3, 150, 0, 6000,
     "MISSION 12\n A Building is on Fire City Needs your Help Go and Put Fire Down with your Ice Attack!"},
    {13, "Level13", true, 1, 0, 0, 150, 0, 6500,
     "MISSION 13\n A Van With Explosives is on loose Save the City Go hit !"},
    {14, "Level14", true, 0, 3, 3, 350, 0, 7000,
     "MISSION 14\n 3 Sucide Bombers are in City Go Stop them with Punches!"},
    {15, "Level15", true, 1, 0, 0, 150, 0, 7500,
     "MISSION 15\n A child is Abducted by Gangster Follow there car and Stop them!"},
    {16, "Level16", true, 1, 0, 0, 150, 0, 8000,
     "MISSION 16\n There is a Suspicious Van in The Town. Drive Hover Car to Catch The Before He Escaped!"},
    {17, "Level17", true, 5, 0, 0, 300, 0, 8500,
     "MISSION 17\n Criminal Cars Spotted At Different City Places. Use ICE Superpower to Hit The Criminal Cars!"},
    {18, "Level18", true, 1, 0, 0, 150, 0, 9000,
     "MISSION 18\n Gangsters Kidnapped a School Boy. Drive Hover Car to Follow Catch them with in the Given Time!"},
    {19, "Level19", true, 0, 2, 0, 150, 1500, 9500,
     "MISSION 19\n Multiple Stunts Awaiting You. Ride on The Hoverboard and Do City Stunts. Complete all the Stunts within Given Time!"},
    {20, "Level20", true, 0, 6, 0, 150, 0, 10000,
     "MISSION 20\n 6 Most Wanted Criminals Found in the City. They Are at Different Buildings. Find them Kill them All!"},
    {21, "Level21", true, 1, 0, 0, 150, 0, 10500,
     "MISSION 21\n A Loaded Truck with Heavy Explosives. Go Catch the Truck Driver Before He Escaped!"},
    {22, "Level22", true, 0, 3, 0, 150, 0, 11000,
     "MISSION 22\n 3 Terrorists Wearing Suicide Jackets. Go Find Them Kill Them before They Blast!"},
    {23, "Level23", true, 0, 0, 0, 150, 0, 11500,
     "MISSION 23\n A Building is on Fire. Rescue 2 People From The Top of The Building to Hospital!"},
    {24, "Level24", true, 0, 7, 0, 150, 0, 12500,
     "MISSION 24\n 7 Terrorists Attacked President Office. Go Kill All The Terrorists!"},
    {25, "Level25", true, 0, 10, 0, 150, 0, 13000,
     "MISSION 25\n 10 Gangsters are At Top of The Buildings. Throw Your Rope and Kill All Gangsters!"},
    {26, "Level26", true, 1, 0, 0, 150, 0, 13500,
     "MISSION 26\n Gangsters Looted the Gold Shop. Chase Gangsters Car to Catch Them in the Given Time!"},
    {27, "Level27", true, 0, 2, 0, 150, 0, 14000,
     "MISSION 27\n Gangsters House is Reported in the City. Follow The Map to Destroy Their House and Kill All Gangsters!"},
    {28, "Level28", true, 0, 0, 0, 150, 0, 14500,
     "MISSION 28\n Criminals with Secret Documents at the Building Top. Go Get Helicopter Before They Leave!"},
    {29, "Level29", true, 0, 0, 0, 150, 3000, 15000,
     "MISSION 29\n Find Hoverboard, Hover Bike, and Hover Car in the City to Perform Multiple Stunts and Collect 3000 Coins by Riding on Hoverboard, Driving Hover Bike and Hover Car!"},
    {30, "Level30", true, 0, 6, 0, 150, 0, 155000,
     "MISSION 30\n A Building in the City is Reported as City Mafia Building. Go Fight with Gangsters and Destroy the Building!"},
}};

// The first row must stay unlocked, because GameManager falls back to index 0 when the stored
// selection is out of range. Adding or removing a hero means changing the array size here and
// kHeroCount in GameManager.cpp too. Index 2, for example, is id 3, "IceHero3", at 50000 coins.
constexpr std::array<HeroRow, 5> kHeroes{{
    {1, "IceHero1", false,      0, 0.6f,  0.5f,  0.45f},
    {2, "IceHero2", true,   25000, 0.7f,  0.6f,  0.65f},
    {3, "IceHero3", true,   50000, 0.8f,  0.75f, 0.75f},
    {4, "IceHero4", true,  100000, 0.85f, 0.8f,  0.8f},
    {5, "IceHero5", true,  150000, 0.9f,  0.85f, 0.85f},
}};

// Every gun starts locked, so only a stored unlock opens one. The "Type: " prefix belongs to the
// name and therefore to the lock key, so it can't be trimmed for display here without losing saved
// unlocks.
constexpr std::array<GunRow, 3> kGuns{{
    {1, "Type: ShotGun", true, 2000, 0.7f, 0.6f,  0.65f},
    {2, "Type: Sniper",  true, 3000, 0.8f, 0.75f, 0.8f},
    {3, "Type: Rifle",   true, 5000, 0.8f, 0.75f, 0.8f},
}};
// clang-format on

} // namespace

// Walks the table in order, so element 0 is level 1 and element 29 is level 30. SetSavedStates
// relies on this when it takes elements 0 and 1 as the first two levels.
std::vector<std::shared_ptr<LevelItem>> DataProvider::GetLevelsDataList() {
    std::vector<std::shared_ptr<LevelItem>> list;
    list.reserve(kLevels.size());
    for (const LevelRow& r : kLevels) {
        // The views are copied into std::string, so each record owns its text. Shared ownership
        // lets a holder such as SelectedLevel keep its record after the list is replaced, but that
        // record then no longer follows changes made to the new list.
        list.push_back(std::make_shared<LevelItem>(
            r.id, std::string(r.name), r.locked, r.carsToHit, r.peopleToHit, r.checkPoints,
            r.timeSeconds, r.cashToCollect, r.maxReward, std::string(r.description)));
    }
    return list;
}

// The result keeps table order, so a position in it can be compared directly with the stored hero
// index: position 0 is the free hero and position 4 the dearest, at 150000.
std::vector<std::shared_ptr<HeroItem>> DataProvider::GetVehiclesDataList() {
    std::vector<std::shared_ptr<HeroItem>> list;
    list.reserve(kHeroes.size());
    for (const HeroRow& r : kHeroes) {
        list.push_back(std::make_shared<HeroItem>(r.id, std::string(r.name), r.locked, r.price,
                                                  r.stamina, r.power, r.health));
    }
    return list;
}

// Builds fresh gun records with the table's lock flags; saved unlocks are not read here, so a
// caller other than GameManager sees all three guns locked.
std::vector<std::shared_ptr<GunItem>> DataProvider::GetGunsDataList() {
    std::vector<std::shared_ptr<GunItem>> list;
    list.reserve(kGuns.size());
    for (const GunRow& r : kGuns) {
        list.push_back(std::make_shared<GunItem>(r.id, std::string(r.name), r.locked, r.price,
                                                 r.damage, r.accuracy, r.control));
    }
    return list;
}
