// The music's worker as a thread of its own, at one priority step above the thread that starts it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>

#include "platform/thread.h"
#include "platform/worker.h"

namespace Platform {

struct Worker {
    std::thread thread;
    // Written by the worker before it sets begun.
    int64_t threadId = 0;
    std::atomic<bool> begun{false};
};

Worker* StartWorker(WorkerBegin begin, WorkerPass pass, void* context) {
    Worker* worker = new Worker();
    try {
        worker->thread = std::thread([worker, begin, pass, context] {
            worker->threadId = CurrentThreadId();
            const bool passes = begin(context);
            worker->begun = true;
            if (!passes) return;
            while (pass(context, 50)) {
            }
        });
    } catch (const std::system_error&) {
        delete worker;
        return nullptr;
    }
    while (!worker->begun) std::this_thread::yield();
    // An unprivileged process may not take the step; the worker then runs at the
    // normal priority.
    RaiseAboveCallingThread(worker->threadId);
    return worker;
}

void JoinWorker(Worker* worker) {
    if (worker == nullptr) return;
    worker->thread.join();
    delete worker;
}

void RunSharedWorkerPasses() {}

}  // namespace Platform
