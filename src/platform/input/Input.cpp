/*
 * Queues input changes between frames and turns them into one fixed snapshot per frame. Names map
 * through an index to slots in the state vectors, so declarations come first and each later call
 * looks its slot up by name. press, release, setAxis and addAxisDelta write the queued part of a
 * slot; poll copies it to the latched part, which the read functions return. An unknown name goes
 * through reportUnknown and yields a null slot, which callers turn into false or 0.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace fc {

namespace {

// NaN passes through std::clamp unchanged, so setAxis rejects non-finite values before calling
// this.
float clampUnit(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}

// Checks that names[field] is an array of strings; on failure names the field in `error`.
bool checkNameList(const nlohmann::json& names, const char* field, std::string& error) {
    // The check must come before names[field]: on a const json object, operator[] with a missing
    // key is undefined behaviour.
    if (!names.contains(field)) {
        error = std::string(field) + ": missing";
        return false;
    }
    const nlohmann::json& list = names[field];
    if (!list.is_array()) {
        error = std::string(field) + ": expected an array of names";
        return false;
    }
    size_t i = 0;
    for (const auto& entry : list) {
        // The type test runs first because get_ref throws when the entry is not a string.
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            error = std::string(field) + "[" + std::to_string(i) + "]: expected a non-empty name";
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace

Input::Input() : logger_([](const std::string& e) { std::cerr << e << '\n'; }) {}

void Input::declareButton(std::string_view name) {
    if (name.empty()) {
        logger_("input: declareButton: empty name ignored");
        return;
    }
    if (buttonIndex_.contains(name)) return;
    // The size before the append is the new slot's index, so the first button gets 0. Slots are
    // never removed or reordered, which keeps stored indices valid.
    buttonIndex_.emplace(std::string(name), buttons_.size());
    buttons_.emplace_back();
}

void Input::declareAxis(std::string_view name) {
    if (name.empty()) {
        logger_("input: declareAxis: empty name ignored");
        return;
    }
    if (axisIndex_.contains(name)) return;
    axisIndex_.emplace(std::string(name), axes_.size());
    axes_.emplace_back();
}

bool Input::declareFrom(const nlohmann::json& names, std::string& error) {
    if (!names.is_object()) {
        error = "input names: expected an object with \"buttons\" and \"axes\"";
        return false;
    }
    // Validate both lists before declaring anything, so a bad file leaves no half state.
    if (!checkNameList(names, "buttons", error) || !checkNameList(names, "axes", error))
        return false;
    // Names declared earlier stay; the lists add to them.
    for (const auto& b : names["buttons"])
        declareButton(b.get_ref<const std::string&>());
    for (const auto& a : names["axes"])
        declareAxis(a.get_ref<const std::string&>());
    return true;
}

bool Input::hasButton(std::string_view name) const {
    return buttonIndex_.contains(name);
}

bool Input::hasAxis(std::string_view name) const {
    return axisIndex_.contains(name);
}

// A repeated press from the same source changes nothing and still returns true. Storing it twice
// would leave the button held after that source's single release.
bool Input::press(std::string_view button, int source) {
    ButtonState* b = findButton(button, "press");
    if (!b) return false;
    if (std::find(b->holders.begin(), b->holders.end(), source) != b->holders.end()) return true;
    // Only the first holder makes a down edge. If source 1 presses while source 0 holds, the
    // button gets no new edge, yet the press still counts for anyPressedThisFrame.
    if (b->holders.empty()) b->wentDown = true;
    anyWentDown_ = true;
    b->holders.push_back(source);
    return true;
}

// Returns true for a known button even when this source was not holding it.
bool Input::release(std::string_view button, int source) {
    ButtonState* b = findButton(button, "release");
    if (!b) return false;
    releaseSource(*b, source);
    return true;
}

// The up edge comes with the last holder: from holders {0, 1}, releasing 0 leaves {1} and no edge,
// then releasing 1 sets wentUp.
void Input::releaseSource(ButtonState& b, int source) {
    auto it = std::find(b.holders.begin(), b.holders.end(), source);
    if (it == b.holders.end()) return;
    b.holders.erase(it);
    if (b.holders.empty()) b.wentUp = true;
}

bool Input::setAxis(std::string_view axis, float value, int source) {
    AxisState* a = findAxis(axis, "setAxis");
    if (!a) return false;
    if (!std::isfinite(value)) {
        logger_("input: setAxis \"" + std::string(axis) + "\": non-finite value ignored");
        return false;
    }
    // Each source keeps one entry, overwritten in place, so poll counts it once in the sum.
    for (auto& [id, v] : a->sources) {
        if (id == source) {
            v = clampUnit(value);
            return true;
        }
    }
    a->sources.emplace_back(source, clampUnit(value));
    return true;
}

bool Input::addAxisDelta(std::string_view axis, float delta) {
    AxisState* a = findAxis(axis, "addAxisDelta");
    if (!a) return false;
    if (!std::isfinite(delta)) {
        logger_("input: addAxisDelta \"" + std::string(axis) + "\": non-finite delta ignored");
        return false;
    }
    a->pendingDelta += delta;
    return true;
}

void Input::notePress() {
    anyWentDown_ = true;
}

// Queued down edges are kept, so a press made just before this still reports pressed along with
// released. Latched values stay as they are until the next poll.
void Input::releaseAll() {
    for (auto& b : buttons_) {
        if (!b.holders.empty()) b.wentUp = true;
        b.holders.clear();
    }
    for (auto& a : axes_) {
        a.sources.clear();
        a.pendingDelta = 0.0f;
    }
}

// Call once per frame: a second call would find the queued edges and deltas already consumed and
// wipe them from the reads.
void Input::poll() {
    anyPressed_ = anyWentDown_;
    anyWentDown_ = false;
    for (auto& b : buttons_) {
        b.held = !b.holders.empty();
        b.pressed = b.wentDown;
        b.released = b.wentUp;
        b.wentDown = false;
        b.wentUp = false;
    }
    for (auto& a : axes_) {
        float sum = 0.0f;
        for (const auto& [id, v] : a.sources)
            sum += v;
        // The delta is added after the clamp so a fast drag is not cut off: sources 0.8 and 0.6
        // sum to 1.4, clamp to 1, and a delta of 3 gives 4.
        a.value = clampUnit(sum) + a.pendingDelta;
        a.pendingDelta = 0.0f;
    }
}

bool Input::held(std::string_view button) const {
    const ButtonState* b = findButton(button, "held");
    return b && b->held;
}

bool Input::pressedThisFrame(std::string_view button) const {
    const ButtonState* b = findButton(button, "pressedThisFrame");
    return b && b->pressed;
}

bool Input::releasedThisFrame(std::string_view button) const {
    const ButtonState* b = findButton(button, "releasedThisFrame");
    return b && b->released;
}

float Input::axis(std::string_view axis) const {
    const AxisState* a = findAxis(axis, "axis");
    return a ? a->value : 0.0f;
}

// An empty function becomes one that does nothing, because calling an empty std::function throws
// and the error paths call logger_ unchecked.
void Input::setLogger(Logger l) {
    if (l)
        logger_ = std::move(l);
    else
        logger_ = [](const std::string&) {};
}

// The pointer leads into a vector that declareButton may reallocate, so use it at once and don't
// store it.
const Input::ButtonState* Input::findButton(std::string_view name, const char* operation) const {
    auto it = buttonIndex_.find(name);
    if (it != buttonIndex_.end()) return &buttons_[it->second];
    reportUnknown(reportedButtons_, "button", name, operation);
    return nullptr;
}

Input::ButtonState* Input::findButton(std::string_view name, const char* operation) {
    // as_const selects the const overload, which would otherwise be this function calling itself.
    // Casting const away is valid because this object is non-const here.
    return const_cast<ButtonState*>(std::as_const(*this).findButton(name, operation));
}

const Input::AxisState* Input::findAxis(std::string_view name, const char* operation) const {
    auto it = axisIndex_.find(name);
    if (it != axisIndex_.end()) return &axes_[it->second];
    reportUnknown(reportedAxes_, "axis", name, operation);
    return nullptr;
}

Input::AxisState* Input::findAxis(std::string_view name, const char* operation) {
    return const_cast<AxisState*>(std::as_const(*this).findAxis(name, operation));
}

void Input::reportUnknown(NameSet& reported, const char* kind, std::string_view name,
                          const char* operation) const {
    if (reported.contains(name)) return;
    // The name is recorded before logging, so a logger that reads the same unknown name does not
    // recurse. Later failures with that name stay silent whatever the operation.
    reported.emplace(name);
    logger_(std::string("input: unknown ") + kind + " \"" + std::string(name) + "\" (" + operation +
            ")");
}

} // namespace fc
