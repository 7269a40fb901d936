// Picture files decoded into RGBA pixels on SDL_image, for the picture loader.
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

// Opens the file as given and tries the decoder of `format` first, then the other
// five in turn. False when the file cannot be opened, no decoder reads it, or the
// picture is wider or higher than maxSide; a header claiming more is turned down
// before any decoder allocates pixels for it.
bool DecodePicture(const char* path, PictureFormat format, int maxSide,
                   DecodedPicture* picture);

}  // namespace Platform
