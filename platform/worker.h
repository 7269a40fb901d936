// The music's worker: one routine's passes, run beside the main loop until a pass answers false.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Platform {

// Runs once before the first pass; false means no pass follows.
using WorkerBegin = bool (*)(void* context);
// One pass; false ends the worker. A pass may block on its own events for up to
// waitMilliseconds, which is 0 where the passes share the program's one thread.
using WorkerPass = bool (*)(void* context, int waitMilliseconds);

struct Worker;

// Starts a worker and returns once begin has run; null when none could be started.
// Where the system has threads, the worker is a thread of its own one priority step
// above the caller (when the system allows it). In the browser, which gives the
// program one thread, begin runs within this call and the passes run on that thread
// right after each mix of the sound output, so that a refill follows the play
// position into a half at once, also while the page's frames wait or its tab is hidden.
Worker* StartWorker(WorkerBegin begin, WorkerPass pass, void* context);
// Returns once no pass of the worker runs and none will run again; the worker is then
// gone. A threaded worker is waited for: the caller makes its pass answer false first.
void JoinWorker(Worker* worker);

// Runs a pass of every worker that shares the sound output's thread; the sound output
// calls it right after each mix. Does nothing where workers have threads of their own.
void RunSharedWorkerPasses();

}  // namespace Platform
