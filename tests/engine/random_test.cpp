// The program's one random generator: the C standard's example rand, seeded by srand, which every dealt board follows.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/random/random.h"

namespace {

std::vector<int> FirstFive() {
    std::vector<int> answers;
    for (int i = 0; i < 5; ++i) answers.push_back(GameRandom::rand());
    return answers;
}

// First in its own program, so that it makes the process's first call.
TEST(RandomTest, BeforeTheFirstSeedTheStateIsOne) {
    const std::vector<int> unseeded = FirstFive();
    GameRandom::srand(1);
    EXPECT_EQ(unseeded, FirstFive());
}

// The first answers after each seed. Seed 1's are the C standard's own example
// sequence; the state's top bit never reaches an answer, so 0x80000000 deals as 0 does.
TEST(RandomTest, EachSeedGivesItsOwnSequence) {
    const struct {
        uint32_t seed;
        std::vector<int> first;
    } cases[] = {
        {0, {0, 21468, 9988, 22117, 3498}},
        {1, {16838, 5758, 10113, 17515, 31051}},
        {7, {19564, 9806, 10868, 22674, 32531}},
        {0x80000000u, {0, 21468, 9988, 22117, 3498}},
        {0xFFFFFFFFu, {15929, 4409, 9862, 26718, 8713}},
        {123456789, {3536, 17195, 26824, 12985, 24941}},
    };
    for (const auto& c : cases) {
        GameRandom::srand(c.seed);
        EXPECT_EQ(FirstFive(), c.first) << "seed " << c.seed;
    }
}

}  // namespace
