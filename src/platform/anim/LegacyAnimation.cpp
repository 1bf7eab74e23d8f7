/*
 * Moves an object along timed keys and sends out named events as the play head passes them. Play()
 * rewinds and poses at once; onFrame() then advances the time, poses, and passes the span just
 * covered to fireEvents(). Keys and events must be sorted by time, because length() reads only the
 * last of each and pose() searches by halves.
 */
#include "platform/anim/LegacyAnimation.h"

#include "platform/core/AnimationEventListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace fc {

void LegacyAnimation::Key::describe(RecordBuilder<Key>& r) {
    r.field("time", &Key::time);
    r.field("position", &Key::position);
    r.field("rotation", &Key::rotation);
}

void LegacyAnimation::Event::describe(RecordBuilder<Event>& r) {
    r.field("time", &Event::time);
    r.field("function", &Event::function);
}

void LegacyAnimation::describe(ClassBuilder<LegacyAnimation>& c) {
    c.field("keys", &LegacyAnimation::keys);
    c.field("events", &LegacyAnimation::events);
    c.field("playOnEnable", &LegacyAnimation::playOnEnable);
    c.field("loop", &LegacyAnimation::loop);
    c.op("Play", &LegacyAnimation::Play);
    c.op("Stop", &LegacyAnimation::Stop);
}

float LegacyAnimation::length() const {
    float end = 0;
    if (!keys.empty()) end = keys.back().time;
    if (!events.empty()) end = std::max(end, events.back().time);
    return end;
}

void LegacyAnimation::Play() {
    playing_ = true;
    time_ = 0;
    fresh_ = true; // time-0 events wait for the first frame, when the whole object is built
    pose(0);
}

void LegacyAnimation::Stop() {
    playing_ = false;
}

void LegacyAnimation::onEnable() {
    if (playOnEnable) Play();
}

void LegacyAnimation::onFrame() {
    if (!playing_) return;
    // Starting below zero brings an event at time 0 into the half-open range.
    const float from = fresh_ ? -1.0f : time_;
    fresh_ = false;
    time_ += time().deltaTime;
    const float end = length();
    if (time_ >= end) {
        pose(end);
        fireEvents(from, end);
        // A clip of zero length stops here even when looping, which also keeps fmod from dividing
        // by zero.
        if (!loop || end <= 0) {
            playing_ = false;
            return;
        }
        // With end 2, a step from 1.9 to 2.1 has fired (1.9, 2] above; the time wraps to 0.1 and
        // the next call fires from 0 through 0.1.
        time_ = std::fmod(time_, end);
        fireEvents(-1, time_);
    } else {
        fireEvents(from, time_);
    }
    pose(time_);
}

void LegacyAnimation::pose(float t) {
    // This also guarantees that the search below finds a key.
    if (keys.empty() || t > keys.back().time) return;
    auto next = std::lower_bound(keys.begin(), keys.end(), t,
                                 [](const Key& k, float v) { return k.time < v; });
    Vec3 pos = next->position;
    Vec3 rot = next->rotation;
    // Before the first key its pose is held. Otherwise a.time < t < next->time, so the divisor is
    // positive: keys at 1 and 3 with t 1.5 give s 0.25.
    if (next != keys.begin() && next->time > t) {
        const Key& a = *(next - 1);
        const float s = (t - a.time) / (next->time - a.time);
        pos = glm::mix(a.position, next->position, s);
        // Angles mix per component, so 350 to 10 degrees passes through 180, not through 0.
        rot = glm::mix(a.rotation, next->rotation, s);
    }
    transform().setLocalPosition(pos);
    transform().setLocalRotation(fromEuler(rot));
}

// Events in (from, to]; from < 0 includes an event at time 0.
void LegacyAnimation::fireEvents(float from, float to) {
    // Names are copied first, so an operation that changes the event list cannot upset this loop.
    std::vector<std::string> due;
    for (const Event& e : events)
        if (e.time > from && e.time <= to) due.push_back(e.function);
    for (const std::string& op : due) {
        // Asked before each event, as an earlier operation may have disabled this component.
        if (!isActiveAndEnabled()) return;
        // A scene binding listening to the event is a receiver too; with none of either, the
        // message still goes out, so the trace shows that nobody took it.
        const bool heard = notifyAnimationEvent(gameObject(), op) > 0;
        bool hasOp = false;
        for (Component* c : gameObject().getComponents<Component>())
            hasOp = hasOp || c->classInfo().findOp(op) != nullptr;
        // Skipped only when a listener took the event and no component has the operation.
        if (hasOp || !heard) gameObject().sendMessage(op);
    }
}

} // namespace fc
