#pragma once
// A clip animation of an object's own transform (local position and rotation keys, linear in
// between) with named events, for scene decorations that move along a path. Events call the
// named operation on every component of the object (GameObject::sendMessage), once each time
// the play head passes them, from the first frame on. Plays when enabled; the transform is left
// alone after the last key, so other code (tweens) can take over while the clip's later events are
// still due.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace fc {

class LegacyAnimation : public Component {
    FC_COMPONENT(LegacyAnimation, Component)
public:
    struct Key {
        float time = 0;
        Vec3 position{0};
        Vec3 rotation{0}; // Euler degrees
        static void describe(RecordBuilder<Key>& r);
    };
    struct Event {
        float time = 0;
        std::string function;
        static void describe(RecordBuilder<Event>& r);
    };

    std::vector<Key> keys;     // in time order
    std::vector<Event> events; // in time order
    bool playOnEnable = true;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float length() const;

    void onEnable() override;
    void onFrame() override;

private:
    void pose(float t);
    void fireEvents(float from, float to);

    bool playing_ = false;
    bool fresh_ = false;
    float time_ = 0;
};

} // namespace fc
