/*
 * Keeps handles to the enabled rigs and picks the live one by priority, then by a stamp drawn from
 * one growing counter. Rigs add themselves on enable and leave on disable, while a priority change
 * only restamps them. Impulses wait in a separate list with their start time, and sampling them
 * also drops the expired ones.
 */
#include "platform/camera/CameraRigs.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fc {

CameraRigs::CameraRigs(Engine& engine) : engine_(engine) {}

CameraRigs& CameraRigs::of(Engine& engine) {
    return engine.service<CameraRigs>();
}

void CameraRigs::add(VirtualCamera& rig) {
    // Removing first keeps a rig listed once if it is added again, and sweeps out empty handles.
    remove(rig);
    rigs_.push_back(rig.handleAs<VirtualCamera>());
    touch(rig);
}

void CameraRigs::remove(VirtualCamera& rig) {
    std::erase_if(rigs_, [&rig](const Handle<VirtualCamera>& h) { return !h || h.get() == &rig; });
}

void CameraRigs::touch(VirtualCamera& rig) {
    rig.setActivationStamp(++clock_);
}

VirtualCamera* CameraRigs::live() const {
    VirtualCamera* best = nullptr;
    for (const auto& h : rigs_) {
        VirtualCamera* r = h.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        // Priorities 10, 20, 20 with stamps 5, 3, 4 pick the third rig: stamps count only on a
        // tie.
        if (!best || r->priority() > best->priority() ||
            (r->priority() == best->priority() && r->activationStamp() > best->activationStamp()))
            best = r;
    }
    return best;
}

std::vector<VirtualCamera*> CameraRigs::all() const {
    std::vector<VirtualCamera*> out;
    for (const auto& h : rigs_)
        if (VirtualCamera* r = h.get(); r && r->isActiveAndEnabled()) out.push_back(r);
    return out;
}

void CameraRigs::addImpulse(const Vec3& velocity, float duration, float frequency) {
    // The 1 ms floor keeps the fade in impulseAt from dividing by zero.
    impulses_.push_back({velocity, engine_.time().time, std::max(duration, 1e-3f), frequency});
}

Vec3 CameraRigs::impulseAt(double now) {
    std::erase_if(impulses_, [now](const Impulse& i) { return now - i.start > i.duration; });
    Vec3 sum(0);
    for (const Impulse& i : impulses_) {
        const float age = static_cast<float>(now - i.start);
        if (age < 0) continue;
        const float fade = 1 - age / i.duration;
        sum += i.velocity * fade * std::cos(2 * std::numbers::pi_v<float> * i.frequency * age);
    }
    return sum;
}

} // namespace fc
