// The system's paths and document addresses, the same beneath every machine and host.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Platform {

// The separator of the system's own paths: '\\' on Windows, '/' elsewhere.
char PathSeparator();
// A web address ("scheme://...") as it is; a local path as a file:// URL with its
// bytes percent-encoded, relative paths taken from the current directory (on Windows
// the separators turned to '/' and a drive's colon kept).
std::string DocumentUrl(const char* pathOrAddress);
// One line "caption: text" on standard error, the program's log.
void WriteLogLine(const char* caption, const char* text);

}  // namespace Platform
