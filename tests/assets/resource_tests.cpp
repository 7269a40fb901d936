// The built-in files, the renderer page, the help folder and the Windows installer's pictures.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/language/catalogue.h"
#include "resources/embedded.h"
#include "tests/assets/asset_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace assettest {
namespace {

// Checks pictures and pages by reading their bytes directly, with no image library: each test
// decodes just the header fields it needs and compares them with a table of expected sizes. The
// bytes come from three places: files compiled into the program through FindEmbeddedFile, the
// build's resources folder through ResourcePath, and the data folder through DataPath.
// ReadPngHeader serves the PNG tests, and Languages supplies the list that the lettering and help
// tests repeat their checks over. Assertions stop a test before a missing or short file could be
// read, while expectations let it go on and report further faults.
struct PngSize {
    bool ok;
    // The colour type is the raw PNG code: 2 is RGB without alpha, 6 is RGB with alpha.
    int width, height, colourType;
};

// Needs the first 33 bytes: 8 of signature, then the IHDR chunk's 4 of length, 4 of type, 13 of
// data and 4 of checksum. The size is tested first, so a null pointer with size 0 is never read
// and gives ok false with zero sizes.
PngSize ReadPngHeader(const unsigned char* b, size_t size) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 33 || std::memcmp(b, signature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return {false, 0, 0, 0};
    // PNG numbers are stored high byte first: 00 00 01 2C is 1 * 256 + 44 = 300.
    auto be32 = [&](size_t i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    return {true, be32(16), be32(20), b[25]};
}

TEST(Resources, EmbeddedFilesArePngsOfTheirSizes) {
    struct Expect {
        const char* name;
        int width, height;
    };
    const Expect files[] = {{"title.png", 150, 109}, {"icon16.png", 16, 16},   {"icon32.png", 32, 32},
                            {"icon48.png", 48, 48},  {"icon64.png", 64, 64},   {"icon128.png", 128, 128},
                            {"icon256.png", 256, 256}};
    for (const Expect& e : files) {
        SCOPED_TRACE(e.name);
        EmbeddedFile f = FindEmbeddedFile(e.name);
        // Ends the whole test, not just this round of the loop, since the next lines read through
        // the pointer.
        ASSERT_NE(f.bytes, nullptr);
        PngSize png = ReadPngHeader(f.bytes, f.size);
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, e.width);
        EXPECT_EQ(png.height, e.height);
        // The same bytes lie in the build's resources folder for the packaging.
        EXPECT_EQ(ReadBytes(ResourcePath(e.name)), std::string(reinterpret_cast<const char*>(f.bytes), f.size));
    }
}

// The browser build's pictures lie beside the built-in files, not in the programs.
TEST(Resources, WebPicturesArePngsOfTheirSizesBesideTheBuiltInFiles) {
    struct Expect {
        const char* name;
        int width, height;
        bool opaque;  // a launcher's own shape cuts it: drawn to the edges
    };
    // The title pictures are exact multiples of the embedded 150 x 109 one: twice is 300 x 218,
    // three times is 450 x 327.
    const Expect files[] = {{"web/title@2x.png", 300, 218, true},          {"web/title@3x.png", 450, 327, true},
                            {"web/icon192.png", 192, 192, false},          {"web/icon512.png", 512, 512, false},
                            {"web/icon512-maskable.png", 512, 512, true}, {"web/apple-touch-icon.png", 180, 180, true}};
    for (const Expect& e : files) {
        SCOPED_TRACE(e.name);
        std::string bytes = ReadBytes(ResourcePath(e.name));
        PngSize png = ReadPngHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, e.width);
        EXPECT_EQ(png.height, e.height);
        // Both sides are truth values: an opaque picture must be type 2, and one that is not
        // opaque may have any other type.
        EXPECT_EQ(png.colourType == 2, e.opaque) << "colour type " << png.colourType;
        EXPECT_EQ(FindEmbeddedFile(e.name).bytes, nullptr);
    }
}

// English, and every language of the catalogues.
std::vector<std::string> Languages() {
    std::vector<std::string> languages = {"en"};
    for (int i = 0; i < CatalogueCount(); ++i) languages.push_back(CatalogueLanguage(i));
    return languages;
}

