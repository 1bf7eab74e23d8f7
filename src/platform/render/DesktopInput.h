#pragma once
// Keyboard, mouse, touch and game controllers: the window's events to the named input and
// the UI. SDL stays behind this folder: the app sees only what changed for the window.
#include "platform/ui/KeyMap.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

namespace fc {

class Engine;
class Window;

// What a poll found besides input, in the order it happened.
enum class WindowChange { Quit, FocusLost, FocusGained };

class DesktopInput {
public:
    static constexpr int kKeyboardSource = 1;
    static constexpr int kMouseSource = 2;
    static constexpr int kPadSource = 3;

    DesktopInput(Engine& engine, Window& window);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Reads the controls file, writing the default one when there is none. Bad lines are
    // logged and skipped.
    void loadControls(const std::filesystem::path& file);
    void useBindings(std::vector<KeyBinding> bindings);
    // Reads every pending event: input goes to the game and the UI; the window's own
    // changes are returned. Focus loss lets go of every held input.
    std::vector<WindowChange> pollEvents();
    // Handles one event; false when it is not an input event.
    bool handle(const SDL_Event& e);
    // Focus loss: lets go of everything.
    void releaseAll();

    float mouseSensitivity = 0.1f; // axis units per pixel
    float stickLookSpeed = 6.0f;   // axis units per second at full tilt

    // Called once a frame, before the engine frame: stick look deltas.
    void update(float realSeconds);

private:
    void key(const std::string& name, bool down);
    void refreshAxes();

    Engine& engine_;
    Window& window_;
    std::multimap<std::string, KeyBinding> byKey_;
    std::set<std::string> down_;
    float lookX_ = 0, lookY_ = 0;
    bool rightHeld_ = false;
    struct Pads;
    std::unique_ptr<Pads> pads_;
};

} // namespace fc
