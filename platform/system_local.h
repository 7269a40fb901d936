// What the system-independent part of the platform's system module asks of each system's own file.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Platform {

// The folder of the running binary without its trailing separator; empty when unknown.
std::string BinaryFolder();
struct ShownMessage {
    const char* caption;
    const char* text;
};
// Writes a message box's caption and text to standard error, where they stay when
// there is no display to show the box on; a null caption reads "Error", a null text
// is empty. Returns them as the box shows them.
ShownMessage LogMessage(const char* caption, const char* text);
// A local path, relative ones taken from the current directory, as a file:// URL.
std::string FileUrl(const char* path);
// The bytes of a path percent-encoded for a URL; letters, digits, "-._~" and '/' stay.
std::string PercentEncoded(const std::string& path);

}  // namespace Platform
