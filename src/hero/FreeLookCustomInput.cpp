/*
 * Passes the player's look input to the orbit rig once per frame. onStart must find the rig first,
 * because onFrame returns at once while the handle is empty.
 */
#include "hero/FreeLookCustomInput.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void FreeLookCustomInput::describe(fc::ClassBuilder<FreeLookCustomInput>& c) {
    c.field("cam", &FreeLookCustomInput::cam);
    c.field("horizontalSmoothValue", &FreeLookCustomInput::horizontalSmoothValue);
    c.field("verticalSmoothValue", &FreeLookCustomInput::verticalSmoothValue);
    c.field("horizontal", &FreeLookCustomInput::horizontal);
    c.field("verticle", &FreeLookCustomInput::verticle);
}

void FreeLookCustomInput::onStart() {
    // A rig on this object replaces any cam set in the scene.
    if (auto* rig = gameObject().getComponent<fc::FreeLookCamera>())
        cam = rig->handleAs<fc::FreeLookCamera>();
    else
        fc::logError("FreeLookCustomInput on '" + gameObject().name +
                     "': no free-look rig on the object; look input goes nowhere");
}

void FreeLookCustomInput::onFrame() {
    fc::FreeLookCamera* rig = cam.get();
    if (!rig) return;
    const fc::Input& in = engine().input();
    // The scaled reading is assigned, not added up, so an axis back at 0 gives the rig 0 on the
    // next frame.
    rig->xAxis.inputValue = in.axis("RotateHorizontal") * horizontalSmoothValue;
    rig->yAxis.inputValue = in.axis("RotateVertical") * verticalSmoothValue;
}
