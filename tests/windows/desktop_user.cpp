// Keeps Wine's desktop in use for a whole test run: a window of no size that is never shown, waiting until it is closed or its process ended.
// SPDX-License-Identifier: GPL-3.0-or-later
// Wine ends the desktop's process soon after the last program with a window goes,
// and the next program then waits about ten seconds for a new one, and a test runner
// reading that program's output some ten more, since the new desktop process inherits
// it. With this one running beside the tests, the desktop stays for all of them.
#include <windows.h>

int main() {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
