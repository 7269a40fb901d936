// Files the generator writes besides single pictures and sounds: the help folder and the embedded source.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// Copies the help page and its style sheet from sourceDir and draws its pictures into dataDir/help.
bool WriteHelpFolder(const std::string& dataDir, const std::string& sourceDir);

// A C++ source that defines FindEmbeddedFile over the given (name, bytes) files.
bool WriteEmbeddedSource(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files);

// The review sheets: every picture with its name, the screens' layouts and the sounds' spectrograms
// (the latter left to the build script). Reads the finished data folder.
bool WriteReview(const std::string& dataDir, const std::string& reviewDir);

}  // namespace assetgen
