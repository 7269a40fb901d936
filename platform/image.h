// Picture files decoded into RGBA pixels on SDL_image, for the picture loader.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

enum class PictureFormat { Tga, Jpeg, Bmp, Png, Pcx, Tiff };

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // The decoded format carries alpha (an alpha channel or a transparent colour).
    bool hasAlpha = false;
    // width x height texels of R, G, B, A bytes, rows top-down without gaps; colour is
    // never premultiplied.
    std::vector<uint8_t> rgba;
};

// The largest picture a caller takes: no side longer than maxSide, no more than
// maxPixels in all.
struct PictureLimits {
    uint64_t maxSide;
    uint64_t maxPixels;
};

// Opens the file as given and tries the decoder of `format` first, then the other
// five in turn. False when the file cannot be opened, no decoder reads it, the
// picture lies outside the limits or memory for it cannot be had. A decoder runs
// only on a header whose size it could read and found inside the limits, so that no
// decoder allocates pixels for a picture that is turned down.
bool DecodePicture(const char* path, PictureFormat format, const PictureLimits& limits,
                   DecodedPicture* picture);

}  // namespace Platform