TEST(Resources, DialogLetteringIsSmallTransparentTextThatFitsItsControl) {
    struct Room {
        const char* name;
        int width, height;  // the control's room for the text, and a pixel around it
    };
    const Room rooms[] = {
        {"text_caption.png", 332, 19}, {"text_nomusic.png", 152, 26}, {"text_ok.png", 68, 20},
        {"text_quit.png", 68, 20},     {"text_help.png", 68, 20},
        // The switches' heading, its radio buttons' lettering and the speed's label.
        {"text_switches.png", 172, 19}, {"text_switchesoff.png", 154, 19}, {"text_oneswitch.png", 154, 19},
        {"text_twoswitches.png", 154, 19}, {"text_step0.png", 160, 19}, {"text_step1.png", 160, 19},
        {"text_step2.png", 160, 19},   {"text_step3.png", 160, 19},   {"text_step4.png", 160, 19},
    };
    for (const std::string& language : Languages()) {
        for (const Room& room : rooms) {
            // English lettering has no folder of its own: "text_ok.png" for English,
            // "fr/text_ok.png" for French.
            const std::string name = language == "en" ? room.name : language + "/" + room.name;
            SCOPED_TRACE(name);
            EmbeddedFile f = FindEmbeddedFile(name.c_str());
            ASSERT_NE(f.bytes, nullptr);
            PngSize png = ReadPngHeader(f.bytes, f.size);
            ASSERT_TRUE(png.ok);
            EXPECT_EQ(png.colourType, 6) << "RGBA expected";
            // The lower bounds here and on the width catch lettering that was cropped away to
            // almost nothing.
            EXPECT_GE(png.height, language == "en" ? 9 : 5);
            EXPECT_LE(png.height, room.height);
            EXPECT_LE(png.width, room.width);
            EXPECT_GE(png.width, 6);
        }
    }
    // The rooms above would let the English "text_nomusic.png" grow to 26 pixels, enough for a
    // second line, so English gets this tighter limit.
    for (const char* name : {"text_caption.png", "text_nomusic.png"}) {
        EmbeddedFile f = FindEmbeddedFile(name);
        ASSERT_NE(f.bytes, nullptr);
        EXPECT_LE(ReadPngHeader(f.bytes, f.size).height, 16) << name << ": English takes one line";
    }
    // The dialog centres each button's lettering in its control: the three of a row have
    // one height, and so one baseline.
    for (const std::string& language : Languages()) {
        const std::string folder = language == "en" ? "" : language + "/";
        const EmbeddedFile ok = FindEmbeddedFile((folder + "text_ok.png").c_str());
        // Relies on the first loop having asserted that every one of these pictures exists and
        // parses. Without it, missing files would all give height 0 and compare as equal.
        const int height = ReadPngHeader(ok.bytes, ok.size).height;
        for (const char* name : {"text_quit.png", "text_help.png"}) {
            const EmbeddedFile f = FindEmbeddedFile((folder + name).c_str());
            EXPECT_EQ(ReadPngHeader(f.bytes, f.size).height, height)
                << folder << name << " against " << folder << "text_ok.png";
        }
    }
    // Longer texts are wider: the crop follows the ink.
    EXPECT_GT(ReadPngHeader(FindEmbeddedFile("text_caption.png").bytes, FindEmbeddedFile("text_caption.png").size).width,
              ReadPngHeader(FindEmbeddedFile("text_nomusic.png").bytes, FindEmbeddedFile("text_nomusic.png").size).width);
}

// Each speed's label carries its own number: no two of a language are the same picture.
TEST(Resources, EachSpeedLabelIsItsOwnPicture) {
    for (const std::string& language : Languages()) {
        const std::string folder = language == "en" ? "" : language + "/";
        // Starts empty for each language, so only pictures within one language are compared; two
        // languages may share a picture.
        std::vector<std::string> seen;
        for (int i = 0; i < 5; ++i) {
            const std::string name = folder + "text_step" + std::to_string(i) + ".png";
            const EmbeddedFile f = FindEmbeddedFile(name.c_str());
            ASSERT_NE(f.bytes, nullptr) << name;
            const std::string bytes(reinterpret_cast<const char*>(f.bytes), f.size);
            // Pictures are added in step order, so index j is also the number in the earlier
            // file's name. Five labels make ten comparisons.
            for (size_t j = 0; j < seen.size(); ++j) {
                EXPECT_NE(bytes, seen[j]) << name << " is the picture of text_step" << j << ".png";
            }
            seen.push_back(bytes);
        }
    }
}

