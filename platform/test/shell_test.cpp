// The test backend's message boxes and opened documents, recorded for the test to take; the program's folder as the test set it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine.h"
#include "platform/system.h"
#include "platform/system_local.h"
#include "platform/test/test_host.h"

namespace {

// Main thread only.
std::vector<TestHost::RecordedMessage> Messages;
std::vector<std::string> Documents;
std::string ExeFolder;

}  // namespace

namespace TestHost {

std::vector<RecordedMessage> TakeMessages() {
    std::vector<RecordedMessage> taken;
    taken.swap(Messages);
    return taken;
}

std::vector<std::string> TakeOpenedDocuments() {
    std::vector<std::string> taken;
    taken.swap(Documents);
    return taken;
}

void SetExeFolder(const std::string& folder) { ExeFolder = folder; }

}  // namespace TestHost

namespace Platform {

std::string ExecutableFolder() { return ExeFolder.empty() ? BinaryFolder() : ExeFolder; }

void ShowMessageBox(const char* caption, const char* text, bool) {
    const ShownMessage shown = LogMessage(caption, text);
    Messages.push_back({shown.caption, shown.text});
}

void OpenUrl(const char* pathOrAddress) { Documents.emplace_back(pathOrAddress); }

}  // namespace Platform
