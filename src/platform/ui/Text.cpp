#include "platform/ui/Text.h"

namespace fc {

void Text::describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("color", &Text::color);
}

} // namespace fc
