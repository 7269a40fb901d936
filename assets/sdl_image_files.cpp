// The JPEG and BMP writers and the review's reader, through the image library the program already links.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/image_files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>

#include "assets/file_output.h"

namespace assetgen {
namespace {

// The picture's colours without alpha, as 24-bit RGB; null when out of memory.
SDL_Surface* OpaqueCopy(cairo_surface_t* surface) {
    // Cairo may still hold drawing it has not written out, so the flush must come before the
    // pixels are read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) return nullptr;
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride and pitch, not by width, since either side may pad them: 5 RGB
        // pixels take 15 bytes, but SDL starts the next row at 16. The source must hold 32 bits a
        // pixel. Its colours are already multiplied by alpha, so dropping alpha shows the picture
        // as if over black: half-transparent white, 0x80808080, becomes grey 128.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        unsigned char* out = static_cast<unsigned char*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < w; ++x) {
            *out++ = (row[x] >> 16) & 255;
            *out++ = (row[x] >> 8) & 255;
            *out++ = row[x] & 255;
        }
    }
    return rgb;
}

}  // namespace

bool WriteJpeg(const std::string& path, cairo_surface_t* surface, int quality) {
    SDL_Surface* rgb = OpaqueCopy(surface);
    if (!rgb) return false;
    MakeFolder(path);
    // The result is kept in a variable so that the copy is freed on failure too.
    bool ok = IMG_SaveJPG(rgb, path.c_str(), quality) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

bool WriteBmp(const std::string& path, cairo_surface_t* surface) {
    SDL_Surface* rgb = OpaqueCopy(surface);
    if (!rgb) return false;
    MakeFolder(path);
    // A surface without alpha is saved with the plain 40-byte header, 24 bits a pixel.
    bool ok = SDL_SaveBMP(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

cairo_surface_t* ReadPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    // Whatever the file's format, this gives 32-bit words with alpha in the top byte, which the
    // shifts below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rgba->w, rgba->h);
    cairo_surface_flush(out);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < rgba->h; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch);
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < rgba->w; ++x) {
            uint32_t p = in[x], a = p >> 24;
            // Cairo wants colours multiplied by alpha; adding 127 rounds to the nearest: c = 3 at
            // a = 128 gives 511 / 255 = 2. Alpha 255 leaves c unchanged and alpha 0 gives 0.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((p >> 16) & 255) << 16) | (pre((p >> 8) & 255) << 8) | pre(p & 255);
        }
    }
    // Tells cairo that the pixels were changed behind its back. The caller owns the returned
    // surface and must destroy it.
    cairo_surface_mark_dirty(out);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace assetgen
