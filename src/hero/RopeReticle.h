#pragma once
// The mark at the screen centre that tells the player what a rope press would take hold of:
// a faint ring over nothing, a coloured ring and a word over a building, a stunt point or a
// pull target. It asks the hero's own aiming test, so it never promises a rope that a press
// would not throw. A press that finds nothing flashes and shakes it with a soft sound.
// Shown only while the player has the hero on foot and free to throw.
#include "hero/RopeTarget.h"
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"

class ThirdPersonController;

namespace fc {
class GameObject;
class Image;
class Text;
} // namespace fc

class RopeReticle : public fc::Component {
    FC_COMPONENT(RopeReticle, fc::Component)
public:
    fc::Handle<ThirdPersonController> hero; // found in the scene when unset
    fc::Handle<fc::GameObject> mark;        // shown and hidden as a whole
    fc::Handle<fc::Image> ring;             // coloured by the kind of target
    fc::Handle<fc::Text> label;             // the kind's word
    fc::AudioClipRef missSound;
    float missVolume = 0.35f;
    float missSeconds = 0.35f; // length of the flash and shake

    // What the mark shows now (None also while it is hidden).
    RopeTargetKind marked() const { return marked_; }
    bool shown() const;
    bool flashing() const { return flashLeft_ > 0; }

    void onStart() override;
    void onFrame() override;
    void onDisable() override;

private:
    bool heroCanThrow(const ThirdPersonController& h) const;
    void show(RopeTargetKind kind);
    void missCue();
    RopeTargetKind marked_ = RopeTargetKind::None;
    int32_t seenMisses_ = 0;
    float flashLeft_ = 0;
    fc::Vec2 ringRest_{0};
};
