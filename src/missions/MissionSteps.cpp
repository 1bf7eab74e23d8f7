/*
 * Moves a mission chain along by switching task objects on and off and calling Init. A missing
 * task that should start is logged through missing(), while a missing one that should be hidden is
 * passed over in silence.
 */
#include "missions/MissionSteps.h"

#include "missions/M_MissionEnd.h"
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace missionsteps {

static void missing(const fc::Component& script, std::string_view field) {
    fc::logError(script.gameObject().name + ": " + script.classInfo().name + "." +
                 std::string(field) + " is missing; the step is skipped");
}

void startTask(const fc::Component& script, const fc::Handle<M_Task>& task,
               std::string_view field) {
    M_Task* t = task.get();
    if (!t) return missing(script, field);
    // The object goes active before Init, so Init does its set-up on a shown object.
    t->gameObject().setActive(true);
    t->Init();
}

void showTask(const fc::Handle<M_Task>& task) {
    if (M_Task* t = task.get()) t->gameObject().setActive(true);
}

void hideTask(const fc::Handle<M_Task>& task) {
    if (M_Task* t = task.get()) t->gameObject().setActive(false);
}

void nextTask(const fc::Component& script, const fc::Handle<M_Task>& previous,
              const fc::Handle<M_Task>& next, std::string_view field) {
    // The previous task is hidden even if next turns out to be missing, so the chain then rests
    // with the old task off.
    hideTask(previous);
    startTask(script, next, field);
}

void endMission(const fc::Component& script, const fc::Handle<M_MissionEnd>& end,
                std::string_view field) {
    M_MissionEnd* e = end.get();
    if (!e) return missing(script, field);
    e->gameObject().setActive(true);
    e->Init();
}

void endAfter(const fc::Component& script, const fc::Handle<M_Task>& last,
              const fc::Handle<M_MissionEnd>& end, std::string_view field) {
    hideTask(last);
    endMission(script, end, field);
}

} // namespace missionsteps
