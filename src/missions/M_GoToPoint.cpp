/*
 * Brings up the checkpoint the hero must reach. Init can first move it to checkPointPos, and
 * ShowTask switches it on after a delay.
 */
#include "missions/M_GoToPoint.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

void M_GoToPoint::describe(fc::ClassBuilder<M_GoToPoint>& c) {
    c.field("point", &M_GoToPoint::point);
    c.field("line_Renderer", &M_GoToPoint::line_Renderer);
    c.field("moveCheckPoint", &M_GoToPoint::moveCheckPoint);
    c.field("checkPointPos", &M_GoToPoint::checkPointPos);
    c.field("checkPoint", &M_GoToPoint::checkPoint);
    c.field("taskTitle", &M_GoToPoint::taskTitle);
    c.op("Init", &M_GoToPoint::Init);
    c.op("ShowTask", &M_GoToPoint::ShowTask);
}

void M_GoToPoint::Init() {
    if (moveCheckPoint) {
        fc::GameObject* cp = checkPoint.get();
        const fc::GameObject* to = checkPointPos.get();
        // Moved before ShowTask runs, so it appears in its new place. Only the position is copied.
        // If either object is missing, the move is skipped but ShowTask is still scheduled.
        if (cp && to)
            cp->transform().setPosition(to->transform().position());
        else
            fc::logError(gameObject().name + ": " + classInfo().name + "." +
                         (cp ? "checkPointPos" : "checkPoint") +
                         " is missing; the checkpoint is not moved");
    }
    invoke("ShowTask", kShowDelay);
}

void M_GoToPoint::ShowTask() {
    if (fc::GameObject* cp = checkPoint.get()) cp->setActive(true);
}
