// The preferred languages on Windows: the user's display languages, as SDL reads them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include "platform/host.h"

namespace Platform {

std::vector<std::string> PreferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return languages;
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
        languages.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
    SDL_free(locales);
    return languages;
}

}  // namespace Platform
