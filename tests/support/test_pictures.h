// Picture files, textures and the screen for the tests that draw: TGA, PCX and TIFF written by hand, PNG, JPEG and BMP by the image library.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

struct Rgba {
    uint8_t r, g, b, a;
};

// Pixels top-down, as the picture is seen.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
    Rgba At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

TestPicture MakePicture(int width, int height, const std::function<Rgba(int x, int y)>& pixel);

// Uncompressed true-colour TGA, 24 or 32 bits, rows stored bottom-up unless topDown.
std::vector<uint8_t> TgaBytes(const TestPicture& picture, int bits, bool topDown = false);
void WriteTga(const std::string& path, const TestPicture& picture, int bits, bool topDown = false);
// Files of the other formats the loader reads. PNG, JPEG and BMP come from the image
// library the program links, PCX (24 bits, alpha dropped) and TIFF (straight alpha)
// are written by hand; quality is JPEG's, 1 to 100.
enum class PictureFormat { Png32, Png24, Jpeg, Bmp24, Pcx24, Tiff };
void WritePicture(const std::string& path, const TestPicture& picture, PictureFormat format,
                  int quality = 92);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// Damaged files whose headers claim a picture of width x height over a few bytes of
// data: a PNG (IHDR, then a short IDAT) and a 24-bit BMP.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height);
std::vector<uint8_t> BmpClaiming(int32_t width, int32_t height);
// An 8 x 8 JPEG of the image library's whose baseline frame header claims width x height,
// with beforeFrame inserted just before the frame header's marker. The encoder writes
// its file at scratch.
std::vector<uint8_t> JpegClaiming(const std::string& scratch, uint16_t width, uint16_t height,
                                  const std::vector<uint8_t>& beforeFrame = {});

struct NamedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};
// Small files of pictures whose texture would take far more than the loader's memory
// bound, each of which must load as an empty picture at little cost: a real TGA of
// 16384 x 1, a JPEG claiming 60000 x 60000 with one 0x00 before its frame header, a
// PNG and a BMP claiming 60000 x 60000. folder is for the JPEG encoder's file.
std::vector<NamedFile> OversizedPictures(const ScratchFolder& folder);

// Level 0 of the texture bound to target, texel row 0 first.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> texels;
    Rgba At(int x, int y) const { return texels[static_cast<size_t>(y) * width + x]; }
};
TextureImage ReadBoundTexture(unsigned target);
unsigned BoundTexture(unsigned bindingQuery);

// The whole 640 x 480 screen being drawn, row 0 at the top; one pixel of it.
TestPicture ReadScreen();
Rgba ScreenPixel(int x, int y);

// "(r, g, b, a)" for failure messages; alpha left out where the screen has none.
std::string Describe(Rgba colour);
std::string DescribeColour(Rgba colour);
bool NearColour(Rgba a, Rgba b, int tolerance);
