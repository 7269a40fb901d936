// Picture decoding on SDL_image's per-format loaders, with the declared size checked first.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <optional>

namespace Platform {
namespace {

struct Size {
    uint64_t width;
    uint64_t height;
};

uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (uint64_t{Le32(p + 4)} << 32); }
uint64_t Be64(const uint8_t* p) { return (uint64_t{Be32(p)} << 32) | Be32(p + 4); }

bool ReadAt(SDL_RWops* file, Sint64 offset, uint8_t* out, size_t count) {
    return SDL_RWseek(file, offset, RW_SEEK_SET) == offset &&
           SDL_RWread(file, out, 1, count) == count;
}

// The size a file's header claims, read before its decoder runs: SDL_image allocates
// and clears the whole surface from the header alone, so a damaged header claiming
// 65535 x 65535 would cost 16 GiB before the first pixel is read. nullopt when the
// header cannot be read; that decoder is then not run at all.

std::optional<Size> TgaSize(SDL_RWops* file) {
    uint8_t h[18];
    if (!ReadAt(file, 0, h, sizeof h)) return std::nullopt;
    return Size{Le16(h + 12), Le16(h + 14)};
}

// A file read forward a block at a time, for the JPEG marker walk, which looks at
// every byte between two segments.
class ForwardReader {
public:
    ForwardReader(SDL_RWops* file, Sint64 at) : file(file), next(at) {}

    // nullopt at the end of the file or on a read error.
    std::optional<uint8_t> Byte() {
        if (next < blockStart || next >= blockStart + static_cast<Sint64>(blockLength)) {
            blockStart = next;
            blockLength = 0;
            if (SDL_RWseek(file, next, RW_SEEK_SET) != next) return std::nullopt;
            blockLength = SDL_RWread(file, block, 1, sizeof block);
            if (blockLength == 0) return std::nullopt;
        }
        return block[next++ - blockStart];
    }

    bool Read(uint8_t* out, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const std::optional<uint8_t> b = Byte();
            if (!b) return false;
            out[i] = *b;
        }
        return true;
    }

    void Skip(Sint64 count) { next += count; }

private:
    SDL_RWops* file;
    Sint64 next;
    Sint64 blockStart = 0;
    size_t blockLength = 0;
    uint8_t block[4096];
};

// The next marker code as libjpeg finds it: bytes other than 0xFF before it are
// skipped, so is any run of 0xFF fill bytes, and 0xFF 0x00 is stuffing, not a marker.
std::optional<uint8_t> NextJpegMarker(ForwardReader& in) {
    for (;;) {
        std::optional<uint8_t> b = in.Byte();
        while (b && *b != 0xFF) b = in.Byte();
        while (b && *b == 0xFF) b = in.Byte();
        if (!b) return std::nullopt;
        if (*b != 0x00) return b;
    }
}

bool IsStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
           marker != 0xCC;
}

