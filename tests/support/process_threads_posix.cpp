// The test process's threads on Linux: the tasks in /proc.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/process_threads.h"

#include <dirent.h>

int ProcessThreadCount() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}
