#pragma once
// The looks a procedural character can wear: proportions, colours and the few extras
// (cape, emblem, hat, skirt...) that tell a hero from a police officer at a glance.
#include "platform/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace fc {

enum class CharacterKind { Hero, Rider, Man, Woman, Child, Gangster, Police };

enum class Headwear { None, Hair, LongHair, PoliceCap, Fedora, Beanie, Helmet };

struct CharacterLook {
    std::string name;
    CharacterKind kind = CharacterKind::Man;
    float height = 1.8f; // metres, feet to crown; the skeleton scales to it
    float girth = 1.0f;  // widens torso and limbs
    float headScale = 1.0f;
    Color skin{0.87f, 0.69f, 0.55f, 1};
    Color hair{0.2f, 0.13f, 0.08f, 1};
    Color top{0.5f, 0.5f, 0.5f, 1};
    Color sleeves{0.5f, 0.5f, 0.5f, 1}; // upper and lower arms
    Color bottom{0.2f, 0.22f, 0.3f, 1};
    Color shoes{0.12f, 0.1f, 0.1f, 1};
    Color hands{0.87f, 0.69f, 0.55f, 1};
    Color accent{1, 1, 1, 1}; // emblem, belt, badge, mask
    Color cape{0, 0, 0, 0};   // alpha 0: no cape
    bool emblem = false;
    bool mask = false;    // a band over the eyes
    bool goggles = false; // riders
    bool skirt = false;
    bool shortSleeves = false;
    bool sunglasses = false;
    Headwear headwear = Headwear::Hair;
    std::string controller; // the animation controller this look plays by default

    bool hasCape() const { return cape.a > 0; }
};

// Every look, heroes first ("hero1".."hero5"), then riders, civilians, gangsters, police.
const std::vector<CharacterLook>& characterLooks();
// The look of that name, or null.
const CharacterLook* findCharacterLook(std::string_view name);
// The hero skin of a hero id 1..5 (the order of the hero selection); out of range: hero1.
const CharacterLook& heroLook(int heroId);

} // namespace fc
