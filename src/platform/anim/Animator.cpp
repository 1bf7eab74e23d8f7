/*
 * Plays a controller's layered state machine on an object's bones. Binding fetches the controller
 * and its clips, resets the parameters, creates the state behaviours and resolves track names to
 * bones; it happens on demand through ensureBound. An update advances the layers, fires events and
 * behaviours, tries transitions, then writes the blended pose, applies root motion and ends with
 * the IK pass. Events and behaviours may call back into the animator, so a depth counter holds off
 * rebinding, and a generation number per layer tells a running update that its layer was changed
 * meanwhile.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimLibrary.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/TwoBoneIk.h"
#include "platform/core/AnimationEventListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {
constexpr int kMaxEventPasses = 4; // a huge step fires an event at most this often

// Guards against rebinding while behaviours or events run.
struct Busy {
    int& depth;
    explicit Busy(int& d) : depth(d) { ++depth; }
    ~Busy() { --depth; }
};

// Rounds down rather than toward zero: 2.25 gives 0.25 and -0.25 gives 0.75.
double fraction(double t) {
    return t - std::floor(t);
}
} // namespace

void HumanBoneMapping::describe(RecordBuilder<HumanBoneMapping>& b) {
    b.field("bone", &HumanBoneMapping::bone);
    b.field("path", &HumanBoneMapping::path);
}

// The operations listed here can be reached by name. dispatch searches all enabled components of
// the object, this one included, so an animation event can itself name Play or SetTrigger.
void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller);
    c.field("applyRootMotion", &Animator::applyRootMotion);
    c.field("speed", &Animator::speed);
    c.field("humanBones", &Animator::humanBones);
    c.op("Play", &Animator::Play);
    c.op("SetTrigger", &Animator::SetTrigger);
    c.op("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::onEnable() {
    AnimationSystem::of(engine()).add(*this);
}
void Animator::onDisable() {
    AnimationSystem::of(engine()).remove(*this);
}

// ---- binding ------------------------------------------------------------------------------

void Animator::setController(const std::string& name) {
    controller = name;
    // Forces a new bind even when the name is unchanged, so a controller replaced in the library
    // under the same name is picked up. Inside an event or behaviour the bind is put off, and
    // stillRunning ends the current update early.
    rebind_ = true;
    ensureBound();
}

bool Animator::hasController() {
    return ensureBound();
}

// Tells whether there is controller data to work with, binding first if needed. While busy it only
// reports, because a rebind would free the layers and behaviours that callers further up the stack
// are using.
bool Animator::ensureBound() {
    if (busy_ > 0) return data_ != nullptr;
    // Comparing the names also catches a controller name written straight into the field. Without
    // data the lookup is repeated at each call; the library answers from its map, so this is
    // cheap, and a controller added there later is found.
    if (data_ && !rebind_ && boundName_ == controller) return true;
    rebind_ = false;
    boundName_ = controller;
    data_ = controller.empty() ? nullptr : AnimLibrary::of(engine()).controller(controller);
    layers_.clear();
    if (!data_) return false;
    // Entering the default states below runs behaviours, and their calls into the animator must
    // not start a second bind inside this one.
    Busy busy(busy_);
    params_.reset(data_->parameters, gameObject().name);
    AnimLibrary& lib = AnimLibrary::of(engine());
    for (size_t l = 0; l < data_->layers.size(); ++l) {
        const LayerDef& def = data_->layers[l];
        LayerRuntime rt;
        // The base layer ignores the weight in its definition and plays at 1.
        rt.weight = l == 0 ? 1 : def.weight;
        for (const StateDef& s : def.states) {
            // clips and behaviours grow in step with def.states, so one state index serves all
            // three; a state without a clip keeps a null entry to hold its place.
            rt.clips.push_back(s.clip.empty() ? nullptr : lib.clip(s.clip));
            std::vector<std::unique_ptr<StateBehaviour>> list;
            for (const BehaviourDef& b : s.behaviours) {
                std::vector<std::string> errors;
                LoadContext ctx{"controller \"" + controller + "\": state \"" + s.name +
                                    "\": " + b.type,
                                &errors, nullptr};
                if (auto made = makeStateBehaviour(b.type, b.fields, ctx))
                    list.push_back(std::move(made));
                for (const auto& e : errors)
                    logError(e);
            }
            rt.behaviours.push_back(std::move(list));
        }
        layers_.push_back(std::move(rt));
    }
    // An inactive object's body may not be built yet (bodies build at first activation):
    // parameters work now, the bones are found at the first update.
    bonesPending_ = !gameObject().activeInHierarchy();
    if (!bonesPending_) bindBones();
    // States are entered only after all layers are set up, as a behaviour may ask for another
    // layer in onStateEnter. The true marks the state as fresh, which lets an event at time 0 fire
    // in the first step.
    for (size_t l = 0; l < layers_.size(); ++l)
        if (!data_->layers[l].states.empty()) {
            layers_[l].current = Playing{data_->layers[l].defaultState, 0, true};
            enterState(static_cast<int>(l), layers_[l].current);
        }
    return true;
}

// A name with a slash is handed to Transform::find as a path; a plain name is searched for depth
// first in the whole subtree. Children are pushed in reverse so that they pop in order: with
// children A and B, all of A's subtree is searched before B, and the first match wins.
Transform* Animator::findDescendant(const std::string& name) {
    if (name.find('/') != std::string::npos) return transform().find(name);
    std::vector<Transform*> stack(transform().children().rbegin(), transform().children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().name == name) return t;
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
    return nullptr;
}

Transform* Animator::boneTransform(HumanBone bone) {
    const auto i = static_cast<size_t>(bone);
    if (i >= human_.size()) return nullptr;
    // A search is made once per bone and a miss is remembered too. It is repeated only when a
    // handle was stored but its object is gone; an empty handle does not count as that.
    if (!humanLooked_[i] || (human_[i].rawUnchecked() && !human_[i])) {
        humanLooked_[i] = true;
        const std::string name(humanBoneName(bone));
        std::string path = name;
        // Without a mapping the bone's own name is searched for; if several mappings name the
        // bone, the last one counts.
        for (const auto& m : humanBones)
            if (m.bone == name) path = m.path;
        Transform* t = findDescendant(path);
        human_[i] = t ? t->gameObject().handle() : Handle<GameObject>();
    }
    GameObject* o = human_[i].get();
    return o ? &o->transform() : nullptr;
}

// Builds the tables that link clip tracks to objects, indexed by the bone numbers handed out in
// the first loop. The steps depend on each other: names first, then objects and rest pose, then
// the animated flags, the track indices and the masks. The rest pose is whatever the transforms
// hold at this moment.
void Animator::bindBones() {
    boneNames_.clear();
    boneIndex_.clear();
    for (const auto& layer : layers_)
        for (const auto& clip : layer.clips) {
            if (!clip) continue;
            for (const auto& track : clip->tracks) {
                // The unnamed track carries root motion; it gets no bone number and is read by
                // rootMotion instead.
                if (track.bone.empty() || boneIndex_.count(track.bone)) continue;
                boneIndex_[track.bone] = boneNames_.size();
                boneNames_.push_back(track.bone);
            }
        }
    const size_t n = boneNames_.size();
    boneObjects_.assign(n, {});
    rest_.assign(n, {});
    animatedPosition_.assign(n, false);
    animatedRotation_.assign(n, false);
    auto resolve = [this](const std::string& name) -> Transform* {
        // Humanoid names go through the mapping first and fall back to a plain search by name.
        if (auto human = humanBoneFromName(name))
            if (Transform* t = boneTransform(*human)) return t;
        return findDescendant(name);
    };
    for (size_t i = 0; i < n; ++i) {
        Transform* t = resolve(boneNames_[i]);
        // A missing bone keeps its number with an empty handle, so the tables stay aligned;
        // applyPose finds no object there and writes nothing.
        if (!t) {
            logError("Animator on \"" + gameObject().name + "\": no bone \"" + boneNames_[i] +
                     "\" below it");
            continue;
        }
        boneObjects_[i] = t->gameObject().handle();
        rest_[i] = {t->localPosition(), t->localRotation(), true, true};
    }
    // A channel counts as animated when some clip of some layer has keys for it. applyPose writes
    // only such channels, so a bone with rotation keys alone keeps the position that other code
    // gives it.
    for (const auto& layer : layers_)
        for (const auto& clip : layer.clips)
            if (clip)
                for (const auto& track : clip->tracks) {
                    if (track.bone.empty()) continue;
                    const size_t i = boneIndex_[track.bone];
                    animatedPosition_[i] = animatedPosition_[i] || !track.positions.empty();
                    animatedRotation_[i] = animatedRotation_[i] || !track.rotations.empty();
                }
    // Stores the bone number of each track so that samplePose needs no map lookup by name; -1
    // stands for the unnamed root track.
    for (auto& layer : layers_) {
        layer.trackBones.assign(layer.clips.size(), {});
        for (size_t st = 0; st < layer.clips.size(); ++st)
            if (const auto& clip = layer.clips[st])
                for (const auto& track : clip->tracks) {
                    const auto it = boneIndex_.find(track.bone);
                    layer.trackBones[st].push_back(
                        it == boneIndex_.end() ? -1 : static_cast<int>(it->second));
                }
    }
    masks_.assign(layers_.size(), std::vector<bool>(n, true));
    for (size_t l = 0; l < layers_.size(); ++l) {
        const auto& mask = data_->layers[l].mask;
        // No mask lets the layer reach all bones. Otherwise the mask names subtree roots, and a
        // bone passes when it is one of them or lies below one; if none of the names resolves, no
        // bone passes.
        if (mask.empty()) continue;
        std::vector<Transform*> roots;
        for (const auto& m : mask)
            if (Transform* t = resolve(m)) roots.push_back(t);
        for (size_t i = 0; i < n; ++i) {
            GameObject* o = boneObjects_[i].get();
            masks_[l][i] = o && std::any_of(roots.begin(), roots.end(), [o](Transform* r) {
                               return &o->transform() == r || o->transform().isChildOf(*r);
                           });
        }
    }
}

// ---- parameters -----------------------------------------------------------------------------

void Animator::setBool(std::string_view name, bool value) {
    // The parameter calls bind on demand, so they work before the first update and on an object
    // that is not active yet. Without a controller, writes are dropped and reads give false or 0.
    if (ensureBound()) params_.setBool(name, value);
}
void Animator::setInteger(std::string_view name, int32_t value) {
    if (ensureBound()) params_.setInteger(name, value);
}
void Animator::setFloat(std::string_view name, float value) {
    if (ensureBound()) params_.setFloat(name, value);
}
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (ensureBound()) params_.setFloat(name, value, dampTime, deltaTime);
}
void Animator::setTrigger(std::string_view name) {
    if (ensureBound()) params_.setTrigger(name);
}
void Animator::resetTrigger(std::string_view name) {
    if (ensureBound()) params_.resetTrigger(name);
}
bool Animator::getBool(std::string_view name) {
    return ensureBound() && params_.getBool(name);
}
int32_t Animator::getInteger(std::string_view name) {
    return ensureBound() ? params_.getInteger(name) : 0;
}
float Animator::getFloat(std::string_view name) {
    return ensureBound() ? params_.getFloat(name) : 0.0f;
}
bool Animator::hasParameter(std::string_view name) {
    return ensureBound() && params_.has(name);
}

// ---- layers and states --------------------------------------------------------------------

int Animator::layerCount() {
    return ensureBound() ? static_cast<int>(layers_.size()) : 0;
}

int Animator::layerIndex(std::string_view layerName) {
    if (!ensureBound()) return -1;
    for (size_t l = 0; l < data_->layers.size(); ++l)
        if (data_->layers[l].name == layerName) return static_cast<int>(l);
    return -1;
}

float Animator::layerWeight(int layer) {
    if (!ensureBound() || layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (!ensureBound()) return;
    if (layer <= 0 || layer >= layerCount()) {
        if (layer != 0)
            logError("Animator on \"" + gameObject().name + "\": no layer " +
                     std::to_string(layer));
        return; // the base layer always plays at full weight
    }
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// A state without a clip counts as one second long, so its time still advances and its exit times
// can be reached. The indices are not checked; callers pass valid ones.
float Animator::stateLength(int layer, int state) const {
    const auto& clip = layers_[static_cast<size_t>(layer)].clips[static_cast<size_t>(state)];
    return clip ? clip->length : 1.0f;
}

AnimatorStateInfo Animator::info(int layer, const Playing& p) {
    AnimatorStateInfo i;
    i.layer = layer;
    // An empty slot yields an info without a name, which is how isInTransition and isInState
    // recognise it.
    if (p.state < 0) return i;
    const StateDef& s =
        data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    const auto& clip = layers_[static_cast<size_t>(layer)].clips[static_cast<size_t>(p.state)];
    i.name = s.name;
    // Counted in clip lengths and not wrapped: 2.25 on a looping clip is a quarter into the third
    // pass.
    i.normalizedTime = static_cast<float>(p.time);
    i.length = stateLength(layer, p.state);
    i.speed = s.speed;
    i.loop = clip ? clip->loop : false;
    return i;
}

AnimatorStateInfo Animator::currentState(int layer) {
    if (!ensureBound() || layer < 0 || layer >= layerCount()) return {};
    return info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::nextState(int layer) {
    if (!ensureBound() || layer < 0 || layer >= layerCount()) return {};
    return info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::isInTransition(int layer) {
    return !nextState(layer).name.empty();
}

bool Animator::isInState(std::string_view state, int layer) {
    const AnimatorStateInfo i = currentState(layer);
    return !i.name.empty() && i.name == state;
}

void Animator::enterState(int layer, Playing p) {
    // Keeps the behaviour list alive during the loop: a behaviour that sets another controller
    // only leaves a request, which is met once the animator is no longer busy.
    Busy busy(busy_);
    const AnimatorStateInfo i = info(layer, p);
    auto& list = layers_[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(p.state)];
    for (size_t b = 0; b < list.size(); ++b)
        list[b]->onStateEnter(*this, i);
}

void Animator::exitState(int layer, const Playing& p) {
    if (p.state < 0) return;
    Busy busy(busy_);
    const AnimatorStateInfo i = info(layer, p);
    auto& list = layers_[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(p.state)];
    for (size_t b = 0; b < list.size(); ++b)
        list[b]->onStateExit(*this, i);
}

void Animator::behavioursUpdate(int layer, const Playing& p) {
    Busy busy(busy_);
    const AnimatorStateInfo i = info(layer, p);
    auto& list = layers_[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(p.state)];
    for (size_t b = 0; b < list.size(); ++b)
        list[b]->onStateUpdate(*this, i);
}

void Animator::finishBlend(int layer) {
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const Playing old = L.current;
    // The incoming state moves up before the old one is told of its exit, so a behaviour that asks
    // for the current state in onStateExit already gets the new one.
    L.current = L.next;
    L.next = Playing{};
    exitState(layer, old);
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    if (!ensureBound()) return;
    int s = -1;
    // A negative layer means the first layer that has a state of this name.
    for (int l = 0; l < layerCount() && s < 0; ++l) {
        if (layer >= 0 && l != layer) continue;
        s = data_->layers[static_cast<size_t>(l)].findState(state);
        if (s >= 0) layer = l;
    }
    if (s < 0) {
        logError("Animator on \"" + gameObject().name + "\": no state \"" + state + "\"");
        return;
    }
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    // Tells an updateLayer further up the stack that this layer has changed, so it stops working
    // on the old state.
    ++L.generation;
    const Playing oldCurrent = L.current, oldNext = L.next;
    // Both slots are emptied before the exits are reported, so behaviours see no current state
    // meanwhile. In the middle of a blend two states exit, the incoming one first; exitState
    // ignores an empty slot.
    L.current = Playing{-1, 0, true};
    L.next = Playing{};
    exitState(layer, oldNext);
    exitState(layer, oldCurrent);
    // A negative start time is raised to 0; one above 1 is kept and means later passes.
    L.current = Playing{s, std::max(0.0f, normalizedTime), true};
    enterState(layer, L.current);
}

void Animator::crossFade(const std::string& state, float seconds, int layer) {
    if (!ensureBound()) return;
    if (layer < 0)
        for (int l = 0; l < layerCount() && layer < 0; ++l)
            if (data_->layers[static_cast<size_t>(l)].findState(state) >= 0) layer = l;
    const int s = layer >= 0 ? data_->layers[static_cast<size_t>(layer)].findState(state) : -1;
    if (s < 0) {
        logError("Animator on \"" + gameObject().name + "\": no state \"" + state + "\"");
        return;
    }
    ++layers_[static_cast<size_t>(layer)].generation;
    // A blend under way is completed at once, since a layer holds only two states: the new blend
    // starts from the former target, not from the mixed pose.
    if (layers_[static_cast<size_t>(layer)].next.state >= 0) finishBlend(layer);
    startTransition(layer, s, seconds, 0);
}

// ---- update ---------------------------------------------------------------------------------

bool Animator::stillRunning() {
    // Asked after callbacks, which may have disabled or destroyed the animator or requested
    // another controller; the rest of the frame is then dropped.
    return isActiveAndEnabled() && !isBeingDestroyed() && !rebind_ && data_;
}

// Moves the state's time on, in clip lengths, and collects the events it passes; a null `events`
// skips the collecting. With dt 0.5, state speed 1 and a clip of 2 seconds the time grows by 0.25.
// It is never wrapped, only kept from falling below 0.
void Animator::advance(int layer, Playing& p, float dt,
                       std::vector<const AnimationEvent*>* events) {
    const StateDef& s =
        data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    const AnimationClip* clip =
        layers_[static_cast<size_t>(layer)].clips[static_cast<size_t>(p.state)].get();
    const double prev = p.time;
    p.time =
        std::max(0.0, p.time + static_cast<double>(dt) * s.speed / stateLength(layer, p.state));
    const bool fresh = p.fresh;
    p.fresh = false;
    // A state running backwards fires no events.
    if (!events || !clip || p.time < prev) return;
    for (const AnimationEvent& e : clip->events) {
        // Passes k with prev < e + k <= now (the start time itself counts on entry).
        const double kFirst = fresh ? std::ceil(prev - e.time) : std::floor(prev - e.time) + 1;
        // With prev 0.75, now 2.25 and an event at 0.5, kFirst and kLast are both 1: the event
        // fires once, for time 1.5. On a fresh state that starts exactly at 0.5, kFirst is 0 and
        // the event at the start fires too.
        double kLast = std::floor(p.time - e.time);
        // A clip that does not loop has only pass 0, so both bounds are held there and its events
        // cannot repeat once the time runs past 1.
        if (!clip->loop) kLast = std::min(kLast, 0.0);
        const double from = clip->loop ? kFirst : std::max(kFirst, 0.0);
        for (double k = from, n = 0; k <= kLast && n < kMaxEventPasses; ++k, ++n)
            events->push_back(&e);
    }
}

// On a looping clip an exit time below 1 is tested in each pass, and a step that jumps over it and
// wraps still counts. With exit time 0.9, previous 0.85 and now 1.05 the fraction 0.05 is too
// small, but floor(0.15) = 0 exceeds floor(-0.05) = -1. In the other cases the unwrapped time is
// compared, so an exit time of 2 waits for two full passes.
bool Animator::exitTimeReached(int layer, const Playing& p, double previous, float exitTime) const {
    const auto& clip = layers_[static_cast<size_t>(layer)].clips[static_cast<size_t>(p.state)];
    if (clip && clip->loop && exitTime < 1)
        return fraction(p.time) >= exitTime ||
               std::floor(p.time - exitTime) > std::floor(previous - exitTime);
    return p.time >= exitTime;
}

void Animator::startTransition(int layer, int to, float duration, float offset) {
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const Playing dest{to, offset, true};
    // Without a duration the states swap at once, and the old one is told of its exit before the
    // new one of its entry. With a duration the old state stays current and plays on; its exit
    // comes later, from finishBlend.
    if (duration <= 0) {
        const Playing old = L.current;
        L.current = dest;
        exitState(layer, old);
        enterState(layer, dest);
        return;
    }
    L.blendElapsed = 0;
    L.blendDuration = duration;
    L.next = dest;
    enterState(layer, dest);
}

// Takes the first transition that passes, so their order in the controller is their priority.
// updateLayer gets here only when no blend is under way; a running blend is not interrupted by a
// transition.
bool Animator::tryTransitions(int layer, double previous) {
    const LayerDef& def = data_->layers[static_cast<size_t>(layer)];
    const Playing& cur = layers_[static_cast<size_t>(layer)].current;
    for (const TransitionDef& t : def.transitions) {
        // A negative source means that the transition can start from whatever state is current.
        // Such a transition may lead back into the same state only if canTransitionToSelf allows
        // it.
        if (t.from >= 0 && t.from != cur.state) continue;
        if (t.from < 0 && t.to == cur.state && !t.canTransitionToSelf) continue;
        // With neither an exit time nor a condition nothing would hold the transition back, so it
        // is passed over.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        // The exit time is weighed only for transitions that name a source state.
        if (t.hasExitTime && t.from >= 0 && !exitTimeReached(layer, cur, previous, t.exitTime))
            continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const ConditionDef& c) { return params_.condition(c); }))
            continue;
        // Triggers are spent only when the transition is certain, so a transition that fails
        // leaves them set for the next. Spending them before startTransition keeps a trigger that
        // a behaviour sets on entry.
        params_.consumeTriggers(t.conditions);
        startTransition(layer, t.to, t.duration, t.offset);
        return true;
    }
    return false;
}

void Animator::dispatch(const std::vector<const AnimationEvent*>& events) {
    if (events.empty()) return;
    // The events point into clips held by layers_, so no rebind may happen before the loop ends.
    Busy busy(busy_);
    // The receivers are gathered as handles first, because an operation may add or destroy
    // components while the events are being sent; a handle whose component is gone is skipped.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : gameObject().components())
        receivers.push_back(c->handle());
    for (const AnimationEvent* e : events) {
        bool found = false;
        for (const auto& h : receivers) {
            Component* c = h.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            // The search goes on after a match: all enabled components with the operation are
            // called.
            if (const OpInfo* op = c->classInfo().findOp(e->function)) {
                found = true;
                op->call(*c, e->arg);
            }
        }
        if (notifyAnimationEvent(gameObject(), e->function) > 0) found = true;
        // insert reports whether the name is new, so an event without a receiver is logged once
        // per animator and not on each pass.
        if (!found && missingReceivers_.insert(e->function).second)
            logError("Animator on \"" + gameObject().name +
                     "\": no component has the operation \"" + e->function +
                     "\" named by an animation event");
        // The remaining events are dropped when the animator stops; a mere change of state does
        // not hold them back.
        if (!stillRunning()) return;
    }
}

void Animator::updateLayer(int layer, float dt) {
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    if (L.current.state < 0) return;
    const uint32_t generation = L.generation;
    // A callback may call play or crossFade on this layer. The number then differs, L describes
    // other states, and going on would update or finish the wrong ones.
    auto interrupted = [&] { return !stillRunning() || L.generation != generation; };
    std::vector<const AnimationEvent*> events;
    if (L.next.state >= 0) {
        // Blending: the outgoing state plays on silently; the incoming one fires its events.
        const double curFrom = L.current.time, nextFrom = L.next.time;
        advance(layer, L.current, dt, nullptr);
        advance(layer, L.next, dt, &events);
        L.blendElapsed += dt;
        // The duration is above 0 here, because startTransition fills next only for a positive
        // one.
        const float f = std::clamp(L.blendElapsed / L.blendDuration, 0.0f, 1.0f);
        // Only the base layer feeds root motion. The spans are recorded before the events fire,
        // while L still holds the states of this step. At 0.1 s of a 0.4 s blend the weights are
        // 0.75 and 0.25.
        if (layer == 0) {
            rootSegments_.push_back({L.clips[static_cast<size_t>(L.current.state)].get(), curFrom,
                                     L.current.time, 1 - f});
            rootSegments_.push_back(
                {L.clips[static_cast<size_t>(L.next.state)].get(), nextFrom, L.next.time, f});
        }
        dispatch(events);
        if (interrupted()) return;
        behavioursUpdate(layer, L.current);
        if (interrupted()) return;
        behavioursUpdate(layer, L.next);
        if (interrupted()) return;
        // A finished blend is closed in the same update, so this frame's pose is already the new
        // state alone. Transitions are tried again from the next update on.
        if (L.blendElapsed >= L.blendDuration) finishBlend(layer);
        return;
    }
    const double previous = L.current.time;
    advance(layer, L.current, dt, &events);
    if (layer == 0)
        rootSegments_.push_back(
            {L.clips[static_cast<size_t>(L.current.state)].get(), previous, L.current.time, 1});
    dispatch(events);
    if (interrupted()) return;
    behavioursUpdate(layer, L.current);
    if (interrupted()) return;
    // Comes last, so the conditions see parameters that events and behaviours have just set. A
    // blend started here has blendElapsed 0, and this frame still shows the old state's pose.
    tryTransitions(layer, previous);
}

// Starts from the rest pose and overlays what the clip holds at this time. The two flags are set
// only for channels with keys, which is how applyPose tells an animated value from a rest value; a
// state without a clip yields the plain rest pose.
void Animator::samplePose(int layer, const Playing& p, std::vector<BonePose>& out) {
    out = rest_;
    for (auto& b : out)
        b.hasPosition = b.hasRotation = false;
    const LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const auto state = static_cast<size_t>(p.state);
    const AnimationClip* clip = L.clips[state].get();
    if (!clip) return;
    // A looping clip wraps, so time 1 shows its start again; a clip that does not loop holds its
    // last pose.
    const double n = clip->loop ? fraction(p.time) : std::clamp(p.time, 0.0, 1.0);
    const float t = static_cast<float>(n) * clip->length;
    // The stored indices are used only if there is one for each track; otherwise the tracks are
    // looked up by name.
    const std::vector<int>* bones =
        state < L.trackBones.size() && L.trackBones[state].size() == clip->tracks.size()
            ? &L.trackBones[state]
            : nullptr;
    for (size_t k = 0; k < clip->tracks.size(); ++k) {
        const AnimationTrack& track = clip->tracks[k];
        size_t index;
        if (bones) {
            if ((*bones)[k] < 0) continue;
            index = static_cast<size_t>((*bones)[k]);
        } else {
            auto it = boneIndex_.find(track.bone);
            if (it == boneIndex_.end()) continue;
            index = it->second;
        }
        BonePose& b = out[index];
        if (auto v = samplePosition(track, t)) b.position = *v, b.hasPosition = true;
        if (auto q = sampleRotation(track, t)) b.rotation = *q, b.hasRotation = true;
    }
}

void Animator::applyPose() {
    if (boneNames_.empty()) return;
    std::vector<BonePose>& pose = pose_;
    std::vector<BonePose>& a = sampleA_;
    std::vector<BonePose>& b = sampleB_;
    // The pose is built up in memory, layer by layer from the rest pose, and the transforms are
    // written once at the end.
    pose = rest_;
    for (size_t l = 0; l < layers_.size(); ++l) {
        const LayerRuntime& L = layers_[l];
        const float w = l == 0 ? 1.0f : L.weight;
        if (w <= 0 || L.current.state < 0) continue;
        samplePose(static_cast<int>(l), L.current, a);
        if (L.next.state >= 0) {
            samplePose(static_cast<int>(l), L.next, b);
            const float f =
                std::clamp(L.blendElapsed / std::max(L.blendDuration, 1e-6f), 0.0f, 1.0f);
            // Both samples start from the rest pose, so a channel that only one of the two states
            // animates blends to or from rest instead of jumping.
            for (size_t i = 0; i < a.size(); ++i) {
                a[i].position = glm::mix(a[i].position, b[i].position, f);
                a[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, f);
                a[i].hasPosition = a[i].hasPosition || b[i].hasPosition;
                a[i].hasRotation = a[i].hasRotation || b[i].hasRotation;
            }
        }
        for (size_t i = 0; i < pose.size(); ++i) {
            if (!masks_[l][i]) continue;
            // The base layer replaces the pose outright, rest values included, so a bone that its
            // current clip leaves alone returns to rest.
            if (l == 0) {
                pose[i].position = a[i].position;
                pose[i].rotation = a[i].rotation;
                continue;
            }
            // Upper layers override only what their clips animate, by their weight.
            if (a[i].hasPosition) pose[i].position = glm::mix(pose[i].position, a[i].position, w);
            if (a[i].hasRotation) pose[i].rotation = glm::slerp(pose[i].rotation, a[i].rotation, w);
        }
    }
    for (size_t i = 0; i < pose.size(); ++i) {
        GameObject* o = boneObjects_[i].get();
        if (!o) continue;
        if (animatedPosition_[i]) o->transform().setLocalPosition(pose[i].position);
        if (animatedRotation_[i]) o->transform().setLocalRotation(glm::normalize(pose[i].rotation));
    }
}

// Sums the movement of the unnamed track over the spans recorded by updateLayer. The deltas are
// worked out even with applyRootMotion off; the flag only decides whether they move the object
// here.
void Animator::rootMotion() {
    deltaPosition_ = Vec3(0);
    deltaRotation_ = Quat(1, 0, 0, 0);
    for (const RootSegment& s : rootSegments_) {
        const AnimationTrack* track = s.clip ? s.clip->track("") : nullptr;
        if (!track || s.weight <= 0) continue;
        const float len = s.clip->length;
        auto at = [&](double n) { return static_cast<float>(n) * len; };
        // A span across the loop point needs the whole cycles added back. For a track that goes
        // evenly from 0 to 10 units, a step from 0.9 to 1.2 has wraps 1 and gives 2 - 9 + 10 = 3.
        const double wraps = s.clip->loop ? std::floor(s.to) - std::floor(s.from) : 0;
        const double from = s.clip->loop ? fraction(s.from) : std::clamp(s.from, 0.0, 1.0);
        const double to = s.clip->loop ? fraction(s.to) : std::clamp(s.to, 0.0, 1.0);
        if (!track->positions.empty()) {
            const Vec3 cycle = *samplePosition(*track, len) - *samplePosition(*track, 0);
            const Vec3 d = *samplePosition(*track, at(to)) - *samplePosition(*track, at(from)) +
                           static_cast<float>(wraps) * cycle;
            deltaPosition_ += d * s.weight;
        }
        if (!track->rotations.empty()) {
            Quat d =
                *sampleRotation(*track, at(to)) * glm::inverse(*sampleRotation(*track, at(from)));
            const Quat cycle =
                *sampleRotation(*track, len) * glm::inverse(*sampleRotation(*track, 0));
            // Rotations do not add up, so each whole cycle is multiplied on instead.
            for (double k = 0; k < wraps; ++k)
                d = cycle * d;
            // Blending from the identity scales the turn by its weight: a quarter of a 40 degree
            // turn is 10 degrees.
            deltaRotation_ = glm::slerp(Quat(1, 0, 0, 0), d, s.weight) * deltaRotation_;
        }
    }
    if (!applyRootMotion) return;
    Transform& t = transform();
    // The deltas are in the object's own space, so the step is turned by the rotation the object
    // had before this update. Normalising keeps rounding errors from piling up over many frames.
    t.setPositionAndRotation(t.position() + t.rotation() * deltaPosition_,
                             glm::normalize(t.rotation() * deltaRotation_));
}

void Animator::setIkPosition(IkGoal goal, const Vec3& worldPosition) {
    // ikPass clears the goals and weights before it calls onIkPass, so they must be set from
    // there, each frame anew. A goal outside the array is ignored.
    if (goal < IkGoal::Count) ik_[static_cast<size_t>(goal)].position = worldPosition;
}
void Animator::setIkRotation(IkGoal goal, const Quat& worldRotation) {
    if (goal < IkGoal::Count) ik_[static_cast<size_t>(goal)].rotation = worldRotation;
}
void Animator::setIkPositionWeight(IkGoal goal, float weight) {
    if (goal < IkGoal::Count)
        ik_[static_cast<size_t>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setIkRotationWeight(IkGoal goal, float weight) {
    if (goal < IkGoal::Count)
        ik_[static_cast<size_t>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
// Gives the place where the limb's end bone is now, not the goal that was set; the origin when the
// bone is not found.
Vec3 Animator::ikPosition(IkGoal goal) {
    Transform* t = goal < IkGoal::Count ? boneTransform(ikChain(goal).end) : nullptr;
    return t ? t->position() : Vec3(0);
}
void Animator::setLookAtPosition(const Vec3& worldPosition) {
    lookAtPosition_ = worldPosition;
}
void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight) {
    lookAtWeight_ = std::clamp(weight, 0.0f, 1.0f);
    lookAtBody_ = std::clamp(bodyWeight, 0.0f, 1.0f);
    lookAtHead_ = std::clamp(headWeight, 0.0f, 1.0f);
}

// Runs after the pose and root motion, because it bends the bones from where those left them
// toward goals in world space. For each layer with the ikPass flag the components set their goals
// in onIkPass, and these are solved before the next layer's turn.
void Animator::ikPass() {
    for (size_t l = 0; l < layers_.size(); ++l) {
        if (!data_->layers[l].ikPass) continue;
        // Cleared for each layer, so a goal that is no longer set has weight 0 and lets go of the
        // limb.
        ik_ = {};
        lookAtWeight_ = 0;
        std::vector<Handle<Component>> receivers;
        for (const auto& c : gameObject().components())
            receivers.push_back(c->handle());
        {
            Busy busy(busy_);
            for (const auto& h : receivers)
                if (Component* c = h.get(); c && c->isActiveAndEnabled())
                    c->onIkPass(static_cast<int>(l));
        }
        if (!stillRunning()) return;
        if (lookAtWeight_ > 0) {
            const HumanBone body[] = {HumanBone::Spine, HumanBone::Chest, HumanBone::UpperChest};
            // The body's share is split evenly over three bones: weight 1 and body weight 0.6 turn
            // each by 0.2. The share of a missing bone is not passed on to the others.
            for (HumanBone bone : body)
                if (Transform* t = boneTransform(bone))
                    turnToward(*t, lookAtPosition_, lookAtWeight_ * lookAtBody_ / 3);
            if (Transform* head = boneTransform(HumanBone::Head))
                turnToward(*head, lookAtPosition_, lookAtWeight_ * lookAtHead_);
        }
        // Limbs come after the look-at, since turning the spine moves the arms that hang from it.
        for (size_t g = 0; g < ik_.size(); ++g) {
            const IkChain chain = ikChain(static_cast<IkGoal>(g));
            Transform* upper = boneTransform(chain.upper);
            Transform* lower = boneTransform(chain.lower);
            Transform* end = boneTransform(chain.end);
            // A rotation goal alone also needs all three bones of the chain.
            if (!upper || !lower || !end) continue;
            const IkGoalState& s = ik_[g];
            if (s.positionWeight > 0)
                solveTwoBoneIk(*upper, *lower, *end, s.position, s.positionWeight);
            // Set after the position is solved, because bending the upper and lower bone turns the
            // end bone with them.
            if (s.rotationWeight > 0)
                end->setRotation(glm::slerp(end->rotation(), s.rotation, s.rotationWeight));
        }
    }
}

void Animator::update(float deltaTime) {
    if (!ensureBound()) return;
    // Binding found the object inactive and put off the bone search; it is made now, before a pose
    // needs the tables.
    if (bonesPending_) {
        bonesPending_ = false;
        bindBones();
    }
    // Held for the rest of the update, so a controller set by a callback waits for the next one;
    // the layers are still read below.
    Busy busy(busy_);
    // The animator's speed multiplies the speed of each state and also shortens or stretches
    // blends, as updateLayer adds this same dt to blendElapsed.
    const float dt = deltaTime * speed;
    rootSegments_.clear();
    for (size_t l = 0; l < layers_.size(); ++l) {
        updateLayer(static_cast<int>(l), dt);
        // After a stop no pose is written, and the bones stay as the last completed update left
        // them.
        if (!stillRunning()) return;
    }
    applyPose();
    rootMotion();
    ikPass();
}

} // namespace fc
