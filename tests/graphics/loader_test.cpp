// Picture loading: the decoder chosen by the path, the texture layout and settings, and bad files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/window/window.h"
#include "tests/support/test_pictures.h"
#include "tests/support/host_fixture.h"
#include "tests/support/process_memory.h"

namespace {

// The target goes to ReadBoundTexture and the binding value to BoundTexture; they are different GL
// enums and cannot stand in for each other.
constexpr GLenum RectangleTarget = 0x84F5;
constexpr GLenum RectangleBinding = 0x84F6;

// Every picture pixel different from its neighbours, none transparent.
Rgba Pattern(int x, int y) {
    // Red and green wrap at 256, so blue carries the higher bits of x and y: (639, 479) gives red
    // 127, green 223 and blue 32 | 64 | 7 = 103.
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
            static_cast<uint8_t>(((x >> 8) << 4) | ((y >> 8) << 6) | 7), 255};
}

// Alpha from 100 to 247 and smooth colour, so JPEG and premultiplied rounding stay close.
Rgba Translucent(int x, int y) {
    // The ranges hold for pictures up to 8 x 8: x = 7 gives red 172 and alpha 247, while x = 8
    // would make alpha 268, which wraps to 12.
    return {static_cast<uint8_t>(60 + 16 * x), static_cast<uint8_t>(60 + 16 * y), 140,
            static_cast<uint8_t>(100 + 21 * x)};
}

// The same file with the type of one field of its first directory changed; a
// little-endian classic TIFF.
std::vector<uint8_t> WithTiffFieldType(std::vector<uint8_t> tiff, uint16_t tag, uint16_t type) {
    // Reads two bytes, low byte first, whatever the byte order of the machine running the test.
    auto u16 = [&tiff](size_t at) { return static_cast<uint32_t>(tiff[at] | tiff[at + 1] << 8); };
    // The offset of the first directory is a 32-bit number at byte 4, put together here from its
    // two 16-bit halves.
    const size_t directory = u16(4) | u16(6) << 16;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_EQ(u16(0), 0x4949u) << "not a little-endian TIFF";
    for (size_t i = 0, count = u16(directory); i < count; ++i) {
        // A directory is a 2-byte count followed by 12-byte entries, each starting with its tag
        // and then its type, so the second entry begins 14 bytes in.
        const size_t entry = directory + 2 + 12 * i;
        if (u16(entry) != tag) continue;
        // Only the type changes. The count and value stay, and since the low byte comes first, a
        // width of 6 still reads as 6 when taken as a single byte.
        tiff[entry + 2] = static_cast<uint8_t>(type);
        tiff[entry + 3] = static_cast<uint8_t>(type >> 8);
        return tiff;
    }
    ADD_FAILURE() << "no field " << tag << " in the TIFF";
    return tiff;
}

// Width and height as the header of a TGA, PNG or baseline JPEG file states them;
// (0, 0) when none is found.
std::pair<int, int> HeaderSize(const std::vector<uint8_t>& file) {
    // PNG and JPEG store numbers high byte first, unlike TGA, which is read the other way round at
    // the end.
    auto big16 = [&file](size_t at) { return file[at] << 8 | file[at + 1]; };
    // The PNG width lies in bytes 16 to 19 and the height in 20 to 23, so 24 bytes are needed; the
    // low halves are enough for sides up to 65535.
    if (file.size() >= 24 && file[0] == 0x89 && file[1] == 'P')
        return {big16(18), big16(22)};  // IHDR's low halves
    if (file.size() >= 4 && file[0] == 0xFF && file[1] == 0xD8) {
        // Steps from marker to marker after the two opening bytes. A segment's length counts its
        // own two bytes but not the marker, hence 2 + length: a segment at 2 of length 16 puts the
        // next marker at 20. The loop bound keeps the size bytes, up to at + 8, inside the file. A
        // frame header holds the height before the width.
        for (size_t at = 2; at + 9 < file.size(); at += 2 + big16(at + 2))
            if (file[at + 1] >= 0xC0 && file[at + 1] <= 0xC2) return {big16(at + 7), big16(at + 5)};
        // A JPEG without a frame header must stop here, or its bytes would be read as a TGA header
        // below.
        return {0, 0};
    }
    // TGA has no signature at its start, so whatever was not recognised above and is long enough
    // for the 18-byte header is read as one.
    if (file.size() >= 18) return {file[12] | file[13] << 8, file[14] | file[15] << 8};
    return {0, 0};
}

