// Program-relative data paths, message boxes and opening documents.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/paths/paths.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/language/language.h"
#include "engine/timing/timing.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/system.h"

namespace {

// PATH_MAX, not the 260 of the original platform: a deep install path must not be
// cut into the name of another file.
char ExeFolder[PATH_MAX] = "";
char ResultBuffer[PATH_MAX];

}  // namespace

void InitExeFolder() {
    std::string folder = Platform::ExecutableFolder();
    std::snprintf(ExeFolder, sizeof ExeFolder, "%s", folder.c_str());
    InitClock();
}

const char* ResolveDataPath(const char* relative) {
    // Every data file is opened by a path from here, so that none is looked for before
    // the data folder is in place.
    Platform::AwaitDataFolder();
    std::memset(ResultBuffer, 0, sizeof ResultBuffer);
    if (ExeFolder[0] == '\0') InitExeFolder();
    if (relative[0] == '\\' || relative[0] == ':' || relative[0] == '/') ++relative;
    // A result longer than PATH_MAX is cut, as no file could have that name anyway.
    const char separator = Platform::PathSeparator();
    if (std::snprintf(ResultBuffer, sizeof ResultBuffer, "%s%c%s", ExeFolder, separator, relative) < 0)
        ResultBuffer[0] = '\0';
    // The program writes its paths with backslashes, Windows' own separator. Elsewhere
    // only the relative part is turned, since a backslash is a legal character of a
    // folder name there.
    if (separator == '\\') return ResultBuffer;
    size_t start = std::min(std::strlen(ExeFolder) + 1, sizeof ResultBuffer - 1);
    for (char* c = ResultBuffer + start; *c != '\0'; ++c)
        if (*c == '\\') *c = separator;
    return ResultBuffer;
}

void ReportError(const char* caption, const char* text) {
    Platform::ShowMessageBox(Translate(caption), Translate(text), true);
}

void ShowPlainMessage(const char* caption, const char* text) {
    // TRANSLATORS: the caption of a message box that has none of its own.
    Platform::ShowMessageBox(Translate(caption ? caption : N_("Error")), Translate(text), false);
}

void WriteToLog(const char* caption, const char* text) { Platform::WriteLogLine(caption, text); }

// Nothing here reports a failure: a document that cannot be opened is ignored.
void OpenDocument(const char* pathOrAddress, bool) { Platform::OpenUrl(pathOrAddress); }
