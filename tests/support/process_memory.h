// The memory of the test process as its system counts it: resident, peak resident and the C heap.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Bytes of the process in memory now (Linux: resident pages; Windows: the working set).
long long ResidentBytes();
// The most it has held in memory since it started.
long long PeakResidentBytes();
// Bytes the C library's heap holds for the program, whichever allocator serves it.
long long HeapInUse();
// Hands the heap's free memory back to the system where the C library can.
void TrimHeap();