// Whole kilobytes, rounded down, and signed so that two readings can be subtracted.
long PeakResidentKilobytes() { return static_cast<long>(PeakResidentBytes() / 1024); }

// Gives the loader tests a window to load textures in, a folder for their files, and settings put
// back after each test. The tests write a file, load it through KGraphic and then read back the
// texture that the load left bound.
class LoaderTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, as loading a texture needs a current GL
    // context.
    static void SetUpTestSuite() { StartTestWindow(); }
    // These two settings belong to no single picture, so a test that changes them would affect the
    // next one. gtest runs TearDown even when an ASSERT ends the test early.
    void TearDown() override {
        SetTextureRectangleAvailable(false);
        SetSmoothFiltering(true);
    }
    // Writes the bytes as the named file of the folder and loads it; every damaged file
    // still loads, as an empty picture at worst.
    void LoadBytes(KGraphic& graphic, const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = folder.Path(name);
        WriteBytes(path, bytes);
        // The two flags are true colour and keep alpha, in that order. A failure here is not
        // fatal, so the caller's checks of the size still run.
        EXPECT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
    }
    // gtest builds a new fixture object for each test, so tests do not share this member.
    ScratchFolder folder;
};

TEST_F(LoaderTest, PictureFillsTheTopLeftOfItsTextureAndTheRestIsTransparent) {
    const TestPicture picture = MakePicture(640, 480, Pattern);
    const std::string path = folder.Path("screen.tga");
    WriteTga(path, picture, 24);
    KGraphic graphic;
    ASSERT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
    EXPECT_EQ(graphic.GetWidth(), 640);
    EXPECT_EQ(graphic.GetHeight(), 480);

    // Reads whatever is bound to the target, so nothing that binds another texture may come
    // between LoadPicture and this call.
    const TextureImage texture = ReadBoundTexture(GL_TEXTURE_2D);
    ASSERT_EQ(texture.width, 1024);
    ASSERT_EQ(texture.height, 1024);
    // The picture's last pixel and the first texel to its right are checked by themselves first,
    // as they show an error of one in the size or row length most directly.
    EXPECT_EQ(Describe(texture.At(639, 479)), Describe(picture.At(639, 479)));
    EXPECT_EQ(Describe(texture.At(640, 0)), Describe({0, 0, 0, 0}));
    // Over a million texels are compared, so both loops stop at the fifth difference to keep a
    // failure readable.
    int wrong = 0;
    for (int y = 0; y < 1024 && wrong < 5; ++y) {
        for (int x = 0; x < 1024 && wrong < 5; ++x) {
            const Rgba expected = (x < 640 && y < 480) ? picture.At(x, y) : Rgba{0, 0, 0, 0};
            if (Describe(texture.At(x, y)) != Describe(expected)) {
                ADD_FAILURE() << "texel (" << x << ", " << y << "): expected " << Describe(expected)
                              << ", got " << Describe(texture.At(x, y));
                ++wrong;
            }
        }
    }
}

