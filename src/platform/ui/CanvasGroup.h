#pragma once
// Fades and locks a UI subtree: alpha multiplies down; not interactable makes its widgets
// ignore pointers (still catching them); not blocking lets pointers pass through.
#include "platform/core/Component.h"

namespace fc {

class CanvasGroup : public Component {
    FC_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace fc
