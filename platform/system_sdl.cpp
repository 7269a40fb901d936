// What every backend's system module shares on SDL2: the running binary's folder, messages on standard error, document URLs.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system.h"

#include <SDL.h>

#include <cstdio>

#include "platform/system_local.h"

namespace Platform {
namespace {

bool IsWebAddress(const char* text) {
    const char* p = text;
    if (!SDL_isalpha(static_cast<unsigned char>(*p))) return false;
    while (SDL_isalnum(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.') ++p;
    return SDL_strncmp(p, "://", 3) == 0;
}

}  // namespace

std::string BinaryFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return std::string();
    std::string folder = base;
    SDL_free(base);
    // The root folder keeps its only character.
    if (folder.size() > 1 && folder.back() == PathSeparator()) folder.pop_back();
    return folder;
}

ShownMessage LogMessage(const char* caption, const char* text) {
    const ShownMessage shown = {caption ? caption : "Error", text ? text : ""};
    std::fprintf(stderr, "%s: %s\n", shown.caption, shown.text);
    std::fflush(stderr);
    return shown;
}

void WriteLogLine(const char* caption, const char* text) { LogMessage(caption, text); }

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

}  // namespace Platform
