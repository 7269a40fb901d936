// Paths on Linux: '/' between folders, file URLs of absolute paths; the threads in /proc.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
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

int ThreadCount() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}

}  // namespace Platform
