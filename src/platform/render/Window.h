#pragma once
// The desktop window with its OpenGL 3.3 core context (SDL). Events are read by the app
// through pollEvent; SDL types stay out of this header.
#include <memory>
#include <string>

union SDL_Event;

namespace fc {

struct WindowConfig {
    std::string title = "Frost City";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false; // offscreen work (screenshots)
};

class Window {
public:
    // Opens the window; check ok() (and error()) afterwards.
    explicit Window(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // Drawable size in pixels.
    int width() const;
    int height() const;
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void setSize(int width, int height);
    void setVsync(bool on);
    void swap();
    bool pollEvent(SDL_Event& event);
    void setMouseCaptured(bool captured);
    // Hands an address to the desktop's browser; false with the reason when it cannot.
    static bool openInBrowser(const std::string& address, std::string& error);
    bool mouseCaptured() const { return captured_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
    bool fullscreen_ = false;
    bool captured_ = false;
    std::string error_;
};

} // namespace fc
