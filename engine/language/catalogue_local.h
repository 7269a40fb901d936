// The shape of the table that the build writes from the compiled PO files.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every English text, sorted by its bytes, and for each language its translations in
// the same order.
struct CatalogueTable {
    const char* language;
    bool rightToLeft;
    const char* const* texts;
};

extern const char* const CatalogueEnglish[];
extern const int CatalogueTextCount;
extern const CatalogueTable CatalogueTables[];
extern const int CatalogueTableCount;

// The rules of po/FALLBACKS whose catalogue the build has, in the file's order.
struct CatalogueFallback {
    const char* pattern;
    const char* language;
};
extern const CatalogueFallback CatalogueFallbacks[];
extern const int CatalogueFallbackCount;
