/*
 * Holds the table of character looks and the lookups into it. Small makers fill in what a hero, a
 * rider or a civilian has in common, and the table builder then adjusts single entries. The table
 * is built on the first request and shared by every caller afterwards. Hero lookup goes by
 * position rather than by name, so the five heroes must stay first and in order.
 */
#include "content/characters/CharacterLook.h"

namespace fc {

namespace {

// Maps channels of 0..255 to 0..1, so 255 gives 1.0. Alpha is 1, which means that a cape colour
// made here counts as a cape; a look without one needs Color{0, 0, 0, 0}.
Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

// A hero suit: one main colour, a second for boots, gloves and emblem, a cape or not.
CharacterLook hero(const char* name, Color suit, Color trim, Color cape, Color hair) {
    // Skin is not set and keeps the struct's default; the hands take the trim colour, as gloves.
    CharacterLook l;
    l.name = name;
    l.kind = CharacterKind::Hero;
    l.height = 1.86f;
    l.girth = 1.12f;
    l.top = l.sleeves = l.bottom = suit;
    l.shoes = l.hands = l.accent = trim;
    l.cape = cape;
    l.hair = hair;
    l.emblem = true;
    l.mask = true;
    l.controller = "hero";
    return l;
}

// A rider wears the hero's suit with goggles and a helmet.
CharacterLook rider(const CharacterLook& h, const char* name) {
    CharacterLook l = h;
    l.name = name;
    l.kind = CharacterKind::Rider;
    // Alpha 0 makes hasCape() false; without this line the hero's cape would carry over with the
    // copy.
    l.cape = {0, 0, 0, 0};
    l.mask = false;
    l.goggles = true;
    l.headwear = Headwear::Helmet;
    l.controller = "rider_board";
    return l;
}

// Bare hands take the skin colour and sleeves the top's. Only the Woman kind gets its own height,
// girth and hair here; other kinds keep the struct's defaults, so a child's size has to be set by
// the caller.
CharacterLook civilian(const char* name, CharacterKind kind, Color skin, Color hairColour,
                       Color top, Color bottom, Color shoes) {
    CharacterLook l;
    l.name = name;
    l.kind = kind;
    l.skin = l.hands = skin;
    l.hair = hairColour;
    l.top = l.sleeves = top;
    l.bottom = bottom;
    l.shoes = shoes;
    l.controller = "people";
    if (kind == CharacterKind::Woman) {
        l.height = 1.68f;
        l.girth = 0.9f;
        l.headwear = Headwear::LongHair;
    }
    return l;
}

std::vector<CharacterLook> makeLooks() {
    std::vector<CharacterLook> v;
    // Heroes: ice blue with a white cape, crimson with gold, emerald with an emblem only,
    // violet with a silver cape, and orange with a black emblem.
    v.push_back(
        hero("hero1", rgb(40, 110, 215), rgb(235, 240, 250), rgb(240, 245, 255), rgb(30, 25, 20)));
    v.push_back(
        hero("hero2", rgb(200, 30, 40), rgb(245, 195, 40), rgb(150, 15, 25), rgb(90, 50, 20)));
    v.push_back(
        hero("hero3", rgb(25, 150, 70), rgb(20, 25, 25), Color{0, 0, 0, 0}, rgb(15, 15, 15)));
    v.push_back(hero("hero4", rgb(120, 50, 170), rgb(200, 205, 215), rgb(190, 195, 210),
                     rgb(230, 200, 120)));
    v.push_back(
        hero("hero5", rgb(245, 130, 20), rgb(25, 25, 30), Color{0, 0, 0, 0}, rgb(60, 30, 15)));
    // Counted before the loop, because v grows inside it: the five heroes give rider1 to rider5,
    // each copied from the hero with the same number.
    const size_t heroes = v.size();
    for (size_t i = 0; i < heroes; ++i)
        v.push_back(rider(v[i], ("rider" + std::to_string(i + 1)).c_str()));

    const Color light = rgb(235, 195, 160), tan = rgb(200, 150, 110), dark = rgb(120, 80, 55);
    v.push_back(civilian("man1", CharacterKind::Man, light, rgb(60, 40, 25), rgb(70, 120, 180),
                         rgb(50, 55, 70), rgb(40, 30, 25)));
    v.push_back(civilian("man2", CharacterKind::Man, dark, rgb(20, 15, 10), rgb(200, 60, 50),
                         rgb(140, 120, 90), rgb(230, 230, 230)));
    v.push_back(civilian("man3", CharacterKind::Man, tan, rgb(120, 120, 120), rgb(90, 140, 80),
                         rgb(60, 50, 40), rgb(50, 35, 25)));
    // v.back() is the look pushed just above, so these adjustments must stay directly below their
    // own push_back.
    v.back().headwear = Headwear::Beanie;
    v.back().girth = 1.15f;
    v.push_back(civilian("woman1", CharacterKind::Woman, light, rgb(200, 150, 60),
                         rgb(220, 80, 140), rgb(40, 40, 60), rgb(60, 20, 30)));
    v.back().skirt = true;
    v.push_back(civilian("woman2", CharacterKind::Woman, dark, rgb(25, 15, 10), rgb(250, 200, 60),
                         rgb(60, 90, 160), rgb(240, 240, 240)));
    v.back().shortSleeves = true;
    v.push_back(civilian("woman3", CharacterKind::Woman, tan, rgb(110, 50, 25), rgb(100, 200, 190),
                         rgb(120, 60, 110), rgb(30, 30, 30)));
    v.back().skirt = true;
    // The children the people triggers name.
    v.push_back(civilian("Man", CharacterKind::Child, light, rgb(150, 90, 40), rgb(240, 140, 30),
                         rgb(50, 80, 150), rgb(200, 40, 40)));
    // The Child kind would otherwise stand 1.8 m tall. Lookup is case-sensitive, so "Man" is this
    // child while "man1" is an adult.
    v.back().height = 1.2f;
    v.back().headScale = 1.25f;
    v.back().shortSleeves = true;
    v.push_back(civilian("Girl", CharacterKind::Child, tan, rgb(40, 25, 15), rgb(250, 120, 180),
                         rgb(250, 120, 180), rgb(255, 255, 255)));
    v.back().height = 1.15f;
    v.back().headScale = 1.25f;
    v.back().headwear = Headwear::LongHair;
    v.back().skirt = true;

    CharacterLook g = civilian("gangster1", CharacterKind::Gangster, tan, rgb(20, 20, 20),
                               rgb(30, 30, 35), rgb(30, 30, 35), rgb(10, 10, 10));
    g.accent = rgb(200, 30, 30); // tie
    g.headwear = Headwear::Fedora;
    g.sunglasses = true;
    g.girth = 1.15f;
    g.controller = "melee_enemy";
    v.push_back(g);
    // The same object is changed and pushed again, so whatever is not reassigned carries over:
    // gangster2 keeps the sunglasses, the girth of 1.15 and the black shoes.
    g.name = "gangster2";
    // Skin and hands are separate fields, as are top and sleeves, so each pair has to change
    // together.
    g.skin = g.hands = dark;
    g.top = g.sleeves = rgb(110, 20, 25);
    g.bottom = rgb(25, 25, 25);
    g.accent = rgb(240, 240, 240);
    g.headwear = Headwear::Beanie;
    g.hair = rgb(25, 25, 25);
    g.controller = "armed_enemy";
    v.push_back(g);

    CharacterLook p = civilian("police1", CharacterKind::Police, light, rgb(40, 30, 20),
                               rgb(35, 55, 110), rgb(20, 30, 60), rgb(10, 10, 10));
    p.accent = rgb(240, 200, 60); // badge
    p.headwear = Headwear::PoliceCap;
    p.controller = "people";
    v.push_back(p);
    // police2 keeps the cap, badge colour, trousers and shoes of police1.
    p.name = "police2";
    p.skin = p.hands = dark;
    p.top = p.sleeves = rgb(150, 185, 220); // shirt sleeves
    p.shortSleeves = true;
    v.push_back(p);
    return v;
}

} // namespace

// The static table is made once and is const, so pointers and references into it stay valid while
// the program runs.
const std::vector<CharacterLook>& characterLooks() {
    static const std::vector<CharacterLook> looks = makeLooks();
    return looks;
}

// A linear search for the exact name; if two looks shared a name, the earlier one would win.
const CharacterLook* findCharacterLook(std::string_view name) {
    for (const auto& l : characterLooks())
        if (l.name == name) return &l;
    return nullptr;
}

const CharacterLook& heroLook(int heroId) {
    const auto& looks = characterLooks();
    // Ids start at 1 and the table at 0, so id 3 reads looks[2]. The range is tested first, so a
    // zero or negative id never reaches the cast.
    return heroId >= 1 && heroId <= 5 ? looks[static_cast<size_t>(heroId - 1)] : looks[0];
}

} // namespace fc
