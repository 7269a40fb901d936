// Readers for the asset tests: the generated TGA pictures and OGG sounds, found in the build's data folder.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assettest {

// The build's data folder and resources folder, with a trailing '/'.
std::string DataPath(const std::string& relative);
std::string ResourcePath(const std::string& name);

struct Pixel {
    uint8_t r, g, b, a;
    int Luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

// A 32-bit TGA read by hand: rows top first whatever the file's origin.
struct Picture {
    int width = 0;
    int height = 0;
    bool topLeftOrigin = false;
    int bitsPerPixel = 0;
    int alphaBits = 0;
    std::vector<Pixel> pixels;
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Loaded() const { return width > 0; }
};
Picture ReadTga(const std::string& path);

// The rectangle's share of pixels with alpha above 127.
double OpaqueShare(const Picture& p, int x1, int y1, int x2, int y2);
// Mean colour of the rectangle, alpha-weighted.
struct Colour {
    double r, g, b;
};
Colour MeanColour(const Picture& p, int x1, int y1, int x2, int y2);
double Distance(const Colour& a, const Colour& b);

// A whole OGG Vorbis file decoded to 16-bit samples, interleaved.
struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<int16_t> samples;
    double Seconds() const { return ok && channels ? double(samples.size()) / channels / rate : 0; }
};
Decoded DecodeOgg(const std::string& path);

// The first bytes of a file, or all of it.
std::string ReadBytes(const std::string& path);

}  // namespace assettest
