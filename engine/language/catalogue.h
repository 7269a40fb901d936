// The translations the build takes from the PO files, looked up by their English text.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks an English text for the catalogues where it stands (xgettext takes N_), without
// translating it there: it is translated where it is shown.
#define N_(english) english

// The text in a catalogue's language, or the English text itself when the language has
// no catalogue or the catalogue no such text. language is a catalogue's name: "fr", "pt_BR".
const char* TranslateTo(const char* language, const char* english);
// The languages that have a catalogue, in the order of po/LINGUAS; English is not one.
int CatalogueCount();
const char* CatalogueLanguage(int index);
// The catalogue of the first fallback rule (po/FALLBACKS) that matches a normalised
// locale name ("pt_PT", "zh_Hant_TW"); null when none does.
const char* FallbackCatalogue(const char* name);
// A catalogue's language written right to left (po/CMakeLists.txt lists them); English
// and a language without a catalogue are not.
bool IsRightToLeftLanguage(const char* language);
