// The test pictures' files in other formats than TGA: PNG, JPEG and BMP by the image library the program links, PCX and TIFF written here.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/test_pictures.h"

namespace {

void Put16(std::vector<uint8_t>& bytes, int value) {
    bytes.insert(bytes.end(), {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    Put16(bytes, static_cast<int>(value & 0xFFFF));
    Put16(bytes, static_cast<int>(value >> 16));
}

// 24-bit, three planes of a byte a pixel, run-length coded without runs: each byte of
// the two top values gets a count of one before it.
std::vector<uint8_t> PcxBytes(const TestPicture& picture) {
    const int bytesPerLine = (picture.width + 1) / 2 * 2;
    std::vector<uint8_t> pcx = {0x0A, 5, 1, 8, 0, 0, 0, 0};
    Put16(pcx, picture.width - 1);
    Put16(pcx, picture.height - 1);
    Put16(pcx, 72);
    Put16(pcx, 72);
    pcx.resize(65, 0);  // palette and reserved byte
    pcx.push_back(3);
    Put16(pcx, bytesPerLine);
    Put16(pcx, 1);  // colour
    pcx.resize(128, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < bytesPerLine; ++x) {
                const Rgba p = picture.At(x < picture.width ? x : picture.width - 1, y);
                const uint8_t value = plane == 0 ? p.r : plane == 1 ? p.g : p.b;
                if (value >= 0xC0) pcx.push_back(0xC1);
                pcx.push_back(value);
            }
        }
    }
    return pcx;
}

// A classic little-endian TIFF, one uncompressed strip of RGBA with straight
// (unassociated) alpha.
std::vector<uint8_t> TiffBytes(const TestPicture& picture) {
    struct Field {
        uint16_t tag, type;
        uint32_t count, value;
    };
    constexpr uint16_t Short = 3, Long = 4;
    constexpr uint32_t Directory = 8, Fields = 11;
    constexpr uint32_t BitsAt = Directory + 2 + Fields * 12 + 4;
    constexpr uint32_t PixelsAt = BitsAt + 8;
    const uint32_t pixelBytes = static_cast<uint32_t>(picture.pixels.size() * 4);
    const Field fields[Fields] = {
        {256, Short, 1, static_cast<uint32_t>(picture.width)},
        {257, Short, 1, static_cast<uint32_t>(picture.height)},
        {258, Short, 4, BitsAt},
        {259, Short, 1, 1},    // no compression
        {262, Short, 1, 2},    // RGB
        {273, Long, 1, PixelsAt},
        {277, Short, 1, 4},    // samples a pixel
        {278, Short, 1, static_cast<uint32_t>(picture.height)},
        {279, Long, 1, pixelBytes},
        {284, Short, 1, 1},    // samples of a pixel side by side
        {338, Short, 1, 2},    // the fourth sample is unassociated alpha
    };
    std::vector<uint8_t> tiff = {'I', 'I', 42, 0};
    Put32(tiff, Directory);
    Put16(tiff, Fields);
    for (const Field& field : fields) {
        Put16(tiff, field.tag);
        Put16(tiff, field.type);
        Put32(tiff, field.count);
        Put32(tiff, field.value);
    }
    Put32(tiff, 0);  // no next directory
    for (int sample = 0; sample < 4; ++sample) Put16(tiff, 8);
    for (const Rgba& p : picture.pixels) tiff.insert(tiff.end(), {p.r, p.g, p.b, p.a});
    return tiff;
}

// The picture as an SDL surface of 24 bits (alpha dropped) or 32.
SDL_Surface* Surface(const TestPicture& picture, bool withAlpha) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, picture.width, picture.height, withAlpha ? 32 : 24,
        withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* out = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < picture.width; ++x) {
            const Rgba p = picture.At(x, y);
            *out++ = p.r;
            *out++ = p.g;
            *out++ = p.b;
            if (withAlpha) *out++ = p.a;
        }
    }
    return surface;
}

}  // namespace

void WritePicture(const std::string& path, const TestPicture& picture, PictureFormat format,
                  int quality) {
    if (format == PictureFormat::Pcx24) return WriteBytes(path, PcxBytes(picture));
    if (format == PictureFormat::Tiff) return WriteBytes(path, TiffBytes(picture));
    SDL_Surface* surface = Surface(picture, format == PictureFormat::Png32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    int result = -1;
    switch (format) {
        case PictureFormat::Png32:
        case PictureFormat::Png24: result = IMG_SavePNG(surface, path.c_str()); break;
        case PictureFormat::Jpeg: result = IMG_SaveJPG(surface, path.c_str(), quality); break;
        case PictureFormat::Bmp24: result = SDL_SaveBMP(surface, path.c_str()); break;
        case PictureFormat::Pcx24:
        case PictureFormat::Tiff: break;
    }
    const std::string error = SDL_GetError();
    SDL_FreeSurface(surface);
    ASSERT_EQ(result, 0) << "cannot write " << path << ": " << error;
}
