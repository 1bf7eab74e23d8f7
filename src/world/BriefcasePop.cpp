/*
 * Shows a briefcase after a delay, then hides the body it belonged to. ShowBriefCase, showNow and
 * DragDownBody form a chain in which each of the first two schedules the next by name.
 */
#include "world/BriefcasePop.h"

#include "platform/core/Transform.h"

void BriefcasePop::describe(fc::ClassBuilder<BriefcasePop>& c) {
    c.field("briefCase", &BriefcasePop::briefCase);
    c.field("arrowTarget", &BriefcasePop::arrowTarget);
    c.field("body", &BriefcasePop::body);
    c.op("ShowBriefCase", &BriefcasePop::ShowBriefCase);
    c.op("showNow", &BriefcasePop::showNow);
    c.op("DragDownBody", &BriefcasePop::DragDownBody);
}

void BriefcasePop::ShowBriefCase(float time) {
    invoke("showNow", time);
}

void BriefcasePop::showNow() {
    fc::GameObject* bag = briefCase.get();
    fc::GameObject* at = body.get();
    // Without a body the bag has no place to move to and is shown where it stands.
    if (bag && at) {
        const fc::Vec3 p = at->transform().position();
        bag->transform().setPositionAndRotation({p.x, kShowHeight, p.z}, fc::Quat{1, 0, 0, 0});
    }
    if (bag) {
        bag->setActive(true);
        // Set free so that hiding the body later can't hide the bag along with it.
        bag->transform().setParent(nullptr);
    }
    invoke("DragDownBody", kDragDownDelay);
}

void BriefcasePop::DragDownBody() {
    if (fc::GameObject* at = body.get()) at->setActive(false);
}
