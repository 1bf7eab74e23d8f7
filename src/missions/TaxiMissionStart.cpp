/*
 * Init looks up the mission nearest to this object and reports this step completed to it.
 */
#include "missions/TaxiMissionStart.h"

#include "level/IMission.h"

void TaxiMissionStart::describe(fc::ClassBuilder<TaxiMissionStart>& c) {
    c.op("Init", &TaxiMissionStart::Init);
}

void TaxiMissionStart::Init() {
    missions::reportCompleted(missions::nearest(gameObject()), gameObject(), "nearest");
}