TEST_F(LoaderTest, TextureSideIsTheSmallestPowerOfTwoOfAtLeastFour) {
    struct Case {
        int width, height, side;
    };
    // The longer side decides for both: 3 x 17 needs 32 because 17 is over 16, and 300 x 200 needs
    // 512. Sides of 1 and 2 are raised to 4, while 4 and 512 are already powers of two and must
    // not be doubled.
    const Case cases[] = {{1, 1, 4}, {2, 2, 4}, {4, 4, 4}, {5, 3, 8}, {3, 17, 32}, {300, 200, 512},
                          {512, 512, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string path = folder.Path("p" + std::to_string(c.width) + "x" +
                                             std::to_string(c.height) + ".tga");
        WriteTga(path, MakePicture(c.width, c.height, Pattern), 32);
        KGraphic graphic;
        ASSERT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
        EXPECT_EQ(graphic.GetWidth(), c.width);
        EXPECT_EQ(graphic.GetHeight(), c.height);
        const TextureImage texture = ReadBoundTexture(GL_TEXTURE_2D);
        EXPECT_EQ(texture.width, c.side);
        EXPECT_EQ(texture.height, c.side);
    }
}

// Each format's own alpha, or 255 where the format has none; TIFF colour comes back
// without the decoder's premultiplication.
TEST_F(LoaderTest, EveryFormatGivesItsColourAndItsOwnAlpha) {
    struct Case {
        const char* name;
        std::optional<PictureFormat> format;  // none: a TGA of `bits`
        int bits;
        bool keepsAlpha;
        int colourTolerance;
    };
    // JPEG loses some colour by its nature. For TIFF, a rounding error of half a step at the
    // lowest alpha, 100, grows to 0.5 * 255 / 100, about 1.3, once the premultiplication is
    // divided out, hence a tolerance of 2. The others must be exact.
    const Case cases[] = {
        {"a.tga", std::nullopt, 24, false, 0},
        {"b.tga", std::nullopt, 32, true, 0},
        {"c.png", PictureFormat::Png32, 0, true, 0},
        {"d.png", PictureFormat::Png24, 0, false, 0},
        {"e.jpg", PictureFormat::Jpeg, 0, false, 12},
        {"f.bmp", PictureFormat::Bmp24, 0, false, 0},
        {"g.pcx", PictureFormat::Pcx24, 0, false, 0},
        {"h.tif", PictureFormat::Tiff, 0, true, 2},
    };
    const TestPicture picture = MakePicture(8, 8, Translucent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        // Without a format the case is a TGA and `bits` is its depth; the cases with a format
        // leave `bits` at 0 and it is not read.
        if (c.format)
            WritePicture(path, picture, *c.format, 100);
        else
            WriteTga(path, picture, c.bits);
        KGraphic graphic;
        ASSERT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
        // Fatal, because an empty picture has a 4 x 4 texture and the loops below read texels up
        // to (7, 7).
        ASSERT_EQ(graphic.GetWidth(), 8);
        const TextureImage texture = ReadBoundTexture(GL_TEXTURE_2D);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Rgba want = picture.At(x, y);
                const Rgba got = texture.At(x, y);
                // Alpha has a check of its own: a format without alpha must give 255 where the
                // source picture has 100 to 247.
                EXPECT_EQ(got.a, c.keepsAlpha ? want.a : 255) << "alpha at (" << x << ", " << y << ")";
                EXPECT_TRUE(NearColour(got, want, c.colourTolerance))
                    << "at (" << x << ", " << y << "): expected " << DescribeColour(want)
                    << ", got " << DescribeColour(got);
            }
        }
    }
}

TEST_F(LoaderTest, TgaRowsLandTopRowFirstWhicheverWayTheFileStoresThem) {
    // The rows differ in green, 0 in the first and 1 in the second, so an upside-down result
    // cannot match exactly.
    const TestPicture picture = MakePicture(3, 2, Pattern);
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down file" : "bottom-up file");
        const std::string path = folder.Path(topDown ? "down.tga" : "up.tga");
        WriteTga(path, picture, 32, topDown);
        KGraphic graphic;
        ASSERT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
        const TextureImage texture = ReadBoundTexture(GL_TEXTURE_2D);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(Describe(texture.At(x, y)), Describe(picture.At(x, y)))
                    << "texel (" << x << ", " << y << ")";
    }
}

// What the path names decides: the extension searched anywhere, case aside, and the
// file then opened by its name exactly as given.
TEST_F(LoaderTest, PathDecidesTheDecoderAndTheFileOpensByItsOwnName) {
    // What is written into the file, kept apart from its name so that the two can disagree.
    enum class Content { Tga, Png, Jpeg, Tiff, None };
    struct Case {
        const char* name;
        Content content;
        bool result;
        float width;
    };
    // False means that the path holds no known extension: cat.gif is refused although its bytes
    // are a good TGA, and "cat.jpeg" does not contain ".jpg", whereas "cat.tiff" does contain
    // ".tif". A known extension with no file behind it gives true and an empty picture.
    const Case cases[] = {
        {"Pictures/Cat.TGA", Content::Tga, true, 6},
        {"cat.PNG", Content::Png, true, 6},
        {"cat.Jpg", Content::Jpeg, true, 6},
        {"cat.tiff", Content::Tiff, true, 6},
        {"cat.jpeg", Content::Jpeg, false, 0},
        {"cat.gif", Content::Tga, false, 0},
        {"cat", Content::Tga, false, 0},
        {"album.png/cat.tga", Content::Tga, true, 6},
        {"png-inside.tga", Content::Png, true, 6},
        {"missing.tga", Content::None, true, 0},
    };
    const TestPicture picture = MakePicture(6, 5, Pattern);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        switch (c.content) {
            case Content::Tga: WriteTga(path, picture, 24); break;
            case Content::Png: WritePicture(path, picture, PictureFormat::Png24); break;
            case Content::Jpeg: WritePicture(path, picture, PictureFormat::Jpeg); break;
            case Content::Tiff: WritePicture(path, picture, PictureFormat::Tiff); break;
            case Content::None: break;
        }
        KGraphic graphic;
        // Where file names are case-sensitive, opening a lower-cased path would miss Cat.TGA and
        // give width 0 instead of 6.
        EXPECT_EQ(graphic.LoadPicture(path.c_str(), true, true), c.result);
        EXPECT_EQ(graphic.GetWidth(), c.width);
        EXPECT_EQ(graphic.GetHeight(), c.width == 0 ? 0 : 5);
    }
}

