// Picture files, textures and the screen for the tests that draw.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_pictures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstddef>
#include <fstream>
#include <iterator>

#include "tests/support/host_fixture.h"

namespace {

void Put16(std::vector<uint8_t>& bytes, size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void PutBig32(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.insert(bytes.end(), {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                               static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

uint32_t Crc32(const uint8_t* bytes, size_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void AppendPngChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, Crc32(png.data() + start, png.size() - start));
}

}  // namespace

TestPicture MakePicture(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
    TestPicture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(pixel(x, y));
    return picture;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::vector<uint8_t> TgaBytes(const TestPicture& picture, int bits, bool topDown) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;  // uncompressed true colour
    Put16(bytes, 12, picture.width);
    Put16(bytes, 14, picture.height);
    bytes[16] = static_cast<uint8_t>(bits);
    bytes[17] = static_cast<uint8_t>((bits == 32 ? 8 : 0) | (topDown ? 0x20 : 0));
    for (int row = 0; row < picture.height; ++row) {
        const int y = topDown ? row : picture.height - 1 - row;
        for (int x = 0; x < picture.width; ++x) {
            const Rgba p = picture.At(x, y);
            bytes.insert(bytes.end(), {p.b, p.g, p.r});
            if (bits == 32) bytes.push_back(p.a);
        }
    }
    return bytes;
}

void WriteTga(const std::string& path, const TestPicture& picture, int bits, bool topDown) {
    WriteBytes(path, TgaBytes(picture, bits, topDown));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    AppendPngChunk(png, "IHDR", header);
    AppendPngChunk(png, "IDAT", std::vector<uint8_t>(16, 0));
    return png;
}

std::vector<uint8_t> BmpClaiming(int32_t width, int32_t height) {
    std::vector<uint8_t> bmp(54 + 64, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 54;  // pixels right after the headers
    bmp[14] = 40;  // BITMAPINFOHEADER
    Put16(bmp, 18, width & 0xFFFF);
    Put16(bmp, 20, (width >> 16) & 0xFFFF);
    Put16(bmp, 22, height & 0xFFFF);
    Put16(bmp, 24, (height >> 16) & 0xFFFF);
    bmp[26] = 1;   // planes
    bmp[28] = 24;  // bits per pixel
    return bmp;
}

std::vector<uint8_t> JpegClaiming(const std::string& scratch, uint16_t width, uint16_t height,
                                  const std::vector<uint8_t>& beforeFrame) {
    WritePicture(scratch, MakePicture(8, 8, [](int x, int y) {
                     return Rgba{static_cast<uint8_t>(30 * x), static_cast<uint8_t>(30 * y), 90, 255};
                 }), PictureFormat::Jpeg);
    std::vector<uint8_t> bytes = ReadBytes(scratch);
    // The encoder writes segments one after another, so their lengths lead to the frame.
    size_t frame = 2;
    while (frame + 9 < bytes.size() && !(bytes[frame] == 0xFF && bytes[frame + 1] == 0xC0))
        frame += 2 + (bytes[frame + 2] << 8 | bytes[frame + 3]);
    EXPECT_LT(frame + 9, bytes.size()) << "no baseline frame header in the encoder's JPEG";
    if (frame + 9 >= bytes.size()) return bytes;
    bytes[frame + 5] = static_cast<uint8_t>(height >> 8);
    bytes[frame + 6] = static_cast<uint8_t>(height);
    bytes[frame + 7] = static_cast<uint8_t>(width >> 8);
    bytes[frame + 8] = static_cast<uint8_t>(width);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(frame), beforeFrame.begin(),
                 beforeFrame.end());
    return bytes;
}

std::vector<NamedFile> OversizedPictures(const ScratchFolder& folder) {
    const TestPicture longThin = MakePicture(16384, 1, [](int x, int) {
        return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), 200, 255};
    });
    return {
        {"long-thin.tga", TgaBytes(longThin, 32)},
        {"padded-frame.jpg", JpegClaiming(folder.Path("encoder.jpg"), 60000, 60000, {0x00})},
        {"huge.png", PngClaiming(60000, 60000)},
        {"huge.bmp", BmpClaiming(60000, 60000)},
    };
}

TextureImage ReadBoundTexture(unsigned target) {
    TextureImage image;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &image.height);
    image.texels.resize(static_cast<size_t>(image.width) * image.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!image.texels.empty())
        glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.texels.data());
    return image;
}

unsigned BoundTexture(unsigned bindingQuery) {
    GLint name = 0;
    glGetIntegerv(bindingQuery, &name);
    return static_cast<unsigned>(name);
}

TestPicture ReadScreen() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_TRUE(viewport[0] == 0 && viewport[1] == 0 && viewport[2] == 640 && viewport[3] == 480)
        << "the test window should show the logical screen 1:1, viewport is " << viewport[0]
        << "," << viewport[1] << " " << viewport[2] << "x" << viewport[3];
    std::vector<Rgba> bottomUp(640 * 480);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    return MakePicture(640, 480, [&](int x, int y) { return bottomUp[(479 - y) * 640 + x]; });
}

Rgba ScreenPixel(int x, int y) {
    const Pixel p = ReadPixel(x, y);
    return {p.r, p.g, p.b, p.a};
}

std::string Describe(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

std::string DescribeColour(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool NearColour(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
