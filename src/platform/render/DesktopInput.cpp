/*
 * Turns SDL events into named buttons, axes and UI pointers. pollEvents() drains the window's
 * queue, keeps quit and focus changes for the caller and passes the rest to handle(). Keys, mouse
 * buttons, pad buttons and triggers all meet in key(), which looks their names up in byKey_ and
 * tracks what is held in down_. Sticks are only stored in pads_ when they move; update() feeds
 * them to the input once a frame. releaseAll() clears this held state, and is used on focus loss,
 * new bindings and controller removal.
 */
#include "platform/render/DesktopInput.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fc {

namespace {

constexpr std::array<std::pair<SDL_GameControllerButton, const char*>, 15> kPadButtons = {{
    {SDL_CONTROLLER_BUTTON_A, "Pad A"},
    {SDL_CONTROLLER_BUTTON_B, "Pad B"},
    {SDL_CONTROLLER_BUTTON_X, "Pad X"},
    {SDL_CONTROLLER_BUTTON_Y, "Pad Y"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Pad LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Pad RB"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Pad LS"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Pad RS"},
    {SDL_CONTROLLER_BUTTON_START, "Pad Start"},
    {SDL_CONTROLLER_BUTTON_BACK, "Pad Back"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Pad Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Pad Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Pad Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Pad Right"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Pad Guide"},
}};
// Indexed by SDL's button number, which starts at 1, so slot 0 is an empty filler.
constexpr const char* kMouseNames[] = {"",         "Mouse Left", "Mouse Middle", "Mouse Right",
                                       "Mouse X1", "Mouse X2"};

bool isDeviceKey(const std::string& name) {
    // Triggers are axes in SDL, so they are missing from kPadButtons and need their own test.
    if (name == "Pad LT" || name == "Pad RT") return true;
    for (const auto& [b, n] : kPadButtons)
        if (name == n) return true;
    for (const char* n : kMouseNames)
        if (*n && name == n) return true;
    return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

int sourceOf(const std::string& key) {
    if (key.starts_with("Mouse ")) return DesktopInput::kMouseSource;
    if (key.starts_with("Pad ")) return DesktopInput::kPadSource;
    return DesktopInput::kKeyboardSource;
}

// Maps a raw stick value to -1..1 with the inner 20% cut out. The rest is stretched so that output
// starts at 0 on the edge instead of jumping: raw 16384 is about 0.5 and gives (0.5 - 0.2) / 0.8 =
// 0.375. The clamp catches -32768, which would fall just below -1.
float deadzone(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::abs(v) < 0.2f ? 0.0f : (v - std::copysign(0.2f, v)) / 0.8f;
}

} // namespace

// One set of stick and trigger values serves every open controller, so the latest event wins.
struct DesktopInput::Pads {
    std::map<SDL_JoystickID, SDL_GameController*> open;
    float lx = 0, ly = 0, rx = 0, ry = 0;
    bool lt = false, rt = false;
};

DesktopInput::DesktopInput(fc::Engine& engine, fc::Window& window)
    : engine_(engine), window_(window), pads_(std::make_unique<Pads>()) {
    // Stops SDL from making mouse events out of touches and touches out of mouse events; otherwise
    // one tap could arrive as two pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Must be defined where Pads is complete, because the unique_ptr deletes it here.
DesktopInput::~DesktopInput() {
    for (auto& [id, pad] : pads_->open)
        SDL_GameControllerClose(pad);
}

void DesktopInput::loadControls(const std::filesystem::path& file) {
    std::string text;
    if (std::ifstream in(file); in) {
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    } else {
        // The default text is used for this run even if writing it fails: directory errors land in
        // ec and a failed stream does not throw.
        text = fc::defaultKeyMapText();
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream(file) << text;
        fc::logInfo("controls: wrote the default key map to " + file.string());
    }
    // The checks ask the input which buttons and axes it has now, so those must be set up before
    // the controls are loaded.
    fc::Input& in = engine_.input();
    auto parsed = fc::parseKeyMap(
        text, [&in](const std::string& n) { return in.hasButton(n); },
        [&in](const std::string& n) { return in.hasAxis(n); }, isDeviceKey);
    for (const auto& e : parsed.errors)
        fc::logError("controls " + file.string() + ": " + e + "; ignored");
    useBindings(std::move(parsed.bindings));
}

// Everything is let go before the old map is dropped, so no button stays held by a key that is no
// longer bound to it. byKey_ is a multimap: one key may drive several targets.
void DesktopInput::useBindings(std::vector<fc::KeyBinding> bindings) {
    releaseAll();
    byKey_.clear();
    // The pair builds its first member before its second, so the key is copied before b is moved
    // from.
    for (auto& b : bindings)
        byKey_.emplace(b.key, std::move(b));
}

void DesktopInput::releaseAll() {
    down_.clear();
    // The assignment below keeps the open controller handles but resets sticks and triggers. A
    // stick that is still tilted reads 0 until its next motion event.
    rightHeld_ = false;
    *pads_ = Pads{std::move(pads_->open)};
    engine_.input().releaseAll();
    engine_.service<fc::UiSystem>().cancelPointers();
}

void DesktopInput::key(const std::string& name, bool down) {
    if (down) {
        engine_.input().notePress(); // bound or not, a key counts as a press (skips an intro)
        down_.insert(name);
    } else {
        down_.erase(name);
    }
    // A key can be bound to several targets, and each button among them is worked out anew. With
    // two keyboard keys on one button, releasing the first keeps it pressed until the second is up
    // too. Other devices press under their own source and are not counted here.
    auto [first, last] = byKey_.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const fc::KeyBinding& b = it->second;
        if (b.axisSign != 0) continue;
        // Held while any key of this device bound to the button is down.
        const int source = sourceOf(name);
        bool held = false;
        for (const auto& [k, other] : byKey_)
            if (other.target == b.target && other.axisSign == 0 && sourceOf(k) == source &&
                down_.contains(k))
                held = true;
        if (held)
            engine_.input().press(b.target, source);
        else
            engine_.input().release(b.target, source);
    }
    refreshAxes();
}

// Sums the held keys per axis: +1 and -1 cancel to 0, and two keys of +1 clamp to 1. Axes with no
// key down are still entered with 0, which is what brings them back to rest after a release.
void DesktopInput::refreshAxes() {
    std::map<std::string, float> values;
    for (const auto& [k, b] : byKey_)
        if (b.axisSign != 0) values[b.target] += down_.contains(k) ? b.axisSign : 0.0f;
    for (const auto& [axis, v] : values)
        engine_.input().setAxis(axis, std::clamp(v, -1.0f, 1.0f), kKeyboardSource);
}

void DesktopInput::update(float realSeconds) {
    fc::Input& in = engine_.input();
    // Written every frame, also when 0, so a centred stick clears its axes.
    in.setAxis("MoveHorizontal", pads_->lx, kPadSource);
    in.setAxis("MoveVertical", pads_->ly, kPadSource);
    in.setAxis("Horizontal", pads_->lx, kPadSource);
    in.setAxis("Vertical", pads_->ly, kPadSource);
    if (pads_->rx != 0 || pads_->ry != 0) {
        // Scaled by time to make the turn rate independent of frame rate: full tilt at 6 units per
        // second gives 0.1 in a 1/60 s frame.
        const float dx = pads_->rx * stickLookSpeed * realSeconds,
                    dy = pads_->ry * stickLookSpeed * realSeconds;
        in.addAxisDelta("RotateHorizontal", dx);
        in.addAxisDelta("RotateVertical", dy);
        in.addAxisDelta("Mouse X", dx);
        in.addAxisDelta("Mouse Y", dy);
    }
}

std::vector<WindowChange> DesktopInput::pollEvents() {
    std::vector<WindowChange> changes;
    SDL_Event e;
    while (window_.pollEvent(e)) {
        if (e.type == SDL_QUIT) {
            changes.push_back(WindowChange::Quit);
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The key-up events may go to another window, so held input would otherwise stick.
                releaseAll();
                changes.push_back(WindowChange::FocusLost);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                changes.push_back(WindowChange::FocusGained);
            }
        } else {
            handle(e);
        }
    }
    return changes;
}

bool DesktopInput::handle(const SDL_Event& e) {
    fc::UiSystem& ui = engine_.service<fc::UiSystem>();
    // Window points to drawable pixels (they differ on high-density screens).
    auto toPixels = [this](float x, float y) {
        // A window 800 points wide with 1600 pixels maps x = 100 to 200. The max() calls avoid
        // dividing by zero.
        int ww = 1, wh = 1;
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        if (w) SDL_GetWindowSize(w, &ww, &wh);
        return fc::Vec2(
            x * static_cast<float>(window_.width()) / static_cast<float>(std::max(ww, 1)),
            y * static_cast<float>(window_.height()) / static_cast<float>(std::max(wh, 1)));
    };
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat counts as handled but must not reach key(), where it would register as a new
        // press.
        if (e.key.repeat) return true;
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F11)
            window_.setFullscreen(!window_.fullscreen());
        else if (down && e.key.keysym.sym == SDLK_TAB)
            window_.setMouseCaptured(!window_.mouseCaptured());
        else if (down && e.key.keysym.sym == SDLK_ESCAPE && window_.mouseCaptured())
            window_.setMouseCaptured(false);
        // The window shortcuts above are passed on as well, so those keys can also be bound.
        key(SDL_GetKeyName(e.key.keysym.sym), down);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button >= std::size(kMouseNames))
            return true;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const std::string name = kMouseNames[e.button.button];
        if (e.button.button == SDL_BUTTON_RIGHT) rightHeld_ = down;
        const fc::Vec2 p = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // While the mouse is captured the UI gets no clicks. A press the UI takes never reaches
        // key(), but the release goes to both, so neither side is left holding the button.
        if (e.button.button == SDL_BUTTON_LEFT && !window_.mouseCaptured()) {
            if (down && ui.pointerDown(0, p)) return true; // the UI took it
            if (!down) ui.pointerUp(0, p);
        }
        key(name, down);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        ui.pointerMove(0, toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        if (rightHeld_ || window_.mouseCaptured()) {
            const float dx = static_cast<float>(e.motion.xrel) * mouseSensitivity;
            // SDL's y grows downwards, so it is negated: 20 pixels up gives yrel -20 and a delta
            // of +2 at the default sensitivity.
            const float dy = -static_cast<float>(e.motion.yrel) * mouseSensitivity;
            fc::Input& in = engine_.input();
            in.addAxisDelta("RotateHorizontal", dx);
            in.addAxisDelta("RotateVertical", dy);
            in.addAxisDelta("Mouse X", dx);
            in.addAxisDelta("Mouse Y", dy);
        }
        return true;
    }
    case SDL_MOUSEWHEEL:
        // Only the direction counts; an event of three notches still adds 0.1.
        engine_.input().addAxisDelta("Mouse ScrollWheel", e.wheel.y > 0   ? 0.1f
                                                          : e.wheel.y < 0 ? -0.1f
                                                                          : 0.0f);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Fingers are pointers 1 and up; a finger outside any widget does nothing.
        const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
        // SDL gives finger positions as 0..1 of the window, so they scale straight to pixels
        // without toPixels.
        const fc::Vec2 p{e.tfinger.x * static_cast<float>(window_.width()),
                         e.tfinger.y * static_cast<float>(window_.height())};
        if (e.type == SDL_FINGERDOWN)
            ui.pointerDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
            ui.pointerMove(id, p);
        else
            ui.pointerUp(id, p);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            // Keyed by instance id, because the removal event carries that id while this event
            // carries a device index.
            pads_->open[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            fc::logInfo(std::string("game controller connected: ") + SDL_GameControllerName(pad));
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_->open.find(e.cdevice.which); it != pads_->open.end()) {
            SDL_GameControllerClose(it->second);
            pads_->open.erase(it);
            // A removed pad sends no more button or stick events, so its held state must be
            // cleared here. This also lets go of keyboard and mouse input.
            releaseAll();
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        for (const auto& [b, n] : kPadButtons)
            if (b == e.cbutton.button) key(n, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const float v = deadzone(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pads_->lx = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL reports stick down as positive; the sign is flipped so that up is positive.
            pads_->ly = -v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            pads_->rx = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            pads_->ry = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Calls key() only when the trigger crosses the threshold, and stores the new state in
            // the same expression. After the dead zone, 0.5 corresponds to about 60% of the raw
            // travel.
            if ((v > 0.5f) != pads_->lt) key("Pad LT", pads_->lt = v > 0.5f);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            if ((v > 0.5f) != pads_->rt) key("Pad RT", pads_->rt = v > 0.5f);
            break;
        default:
            break;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace fc
