/*
 * Registers the character components by type and the state behaviours under a text name as well.
 * Renaming a behaviour's struct does not change that name; the string must be edited separately.
 */
#include "content/characters/characters.h"

#include "content/characters/CapeCloth.h"
#include "content/characters/CharacterBody.h"
#include "content/characters/RootMotionOff.h"
#include "content/characters/SeatHeightLayer.h"
#include "content/characters/keepBool.h"

namespace fc {
void registerCharacterClasses() {
    registerClass<CapeCloth>();
    registerClass<CharacterBody>();
    registerStateBehaviour<keepBool>("keepBool");
    registerStateBehaviour<RootMotionOff>("RootMotionOff");
    registerStateBehaviour<SeatHeightLayer>("SeatHeightLayer");
}
} // namespace fc
