#pragma once
// What the hero, the world and the vehicles tell the running tutorial: the look lesson, a
// punch that hit something, a prop burnt by eye fire or by the running hero, and the car
// entry. Declared here so that hero/, world/ and vehicles/ never include tutorial/; the
// tutorial's mission object (`GamePlayUI.tutorial`) implements it.
namespace fc {
class GameObject;
}

class TutorialReport {
public:
    // Look input on either rotate axis (the look lesson completes once).
    virtual void LookInput() = 0;
    // A punch hit `hit` (the practice dummy counts it).
    virtual void PunchHit(fc::GameObject& hit) = 0;
    virtual void PropIsDestroyed() = 0;
    virtual void PropIsDestroyedWithRunning() = 0;
    // The hero got into a car.
    virtual void CarEntered() = 0;

protected:
    ~TutorialReport() = default;
};

namespace tutorialreport {
// The tutorial on `GamePlayUI.tutorial` while the game is in tutorial mode; null otherwise
// (story and open-world play report nothing).
TutorialReport* running();
} // namespace tutorialreport
