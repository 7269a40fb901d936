// A fresh folder under the system's temporary folder, removed with the object.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

ScratchFolder::ScratchFolder() {
    // A name no other process holds: create_directory fails on one that exists.
    std::random_device seed;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("kipolo-test-" + std::to_string(seed()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            root = candidate.string();
            return;
        }
    }
    std::fprintf(stderr, "ScratchFolder: no folder could be made in %s\n", base.string().c_str());
    std::abort();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string ScratchFolder::Path(const std::string& name) const {
    const std::filesystem::path path = std::filesystem::path(root) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}