TEST_F(LoaderTest, MissingFileGivesAnEmptyPictureOnATransparentFourByFourTexture) {
    KGraphic graphic;
    ASSERT_TRUE(graphic.LoadPicture(folder.Path("nothing-here.tga").c_str(), true, true));
    EXPECT_EQ(graphic.GetWidth(), 0);
    EXPECT_EQ(graphic.GetHeight(), 0);
    const TextureImage texture = ReadBoundTexture(GL_TEXTURE_2D);
    ASSERT_EQ(texture.width, 4);
    ASSERT_EQ(texture.height, 4);
    // Every texel is checked, since GL leaves the contents of a texture undefined when it is
    // created without data.
    for (const Rgba& texel : texture.texels) EXPECT_EQ(Describe(texel), Describe({0, 0, 0, 0}));
}

// Damaged files: an empty picture, no crash, and no allocation from a header's claim
// alone. The header cases would make the decoder clear 12 to 16 GiB.
TEST_F(LoaderTest, BadFilesGiveAnEmptyPictureWithoutHugeAllocations) {
    const unsigned seed = static_cast<unsigned>(std::time(nullptr));
    // The seed changes from run to run, so it is printed to let a failure be repeated with the
    // same bytes.
    std::printf("garbage seed: %u\n", seed);
    std::mt19937 random(seed);
    std::vector<uint8_t> garbage(4096);
    for (uint8_t& b : garbage) b = static_cast<uint8_t>(random());

    // An 18-byte header for an uncompressed 64 x 64 picture of 32 bits. Byte 17 stays 0, which
    // means that the rows are stored from the bottom up.
    std::vector<uint8_t> truncated(18, 0);
    truncated[2] = 2;
    truncated[12] = 64;
    truncated[14] = 64;
    truncated[16] = 32;
    truncated.resize(18 + 64 * 10 * 4, 0x80);  // 10 of 64 rows

    // Claims 65535 x 65535 pixels of 4 bytes, just under 16 GiB, in a file of 82 bytes. The type
    // selects plain (2) or run-length (10) true colour.
    auto tgaHeader = [](uint8_t type) {
        std::vector<uint8_t> h(18, 0);
        h[2] = type;
        h[12] = h[13] = h[14] = h[15] = 0xFF;
        h[16] = 32;
        h.resize(18 + 64, 0);
        return h;
    };
    // Width 0 by height 3, and 11008 by 0: no area, yet the other side would ask for a
    // huge texture.
    auto noAreaTga = [](uint16_t width, uint16_t height) {
        std::vector<uint8_t> h(18, 0);
        h[2] = 2;
        // Sizes are stored low byte first: 11008 is 0x2B00, so its low byte is 0 and its high byte
        // 0x2B.
        h[12] = static_cast<uint8_t>(width);
        h[13] = static_cast<uint8_t>(width >> 8);
        h[14] = static_cast<uint8_t>(height);
        h[15] = static_cast<uint8_t>(height >> 8);
        h[16] = 32;
        h.resize(18 + 7, 0);
        return h;
    };
    // An 8-bit 4 x 4 PCX whose bytes per line are -1021: SDL_image asks calloc for that
    // many bytes, and must fail the load when it gets null.
    std::vector<uint8_t> negativeRowPcx(128 + 64, 0);
    negativeRowPcx[0] = 0x0A;
    negativeRowPcx[1] = 5;
    negativeRowPcx[2] = 1;
    negativeRowPcx[3] = 8;
    // The right and bottom edges are inclusive and the left and top are 0, so 3 means 4 pixels.
    negativeRowPcx[8] = negativeRowPcx[10] = 3;
    negativeRowPcx[65] = 1;
    // Low byte first this is 0xFC03, or 64515, which as a signed 16-bit number is 64515 - 65536 =
    // -1021.
    negativeRowPcx[66] = 0x03;
    negativeRowPcx[67] = 0xFC;
    // Classic little-endian TIFF with one directory, its entries in tag order.
    std::vector<uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 9, 0};
    // Tag and value of each entry, written below as one 16-bit number (type 3, count 1). The pixel
    // data begins at 122: 8 bytes of header, 2 of entry count, 9 x 12 of entries and 4 for the
    // next directory's offset. Another entry would change both that 122 and the 9 in the header
    // bytes above.
    const std::pair<int, int> entries[] = {{256, 65535}, {257, 65535}, {258, 8}, {259, 1}, {262, 1},
                                           {273, 122}, {277, 1}, {278, 65535}, {279, 100}};
    for (const auto& [tag, value] : entries)
        tiff.insert(tiff.end(), {static_cast<uint8_t>(tag), static_cast<uint8_t>(tag >> 8), 3, 0, 1,
                                 0, 0, 0, static_cast<uint8_t>(value),
                                 static_cast<uint8_t>(value >> 8), 0, 0});
    // Four zero bytes say that no directory follows, and the 100 after them are the pixel data
    // that the last entry announces.
    tiff.resize(tiff.size() + 4 + 100, 0);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty.tga", {}},
        {"garbage.tga", garbage},
        {"garbage.png", garbage},
        {"huge.tga", tgaHeader(2)},
        {"huge-rle.tga", tgaHeader(10)},
        {"huge.png", PngClaiming(65535, 65535)},
        {"huge.bmp", BmpClaiming(65535, 65535)},
        {"huge.tif", tiff},
        {"no-width.tga", noAreaTga(0, 3)},
        {"no-height.tga", noAreaTga(11008, 0)},
        {"negative-row.pcx", negativeRowPcx},
    };
    // Taken after the test files are built in memory, so that their own size does not count
    // against the loader.
    const long before = PeakResidentKilobytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KGraphic graphic;
        LoadBytes(graphic, c.name, c.bytes);
        EXPECT_EQ(graphic.GetWidth(), 0);
        EXPECT_EQ(graphic.GetHeight(), 0);
    }
    {
        SCOPED_TRACE("a TGA cut after 10 of its 64 rows: what was read, the rest transparent");
        const std::string path = folder.Path("truncated.tga");
        WriteBytes(path, truncated);
        KGraphic graphic;
        ASSERT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
        ASSERT_EQ(graphic.GetWidth(), 64);
        ASSERT_EQ(graphic.GetHeight(), 64);
        const TextureImage texture = ReadBoundTexture(GL_TEXTURE_2D);
        for (int y : {0, 53, 54, 63}) {
            // The file stores its bottom row first, so the 10 rows it holds are the picture's last
            // ones, 54 to 63. Rows 53 and 54 check both sides of the cut.
            const Rgba expected = y >= 54 ? Rgba{0x80, 0x80, 0x80, 0x80} : Rgba{0, 0, 0, 0};
            EXPECT_EQ(Describe(texture.At(5, y)), Describe(expected)) << "row " << y;
        }
    }
    {
        SCOPED_TRACE("a directory named like a picture");
        const std::string path = folder.Path("folder.tga/inside");
        KGraphic graphic;
        // Cuts off "/inside", so the path that is loaded ends in folder.tga and passes the check
        // of the extension.
        const std::string directory = path.substr(0, path.rfind('/'));
        EXPECT_TRUE(graphic.LoadPicture(directory.c_str(), true, true));
        EXPECT_EQ(graphic.GetWidth(), 0);
    }
    // One bound for all the cases together: a peak does not fall again when memory is freed, so a
    // single huge buffer would show here even after its release.
    EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024)
        << "peak memory grew by " << (PeakResidentKilobytes() - before) << " KiB";
}

