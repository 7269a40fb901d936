// Paths on Linux: '/' between folders, file URLs of absolute paths.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <climits>

#include "platform/system.h"
#include "platform/system_local.h"

namespace Platform {

char PathSeparator() { return '/'; }

std::string FileUrl(const char* path) {
    std::string absolute;
    if (path[0] != '/') {
        char folder[PATH_MAX];
        if (getcwd(folder, sizeof folder)) {
            absolute = folder;
            if (absolute.back() != '/') absolute += '/';
        }
    }
    absolute += path;
    return "file://" + PercentEncoded(absolute);
}

}  // namespace Platform
