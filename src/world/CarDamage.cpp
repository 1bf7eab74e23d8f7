/*
 * Counts hits on a car, with a cool-down between them, and at zero health switches its control off
 * and reports the task. DoDamge sets isCoolingDown and schedules ResetCoolingDown, which opens the
 * car to the next hit.
 */
#include "world/CarDamage.h"

#include "level/IMission.h"
#include "platform/core/GameObject.h"

void CarDamage::describe(fc::ClassBuilder<CarDamage>& c) {
    c.field("health", &CarDamage::health);
    c.field("isCoolingDown", &CarDamage::isCoolingDown);
    c.op("DoDamge", &CarDamage::DoDamge);
    c.op("ResetCoolingDown", &CarDamage::ResetCoolingDown);
}

void CarDamage::DoDamge(float) {
    if (isCoolingDown) return;
    isCoolingDown = true;
    health -= 1;
    if (health <= 0) {
        // The car kit's controller and the missions join later: both by name.
        gameObject().sendMessage("SetCanControl", 0);
        // Health stays at or below 0 after the third hit, so without this flag each later counted
        // hit would report again.
        if (!reported_) {
            reported_ = true;
            missions::reportCompleted(missions::nearest(gameObject()), gameObject(), "nearest");
        }
    }
    invoke("ResetCoolingDown", kCoolDown);
}

void CarDamage::ResetCoolingDown() {
    isCoolingDown = false;
}
