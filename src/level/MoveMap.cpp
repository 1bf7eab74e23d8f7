#include "level/MoveMap.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <cmath>

void MoveMap::describe(fc::ClassBuilder<MoveMap>& c) {
    c.field("mapCamera", &MoveMap::mapCamera);
    c.field("horizontalAxis", &MoveMap::horizontalAxis);
    c.field("verticalAxis", &MoveMap::verticalAxis);
    c.field("dragSpeed", &MoveMap::dragSpeed);
}

void MoveMap::onFrame() {
    fc::Camera* cam = mapCamera.get();
    if (!cam) return;
    const fc::Input& in = engine().input();
    const float dx = in.axis(horizontalAxis), dy = in.axis(verticalAxis);
    if (dx == 0 && dy == 0) return;
    fc::Transform& t = cam->transform();
    // The screen's right and up as seen by the camera, flattened onto the map. A negative
    // size shows the picture turned half a turn, so the finger's direction flips with it.
    const fc::Quat r = t.rotation();
    fc::Vec3 right = r * fc::Vec3(1, 0, 0), up = r * fc::Vec3(0, 1, 0);
    right.y = 0, up.y = 0;
    const float size = cam->orthographicSize;
    const float k = dragSpeed * std::abs(size) * (size < 0 ? -1.0f : 1.0f);
    t.setPosition(t.position() - (right * dx + up * dy) * k);
}
