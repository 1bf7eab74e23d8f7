#pragma once
// The hero figure of the menu scene: drops in on its rope, lands at the display spot and
// later flies up and off to one side, taking turns through four sideways positions.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SelectionPlayer : public fc::Component {
    FC_COMPONENT(SelectionPlayer, fc::Component)
public:
    fc::Handle<fc::GameObject> Rope;
    fc::Handle<fc::GameObject> HeroDisplayPosition;

    static constexpr float kFlyDelay = 1.0f;
    static constexpr float kHideDelay = 2.0f;
    static constexpr float kFlyHeight = 20.0f;

    void ShowPlayer();
    void FlyUp();
    void Fly();
    void HideThis();

    void onTriggerEnter(fc::Collider& other) override;

private:
    void setCollider(bool on);
    void setBool(const char* name, bool value);
};