// Markers before the frame header that libjpeg reads past by their length: DHT, DAC,
// DQT, DNL, DRI, APP0..APP15 and COM. It stops at any other with an error, or at the
// end of the image or a scan without a frame.
bool IsSkippedSegment(uint8_t marker) {
    return marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDC ||
           marker == 0xDD || (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

// The first frame header's size, along the same walk as libjpeg's.
std::optional<Size> JpegSize(SDL_RWops* file) {
    uint8_t b[7];
    if (!ReadAt(file, 0, b, 2) || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    ForwardReader in(file, 2);
    for (;;) {
        const std::optional<uint8_t> marker = NextJpegMarker(in);
        if (!marker) return std::nullopt;
        if (*marker == 0x01 || (*marker >= 0xD0 && *marker <= 0xD7)) continue;
        if (IsStartOfFrame(*marker)) {
            if (!in.Read(b, 7)) return std::nullopt;
            return Size{Be16(b + 5), Be16(b + 3)};
        }
        if (!IsSkippedSegment(*marker) || !in.Read(b, 2)) return std::nullopt;
        // libjpeg would read on after a length below 2; no encoder writes one.
        const uint32_t length = Be16(b);
        if (length < 2) return std::nullopt;
        in.Skip(length - 2);
    }
}

std::optional<Size> BmpSize(SDL_RWops* file) {
    uint8_t h[26];
    if (!ReadAt(file, 0, h, sizeof h) || h[0] != 'B' || h[1] != 'M') return std::nullopt;
    if (Le32(h + 14) == 12) return Size{Le16(h + 18), Le16(h + 20)};
    // Signed: a negative height is a top-down picture.
    const int64_t w = static_cast<int32_t>(Le32(h + 18));
    const int64_t hgt = static_cast<int32_t>(Le32(h + 22));
    return Size{static_cast<uint64_t>(w < 0 ? -w : w),
                static_cast<uint64_t>(hgt < 0 ? -hgt : hgt)};
}

std::optional<Size> PngSize(SDL_RWops* file) {
    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t h[24];
    if (!ReadAt(file, 0, h, sizeof h) || std::memcmp(h, Signature, 8) != 0 ||
        std::memcmp(h + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Size{Be32(h + 16), Be32(h + 20)};
}

std::optional<Size> PcxSize(SDL_RWops* file) {
    uint8_t h[12];
    if (!ReadAt(file, 0, h, sizeof h) || h[0] != 0x0A) return std::nullopt;
    const uint32_t xMin = Le16(h + 4), yMin = Le16(h + 6), xMax = Le16(h + 8),
                   yMax = Le16(h + 10);
    if (xMax < xMin || yMax < yMin) return std::nullopt;
    return Size{xMax - xMin + 1, yMax - yMin + 1};
}

// The first directory's ImageWidth and ImageLength, classic TIFF or BigTIFF.
std::optional<Size> TiffSize(SDL_RWops* file) {
    uint8_t h[16];
    if (!ReadAt(file, 0, h, 8)) return std::nullopt;
    const bool little = h[0] == 'I' && h[1] == 'I';
    if (!little && !(h[0] == 'M' && h[1] == 'M')) return std::nullopt;
    auto u16 = [little](const uint8_t* p) { return little ? Le16(p) : Be16(p); };
    auto u32 = [little](const uint8_t* p) { return little ? Le32(p) : Be32(p); };
    auto u64 = [little](const uint8_t* p) { return little ? Le64(p) : Be64(p); };
    const bool big = u16(h + 2) == 43;
    if (!big && u16(h + 2) != 42) return std::nullopt;
    if (big && !ReadAt(file, 0, h, 16)) return std::nullopt;
    const uint64_t directory = big ? u64(h + 8) : u32(h + 4);
    const size_t countSize = big ? 8 : 2, entrySize = big ? 20 : 12, valueAt = big ? 12 : 8;
    if (directory > static_cast<uint64_t>(SDL_MAX_SINT64) / 2 ||
        !ReadAt(file, static_cast<Sint64>(directory), h, countSize))
        return std::nullopt;
    const uint64_t count = big ? u64(h) : u16(h);
    std::optional<uint64_t> width, height;
    for (uint64_t i = 0; i < count && i < 0xFFFF && !(width && height); ++i) {
        uint8_t e[20];
        const Sint64 at = static_cast<Sint64>(directory + countSize + i * entrySize);
        if (!ReadAt(file, at, e, entrySize)) return std::nullopt;
        const uint32_t type = u16(e + 2);
        const uint8_t* value = e + valueAt;  // left-justified in both byte orders
        std::optional<uint64_t> number;
        if (type == 3) number = u16(value);
        if (type == 4) number = u32(value);
        if (type == 16 && big) number = u64(value);
        if (u16(e) == 256) width = number;
        if (u16(e) == 257) height = number;
    }
    if (!width || !height) return std::nullopt;
    return Size{*width, *height};
}

struct Decoder {
    PictureFormat format;
    decltype(&IMG_LoadTGA_RW) load;
    std::optional<Size> (*declaredSize)(SDL_RWops*);
};

// "Any format the kit knows" is these six, tried in this order after the one the
// extension picked. Never IMG_Load's sniffing, which would hand a data file to the
// XCF, XPM, GIF or WEBP decoders as well.
const Decoder Decoders[] = {
    {PictureFormat::Tga, IMG_LoadTGA_RW, TgaSize},
    {PictureFormat::Jpeg, IMG_LoadJPG_RW, JpegSize},
    {PictureFormat::Bmp, IMG_LoadBMP_RW, BmpSize},
    {PictureFormat::Png, IMG_LoadPNG_RW, PngSize},
    {PictureFormat::Pcx, IMG_LoadPCX_RW, PcxSize},
    {PictureFormat::Tiff, IMG_LoadTIF_RW, TiffSize},
};

bool WithinLimits(uint64_t width, uint64_t height, const PictureLimits& limits) {
    // Sides below 2^32 keep the product from overflowing.
    return width <= limits.maxSide && height <= limits.maxSide &&
           width <= 0xFFFFFFFF && height <= 0xFFFFFFFF && width * height <= limits.maxPixels;
}

SDL_Surface* TryDecoder(const Decoder& decoder, SDL_RWops* file, const PictureLimits& limits) {
    const std::optional<Size> size = decoder.declaredSize(file);
    if (!size || !WithinLimits(size->width, size->height, limits)) return nullptr;
    if (SDL_RWseek(file, 0, RW_SEEK_SET) != 0) return nullptr;
    return decoder.load(file);
}

// libtiff's RGBA reader hands back colour multiplied by alpha.
void UndoPremultipliedAlpha(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t c = i; c < i + 3; ++c) {
            const unsigned value = (rgba[c] * 255u + a / 2) / a;
            rgba[c] = static_cast<uint8_t>(value > 255 ? 255 : value);
        }
    }
}

bool CopyToRgba(SDL_Surface* decoded, bool premultiplied, const PictureLimits& limits,
                DecodedPicture* picture) {
    // A picture without area (a damaged header claiming width or height 0) is read
    // as a file that cannot be read: it would otherwise get a texture sized by its
    // other side and copy rows of nothing.
    if (decoded->w <= 0 || decoded->h <= 0) return false;
    if (!WithinLimits(static_cast<uint64_t>(decoded->w), static_cast<uint64_t>(decoded->h), limits))
        return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return false;
    if (SDL_LockSurface(converted) != 0) {
        SDL_FreeSurface(converted);
        return false;
    }
    picture->width = converted->w;
    picture->height = converted->h;
    // A transparent colour (a palette PNG's single transparent entry) becomes alpha 0
    // in the conversion.
    picture->hasAlpha = SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) ||
                        SDL_HasColorKey(decoded) == SDL_TRUE;
    const size_t rowBytes = static_cast<size_t>(converted->w) * 4;
    try {
        picture->rgba.resize(rowBytes * static_cast<size_t>(converted->h));
    } catch (const std::bad_alloc&) {
        SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
        return false;
    }
    const auto* source = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(picture->rgba.data() + y * rowBytes,
                    source + static_cast<size_t>(y) * converted->pitch, rowBytes);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    if (premultiplied) UndoPremultipliedAlpha(picture->rgba);
    return true;
}

}  // namespace

bool DecodePicture(const char* path, PictureFormat format, const PictureLimits& limits,
                   DecodedPicture* picture) {
    *picture = DecodedPicture{};
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return false;
    const Decoder* used = nullptr;
    for (const Decoder& decoder : Decoders)
        if (decoder.format == format) used = &decoder;
    SDL_Surface* decoded = TryDecoder(*used, file, limits);
    for (const Decoder& decoder : Decoders) {
        if (decoded) break;
        if (&decoder == used) continue;
        decoded = TryDecoder(decoder, file, limits);
        if (decoded) used = &decoder;
    }
    SDL_RWclose(file);
    if (!decoded) return false;
    const bool ok =
        CopyToRgba(decoded, used->format == PictureFormat::Tiff, limits, picture);
    SDL_FreeSurface(decoded);
    if (!ok) *picture = DecodedPicture{};
    return ok;
}

}  // namespace Platform
