// KGraphic's life: a picture file decoded and turned into one texture, and its release.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>
// Windows' own header stops at OpenGL 1.1; edge clamping (1.2) comes from here.
#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_local.h"
#include "engine/paths/paths.h"
#include "engine/window/window.h"
#include "platform/image.h"

namespace {

using Platform::DecodedPicture;
using Platform::PictureFormat;

struct ExtensionFormat {
    const char* extension;
    PictureFormat format;
};

// Searched anywhere in the path, in this order; when several occur the last one
// decides. So ".tif" also takes a name ending in "tiff", and "jpeg" matches nothing.
const ExtensionFormat Extensions[] = {
    {".tga", PictureFormat::Tga}, {".jpg", PictureFormat::Jpeg},
    {".bmp", PictureFormat::Bmp}, {".png", PictureFormat::Png},
    {".pcx", PictureFormat::Pcx}, {".tif", PictureFormat::Tiff},
};

// The most one picture's texture may take: 4096 x 4096 texels of RGBA, 64 MiB. The
// largest picture of the data folder takes a 1024 x 1024 texture (4 MiB). Without a
// bound, a damaged file of a few bytes claiming a long thin picture gets the driver's
// largest square texture, staged here and copied by the driver: 1 GiB each where the
// largest side is 16384, 4 GiB where it is 32768.
constexpr int MaxSquareTextureSide = 4096;
constexpr uint64_t MaxTextureBytes = uint64_t{MaxSquareTextureSide} * MaxSquareTextureSide * 4;

// The pictures whose texture stays within MaxTextureBytes and whose sides the driver
// takes. A square texture is as long as the picture's longer side rounded up to a
// power of two; a rectangle texture has the picture's own size.
Platform::PictureLimits TextureLimits() {
    GLint largestSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide);
    uint64_t side = largestSide < 0 ? 0 : static_cast<uint64_t>(largestSide);
    if (!IsTextureRectangleAvailable())
        side = std::min<uint64_t>(side, MaxSquareTextureSide);
    return {side, MaxTextureBytes / 4};
}

// A plain substring search that ignores case; the path itself is left as given, since
// file names are case-sensitive here.
bool ContainsIgnoringCase(const char* text, const char* part) {
    const size_t length = std::strlen(part);
    for (; *text != '\0'; ++text) {
        size_t i = 0;
        while (i < length && text[i] != '\0' &&
               std::tolower(static_cast<unsigned char>(text[i])) == part[i])
            ++i;
        if (i == length) return true;
    }
    return false;
}

// nullopt when the path names no picture format. Otherwise the picture, empty (width
// 0) when the file cannot be read or its texture would be too large.
std::optional<DecodedPicture> DecodePictureFile(const char* path) {
    std::optional<PictureFormat> format;
    for (const ExtensionFormat& entry : Extensions)
        if (ContainsIgnoringCase(path, entry.extension)) format = entry.format;
    if (!format) return std::nullopt;
    DecodedPicture picture;
    Platform::DecodePicture(path, *format, TextureLimits(), &picture);
    return picture;
}

// Four by four transparent texels: the texture of an empty picture when not even its
// staging buffer can be had.
const unsigned char EmptyTexels[4 * 4 * 4] = {};

}  // namespace

KGraphic::KGraphic() {
    if (ScreenWidth() == 0)
        ReportError("Screen Dimensions not specified, you will not see anything",
                    "KGraphic::SetScreenSize Not Called!");
    textureTarget = GL_TEXTURE_2D;
    SetBlendMode(true);
}

KGraphic::~KGraphic() { FreePicture(); }

// Nothing here throws: a picture whose memory cannot be had is an empty picture.
bool KGraphic::LoadPicture(const char* path, [[maybe_unused]] bool trueColour, bool keepAlpha) {
    FreePicture();
    std::optional<DecodedPicture> picture = DecodePictureFile(path);
    if (!picture) return false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SetTextureLayout(picture->width, picture->height);

    const size_t rowTexels = static_cast<size_t>(textureWidth);
    pixelBuffer = new (std::nothrow)
        unsigned char[rowTexels * static_cast<size_t>(textureHeight) * 4]();
    if (pixelBuffer == nullptr) {
        SetTextureLayout(0, 0);
    } else {
        const int w = picture->width;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* source = &picture->rgba[(static_cast<size_t>(y) * w + x) * 4];
                unsigned char* texel = pixelBuffer + (y * rowTexels + x) * 4;
                texel[0] = source[0];
                texel[1] = source[1];
                texel[2] = source[2];
                // Without keepAlpha the texture is opaque, as an RGB one would be.
                texel[3] = picture->hasAlpha && keepAlpha ? source[3] : 255;
            }
        }
    }
    picture.reset();

    glGenTextures(1, &textureId);
    glDisable(GL_TEXTURE_2D);
    glDisable(TextureRectangleTarget);
    glEnable(textureTarget);
    glBindTexture(textureTarget, textureId);
    // Unsized RGBA and edge clamping: the formats and modes that OpenGL and WebGL 1 share,
    // so that every system draws the same. Drivers store unsized RGBA at 8 bits a
    // channel, which makes trueColour moot.
    glTexImage2D(textureTarget, 0, GL_RGBA, static_cast<GLsizei>(textureWidth),
                 static_cast<GLsizei>(textureHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixelBuffer != nullptr ? pixelBuffer : EmptyTexels);
    SetSmoothFiltering(IsSmoothFiltering());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(textureTarget, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(textureTarget, GL_TEXTURE_WRAP_T, wrap);

    delete[] pixelBuffer;
    pixelBuffer = nullptr;
    return true;
}

// The picture's size, and the target and size of the texture that holds it.
void KGraphic::SetTextureLayout(int w, int h) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    int side = 4;
    while (side < std::max(w, h)) side *= 2;
    if (IsTextureRectangleAvailable()) {
        textureTarget = TextureRectangleTarget;
        textureWidth = width;
        textureHeight = height;
    } else {
        textureTarget = GL_TEXTURE_2D;
        textureWidth = textureHeight = static_cast<float>(side);
    }
    // A square power-of-two picture takes a 2D texture even where rectangles exist.
    if (textureWidth == side && textureHeight == textureWidth) {
        textureTarget = GL_TEXTURE_2D;
        textureWidth = textureHeight = static_cast<float>(side);
    }
}

void KGraphic::FreePicture() {
    delete[] pixelBuffer;
    pixelBuffer = nullptr;
    // Only a picture with pixels gives its texture back: the 4 x 4 texture of an empty
    // picture stays alive, and its name stays for the draws that bind it.
    if (width > 0) {
        glDeleteTextures(1, &textureId);
        width = 0;
        height = 0;
    }
}

float KGraphic::GetWidth() const { return width; }

float KGraphic::GetHeight() const { return height; }

void KGraphic::SetRepeat(bool repeatTexture) { repeat = repeatTexture; }

void KGraphic::SetBlendMode(bool normal) {
    blendSource = GL_SRC_ALPHA;
    blendDestination = normal ? GL_ONE_MINUS_SRC_ALPHA : GL_DST_ALPHA;
}
