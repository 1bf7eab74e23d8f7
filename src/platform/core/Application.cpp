/*
 * Default device services that record what the game asked for, and the check in front of the
 * browser: openAddress passes an address on only after isWebAddress accepts it.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>

namespace fc {

void AppServices::openInBrowser(const std::string& address) {
    lastOpenedAddress = address;
    logInfo("open address: " + address);
}

void AppServices::quit() {
    quitRequested = true;
}

void AppServices::setResolution(int width, int height, bool) {
    screenWidth = width;
    screenHeight = height;
}

bool isWebAddress(std::string_view a) {
    std::string lower(a.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    size_t rest = 0;
    if (lower.starts_with("https://"))
        rest = 8;
    else if (lower.starts_with("http://"))
        rest = 7;
    else
        return false;
    if (a.size() <= rest) return false;
    const char first = a[rest];
    if (first == '/' || first == '?' || first == '#') return false;
    for (unsigned char ch : a)
        if (ch <= 0x20 || ch == 0x7f) return false; // no blanks or control characters
    return true;
}

bool openAddress(AppServices& app, std::string_view address) {
    if (!isWebAddress(address)) {
        logError("not opening \"" + std::string(address) +
                 "\": only http and https addresses are opened");
        return false;
    }
    app.openInBrowser(std::string(address));
    return true;
}

} // namespace fc
