#pragma once
// Drags the big map: while enabled (GameUI enables it only while the big map is shown) the
// pointer axes' drag of this frame slides `mapCamera` over the map, so the picture follows
// the finger. Sits on the map plane object.
//
// Scene needs: mapCamera = GameUI's bigMapView; a TouchDragArea over the big-map image
// feeding "Mouse X" / "Mouse Y" (the big-map panel covers the look-drag area).
#include "platform/core/Component.h"

#include <string>

namespace fc {
class Camera;
} // namespace fc

class MoveMap : public fc::Component {
    FC_COMPONENT(MoveMap, fc::Component)
public:
    fc::Handle<fc::Camera> mapCamera;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    // World units per axis unit for each unit of orthographic size: a zoomed-out map moves
    // as fast under the finger as a zoomed-in one.
    float dragSpeed = 0.1f;

    void onFrame() override;
};
