// The program's own mouse cursor: drawn over every frame, fading out while the mouse rests.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "app/app.h"
#include "app/switch_scan.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"

namespace {

KGraphic* MouseCursor = nullptr;
float CursorAlpha = 1.0f;
int32_t CursorIdleFrames = 0;
int32_t CursorLastX = 0;
int32_t CursorLastY = 0;

// The picture's pixel (15, 15) is the hot spot.
constexpr int16_t HotSpot = 15;

}  // namespace

bool LoadMouseCursor(const char* path) {
    if (!MouseCursor) MouseCursor = new KGraphic();
    return MouseCursor->LoadPicture(path);
}

// Fully visible while the mouse moves; fades over about 100 turns once it has rested
// for more than 2500 turns; back within 10 turns of the next movement. 0.01 is not
// exact in a float, so the fade reaches 0 only on its 101st turn.
void DrawMouseCursor() {
    int16_t x = static_cast<int16_t>(GetMouseX());
    int16_t y = static_cast<int16_t>(GetMouseY());
    if (x == CursorLastX && y == CursorLastY) {
        ++CursorIdleFrames;
        if (CursorIdleFrames > 2500) {
            CursorAlpha -= 0.01f;
            if (CursorAlpha <= 0.0f) CursorAlpha = 0.0f;
        }
    } else {
        CursorIdleFrames = 0;
    }
    if (CursorIdleFrames <= 500) {
        CursorAlpha += 0.1f;
        if (CursorAlpha > 1.0f) CursorAlpha = 1.0f;
    }
    CursorLastX = x;
    CursorLastY = y;
    // A finger needs no pointer: an arrow left where it lifted is a leftover. While the
    // switches play, the ring shows where they are.
    if (CursorAlpha > 0.0f && MouseCursor && !IsTouchInput() && !IsSwitchScanShown()) {
        MouseCursor->DrawPartTransformed(0, 0, MouseCursor->GetWidth(), MouseCursor->GetHeight(),
                                         static_cast<int16_t>(x - HotSpot),
                                         static_cast<int16_t>(y - HotSpot), 0, 1.0f, CursorAlpha);
    }
}

void ReleaseMouseCursor() {
    delete MouseCursor;
    MouseCursor = nullptr;
}
