// The test process's memory on Windows: GetProcessMemoryInfo and a walk of the C runtime's heap.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/process_memory.h"

#include <malloc.h>
#include <windows.h>
#include <psapi.h>

namespace {

PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

}  // namespace

long long ResidentBytes() { return static_cast<long long>(Counters().WorkingSetSize); }

long long PeakResidentBytes() { return static_cast<long long>(Counters().PeakWorkingSetSize); }

long long HeapInUse() {
    long long used = 0;
    _HEAPINFO entry{};
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) used += static_cast<long long>(entry._size);
    return used;
}

void TrimHeap() { _heapmin(); }
