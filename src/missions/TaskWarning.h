#pragma once
// The warning panel of the follow and stop tasks: shown while the hero is out of range, with
// a countdown from 15 that only informs.
#include "platform/core/GameObject.h"

namespace fc {
class Text;
}

namespace taskwarning {

constexpr float kCountFrom = 15;

// The panel's first and second child texts (description, count); empty when missing.
void findTexts(fc::GameObject* panel, fc::Handle<fc::Text>& description,
               fc::Handle<fc::Text>& counting);
// In range: the panel goes and the count starts again.
void clear(fc::GameObject* panel, bool& shown, float& counter);
// Out of range: the panel shows and the count falls by `dt` ("00" while above 0, then "0").
void countDown(fc::GameObject* panel, bool& shown, float& counter, float dt, fc::Text* counting);
void say(fc::Text* description, const char* line);
// The distance between the two objects; 0 when either is missing.
float distanceBetween(const fc::GameObject* a, const fc::GameObject* b);

} // namespace taskwarning
