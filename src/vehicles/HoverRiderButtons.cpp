/*
 * Forwards an operation name to the listed riders that are active in the hierarchy, skipping empty
 * handles and hidden riders.
 */
#include "vehicles/HoverRiderButtons.h"

#include "platform/core/Reflection.h"

void HoverRiderButtons::describe(fc::ClassBuilder<HoverRiderButtons>& c) {
    c.field("riders", &HoverRiderButtons::riders);
    c.op("Call", &HoverRiderButtons::Call);
}

void HoverRiderButtons::Call(std::string op) {
    for (const auto& r : riders)
        if (fc::GameObject* rider = r.get(); rider && rider->activeInHierarchy())
            rider->sendMessage(op);
}
