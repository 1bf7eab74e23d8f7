#pragma once
// What the game asks of the device: open an address, quit, keep the screen awake, quality
// level, frame-rate cap, screen size, network reachability. The desktop app plugs in its
// own backend; headless, the default records the requests.
#include <string>
#include <string_view>

namespace fc {

class AppServices {
public:
    virtual ~AppServices() = default;
    // Hands a checked address to the system browser (see openAddress).
    virtual void openInBrowser(const std::string& address);
    virtual void quit();
    virtual void setScreenNeverSleeps(bool never) { screenNeverSleeps = never; }
    virtual void setQualityLevel(int level) { qualityLevel = level; }
    virtual void setTargetFrameRate(int fps) { targetFrameRate = fps; }
    virtual void setResolution(int width, int height, bool fullScreen);
    virtual bool internetReachable() const { return networkReachable; }

    bool screenNeverSleeps = false;
    bool quitRequested = false;
    int qualityLevel = 0;
    int targetFrameRate = -1;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool networkReachable = false; // the runner's --online
    std::string lastOpenedAddress;
};

// True for a non-empty absolute http: or https: address with a host.
bool isWebAddress(std::string_view address);
// Opens only web addresses; anything else (empty, other schemes) is logged and ignored.
// Returns whether the address was opened.
bool openAddress(AppServices& app, std::string_view address);

} // namespace fc
