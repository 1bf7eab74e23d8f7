/*
 * Measures the distance to center every frame and reports to the mission on the root once it
 * exceeds the radius.
 */
#include "missions/M_EvadeArea.h"

#include "level/IMission.h"
#include "missions/TaskWarning.h"

void M_EvadeArea::describe(fc::ClassBuilder<M_EvadeArea>& c) {
    c.field("center", &M_EvadeArea::center);
    c.field("radius", &M_EvadeArea::radius);
    c.field("currentDistance", &M_EvadeArea::currentDistance);
    c.field("areaIsEvaded", &M_EvadeArea::areaIsEvaded);
    c.op("Init", &M_EvadeArea::Init);
}

void M_EvadeArea::onFrame() {
    if (!center) return;
    currentDistance = taskwarning::distanceBetween(center.get(), &gameObject());
    if (currentDistance <= radius || areaIsEvaded) return;
    // Set before reporting, so the report goes out once. At a radius of 400, exactly 400 still
    // counts as inside.
    areaIsEvaded = true;
    missions::reportCompleted(missions::onRoot(gameObject()), gameObject(), "root");
}
