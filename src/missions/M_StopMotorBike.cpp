/*
 * Measures the gap between target and hero on each frame and drives the warning from it. Init has
 * to run first: it sets taskStarted, without which onFrame does nothing, and looks up the warning
 * texts. CompleteTask ends the watch.
 */
#include "missions/M_StopMotorBike.h"

#include "level/IMission.h"
#include "missions/TaskWarning.h"
#include "platform/core/Engine.h"

void M_StopMotorBike::describe(fc::ClassBuilder<M_StopMotorBike>& c) {
    c.field("distance", &M_StopMotorBike::distance);
    c.field("calculateFarTime", &M_StopMotorBike::calculateFarTime);
    c.field("calculateNearTime", &M_StopMotorBike::calculateNearTime);
    c.field("target", &M_StopMotorBike::target);
    c.field("hero", &M_StopMotorBike::hero);
    c.field("warnPlayer", &M_StopMotorBike::warnPlayer);
    c.field("warnDescription", &M_StopMotorBike::warnDescription);
    c.field("warnCounting", &M_StopMotorBike::warnCounting);
    c.field("isWarningStarted", &M_StopMotorBike::isWarningStarted);
    c.field("counter", &M_StopMotorBike::counter);
    c.op("Init", &M_StopMotorBike::Init);
    c.op("CompleteTask", &M_StopMotorBike::CompleteTask);
}

void M_StopMotorBike::Init() {
    taskStarted = true;
    taskwarning::findTexts(warnPlayer.get(), warnDescription, warnCounting);
}

void M_StopMotorBike::CompleteTask() {
    // Set before the report, so the watch is already off whatever the mission script does next.
    taskCompleted = true;
    missions::reportCompleted(missions::onRoot(gameObject()), gameObject(), "root");
}

void M_StopMotorBike::onFrame() {
    if (!taskStarted || taskCompleted) return;
    distance = taskwarning::distanceBetween(target.get(), hero.get());
    if (distance < kRange) {
        taskwarning::clear(warnPlayer.get(), isWarningStarted, counter);
        return;
    }
    taskwarning::countDown(warnPlayer.get(), isWarningStarted, counter, engine().time().deltaTime,
                           warnCounting.get());
    // At exactly 35 the countdown runs but the text is left as it was; at 36 both happen, and at
    // 34 the method has already returned.
    if (distance > kRange)
        taskwarning::say(warnDescription.get(), "Target is Getting Away Take Him Down");
}
