// Looks a text up in the built-in catalogues.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/language/catalogue.h"

#include <algorithm>
#include <cstring>

#include "engine/language/catalogue_local.h"

namespace {

const CatalogueTable* FindTable(const char* language) {
    for (int i = 0; i < CatalogueTableCount; ++i)
        if (std::strcmp(CatalogueTables[i].language, language) == 0) return &CatalogueTables[i];
    return nullptr;
}

}  // namespace

const char* TranslateTo(const char* language, const char* english) {
    const CatalogueTable* table = FindTable(language);
    if (table == nullptr || english == nullptr) return english;
    const char* const* end = CatalogueEnglish + CatalogueTextCount;
    const char* const* at = std::lower_bound(CatalogueEnglish, end, english, [](const char* a, const char* b) {
        return std::strcmp(a, b) < 0;
    });
    if (at == end || std::strcmp(*at, english) != 0) return english;
    return table->texts[at - CatalogueEnglish];
}

int CatalogueCount() { return CatalogueTableCount; }

const char* CatalogueLanguage(int index) { return CatalogueTables[index].language; }

const char* FallbackCatalogue(const char* name) {
    for (int i = 0; i < CatalogueFallbackCount; ++i) {
        const char* pattern = CatalogueFallbacks[i].pattern;
        const size_t length = std::strlen(pattern);
        const bool matches = length > 0 && pattern[length - 1] == '*'
                                 ? std::strncmp(name, pattern, length - 1) == 0
                                 : std::strcmp(name, pattern) == 0;
        if (matches) return CatalogueFallbacks[i].language;
    }
    return nullptr;
}

bool IsRightToLeftLanguage(const char* language) {
    const CatalogueTable* table = FindTable(language);
    return table != nullptr && table->rightToLeft;
}
