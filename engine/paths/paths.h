// Program-relative data paths, message boxes and opening documents.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/language/catalogue.h"

void InitExeFolder();
// "data\gfx\arrow.tga" -> absolute path. The answer lives in one shared buffer that
// the next call overwrites: pass it straight on.
const char* ResolveDataPath(const char* relative);
// Modal message box; note the order, caption first. Also written to standard error,
// since no box can be shown without a display. Both texts are English, marked with N_,
// and shown in the chosen language.
void ReportError(const char* caption, const char* text);
// A message box without owner window; a null caption gives the system's "Error".
void ShowPlainMessage(const char* caption, const char* text);
// One line on standard error, the program's log, in English; nothing is shown.
void WriteToLog(const char* caption, const char* text);
// A web address is handed on as it is, a local path as a file:// URL.
void OpenDocument(const char* pathOrAddress, bool maximized);
