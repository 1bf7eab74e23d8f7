#pragma once
// The rope launcher's hold button. Pressing it throws the launcher's rope when a throw may
// start, or else sets `SetRope` so that a flight held back by an earlier release goes on;
// releasing it clears `SetRope`, which stops the flight where the hero is. Bound to
// `launcher`, or to `Player.Instance` when that is unset.
#include "platform/ui/HoldButton.h"

class Player;

class RopeButton : public fc::HoldButton {
    FC_COMPONENT(RopeButton, fc::HoldButton)
public:
    fc::Handle<Player> launcher;

    void OnPointerDown();
    void OnPointerUp();

    void pointerDown(const fc::UiPointer& p) override;
    void pointerUp(const fc::UiPointer& p, bool inside) override;
    void onDisable() override;

private:
    Player* boundLauncher() const;
};
