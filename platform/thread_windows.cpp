// Thread identities and priorities on Windows: thread ids and the priority steps of the scheduler.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/thread.h"

#include <windows.h>

namespace Platform {

int64_t CurrentThreadId() { return GetCurrentThreadId(); }

void RaiseAboveCallingThread(int64_t threadId) {
    HANDLE thread = OpenThread(THREAD_SET_INFORMATION | THREAD_QUERY_INFORMATION, FALSE,
                               static_cast<DWORD>(threadId));
    if (thread == nullptr) return;
    const int current = GetThreadPriority(GetCurrentThread());
    if (current != THREAD_PRIORITY_ERROR_RETURN) SetThreadPriority(thread, current + 1);
    CloseHandle(thread);
}

}  // namespace Platform
