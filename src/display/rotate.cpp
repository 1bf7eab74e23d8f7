#include "display/rotate.h"

#include "platform/core/Transform.h"

void rotate::describe(fc::ClassBuilder<rotate>& c) {
    c.field("XSpeed", &rotate::XSpeed);
    c.field("YSpeed", &rotate::YSpeed);
    c.field("ZSpeed", &rotate::ZSpeed);
}

void rotate::onFrame() {
    transform().rotate({XSpeed, YSpeed, ZSpeed}, true);
}
