/*
 * Drives a warning panel from state its caller owns: the `shown` flag and the counter. findTexts
 * looks up the two texts; countDown then shows the panel and lowers the count, and clear hides it
 * and resets the count.
 */
#include "missions/TaskWarning.h"

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace taskwarning {

static fc::Handle<fc::Text> childText(const fc::GameObject* panel, size_t index) {
    if (!panel || panel->transform().children().size() <= index) return {};
    fc::Text* t = panel->transform().children()[index]->gameObject().getComponent<fc::Text>();
    return t ? t->handleAs<fc::Text>() : fc::Handle<fc::Text>();
}

void findTexts(fc::GameObject* panel, fc::Handle<fc::Text>& description,
               fc::Handle<fc::Text>& counting) {
    description = childText(panel, 0);
    counting = childText(panel, 1);
}

// The panel is touched only when it was shown, but the counter goes back to 15 on each call.
void clear(fc::GameObject* panel, bool& shown, float& counter) {
    if (shown && panel) panel->setActive(false);
    shown = false;
    counter = kCountFrom;
}

void countDown(fc::GameObject* panel, bool& shown, float& counter, float dt, fc::Text* counting) {
    if (!shown && panel) panel->setActive(true);
    shown = true;
    counter -= dt;
    if (!counting) return;
    if (counter > 0) {
        char digits[16];
        // Rounds to the nearest second: 14.6 gives "15", and 0.4 gives "00" although the count has
        // not yet reached 0.
        std::snprintf(digits, sizeof digits, "%02ld", std::lround(counter));
        counting->text = digits;
    } else {
        counting->text = "0";
    }
}

void say(fc::Text* description, const char* line) {
    if (description) description->text = line;
}

float distanceBetween(const fc::GameObject* a, const fc::GameObject* b) {
    if (!a || !b) return 0;
    return glm::length(a->transform().position() - b->transform().position());
}

} // namespace taskwarning
