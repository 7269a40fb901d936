// Thread identities and priorities on Linux: kernel thread ids and per-thread nice values.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

int64_t CurrentThreadId() { return gettid(); }

void RaiseAboveCallingThread(int64_t threadId) {
    // -1 is a valid nice value, so only errno tells a failed read.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) setpriority(PRIO_PROCESS, id_t(threadId), nice - 1);
}

}  // namespace Platform
