/*
 * Polls the hero each frame and paints the ring, word and miss cue from the answer. onFrame hides
 * the mark when the hero cannot throw; otherwise it applies the look of the aimed kind, compares
 * the hero's miss counter with the last value seen, and lets a running cue paint over that look.
 * Because the normal look is applied first every visible frame, colour, scale and word come back
 * by themselves once the cue ends.
 */
#include "hero/RopeReticle.h"

#include "audio/SoundManager.h"
#include "hero/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <cmath>

namespace {

struct ReticleLook {
    RopeTargetKind kind;
    fc::Color color;
    float scale;
    const char* word;
};

// Flights in the rope's colours, pulls in orange; over nothing a faint, smaller ring.
constexpr std::array<ReticleLook, 6> kLooks{{
    {RopeTargetKind::None, {1, 1, 1, 0.45f}, 0.6f, ""},
    {RopeTargetKind::Building, {0.3f, 0.85f, 1, 0.95f}, 1, "BUILDING"},
    {RopeTargetKind::Stunt, {1, 0.8f, 0.2f, 0.95f}, 1, "STUNT"},
    {RopeTargetKind::Prop, {1, 0.55f, 0.15f, 0.95f}, 1, "PROP"},
    {RopeTargetKind::Car, {1, 0.55f, 0.15f, 0.95f}, 1, "CAR"},
    {RopeTargetKind::Human, {1, 0.55f, 0.15f, 0.95f}, 1, "PERSON"},
}};

const ReticleLook& lookOf(RopeTargetKind kind) {
    for (const ReticleLook& l : kLooks)
        if (l.kind == kind) return l;
    // A kind without a row in the table gets the look of None.
    return kLooks.front();
}

constexpr fc::Color kMissColor{1, 0.3f, 0.3f, 0.95f};
constexpr float kShakeWidth = 14; // canvas units
constexpr float kShakeRate = 55;  // radians per second

} // namespace

void RopeReticle::describe(fc::ClassBuilder<RopeReticle>& c) {
    c.field("hero", &RopeReticle::hero);
    c.field("mark", &RopeReticle::mark);
    c.field("ring", &RopeReticle::ring);
    c.field("label", &RopeReticle::label);
    c.field("missSound", &RopeReticle::missSound);
    c.field("missVolume", &RopeReticle::missVolume);
    c.field("missSeconds", &RopeReticle::missSeconds);
}

bool RopeReticle::shown() const {
    const fc::GameObject* m = mark.get();
    return m && m->activeInHierarchy();
}

void RopeReticle::onStart() {
    if (!hero)
        if (auto* h = engine().findFirst<ThirdPersonController>())
            hero = h->handleAs<ThirdPersonController>();
    // The resting place is captured once, before any shake; every later offset is measured from
    // it, so shakes cannot add up to a drift.
    if (const fc::Image* r = ring.get())
        if (const auto* rect = r->gameObject().getComponent<fc::UiRect>())
            ringRest_ = rect->position();
    // Starts from the current count, so misses made earlier raise no cue.
    if (const ThirdPersonController* h = hero.get()) seenMisses_ = h->ropeMisses;
}

bool RopeReticle::heroCanThrow(const ThirdPersonController& h) const {
    return h.gameObject().activeInHierarchy() && h.isActiveAndEnabled() && !h.IsDead &&
           !h.IsDriving && !h.isInVehical && !h.isInArmourVehical && !h.ropeIsHit;
}

void RopeReticle::onFrame() {
    const ThirdPersonController* h = hero.get();
    fc::GameObject* m = mark.get();
    if (!m) return;
    const bool visible = h && heroCanThrow(*h);
    if (m->activeSelf() != visible) m->setActive(visible);
    if (!visible) {
        // While hidden, the cue is dropped and the counter kept in step, so a miss made meanwhile
        // does not flash when the mark returns.
        marked_ = RopeTargetKind::None;
        flashLeft_ = 0;
        if (h) seenMisses_ = h->ropeMisses;
        return;
    }
    show(h->AimRope().kind);
    if (h->ropeMisses != seenMisses_) {
        seenMisses_ = h->ropeMisses;
        missCue();
    }

    // The cue: red, and a shake that dies away.
    fc::Image* r = ring.get();
    auto* rect = r ? r->gameObject().getComponent<fc::UiRect>() : nullptr;
    if (flashLeft_ > 0) {
        // Unscaled time keeps the cue's length the same when the game is slowed or paused.
        flashLeft_ = std::max(0.0f, flashLeft_ - time().unscaledDeltaTime);
        // Runs from 1 down to 0 and scales the swing: with missSeconds 0.35 and 0.175 left it is
        // 0.5, so the ring moves at most 7 units. The test avoids dividing by zero if missSeconds
        // is cleared during a cue.
        const float left = missSeconds > 0 ? flashLeft_ / missSeconds : 0.0f;
        if (r) {
            r->color = kMissColor;
            r->transform().setLocalScale(fc::Vec3(1));
        }
        if (fc::Text* t = label.get()) t->text.clear();
        if (rect)
            rect->setPosition(ringRest_ +
                              fc::Vec2(kShakeWidth * left * std::sin(kShakeRate * flashLeft_), 0));
    } else if (rect) {
        // Needed if the mark was hidden in mid-shake, which ends the cue without moving the ring
        // back.
        rect->setPosition(ringRest_);
    }
}

void RopeReticle::onDisable() {
    // Frames stop while disabled, so the ring is put back here rather than left off centre.
    flashLeft_ = 0;
    if (fc::Image* r = ring.get())
        if (auto* rect = r->gameObject().getComponent<fc::UiRect>()) rect->setPosition(ringRest_);
}

void RopeReticle::show(RopeTargetKind kind) {
    marked_ = kind;
    const ReticleLook& look = lookOf(kind);
    if (fc::Image* r = ring.get()) {
        r->color = look.color;
        r->transform().setLocalScale(fc::Vec3(look.scale));
    }
    if (fc::Text* t = label.get()) {
        t->text = look.word;
        t->color = look.color;
    }
}

void RopeReticle::missCue() {
    // Set before the sound's conditions are checked, so the flash runs even when there is no sound
    // manager, camera or clip. A new miss during a cue restarts it at full length.
    flashLeft_ = missSeconds;
    SoundManager* sound = SoundManager::Instance();
    fc::Camera* cam = fc::Camera::main(engine());
    if (sound && cam && missSound)
        sound->PlayEffectAtPosition(missSound, cam->transform().position(), missVolume);
}