// A texture may take 64 MiB, 4096 x 4096 texels: a picture needing more is empty, like
// one the driver cannot hold, and the JPEG marker walk finds the frame header past
// the bytes the decoder skips. The cost of each lies in the screen memory benchmark.
TEST_F(LoaderTest, PicturesWhoseTextureWouldExceedTheMemoryBoundAreEmpty) {
    // One row or column is enough, because the texture is square: 4097 x 1 needs a side of 8192,
    // which is 256 MiB at 4 bytes a texel, from a file of about 12 KB.
    auto longThin = [](int width, int height) {
        return TgaBytes(MakePicture(width, height, Pattern), 24);
    };
    const std::string scratch = folder.Path("encoder.jpg");
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        float width;  // 0: an empty picture
    };
    // The first two entries sit on either side of the bound. Among the stray bytes, 0xFF followed
    // by 0x00 is not a marker, so the walk must go on past it rather than read a length there.
    std::vector<Case> cases = {
        {"at-the-bound.tga", longThin(4096, 1), 4096},
        {"wide.tga", longThin(4097, 1), 0},
        {"tall.tga", longThin(1, 4097), 0},
        {"huge.jpg", JpegClaiming(scratch, 65500, 65500), 0},
        {"fill-bytes.jpg", JpegClaiming(scratch, 60000, 60000, {0xFF, 0xFF, 0xFF}), 0},
        {"stray-bytes.jpg", JpegClaiming(scratch, 60000, 60000, {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xFF}), 0},
    };
    for (NamedFile& file : OversizedPictures(folder)) cases.push_back({file.name, file.bytes, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KGraphic graphic;
        LoadBytes(graphic, c.name, c.bytes);
        EXPECT_EQ(graphic.GetWidth(), c.width);
        const TextureImage texture = ReadBoundTexture(GL_TEXTURE_2D);
        // The accepted picture is only one pixel high and still takes 4096 x 4096 texels, exactly
        // 64 MiB, so the bound itself is allowed.
        EXPECT_EQ(texture.width, c.width == 0 ? 4 : 4096);
    }
}

