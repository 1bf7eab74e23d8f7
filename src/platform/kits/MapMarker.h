#pragma once
// An on-screen marker over a world object: while shown with a target, its image (a UI
// object under a canvas) sits each late frame where the target, raised by `targetOffset`,
// appears in the main camera. The image's position at start is kept, and it returns there
// when the target is lost. Shown and hidden by activating the image.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace fc {

class GameObject;

class MapMarker : public Component {
    FC_COMPONENT(MapMarker, fc::Component)
public:
    Handle<GameObject> image;  // the marker's UI image
    std::string imageName;     // found by this name at start when `image` is unset
    Handle<GameObject> target; // what it marks, or none
    Vec3 targetOffset{0, 1, 0};

    void SetTarget(GameObject* object);
    void ClearTarget(); // loses the target; the image goes back to its start position
    void Show();
    void Hide();
    bool IsShown() const;
    // The image's position (canvas units) as it was at start.
    Vec2 ImageStartPosition() const { return imageStart_; }
    void KeepImageStart();
    void RestoreImageStart();

    void onStart() override;
    void onLateFrame() override;

private:
    Vec2 imageStart_{0};
    bool startKept_ = false;
};

} // namespace fc
