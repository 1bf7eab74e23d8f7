#pragma once
// State behaviour: while a car state plays, weights the "Seat" layer by the seat height
// parameter, so 0.5 is the usual seat and 0 or 1 lay the low or high seat pose over it. The
// get-in state fades the layer in as the hero sits down, the get-out state fades it out.
#include "platform/anim/StateBehaviour.h"

#include <string>

namespace fc {

struct SeatHeightLayer : StateBehaviour {
    std::string layerName = "Seat";
    std::string parameter = "SeatHeight";
    std::string ramp = "hold"; // "in", "hold" or "out" over the state's length

    static void describe(RecordBuilder<SeatHeightLayer>& b);
    void onStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void onStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    void setWeight(Animator& animator, float weight) const;
};

} // namespace fc
