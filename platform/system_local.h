// What the system-independent part of the platform's system module asks of each system's own file.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Platform {

// The video driver the test host's windows use: SDL's offscreen driver where it has GL
// (EGL on Linux); null for the system's own driver, whose windows then appear on the
// display the tests run on.
const char* TestHostVideoDriver();
// A local path, relative ones taken from the current directory, as a file:// URL.
std::string FileUrl(const char* path);
// The bytes of a path percent-encoded for a URL; letters, digits, "-._~" and '/' stay.
std::string PercentEncoded(const std::string& path);

}  // namespace Platform
