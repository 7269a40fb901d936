// Prints the texts of a window's controls, one a line in UTF-8: what a Windows program shows, read back through Wine.
// SPDX-License-Identifier: GPL-3.0-or-later
// Usage: window_texts TITLE   (the first window whose title begins with TITLE, as an
// installer's does, which adds each page's name; exit code 1 when there is none)
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

BOOL CALLBACK PrintText(HWND control, LPARAM) {
    wchar_t text[1024];
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                             &length) ||
        length == 0)
        return TRUE;
    char utf8[4096];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8, sizeof utf8, nullptr, nullptr);
    std::fwrite(utf8, 1, bytes, stdout);
    std::fputc('\n', stdout);
    return TRUE;
}

struct Search {
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM search_address) {
    auto* search = reinterpret_cast<Search*>(search_address);
    char title[1024];
    if (!IsWindowVisible(window) || GetWindowTextA(window, title, sizeof title) == 0 ||
        std::strncmp(title, search->title, std::strlen(search->title)) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts TITLE\n");
        return 2;
    }
    Search search{argv[1], nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    HWND window = search.found;
    if (!window) {
        std::fprintf(stderr, "window_texts: no window \"%s...\"\n", argv[1]);
        return 1;
    }
    EnumChildWindows(window, PrintText, 0);
    return 0;
}
