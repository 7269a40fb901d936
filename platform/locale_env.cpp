// The preferred languages on Linux, from the environment in gettext's order.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>

#include "platform/host.h"

namespace Platform {

// LANGUAGE's list first, then the first set of LC_ALL, LC_MESSAGES and LANG. gettext
// passes over LANGUAGE under the C locale, whose terminal may not show the letters;
// the program draws its own, so LANGUAGE counts there too.
std::vector<std::string> PreferredLanguages() {
    std::vector<std::string> languages;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string rest = list;
        for (size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1))
            if (colon > 0) languages.push_back(rest.substr(0, colon));
        if (!rest.empty()) languages.push_back(rest);
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        languages.push_back(value);
        break;
    }
    return languages;
}

}  // namespace Platform