// A header whose size cannot be read is refused before its decoder runs, even where
// the decoder would read on: libjpeg skips nothing for a segment length below 2, and
// libtiff takes a width of a type other than SHORT and LONG.
TEST_F(LoaderTest, PictureWhoseSizeCannotBeReadBeforeDecodingIsEmpty) {
    std::vector<uint8_t> zeroLengthComment = JpegClaiming(folder.Path("encoder.jpg"), 8, 8);
    // Puts a comment segment right after the two opening bytes. Its length of 0 is impossible,
    // since the length counts its own two bytes and so is at least 2.
    zeroLengthComment.insert(zeroLengthComment.begin() + 2, {0xFF, 0xFE, 0x00, 0x00});
    const std::string tiffPath = folder.Path("encoder.tif");
    WritePicture(tiffPath, MakePicture(6, 5, Pattern), PictureFormat::Tiff);
    // Tag 256 is the width and type 1 is BYTE; the rest of the file stays as the encoder wrote it.
    const std::vector<uint8_t> byteWidth = WithTiffFieldType(ReadBytes(tiffPath), 256, 1);
    struct Case {
        const char* name;
        // A reference, so the vectors must outlive the cases; both are locals declared above them.
        const std::vector<uint8_t>& bytes;
    };
    const Case cases[] = {
        {"zero-length-comment.jpg", zeroLengthComment},
        {"width-as-a-byte.tif", byteWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KGraphic graphic;
        LoadBytes(graphic, c.name, c.bytes);
        EXPECT_EQ(graphic.GetWidth(), 0);
    }
}

// A staging buffer that cannot be had, with the address space held just above what
// the process uses: an empty picture, and no exception out of LoadPicture.
TEST_F(LoaderTest, PictureWhoseMemoryCannotBeHadIsEmpty) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator reserves address space of its own";
#elif defined(_WIN32)
    GTEST_SKIP() << "a Windows process cannot bound its own address space";
#else
    // Written before the limit is set, so that only the load runs short of memory. A width of 4096
    // is the largest the size bound accepts; a wider picture would be refused before its staging
    // buffer was asked for.
    const std::string path = folder.Path("at-the-bound.tga");
    WriteTga(path, MakePicture(4096, 1, Pattern), 24);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    // Room for the decoding of one row, not for a 64 MiB staging buffer.
    rlimit tight = old;
    // The present size plus 24 MiB, turned from kilobytes into the bytes that setrlimit takes.
    // Only the soft limit is lowered, so the process can raise it again afterwards.
    tight.rlim_cur = static_cast<rlim_t>(StatusKilobytes("VmSize") + 24 * 1024) * 1024;
    // setrlimit refuses a soft limit above the hard one, so the test is skipped while the old
    // limit is still in place.
    if (old.rlim_max != RLIM_INFINITY && tight.rlim_cur > old.rlim_max)
        GTEST_SKIP() << "the address space is already limited to " << old.rlim_max << " bytes";
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    KGraphic graphic;
    // The outcome is kept in locals and checked later: between the two setrlimit calls a gtest
    // message could itself run out of memory, and an ASSERT would return with the limit still on.
    bool loaded = false;
    bool threw = false;
    try {
        loaded = graphic.LoadPicture(path.c_str(), true, true);
    } catch (...) {
        threw = true;
    }
    // Must come before the checks and the texture read-back, which need memory of their own.
    setrlimit(RLIMIT_AS, &old);
    EXPECT_FALSE(threw) << "LoadPicture threw when memory ran out";
    EXPECT_TRUE(loaded);
    EXPECT_EQ(graphic.GetWidth(), 0);
    EXPECT_EQ(graphic.GetHeight(), 0);
    const TextureImage texture = ReadBoundTexture(GL_TEXTURE_2D);
    EXPECT_EQ(texture.width, 4);
    EXPECT_EQ(texture.height, 4);
#endif
}

