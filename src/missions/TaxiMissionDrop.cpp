/*
 * Registers Init by name; the work is in the inherited initStop.
 */
#include "missions/TaxiMissionDrop.h"

void TaxiMissionDrop::describe(fc::ClassBuilder<TaxiMissionDrop>& c) {
    c.op("Init", &TaxiMissionDrop::Init);
}
