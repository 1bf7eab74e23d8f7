/*
 * Controls a followed ride by how far the hero is from the target. Once Init has started the task,
 * each frame either drives the ride on and clears the warning, or halts it and runs the countdown.
 * CompleteTask stops these checks and reports to the mission on the root.
 */
#include "missions/M_FollowCycle.h"

#include "level/IMission.h"
#include "missions/TaskWarning.h"
#include "platform/core/Engine.h"
#include "platform/kits/CarController.h"

void M_FollowCycle::describe(fc::ClassBuilder<M_FollowCycle>& c) {
    c.field("distance", &M_FollowCycle::distance);
    c.field("calculateFarTime", &M_FollowCycle::calculateFarTime);
    c.field("calculateNearTime", &M_FollowCycle::calculateNearTime);
    c.field("target", &M_FollowCycle::target);
    c.field("hero", &M_FollowCycle::hero);
    c.field("controls", &M_FollowCycle::controls);
    c.field("warnPlayer", &M_FollowCycle::warnPlayer);
    c.field("warnDescription", &M_FollowCycle::warnDescription);
    c.field("warnCounting", &M_FollowCycle::warnCounting);
    c.field("isWarningStarted", &M_FollowCycle::isWarningStarted);
    c.field("counter", &M_FollowCycle::counter);
    c.op("Init", &M_FollowCycle::Init);
    c.op("CompleteTask", &M_FollowCycle::CompleteTask);
}

void M_FollowCycle::Init() {
    taskStarted = true;
    taskwarning::findTexts(warnPlayer.get(), warnDescription, warnCounting);
}

void M_FollowCycle::CompleteTask() {
    // Stops the work in onFrame; the ride keeps the throttle it was last given.
    taskCompleted = true;
    missions::reportCompleted(missions::onRoot(gameObject()), gameObject(), "root");
}

void M_FollowCycle::onFrame() {
    if (!taskStarted || taskCompleted) return;
    distance = taskwarning::distanceBetween(target.get(), hero.get());
    fc::CarController* ride = controls.get();
    // Both limits are exclusive: at exactly 15 or 33 the ride already halts.
    if (distance > kNear && distance < kFar) {
        taskwarning::clear(warnPlayer.get(), isWarningStarted, counter);
        if (ride) ride->throttleInput = kDrive;
        return;
    }
    if (ride) ride->throttleInput = 0;
    taskwarning::countDown(warnPlayer.get(), isWarningStarted, counter, engine().time().deltaTime,
                           warnCounting.get());
    // Only distances outside the driving range get here. At 14 the first text shows and at 36 the
    // second; at 34 the countdown runs but the text stays as it was.
    if (distance < kTooNear)
        taskwarning::say(warnDescription.get(), "Target is Getting Suspicous keep your distance.");
    else if (distance > kTooFar)
        taskwarning::say(warnDescription.get(), "Target is Getting Away keep Close to Target.");
}
