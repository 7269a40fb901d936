// The program's folder, message boxes and opening documents on SDL2.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system.h"

#include <SDL.h>

#include <cstdio>

#include "platform/system_local.h"
#include "platform/test_host.h"
#include "platform/test_host_local.h"

namespace Platform {
namespace {

bool IsWebAddress(const char* text) {
    const char* p = text;
    if (!SDL_isalpha(static_cast<unsigned char>(*p))) return false;
    while (SDL_isalnum(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.') ++p;
    return SDL_strncmp(p, "://", 3) == 0;
}

}  // namespace

std::string ExecutableFolder() {
    if (TestHost::IsEnabled() && !TestHost::ExeFolderOverride().empty())
        return TestHost::ExeFolderOverride();
    char* base = SDL_GetBasePath();
    if (!base) return std::string();
    std::string folder = base;
    SDL_free(base);
    // The root folder keeps its only character.
    if (folder.size() > 1 && folder.back() == PathSeparator()) folder.pop_back();
    return folder;
}

void ShowMessageBox(const char* caption, const char* text, bool ownedByGameWindow) {
    const char* shownCaption = caption ? caption : "Error";
    const char* shownText = text ? text : "";
    std::fprintf(stderr, "%s: %s\n", shownCaption, shownText);
    std::fflush(stderr);
    if (TestHost::IsEnabled()) {
        TestHost::RecordMessage(shownCaption, shownText);
        return;
    }
    SDL_Window* owner = ownedByGameWindow ? GameSdlWindow() : nullptr;
    SDL_ShowSimpleMessageBox(0, shownCaption, shownText, owner);
}

std::string DocumentUrl(const char* pathOrAddress) {
    if (IsWebAddress(pathOrAddress)) return pathOrAddress;
    return FileUrl(pathOrAddress);
}

std::string PercentEncoded(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : path) {
        if (SDL_isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

void OpenUrl(const char* pathOrAddress) {
    if (TestHost::IsEnabled()) {
        TestHost::RecordDocument(pathOrAddress);
        return;
    }
    // Its answer means nothing here: the opener runs detached.
    SDL_OpenURL(DocumentUrl(pathOrAddress).c_str());
}

}  // namespace Platform
