// Internals shared by the picture loader and the drawing code: the logical screen and the texture filter.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The rectangle texture target (GL_TEXTURE_RECTANGLE_NV, the same value as the ARB
// and EXT names); gl.h itself does not name it.
constexpr uint32_t TextureRectangleTarget = 0x84F5;

// 0 until SetScreenSize.
int16_t ScreenWidth();
int16_t ScreenHeight();
// The filter given to each texture when it is created.
bool IsSmoothFiltering();