// Every picture of the generated data folder loads at the size its file's header gives.
TEST_F(LoaderTest, EveryPictureOfTheDataFolderLoadsAtItsSize) {
    int pictures = 0;
    // This form of the iterator throws when the folder does not exist, which gtest reports as a
    // failure of the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BuildFolder() + "/data")) {
        const std::string path = entry.path().string();
        const std::string extension = entry.path().extension().string();
        if (extension != ".tga" && extension != ".jpg" && extension != ".png") continue;
        SCOPED_TRACE(path);
        ++pictures;
        // The expected size is read from the file's bytes by HeaderSize, so it does not depend on
        // the loader being tested.
        const std::pair<int, int> size = HeaderSize(ReadBytes(path));
        ASSERT_GT(size.first, 0) << "no size in the file's header";
        KGraphic graphic;
        ASSERT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
        EXPECT_EQ(graphic.GetWidth(), size.first);
        EXPECT_EQ(graphic.GetHeight(), size.second);
    }
    // Without a minimum count, a folder holding no pictures would pass with nothing checked.
    EXPECT_GE(pictures, 30) << "the data folder's pictures were not found under " << BuildFolder();
}

TEST_F(LoaderTest, PictureLargerThanTheMaximumTextureSizeIsEmpty) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const std::string path = folder.Path("wide.tga");
    // One pixel more than the driver allows. With a limit of 2048, the 2049 pixels need a side of
    // 4096, which the 64 MiB bound would accept, so there the driver's limit alone decides.
    WriteTga(path, MakePicture(maxSide + 1, 1, Pattern), 24);
    KGraphic graphic;
    EXPECT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
    EXPECT_EQ(graphic.GetWidth(), 0) << "maximum texture size " << maxSide;
}

TEST_F(LoaderTest, FreeingAndReloadingGiveTheOldTextureBack) {
    const std::string path = folder.Path("p.tga");
    WriteTga(path, MakePicture(8, 8, Pattern), 24);
    KGraphic graphic;
    // Freeing must do no harm when nothing has been loaded, nor when it is done twice.
    graphic.FreePicture();
    graphic.FreePicture();
    EXPECT_EQ(graphic.GetWidth(), 0);

    ASSERT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
    const unsigned first = BoundTexture(GL_TEXTURE_BINDING_2D);
    ASSERT_TRUE(graphic.LoadPicture(path.c_str(), true, true));
    const unsigned second = BoundTexture(GL_TEXTURE_BINDING_2D);
    // GL may hand out a deleted name again, so an equal name is fine; a different one is right
    // only if the first texture is gone.
    EXPECT_TRUE(second == first || !glIsTexture(first)) << "texture " << first << " outlived its reload";

    // The file is never written: the .gif extension alone makes the load fail, and by then the
    // picture loaded before must have been given up.
    EXPECT_FALSE(graphic.LoadPicture(folder.Path("p.gif").c_str(), true, true));
    EXPECT_EQ(graphic.GetWidth(), 0);
    EXPECT_FALSE(glIsTexture(second)) << "a failed load keeps the previous texture";
    graphic.FreePicture();
    EXPECT_EQ(graphic.GetWidth(), 0);
}

