#pragma once
// What the gameplay screen reads of the scene's vehicle switcher (implemented in vehicles/):
// whom the mini-map follows, which view the traffic spawner stands on, and the car controls
// hidden at the level's end.
namespace fc {
class GameObject;
}

class VehicleSwitch {
public:
    virtual ~VehicleSwitch() = default;
    virtual fc::GameObject* SwitchCharacter() = 0;
    // The car camera rig while the hero drives, the armoured one in an armoured vehicle;
    // null on foot.
    virtual fc::GameObject* DrivingView() = 0;
    virtual void HideCarUI() = 0;
};
