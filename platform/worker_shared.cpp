// The music's worker on a system of one thread: its passes follow each mix of the sound output on that thread.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <vector>

#include "platform/worker.h"

namespace Platform {

struct Worker {
    WorkerPass pass;
    void* context;
};

namespace {

// The workers whose passes follow the mixes, in the order they started.
std::vector<Worker*> Workers;

}  // namespace

Worker* StartWorker(WorkerBegin begin, WorkerPass pass, void* context) {
    Worker* worker = new Worker{pass, context};
    if (begin(context)) Workers.push_back(worker);
    return worker;
}

void JoinWorker(Worker* worker) {
    if (worker == nullptr) return;
    Workers.erase(std::remove(Workers.begin(), Workers.end(), worker), Workers.end());
    delete worker;
}

void RunSharedWorkerPasses() {
    // A pass that answers false leaves the list; its handle stays for JoinWorker.
    for (size_t i = 0; i < Workers.size();) {
        if (Workers[i]->pass(Workers[i]->context, 0))
            ++i;
        else
            Workers.erase(Workers.begin() + long(i));
    }
}

}  // namespace Platform
