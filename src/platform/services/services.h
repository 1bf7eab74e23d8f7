#pragma once
// Platform services of the desktop build, stand-ins for the device's own: the local ad
// network, remote settings from a file, analytics and crash reports to a local log, the
// application state, local time and the main-thread queue they report through.
namespace fc {
void registerPlatformServicesClasses();
}
