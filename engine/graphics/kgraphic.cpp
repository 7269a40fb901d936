// KGraphic's life: a picture file decoded and turned into one texture, and its release.
#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>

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

// nullopt when the path names no picture format. Otherwise the picture, empty (width
// 0) when the file cannot be read or is larger than a texture can be.
std::optional<DecodedPicture> DecodePictureFile(const char* path) {
    // Only a copy is lower-cased: file names are case-sensitive here, and the file is
    // opened by the path as given.
    std::string lowered(path);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::optional<PictureFormat> format;
    for (const ExtensionFormat& entry : Extensions)
        if (lowered.find(entry.extension) != std::string::npos) format = entry.format;
    if (!format) return std::nullopt;

    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    DecodedPicture picture;
    Platform::DecodePicture(path, *format, maxSide, &picture);
    return picture;
}

}  // namespace

KGraphic::KGraphic() {
    if (ScreenWidth() == 0)
        ReportError("Screen Dimensions not specified, you will not see anything",
                    "KGraphic::SetScreenSize Not Called!");
    textureTarget = GL_TEXTURE_2D;
    SetBlendMode(true);
}

KGraphic::~KGraphic() { FreePicture(); }

bool KGraphic::LoadPicture(const char* path, [[maybe_unused]] bool trueColour, bool keepAlpha) {
    FreePicture();
    std::optional<DecodedPicture> picture = DecodePictureFile(path);
    if (!picture) return false;

    const int w = picture->width;
    const int h = picture->height;
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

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

    const size_t rowTexels = static_cast<size_t>(textureWidth);
    pixelBuffer = new unsigned char[rowTexels * static_cast<size_t>(textureHeight) * 4]();
    for (int y = 0; y < h; ++y) {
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
                 static_cast<GLsizei>(textureHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixelBuffer);
    SetSmoothFiltering(IsSmoothFiltering());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(textureTarget, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(textureTarget, GL_TEXTURE_WRAP_T, wrap);

    delete[] pixelBuffer;
    pixelBuffer = nullptr;
    return true;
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
