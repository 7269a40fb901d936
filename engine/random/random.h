// The program's one random generator, with the C library's srand/rand semantics.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Not glibc's rand: state x 1103515245 + 12345, answer (state >> 16) & 0x7FFF, state 1
// before the first srand. Dealt positions follow from exactly this sequence.
namespace GameRandom {
void srand(uint32_t seed);
int rand();
}  // namespace GameRandom
