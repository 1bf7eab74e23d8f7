/*
 * Ties clip ids to the functions that synthesise them, in one constant table that the rest of the
 * code here reads. Registration walks the table and gives the clip library a small maker per id;
 * when a maker runs, it passes its row to makeClip, which runs the recipe with the row's seed and
 * wraps the samples as a clip. Lookups and the span hand out the table's own rows, so nothing is
 * copied and no row changes after compilation.
 */
#include "content/audio/ClipTable.h"

#include "content/audio/Effects.h"
#include "content/audio/Music.h"
#include "content/audio/Voices.h"
#include "platform/audio/AudioClipLibrary.h"

#include <algorithm>
#include <string>

namespace synth {

namespace {

// Variants of one sound share a recipe and differ by seed.
constexpr ClipRecipe kClips[] = {
    // music
    {"MainBackgroundLoop", menuLoop, 1, true},
    {"GamePlayLoop", gameplayLoop, 1, true},
    {"dailogBgMusic", dialogueLoop, 1, true},
    {"actionCutScene", actionLoop, 1, true},
    // the sound manager's clips
    {"heroLandingSound", landing, 1, false},
    {"ButtonClick", click, 1, false},
    {"EyeFireSound", fireBeamLoop, 1, true},
    {"IceSound", iceLoop, 1, true},
    {"FailureClip", failureJingle, 1, false},
    {"SuccessClip", successJingle, 1, false},
    {"CharacterTransformationSound", transformSweep, 1, false},
    {"RopeThrowSound", ropeThrow, 1, false},
    {"Scream", scream, 1, false},
    {"EyeFireHitSound", sizzle, 1, false},
    {"IceHitSound", iceCrackle, 1, false},
    {"SteelBreakEffect", steelClang, 1, false},
    {"IceFreezeEffect", shatter, 1, false},
    {"FireExplosion", whoomp, 1, false},
    {"Carblast", explosion, 1, false},
    {"WoodBreakEffect", woodCrack, 1, false},
    {"BarellBreakEffect", barrelClang, 1, false},
    {"punchSoundEffect", swing, 101, false},
    {"kickSoundEffect", swing, 102, false},
    {"hitSoundEffect1", impact, 101, false},
    {"hitSoundEffect2", impact, 102, false},
    {"taskSoundEffect", ding, 1, false},
    {"coinSoundEffect", coin, 1, false},
    {"clappingEffect", claps, 1, false},
    {"pistolSoundEffect", pistolShot, 1, false},
    {"riffleSoundEffect", rifleShot, 1, false},
    {"gunPickUpSoundEffect", clickClack, 1, false},
    {"pickUpEffect", chime, 1, false},
    // melee: swings and impacts, six of each
    {"PunchSwing0", swing, 10, false},
    {"PunchSwing1", swing, 11, false},
    {"PunchSwing2", swing, 12, false},
    {"PunchSwing3", swing, 13, false},
    {"PunchSwing4", swing, 14, false},
    {"PunchSwing5", swing, 15, false},
    {"Hit0", impact, 10, false},
    {"Hit1", impact, 11, false},
    {"Hit2", impact, 12, false},
    {"Hit3", impact, 13, false},
    {"Hit4", impact, 14, false},
    {"Hit5", impact, 15, false},
    // hero
    {"Footstep0", footstep, 20, false},
    {"Footstep1", footstep, 21, false},
    {"Footstep2", footstep, 22, false},
    {"Footstep3", footstep, 23, false},
    {"Whoosh", swing, 30, false},
    {"RopeMiss", ropeMiss, 1, false},
    // guns: a shot and a reload for each of five guns
    {"GunShot0", pistolShot, 40, false},
    {"GunShot1", pistolShot, 41, false},
    {"GunShot2", rifleShot, 42, false},
    {"GunShot3", rifleShot, 43, false},
    {"GunShot4", cannonShot, 44, false},
    {"Reload0", clickClack, 50, false},
    {"Reload1", clickClack, 51, false},
    {"Reload2", clickClack, 52, false},
    {"Reload3", clickClack, 53, false},
    {"Reload4", clickClack, 54, false},
    {"EnemyGunShot", rifleShot, 60, false},
    // vehicles and the city
    {"TankShot", cannonShot, 70, false},
    {"TankEngine", tankEngineLoop, 70, true},
    {"CarEngine", carEngineLoop, 71, true},
    {"TrafficEngine", carEngineLoop, 72, true},
    {"KidnapperCarEngine", carEngineLoop, 73, true},
    {"HelicopterRotor", rotorLoop, 74, true},
    {"HoverEngine", hoverLoop, 75, true},
    {"BicycleRoll", bicycleLoop, 76, true},
    {"Siren", sirenLoop, 77, true},
    {"MotorbikeEngine", motorbikeEngineLoop, 78, true},
    {"PlaneEngine", planeEngineLoop, 79, true},
    {"Skid", skid, 83, false},
    {"Crash", crash, 84, false},
    {"CarDoor", doorClunk, 85, false},
    {"BuildingBlast", explosion, 80, false},
    {"BuildingFire", fireLoop, 81, true},
    {"RocketBlast", explosion, 82, false},
    {"AdBreakNotice", noticeJingle, 1, false},
    // dialogue voices, a clip a line (the seed picks the line of the voice table)
    {"VoiceBriefcase0", voiceLine, kVoiceSeed + 0, false},
    {"VoiceBriefcase1", voiceLine, kVoiceSeed + 1, false},
    {"VoiceBriefcase2", voiceLine, kVoiceSeed + 2, false},
    {"VoiceBriefcase3", voiceLine, kVoiceSeed + 3, false},
    {"VoiceBriefcase4", voiceLine, kVoiceSeed + 4, false},
    {"VoiceBriefcase5", voiceLine, kVoiceSeed + 5, false},
    {"VoiceBriefcase6", voiceLine, kVoiceSeed + 6, false},
    {"VoiceBlast0", voiceLine, kVoiceSeed + 7, false},
    {"VoiceBlast1", voiceLine, kVoiceSeed + 8, false},
};

} // namespace

// The span views the static table itself, so it stays valid for the whole run and its order is the
// order of the rows above.
std::span<const ClipRecipe> clipRecipes() {
    return kClips;
}

// Returns a pointer into the static table, which the caller must not free, or null when no row has
// the id.
const ClipRecipe* findClipRecipe(std::string_view id) {
    // A linear scan comparing whole ids, case included: "Hit3" finds its row, "hit3" and an empty
    // id find none. Were an id entered twice, the first row would win.
    auto it = std::find_if(std::begin(kClips), std::end(kClips),
                           [id](const ClipRecipe& c) { return id == c.id; });
    return it == std::end(kClips) ? nullptr : &*it;
}

// The recipe's `make` must be set, as it is called unchecked. The row for "PunchSwing3" runs
// swing(13), and its samples become one channel at kRate. The loop flag is not passed on, so
// whoever plays the clip has to read it from the recipe.
fc::AudioClipPtr makeClip(const ClipRecipe& recipe) {
    return fc::AudioClip::fromFloat(recipe.id, recipe.make(recipe.seed), 1, kRate);
}

// Only makers are handed over here; no recipe runs in this loop itself.
void registerClipRecipes() {
    auto& library = fc::AudioClipLibrary::instance();
    // The loop variable must stay a reference: each maker captures it and may run long after this
    // function returns. It then refers to a row of the static table, whereas a copy would be gone
    // by the end of its pass.
    for (const auto& c : kClips)
        library.add(c.id, [&c] { return makeClip(c); });
}

} // namespace synth
