// The game binary: the desktop app, or the headless runner with --headless.
#include "app/DesktopApp.h"

int main(int argc, char** argv) {
    return runDesktopMain(argc, argv);
}
