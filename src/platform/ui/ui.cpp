#include "platform/ui/ui.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fc {
void registerUiClasses() {
    registerClass<Button>();
    registerClass<Text>();
}
} // namespace fc
