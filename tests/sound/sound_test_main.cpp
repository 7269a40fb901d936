// Entry of the sound test binaries: the test host first, so the sound device is the pulled one.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/test/test_host.h"

int main(int argc, char** argv) {
    TestHost::Enable();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
