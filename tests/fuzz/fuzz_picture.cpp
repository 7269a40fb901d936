// Fuzz target: a picture file through KGraphic::LoadPicture, from the decoder into a texture of the offscreen GL context.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/graphics/graphics.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/host_fixture.h"

namespace {

struct Signature {
    const char* magic;
    size_t length;
    const char* name;
};

// The loader picks its decoder by the name's extension and falls back to the other
// five. An input is named after the format its first bytes claim, so that a seed
// reaches its own decoder first; anything else is named as TGA, which has no magic,
// and still passes through every decoder's fallback.
const Signature Signatures[] = {
    {"\x89PNG", 4, "input.png"},
    {"\xFF\xD8\xFF", 3, "input.jpg"},
    {"BM", 2, "input.bmp"},
    {"II*\0", 4, "input.tif"},
    {"MM\0*", 4, "input.tif"},
    {"\x0A", 1, "input.pcx"},
};

const char* InputName(const uint8_t* data, size_t size) {
    for (const Signature& signature : Signatures)
        if (size >= signature.length && std::memcmp(data, signature.magic, signature.length) == 0)
            return signature.name;
    return "input.tga";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartTestWindow();
    std::string path = WriteInputFile(InputName(data, size), data, size);
    {
        KGraphic picture;
        picture.LoadPicture(path.c_str(), true, true);
    }
    // A presented frame lets the driver free the deleted texture, as the program's
    // next frame does.
    RunTurns(1);
    return 0;
}
