// The program's one random generator.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/random/random.h"

namespace {
uint32_t State = 1;
}

namespace GameRandom {

void srand(uint32_t seed) { State = seed; }

int rand() {
    State = State * 1103515245u + 12345u;
    return static_cast<int>((State >> 16) & 0x7FFF);
}

}  // namespace GameRandom
