// The test backend's start: the video driver its windows use.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/test/test_host.h"

#include <SDL.h>

namespace TestHost {
namespace {

bool Enabled = false;

}  // namespace

void Enable() {
    if (Enabled) return;
    Enabled = true;
    // Empty for the system's own driver.
    const char* driver = KIPOLO_TEST_VIDEO_DRIVER;
    if (*driver) SDL_setenv("SDL_VIDEODRIVER", driver, 1);
}

bool IsEnabled() { return Enabled; }

}  // namespace TestHost
