// The asset tests' own TGA reader and OGG decoder.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/assets/asset_files.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace assettest {

// Turns asset files into plain memory that tests can measure. Paths are joined to folders fixed at
// build time, ReadBytes loads a file, and ReadTga unpacks it into a Picture that OpaqueShare and
// MeanColour then sample. Failure is reported in the returned value: a Picture keeps width 0, a
// Decoded keeps ok false.
std::string DataPath(const std::string& relative) { return std::string(KIPOLO_TEST_DATA_DIR) + "/" + relative; }
std::string ResourcePath(const std::string& name) { return std::string(KIPOLO_TEST_RESOURCE_DIR) + "/" + name; }

// A file that cannot be opened gives an empty string, which ReadTga rejects as too short.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Picture ReadTga(const std::string& path) {
    Picture p;
    std::string file = ReadBytes(path);
    if (file.size() < 18) return p;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(file[i]); };
    // Accepts uncompressed true colour without an id field; pixels are therefore taken to start at
    // byte 18.
    if (byte(2) != 2 || byte(0) != 0) return p;
    int w = byte(12) | (byte(13) << 8), h = byte(14) | (byte(15) << 8);
    p.bitsPerPixel = byte(16);
    p.alphaBits = byte(17) & 15;
    p.topLeftOrigin = (byte(17) & 0x20) != 0;
    // Width stays 0 on this return, so Loaded() is false although the header fields are filled.
    if (p.bitsPerPixel != 32 || file.size() < 18 + static_cast<size_t>(w) * h * 4) return p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        int row = p.topLeftOrigin ? y : h - 1 - y;
        for (int x = 0; x < w; ++x) {
            size_t i = 18 + (static_cast<size_t>(row) * w + x) * 4;
            // The file stores blue, green, red, alpha.
            p.pixels[static_cast<size_t>(y) * w + x] = {byte(i + 2), byte(i + 1), byte(i), byte(i + 3)};
        }
    }
    return p;
}

double OpaqueShare(const Picture& p, int x1, int y1, int x2, int y2) {
    long opaque = 0, all = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x, ++all) opaque += p.At(x, y).a > 127;
    return all ? double(opaque) / all : 0;
}

Colour MeanColour(const Picture& p, int x1, int y1, int x2, int y2) {
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            // Weighting by alpha keeps the hidden colour of transparent pixels out of the mean.
            const Pixel& px = p.At(x, y);
            r += px.r * px.a;
            g += px.g * px.a;
            b += px.b * px.a;
            weight += px.a;
        }
    if (weight == 0) return {0, 0, 0};
    return {r / weight, g / weight, b / weight};
}

double Distance(const Colour& a, const Colour& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

Decoded DecodeOgg(const std::string& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    char buffer[16384];
    int section = 0;
    for (;;) {
        // Asks for little-endian, signed 16-bit samples. The return value counts bytes, hence n /
        // 2 below.
        long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n < 0) {
            ov_clear(&vf);
            return d;
        }
        if (n == 0) break;
        const int16_t* s = reinterpret_cast<const int16_t*>(buffer);
        d.samples.insert(d.samples.end(), s, s + n / 2);
    }
    ov_clear(&vf);
    d.ok = true;
    return d;
}

}  // namespace assettest
