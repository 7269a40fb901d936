// Thread identities and priorities for the music worker.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Platform {

// The calling thread's id as the system knows it.
int64_t CurrentThreadId();
// Puts the thread one priority step above the calling thread. Does nothing when the
// system refuses: an unprivileged process may not raise a thread.
void RaiseAboveCallingThread(int64_t threadId);

}  // namespace Platform
