// Picture files, textures and the screen for the tests that draw.
#include "tests/support/test_pictures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/host_fixture.h"

namespace {

void Put16(std::vector<uint8_t>& bytes, size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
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

void WriteTga(const std::string& path, const TestPicture& picture, int bits, bool topDown) {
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
    WriteBytes(path, bytes);
}

void WriteWithConvert(const std::string& path, const TestPicture& picture,
                      const std::string& prefix, const std::string& extra) {
    const std::string raw = path + ".rgba";
    std::vector<uint8_t> bytes;
    for (const Rgba& p : picture.pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    WriteBytes(raw, bytes);
    const std::string command = "convert -size " + std::to_string(picture.width) + "x" +
                                std::to_string(picture.height) + " -depth 8 'rgba:" + raw +
                                "' " + extra + " '" + prefix + ":" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::remove(raw);
}

ScratchFolder::ScratchFolder() {
    // A name no other process holds: create_directory fails on one that exists.
    std::random_device seed;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("kipolo-test-" + std::to_string(seed()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            root = candidate.string();
            return;
        }
    }
    std::fprintf(stderr, "ScratchFolder: no folder could be made in %s\n", base.string().c_str());
    std::abort();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string ScratchFolder::Path(const std::string& name) const {
    const std::filesystem::path path = std::filesystem::path(root) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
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
