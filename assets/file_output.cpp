// Writing the generator's files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/file_output.h"

#include <cstdio>
#include <filesystem>

namespace assetgen {

// Creates missing parent folders, then writes a file in one go.
void MakeFolder(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

bool WriteFile(const std::string& path, const void* bytes, size_t size) {
    MakeFolder(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes, 1, size, f) == size;
    // Closing comes first so that it happens after a short write too, and it can itself fail when
    // buffered bytes are flushed.
    return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
