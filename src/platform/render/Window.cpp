/*
 * Opens an SDL window with an OpenGL context and passes size, fullscreen, vsync and mouse requests
 * on to SDL. The constructor does not throw when SDL fails: it stores a message and leaves `ok_`
 * false. Callers therefore check ok() before using calls such as width() or swap(), which need a
 * live window.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

namespace fc {

#ifdef FC_GLES
constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL2)";
#else
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window(const WindowConfig& c) : impl_(std::make_unique<Impl>()) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
#ifdef FC_GLES
    // OpenGL ES 3.0: WebGL2 in the browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes when it creates the window and context, so all of them have to be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (c.hidden) flags |= SDL_WINDOW_HIDDEN;
    // This mode takes the desktop's resolution instead of switching the display to `c.width` by
    // `c.height`.
    if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, c.width, c.height, flags);
    if (!impl_->window) {
        error_ = std::string("window: ") + SDL_GetError();
        return;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    // A failure here leaves the window in `impl_`, where the destructor finds and destroys it.
    if (!impl_->context) {
        error_ = std::string(kContextName) + " context: " + SDL_GetError();
        return;
    }
    fullscreen_ = c.fullscreen;
    // The swap interval belongs to the current context, so this has to follow
    // SDL_GL_CreateContext, which makes the new one current.
    setVsync(c.vsync);
    ok_ = true;
}

// Defined here because `impl_` can be destroyed only where Impl is a complete type. The context
// goes before its window, and SDL shuts down last.
Window::~Window() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

int Window::width() const {
    int w = 0, h = 0;
    // Pixels can outnumber window units on a high-DPI display: a 1280-wide window at scale 2 gives
    // 2560.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::setFullscreen(bool on) {
    if (!impl_->window) return;
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = on;
}

void Window::setSize(int width, int height) {
    if (impl_->window && width > 0 && height > 0) SDL_SetWindowSize(impl_->window, width, height);
}

void Window::setVsync(bool on) {
    // Adaptive sync first, then plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when vsync is off (0) or when adaptive sync (-1) was refused, in which case 1 waits
    // for every refresh.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

// Takes one event per call and returns false once the queue is empty, so callers loop until then.
bool Window::pollEvent(SDL_Event& event) {
    return SDL_PollEvent(&event) != 0;
}

void Window::setMouseCaptured(bool captured) {
    captured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

bool Window::openInBrowser(const std::string& address, std::string& error) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

} // namespace fc
