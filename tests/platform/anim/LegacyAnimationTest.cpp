/*
 * Checks keyed movement and timed events of a clip component. Flyer sets up an object with a Cue
 * that notes the events it hears, then steps the engine in 0.1 s frames. The keys end at 1 s but
 * the last event is at 1.5 s, so a turn lasts 1.5 s.
 */
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace {

class Cue : public fc::Component {
    FC_COMPONENT(Cue, fc::Component)
public:
    std::vector<std::string> heard;
    void Land() { heard.push_back("Land"); }
    void Leave() { heard.push_back("Leave"); }
};
void Cue::describe(fc::ClassBuilder<Cue>& c) {
    c.op("Land", &Cue::Land);
    c.op("Leave", &Cue::Leave);
}

struct Flyer {
    fc::Engine engine;
    fc::GameObject* obj = engine.createObject("flyer");
    Cue* cue = obj->addComponent<Cue>();
    fc::LegacyAnimation* clip = nullptr;

    Flyer(bool loop) {
        // Kept inactive until keys, events and loop are set, so the clip starts with its data
        // complete.
        obj->setActive(false);
        clip = obj->addComponent<fc::LegacyAnimation>();
        clip->keys = {{0, {0, 10, 0}, {0, 0, 0}}, {1, {0, 0, 0}, {0, 90, 0}}};
        clip->events = {{0, "Land"}, {1.5f, "Leave"}};
        clip->loop = loop;
        obj->setActive(true);
    }
    void run(float seconds) {
        // The small margin stops rounding in the summed t from adding an extra frame.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f)
            engine.frame(0.1f);
    }
};

} // namespace

TEST(LegacyAnimation, moves_along_its_keys_and_fires_each_event_once) {
    Flyer f(false);
    EXPECT_TRUE(f.cue->heard.empty()); // time-0 events wait for the first frame
    f.run(0.5f);
    EXPECT_EQ(f.cue->heard, std::vector<std::string>{"Land"});
    // Halfway between the keys at y 10 and y 0.
    EXPECT_NEAR(f.obj->transform().localPosition().y, 5.0f, 1e-3f);
    f.run(1.5f);
    EXPECT_EQ(f.cue->heard, (std::vector<std::string>{"Land", "Leave"}));
    EXPECT_FALSE(f.clip->isPlaying());
    // After the last key the clip lets go of the transform.
    f.obj->transform().setLocalPosition({3, 3, 3});
    f.run(1.0f);
    EXPECT_EQ(f.obj->transform().localPosition(), fc::Vec3(3, 3, 3));
}

TEST(LegacyAnimation, a_looping_clip_fires_its_events_every_turn) {
    Flyer f(true);
    f.run(3.2f); // turns start at 0, 1.5 and 3.0
    EXPECT_EQ(f.cue->heard, (std::vector<std::string>{"Land", "Leave", "Land", "Leave", "Land"}));
}
