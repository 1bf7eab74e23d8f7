#pragma once
// Named axes and buttons, whatever the device: touch controls, keyboard and mouse, a game
// controller, code and the headless runner all feed one Input. Changes queue up between
// frames and poll() latches them, so every hook and physics step of a frame sees the same
// state. Unknown names are errors, logged once per name; their reads yield 0 / false.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fc {

class Input {
public:
    Input();

    // --- Names -----------------------------------------------------------------------------
    // Declaring a name twice is harmless; an empty name is logged and ignored.
    void declareButton(std::string_view name);
    void declareAxis(std::string_view name);
    // Reads {"buttons":[...],"axes":[...]} (assets/input.json). On a wrong shape returns false,
    // sets `error` to the offending field ("buttons[2]: ...") and declares nothing.
    bool declareFrom(const nlohmann::json& names, std::string& error);
    bool hasButton(std::string_view name) const;
    bool hasAxis(std::string_view name) const;

    // --- Changes (devices, code, runner); they take effect at the next poll() ---------------
    // A button is held while any source holds it (a key and a touch button on one name).
    // Returns false for an unknown name.
    bool press(std::string_view button, int source = 0);
    bool release(std::string_view button, int source = 0);
    // A source's value stays until set again; values are clamped to [-1, 1]. Non-finite
    // values are logged and ignored (returns false).
    bool setAxis(std::string_view axis, float value, int source = 0);
    // Pointer or finger drag: summed until the next poll, read for that one frame, unclamped.
    bool addAxisDelta(std::string_view axis, float delta);
    // A key, mouse button, pad button or pointer went down, whether or not it is bound to a
    // name (what skipping an intro listens for). press() counts as one too.
    void notePress();
    // Focus loss: every source lets go of every button, set axes return to 0, pending deltas
    // are dropped. Held buttons report released in the next frame.
    void releaseAll();

    // --- Frame -----------------------------------------------------------------------------
    // Start of the frame: latches held / pressed / released and axis values.
    void poll();

    // --- Reads, valid for the whole frame ---------------------------------------------------
    bool held(std::string_view button) const;
    // Went down / up since the previous poll. A press and a release between two polls give
    // both edges with held false, so a tap is never lost.
    bool pressedThisFrame(std::string_view button) const;
    bool releasedThisFrame(std::string_view button) const;
    // Some key, button or pointer went down since the previous poll (stick motion does not).
    bool anyPressedThisFrame() const { return anyPressed_; }
    // Sum of the sources' set values clamped to [-1, 1], plus this frame's deltas.
    float axis(std::string_view axis) const;

    using Logger = std::function<void(const std::string& error)>;
    // Receives the error lines; by default they go to standard error.
    void setLogger(Logger l);

private:
    struct ButtonState {
        std::vector<int> holders; // sources holding it now (not yet latched)
        bool wentDown = false;    // holders became non-empty since the last poll
        bool wentUp = false;      // holders became empty since the last poll
        bool held = false;        // latched for this frame
        bool pressed = false;
        bool released = false;
    };
    struct AxisState {
        std::vector<std::pair<int, float>> sources; // (source, value), not yet latched
        float pendingDelta = 0.0f;
        float value = 0.0f; // latched for this frame
    };
    // Lets lookups take a string_view without building a std::string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;
    using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

    const ButtonState* findButton(std::string_view name, const char* operation) const;
    ButtonState* findButton(std::string_view name, const char* operation);
    const AxisState* findAxis(std::string_view name, const char* operation) const;
    AxisState* findAxis(std::string_view name, const char* operation);
    void reportUnknown(NameSet& reported, const char* kind, std::string_view name,
                       const char* operation) const;
    static void releaseSource(ButtonState& b, int source);

    NameIndex buttonIndex_;
    NameIndex axisIndex_;
    std::vector<ButtonState> buttons_;
    std::vector<AxisState> axes_;
    // Reads are const yet must remember which unknown names were already reported.
    mutable NameSet reportedButtons_;
    mutable NameSet reportedAxes_;
    Logger logger_;
    bool anyWentDown_ = false; // not yet latched
    bool anyPressed_ = false;
};

} // namespace fc
