#pragma once
// A horizontal slider. Every change of the value, from a pointer or from code (setValue,
// tweens), calls the value-changed bindings with the new value.
#include "platform/ui/UiCall.h"
#include "platform/ui/UiWidget.h"

#include <functional>
#include <vector>

namespace fc {

class Slider : public UiWidget {
    FC_COMPONENT(Slider, UiWidget)
public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<UiCall> onValueChanged; // each gets the value as its argument
    Color backgroundColor{0.15f, 0.15f, 0.2f, 0.8f};
    Color fillColor{0.25f, 0.6f, 1, 1};
    Color handleColor{1, 1, 1, 1};

    float value() const { return value_; }
    // Clamps (and rounds, for whole numbers); fires the bindings when the value changes.
    void setValue(float v);
    // Without firing the bindings (loading a saved setting).
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    // Code listeners, called after the bindings.
    std::vector<std::function<void(float)>> listeners;

    void draw(UiPaint& p) override;
    bool handlesPointer() const override { return true; }
    bool interactableNow() const override { return interactable; }
    void pointerDown(const UiPointer& e) override { pointerDrag(e); }
    void pointerDrag(const UiPointer& e) override;

private:
    float constrain(float v) const;
    void setValueOp(float v) { setValue(v); }
    float value_ = 0;
};

} // namespace fc
