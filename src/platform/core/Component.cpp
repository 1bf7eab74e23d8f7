/*
 * Passes a component's requests on to the engine of its object, so these calls need an attached
 * component. Operations are found by name in the class info, then run at once by call or queued by
 * invoke.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fc {

Component::~Component() {
    // Handles share this token, so they can still tell that the component is gone after its memory
    // is freed.
    life_->alive = false;
}

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}
const Time& Component::time() const {
    return object_->engine().time();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    object_->engine().refreshComponent(*this);
}

// Returns 0 when nothing was started, a value stopSequence ignores.
uint64_t Component::startSequence(Sequence sequence) {
    if (destroying_ || !object_->activeInHierarchy()) {
        logError(std::string(classInfo().name) + " on \"" + object_->name +
                 "\": a timed sequence cannot start while the object is inactive");
        return 0;
    }
    return engine().sequences().start(this, std::move(sequence));
}

void Component::stopSequence(uint64_t id) {
    if (id) engine().sequences().stop(id);
}

void Component::stopAllSequences() {
    engine().sequences().stopAll(this);
}

void Component::invoke(std::string_view op, float delaySeconds, OpArg arg) {
    const OpInfo* info = classInfo().findOp(op);
    if (!info) {
        logError(classInfo().name + " has no operation \"" + std::string(op) + "\" to call later");
        return;
    }
    engine().delayedCalls().schedule(*this, *info, delaySeconds, std::move(arg));
}

void Component::cancelInvokes() {
    // Queued calls carry the epoch they were scheduled under. Raising it from 0 to 1 makes fire
    // drop the older ones when they come due; later calls carry 1 and run.
    ++invokeEpoch_;
}

bool Component::call(std::string_view op, const OpArg& arg) {
    const OpInfo* info = classInfo().findOp(op);
    if (!info) {
        logError(classInfo().name + " has no operation \"" + std::string(op) + "\"");
        return false;
    }
    info->call(*this, arg);
    return true;
}

} // namespace fc
