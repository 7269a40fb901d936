// Paths on Windows: '\' between folders, drive letters and network shares in file URLs.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <direct.h>
#include <windows.h>

#include <climits>
#include <cctype>

#include "platform/system.h"
#include "platform/system_local.h"

namespace Platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

}  // namespace

char PathSeparator() { return '\\'; }

std::string FileUrl(const char* path) {
    std::string absolute = path;
    const bool rooted = (HasDrive(absolute) && absolute.size() > 2 && IsSeparator(absolute[2])) ||
                        (absolute.size() >= 2 && IsSeparator(absolute[0]) && IsSeparator(absolute[1]));
    if (!rooted) {
        char folder[PATH_MAX];
        if (_getcwd(folder, sizeof folder)) {
            std::string base = folder;
            if (!IsSeparator(base.back())) base += '\\';
            absolute = base + absolute;
        }
    }
    for (char& c : absolute)
        if (c == '\\') c = '/';
    // file:///C:/folder/file for a drive, file://server/share/file for a share; the
    // drive's colon stays as it is.
    if (HasDrive(absolute)) return "file:///" + absolute.substr(0, 2) + PercentEncoded(absolute.substr(2));
    return "file:" + PercentEncoded(absolute);
}

}  // namespace Platform