// The installer's pages take a plain 24-bit BMP: the 40-byte header, no compression,
// rows bottom first, each padded to four bytes.
TEST(Resources, InstallerPicturesAre24BitBmpsOfTheirPagesSizes) {
    struct Expect {
        const char* name;
        int width, height;
        // A pixel (x, y from the top) and the colour expected there, within 24 of each channel.
        int x, y;
        unsigned char r, g, b;
    };
    const Expect files[] = {
        {"installer-sidebar.bmp", 164, 314, 2, 2, 0x8f, 0xd3, 0xf7},  // the sky at the top
        {"installer-header.bmp", 150, 57, 2, 2, 0xff, 0xff, 0xff},    // white as the header around it
    };
    for (const Expect& e : files) {
        SCOPED_TRACE(e.name);
        std::string bmp = ReadBytes(ResourcePath(e.name));
        // 54 bytes are the 14 of the file header and the 40 of the info header, which covers all
        // the fixed offsets read below.
        ASSERT_GE(bmp.size(), 54u);
        // The cast matters: where char is signed, a byte such as 0xF7 would become negative and
        // spoil the shifts and the colour comparison.
        auto u8 = [&](size_t i) { return static_cast<unsigned char>(bmp[i]); };
        auto le16 = [&](size_t i) { return u8(i) | (u8(i + 1) << 8); };
        auto le32 = [&](size_t i) { return static_cast<int32_t>(le16(i) | (le16(i + 2) << 16)); };
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        EXPECT_EQ(le32(10), 54) << "pixels right after the headers";
        EXPECT_EQ(le32(14), 40) << "the plain info header";
        EXPECT_EQ(le32(18), e.width);
        EXPECT_EQ(le32(22), e.height) << "positive: rows bottom first";
        EXPECT_EQ(le16(26), 1);
        EXPECT_EQ(le16(28), 24);
        EXPECT_EQ(le32(30), 0) << "uncompressed";
        // Rounds a row up to a multiple of four bytes: 150 pixels take 450 bytes and are padded to
        // 452, while 164 pixels take 492 and need no padding.
        const size_t stride = (e.width * 3 + 3) / 4 * 4;
        // Must stop the test on a mismatch, because the pixel offset below is trusted to lie
        // inside the file.
        ASSERT_EQ(bmp.size(), 54 + stride * e.height);
        // Turns y around, as the last row is stored first: in the sidebar, y = 2 is stored row 314
        // - 1 - 2 = 311, so the pixel starts at 54 + 492 * 311 + 6 = 153072.
        const size_t at = 54 + stride * (e.height - 1 - e.y) + e.x * 3;
        // A pixel is stored blue, green, red, so red is the third byte.
        EXPECT_NEAR(u8(at + 2), e.r, 24);
        EXPECT_NEAR(u8(at + 1), e.g, 24);
        EXPECT_NEAR(u8(at), e.b, 24);
        // Not embedded in the program: only the installer shows them.
        EXPECT_EQ(FindEmbeddedFile(e.name).bytes, nullptr);
    }
}

TEST(Resources, UnknownNamesFindNothing) {
    // The lookup is exact: it needs the extension and the right case, and an empty name matches
    // nothing.
    for (const char* name : {"", "title", "TITLE.PNG", "icon17.png"}) {
        EmbeddedFile f = FindEmbeddedFile(name);
        EXPECT_EQ(f.bytes, nullptr) << name;
        EXPECT_EQ(f.size, 0u) << name;
    }
    EXPECT_EQ(FindEmbeddedFile(nullptr).bytes, nullptr);
}

