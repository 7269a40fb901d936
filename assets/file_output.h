// Writing the generator's files: each one's folder is made when it is missing.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace assetgen {

// Creates the folder that a file at path goes into, with its parents.
void MakeFolder(const std::string& path);
// Writes size bytes as the whole file at path, its folder made first; false when the
// file cannot be written in full.
bool WriteFile(const std::string& path, const void* bytes, size_t size);

}  // namespace assetgen
