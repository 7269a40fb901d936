// The preferred language in a browser: the page's own choice, from ?lang= in its address or else the browser's languages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include "platform/host.h"

namespace Platform {

// The page (packaging/web/shell.html) chooses among its catalogues before the program
// starts, since its start form and messages are shown without it, and keeps the answer
// in Module.kipoloLanguage.
std::vector<std::string> PreferredLanguages() {
    char chosen[32] = "";
    EM_ASM({ stringToUTF8(Module.kipoloLanguage || "en", $0, $1); }, chosen, sizeof chosen);
    return {chosen};
}

}  // namespace Platform
