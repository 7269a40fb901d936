// TGA and PNG writers of the generator.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/image_files.h"

#include <cstdint>
#include <vector>

#include "assets/file_output.h"

namespace assetgen {
namespace {

// Turns cairo surfaces into picture files or bytes. The TGA path builds the whole file in memory,
// undoing cairo's premultiplied alpha, and hands it to WriteFile. PNG encoding is left to cairo,
// which writes straight to a path or feeds this callback piece by piece to fill a string.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool WriteTga(const std::string& path, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    std::vector<unsigned char> file(18 + static_cast<size_t>(w) * h * 4);
    file[2] = 2;  // uncompressed true colour
    // Sizes are stored low byte first in 16 bits: 640 becomes 128 and 2, and a side must stay
    // within 65535.
    file[12] = w & 255;
    file[13] = w >> 8;
    file[14] = h & 255;
    file[15] = h >> 8;
    file[16] = 32;
    file[17] = 0x28;  // 8 alpha bits; bit 5: the first stored row is the top one
    unsigned char* out = file.data() + 18;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            // Divides the alpha back out, rounding to nearest: c 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
            auto straight = [a](unsigned c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
            *out++ = static_cast<unsigned char>(straight(p & 255));
            *out++ = static_cast<unsigned char>(straight((p >> 8) & 255));
            *out++ = static_cast<unsigned char>(straight((p >> 16) & 255));
            *out++ = static_cast<unsigned char>(a);
        }
    }
    return WriteFile(path, file.data(), file.size());
}

std::string EncodePng(cairo_surface_t* surface) {
    std::string bytes;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    return bytes;
}

bool WritePng(const std::string& path, cairo_surface_t* surface) {
    MakeFolder(path);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace assetgen
