// The program's folder, message boxes and opened documents as the user's desktop gives them, on SDL2.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include "platform/machine.h"
#include "platform/sdl_local.h"
#include "platform/system.h"
#include "platform/system_local.h"

namespace Platform {

std::string ExecutableFolder() { return BinaryFolder(); }

void ShowMessageBox(const char* caption, const char* text, bool ownedByGameWindow) {
    const ShownMessage shown = LogMessage(caption, text);
    SDL_Window* owner = ownedByGameWindow ? GameSdlWindow() : nullptr;
    SDL_ShowSimpleMessageBox(0, shown.caption, shown.text, owner);
}

void OpenUrl(const char* pathOrAddress) {
    // Its answer means nothing here: the opener runs detached.
    SDL_OpenURL(DocumentUrl(pathOrAddress).c_str());
}

}  // namespace Platform
