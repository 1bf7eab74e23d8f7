#pragma once
// State behaviour: holds an animator bool while its state plays ("CanMove" true in
// locomotion, false in a punch) and, when asked, leaves the opposite value behind.
#include "platform/anim/StateBehaviour.h"

#include <string>

namespace fc {

struct keepBool : StateBehaviour {
    std::string boolName;
    bool status = false;
    bool resetOnExit = true;

    static void describe(RecordBuilder<keepBool>& b);
    void onStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void onStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

} // namespace fc
