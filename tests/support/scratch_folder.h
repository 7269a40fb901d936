// The scratch folder of the tests that write files.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // name may hold sub-folders; they are created.
    std::string Path(const std::string& name) const;

private:
    std::string root;
};
