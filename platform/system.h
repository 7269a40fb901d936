// The program's folder, message boxes, opening documents and the process's threads.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

// The separator of the system's own paths: '\\' on Windows, '/' elsewhere.
char PathSeparator();
// The folder of the executable without its trailing separator; empty when unknown.
std::string ExecutableFolder();
// Returns once the data folder is in place. A page may start the program while the data
// package is still coming from the device's own cache; elsewhere the folder is there.
void AwaitDataFolder();
// Shows a modal box with an OK button (also on standard error, since there may be no
// display to show it on). ownedByGameWindow makes the game window its owner when it
// exists.
void ShowMessageBox(const char* caption, const char* text, bool ownedByGameWindow);
// A web address ("scheme://...") as it is; a local path as a file:// URL with its
// bytes percent-encoded, relative paths taken from the current directory (on Windows
// the separators turned to '/' and a drive's colon kept).
std::string DocumentUrl(const char* pathOrAddress);
void OpenUrl(const char* pathOrAddress);
// The user's languages, most wanted first, as locale names ("fr_FR.UTF-8", "pt-BR", "ja").
std::vector<std::string> PreferredLanguages();
// The threads this process runs now, as the system lists them; -1 where it lists none.
int ThreadCount();

}  // namespace Platform
