/*
 * Registers the concrete UI components with the class system in one call. The base class UiWidget
 * is not in the list.
 */
#include "platform/ui/ui.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneBinding.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/UiRect.h"

namespace fc {
// This is a hand-kept list: a component added to the UI is registered by this function only once
// it has its own line here.
void registerUiClasses() {
    registerClass<Button>();
    registerClass<SceneBinding>();
    registerClass<Text>();
    registerClass<Canvas>();
    registerClass<CanvasGroup>();
    registerClass<HoldButton>();
    registerClass<Image>();
    registerClass<ScrollArea>();
    registerClass<Slider>();
    registerClass<TouchStick>();
    registerClass<TouchDragArea>();
    registerClass<UiRect>();
}
} // namespace fc
