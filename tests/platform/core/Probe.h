/*
 * Gives tests a component whose hooks each append "who.hook" to a shared log, so the order of
 * engine callbacks can be compared as plain strings. `addProbe` names a probe and connects it to
 * the log before attaching it, because attaching may run hooks at once. Two optional callbacks let
 * a test act from inside the create and frame hooks. The log is held by raw pointer and must
 * outlive the engine, whose teardown still writes to it.
 */
#pragma once
// A component that records its hook calls, to check ordering.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <functional>
#include <string>
#include <vector>

struct ProbeLog {
    std::vector<std::string> calls;
    void add(const std::string& who, const char* hook) { calls.push_back(who + "." + hook); }
    // Calls of one probe, in order.
    std::vector<std::string> of(const std::string& who) const {
        // The dot is part of the prefix, so asking for "p1" does not pick up "p10".
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(who + ".", 0) == 0) out.push_back(c.substr(who.size() + 1));
        return out;
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

class Probe : public fc::Component {
    FC_COMPONENT(Probe, fc::Component)
public:
    std::string who = "probe";
    ProbeLog* log = nullptr;
    int pings = 0;
    // -1 means the hook has not run yet, as opposed to a real delta of 0.
    float lastFrameDelta = -1;
    float lastPhysicsDelta = -1;
    std::function<void(Probe&)> onFrameDo; // extra work in the frame hook
    std::function<void(Probe&)> onCreateDo;

    void Ping() { ++pings; }
    void Add(int32_t n) { pings += n; }

    void onCreate() override {
        // Recorded before the callback, so whatever the callback triggers is logged after
        // "create".
        rec("create");
        if (onCreateDo) onCreateDo(*this);
    }
    void onEnable() override { rec("enable"); }
    void onDisable() override { rec("disable"); }
    void onStart() override { rec("start"); }
    void onFrame() override {
        rec("frame");
        lastFrameDelta = time().deltaTime;
        if (onFrameDo) onFrameDo(*this);
    }
    void onLateFrame() override { rec("late"); }
    void onPhysicsStep() override {
        rec("physics");
        lastPhysicsDelta = time().deltaTime;
    }
    void onDestroy() override { rec("destroy"); }

private:
    void rec(const char* hook) {
        // A probe added without `addProbe` has no log until the test sets one; its earlier hooks
        // go unrecorded.
        if (log) log->add(who, hook);
    }
};

inline void Probe::describe(fc::ClassBuilder<Probe>& c) {
    c.field("who", &Probe::who);
    c.field("pings", &Probe::pings);
    c.op("Ping", &Probe::Ping);
    c.op("Add", &Probe::Add);
}

// Adds a probe to a new object; `active` false makes the object start inactive.
inline Probe* addProbe(fc::Engine& e, ProbeLog& log, const std::string& who, bool active = true) {
    fc::GameObject* o = e.createObject(who);
    // Deactivated before the probe is attached, or create and enable would already have run.
    if (!active) o->setActive(false);
    auto p = std::make_unique<Probe>();
    p->who = who;
    p->log = &log;
    return static_cast<Probe*>(o->addComponent(std::move(p)));
}

constexpr float kFrame = 1.0f / 50; // one physics step per frame
