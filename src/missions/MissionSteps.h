#pragma once
// The recurring steps of the mission scripts: start a task (show its object, Init it), hide
// one, hand over from one to the next, and end. A missing task is skipped with an error line
// naming the script's field, so bad scene data stalls a chain visibly instead of crashing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string_view>

class M_Task;
class M_MissionEnd;

namespace missionsteps {

void startTask(const fc::Component& script, const fc::Handle<M_Task>& task, std::string_view field);
// Shows the task's object without starting it (it waits for its Init).
void showTask(const fc::Handle<M_Task>& task);
void hideTask(const fc::Handle<M_Task>& task);
void nextTask(const fc::Component& script, const fc::Handle<M_Task>& previous,
              const fc::Handle<M_Task>& next, std::string_view field);
void endMission(const fc::Component& script, const fc::Handle<M_MissionEnd>& end,
                std::string_view field);
// Hides the last task and starts the end.
void endAfter(const fc::Component& script, const fc::Handle<M_Task>& last,
              const fc::Handle<M_MissionEnd>& end, std::string_view field);

} // namespace missionsteps
