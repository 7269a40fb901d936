// What the fuzz targets share: the test host for sound, input bytes as a file the loaders can open, the mixer pulled by hand.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/test/test_host.h"

namespace {

// Empty until the first WriteInputFile call; later calls reuse the folder and overwrite the files
// in it.
std::string ScratchFolder;

void RemoveScratchFolder() {
    // The error_code overload does not throw on a failed removal; an exception leaving an exit
    // handler would end in std::terminate.
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder, ignored);
}

}  // namespace

void EnableFuzzHost() {
    if (TestHost::IsEnabled()) return;
    TestHost::Enable();
}

std::string WriteInputFile(const char* name, const uint8_t* data, size_t size) {
    if (ScratchFolder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kipolo-fuzz-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so pattern names the folder only
        // after this call.
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        ScratchFolder = pattern;
        std::atexit(RemoveScratchFolder);
    }
    std::string path = ScratchFolder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    // An empty input passes, since fwrite answers 0 and size is 0. fclose is checked because
    // buffered bytes may fail only at the flush.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

void PullFrames(int frames) {
    // Two samples a frame. 10000 frames take pulls of 4096, 4096 and 1808.
    static int16_t out[2 * 4096];
    while (frames > 0) {
        int chunk = std::min(frames, 4096);
        TestHost::PullAudio(out, chunk);
        frames -= chunk;
    }
}
