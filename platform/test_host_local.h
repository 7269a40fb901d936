// What the platform files ask of the test host; only platform/ includes this.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace TestHost {

bool IsForeground();
bool IsKeyDown(uint8_t keyId);
bool IsScancodeDown(uint16_t scancode);
void ReadMouse(int* x, int* y, bool* leftDown);
// Each read advances the manual clock by its step; microseconds.
uint64_t ReadClock();
void RecordMessage(const char* caption, const char* text);
void RecordDocument(const char* pathOrAddress);
const std::string& ExeFolderOverride();
// The SDL event type that carries the host's own notices to the event loop (focus
// changes, wake-ups); 0 before Enable.
uint32_t NoticeEventType();
// Called with the context current just before every swap.
void BeforeSwap(int viewportX, int viewportY, int viewportWidth, int viewportHeight);

}  // namespace TestHost

namespace Platform {
// The game window, for the platform files that need an owner or a target; null when none.
SDL_Window* GameSdlWindow();
}  // namespace Platform