TEST_F(LoaderTest, FilterWrapAndInternalFormatFollowTheSettings) {
    struct Case {
        bool smooth, repeat, keepAlpha, trueColour;
        GLint filter, wrap, internalFormat;
    };
    // Smoothing sets both filters and repeat sets both wrap directions. The other two flags leave
    // the internal format at GL_RGBA, so the effect of keepAlpha shows only in the texels read
    // below.
    const Case cases[] = {
        {true, false, true, true, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_RGBA},
        {false, true, true, false, GL_NEAREST, GL_REPEAT, GL_RGBA},
        {true, true, false, true, GL_LINEAR, GL_REPEAT, GL_RGBA},
        {false, false, false, false, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_RGBA},
    };
    const std::string path = folder.Path("p.tga");
    WriteTga(path, MakePicture(8, 8, Translucent), 32);
    for (const Case& c : cases) {
        SCOPED_TRACE("smooth " + std::to_string(c.smooth) + ", repeat " + std::to_string(c.repeat) +
                     ", keepAlpha " + std::to_string(c.keepAlpha) + ", trueColour " +
                     std::to_string(c.trueColour));
        // Smoothing is shared by all pictures, while repeat belongs to one KGraphic. Both are set
        // before the load whose texture is then examined.
        SetSmoothFiltering(c.smooth);
        KGraphic graphic;
        graphic.SetRepeat(c.repeat);
        ASSERT_TRUE(graphic.LoadPicture(path.c_str(), c.trueColour, c.keepAlpha));
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, c.filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        EXPECT_EQ(value, c.filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(value, c.wrap);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        EXPECT_EQ(value, c.wrap);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
        EXPECT_EQ(value, c.internalFormat);
        // Without keepAlpha the picture's own alpha (100 at its first pixel) is gone.
        std::vector<uint8_t> texels(8 * 8 * 4);
        // GL writes the whole texture, 8 x 8 texels of 4 bytes. The buffer fits because 8 is
        // already a power of two and the picture gets no padding.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_EQ(int(texels[3]), c.keepAlpha ? 100 : 255) << "alpha of the first texel";
    }
}

// Where rectangle textures are on, a picture keeps its own size unless it is a square
// power of two, and draws with texel coordinates.
TEST_F(LoaderTest, RectangleTexturesHoldThePictureAtItsOwnSize) {
    SetTextureRectangleAvailable(true);
    const TestPicture picture = MakePicture(3, 2, Pattern);
    const std::string odd = folder.Path("odd.tga");
    const std::string square = folder.Path("square.tga");
    WriteTga(odd, picture, 24);
    WriteTga(square, MakePicture(8, 8, Pattern), 24);

    KGraphic squareGraphic;
    ASSERT_TRUE(squareGraphic.LoadPicture(square.c_str(), true, true));
    // The square picture goes to the ordinary 2D target even with rectangle textures on, and its
    // load left that texture bound.
    EXPECT_NE(BoundTexture(GL_TEXTURE_BINDING_2D), 0u);
    EXPECT_EQ(ReadBoundTexture(GL_TEXTURE_2D).width, 8);

    KGraphic oddGraphic;
    ASSERT_TRUE(oddGraphic.LoadPicture(odd.c_str(), true, true));
    ASSERT_NE(BoundTexture(RectangleBinding), 0u);
    // No padding here: the texture is 3 x 2, where an ordinary one would be 4 x 4.
    const TextureImage texture = ReadBoundTexture(RectangleTarget);
    ASSERT_EQ(texture.width, 3);
    ASSERT_EQ(texture.height, 2);

    SetClearColor(0, 0, 0, 1);
    SetView(0, 0, 0, 1, true);
    // A rectangle texture is addressed in texels, 0 to 3 across and 0 to 2 down, not from 0 to 1.
    // The source's corner (0, 0) lands on screen pixel (20, 30), so picture pixel (2, 1) is
    // expected at (22, 31).
    oddGraphic.DrawPart(0, 0, 3, 2, 20, 30);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(NearColour(ScreenPixel(20 + x, 30 + y), picture.At(x, y), 2))
                << "screen (" << 20 + x << ", " << 30 + y << ") should show picture (" << x << ", "
                << y << ") " << DescribeColour(picture.At(x, y));
}

}  // namespace