TEST(Resources, RendererPageIsAJpegOf640By480) {
    std::string jpeg = ReadBytes(DataPath("page1.jpg"));
    ASSERT_GE(jpeg.size(), 4u);
    ASSERT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    ASSERT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    // Walk the markers to the frame header.
    size_t i = 2;
    int width = 0, height = 0;
    // The furthest byte read in a round is i + 8, so this bound keeps every read inside the file.
    // If no frame header turns up, both sizes stay 0 and the expectations at the end fail.
    while (i + 9 < jpeg.size()) {
        ASSERT_EQ(static_cast<unsigned char>(jpeg[i]), 0xFF) << "broken marker at " << i;
        unsigned char marker = jpeg[i + 1];
        size_t length = (static_cast<unsigned char>(jpeg[i + 2]) << 8) | static_cast<unsigned char>(jpeg[i + 3]);
        // 0xC0 opens a baseline frame and 0xC2 a progressive one. After the length comes one byte
        // of precision, then the height before the width.
        if (marker == 0xC0 || marker == 0xC2) {
            height = (static_cast<unsigned char>(jpeg[i + 5]) << 8) | static_cast<unsigned char>(jpeg[i + 6]);
            width = (static_cast<unsigned char>(jpeg[i + 7]) << 8) | static_cast<unsigned char>(jpeg[i + 8]);
            break;
        }
        // The length counts its own two bytes but not the marker's two: a segment of length 16 at
        // offset 2 leads to offset 20.
        i += 2 + length;
    }
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST(Resources, HelpPagesAreOfflineInEveryLanguageAndShareTheirPictures) {
    const std::string english = ReadBytes(DataPath("help/en/index.html"));
    for (const std::string& language : Languages()) {
        for (const char* page : {"index.html", "driver.html"}) {
            const std::string folder = "help/" + language + "/";
            SCOPED_TRACE(folder + page);
            std::string html = ReadBytes(DataPath(folder + page));
            ASSERT_FALSE(html.empty());
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for a prefix.
            EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << "the page opens with its doctype";
            std::string code = language;
            // Folders are named with an underscore but HTML language tags use a hyphen: the folder
            // "zh_CN" needs lang="zh-CN".
            for (char& c : code)
                if (c == '_') c = '-';
            const std::string dir = IsRightToLeftLanguage(language.c_str()) ? "rtl" : "ltr";
            EXPECT_NE(html.find("<html lang=\"" + code + "\" dir=\"" + dir + "\">"), std::string::npos);
            EXPECT_NE(html.find("name=\"viewport\""), std::string::npos);
            EXPECT_EQ(html.find("<script"), std::string::npos);
            std::regex reference("(?:src|href)=\"([^\"]*)\"");
            int pictures = 0;
            for (auto it = std::sregex_iterator(html.begin(), html.end(), reference); it != std::sregex_iterator();
                 ++it) {
                std::string target = (*it)[1];
                // A colon gives away any scheme, such as "https:" or "mailto:"; the next check
                // catches addresses that leave the scheme out.
                EXPECT_EQ(target.find(':'), std::string::npos) << target << " leaves the folder";
                EXPECT_NE(target.rfind("//", 0), 0u) << target;
                // The target is taken whole as a path relative to the page's folder, so a link
                // with a "#" part would be looked up as a file of that name.
                EXPECT_TRUE(std::filesystem::exists(DataPath(folder + target))) << target << " is missing";
                // Counts references that climb out of the language's folder and end in ".png". The
                // size test comes first because size() - 4 would wrap around on a shorter target.
                pictures += target.rfind("../", 0) == 0 && target.size() > 4 &&
                            target.compare(target.size() - 4, 4, ".png") == 0;
            }
            if (std::string(page) == "index.html") {
                EXPECT_GE(pictures, 10) << "each game needs its picture, shared by the languages";
                if (language != "en") EXPECT_NE(html, english) << "the page is not translated";
            }
            // The English page would of course contain its own sentences.
            if (language == "en") continue;
            // No sentence of the English page is left, markup or not, nor a picture's
            // description.
            const std::string original = ReadBytes(DataPath(std::string("help/en/") + page));
            // Both patterns keep the text in group 2; the empty group in the second is there only
            // for that. "[^]" also matches line breaks, so a paragraph over several lines is
            // found, and the lazy "*?" stops at the first closing tag.
            for (const std::regex& text : {std::regex("<(p|li)>([^]*?)</(p|li)>"), std::regex("alt=\"()([^\"]+)\"")}) {
                for (auto it = std::sregex_iterator(original.begin(), original.end(), text);
                     it != std::sregex_iterator(); ++it) {
                    const std::string sentence = (*it)[2].str();
                    // Pieces under 12 bytes are passed over, since a name or a single word can be
                    // the same in two languages.
                    if (sentence.size() < 12) continue;
                    EXPECT_EQ(html.find(sentence), std::string::npos) << "left in English: " << sentence;
                }
            }
        }
    }
    std::string css = ReadBytes(DataPath("help/help.css"));
    EXPECT_EQ(css.find("url("), std::string::npos) << "the style sheet fetches nothing";
}

}  // namespace
}  // namespace assettest
