#pragma once
// The base of every mission task: the flags a mission script and the scene read. The script
// shows the task's object and calls Init; each task type gives Init its own start.
#include "platform/core/Component.h"

class M_Task : public fc::Component {
    FC_COMPONENT(M_Task, fc::Component)
public:
    bool taskStarted = false;
    bool taskCompleted = false;
    bool taskFailed = false; // no reader
    float taskTime = 0;      // no reader

    virtual void Init() {}
};
