/*
 * Exposes the pick-up step's Init as an operation callable by name.
 */
#include "missions/TaxiMissionPick.h"

void TaxiMissionPick::describe(fc::ClassBuilder<TaxiMissionPick>& c) {
    c.op("Init", &TaxiMissionPick::Init);
}
