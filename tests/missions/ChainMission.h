#pragma once
// A mission script for tests: runs its tasks in their listed order through the steps every
// story script uses, then its end task. It counts the reports it receives.
#include "level/IMission.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_Task.h"
#include "missions/MissionSteps.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

class ChainMission : public fc::Component, public IMission {
    FC_COMPONENT(ChainMission, fc::Component)
public:
    std::vector<fc::Handle<M_Task>> tasks;
    fc::Handle<M_MissionEnd> end;
    int32_t status = 0;
    int reports = 0;

    void onStart() override {
        if (!tasks.empty()) missionsteps::startTask(*this, tasks[0], "tasks[0]");
    }
    void TaskisCompleted() override {
        ++reports;
        const int32_t s = status++;
        if (s < 0 || s >= static_cast<int32_t>(tasks.size())) return;
        const size_t i = static_cast<size_t>(s);
        if (i + 1 < tasks.size())
            missionsteps::nextTask(*this, tasks[i], tasks[i + 1],
                                   "tasks[" + std::to_string(i + 1) + "]");
        else {
            missionsteps::hideTask(tasks[i]);
            missionsteps::endMission(*this, end, "end");
        }
    }
};
inline void ChainMission::describe(fc::ClassBuilder<ChainMission>& c) {
    c.field("status", &ChainMission::status);
    describeMission(c);
}
