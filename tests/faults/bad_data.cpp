// Damaged copies of the generated data folder.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/bad_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a copy of a data folder and damages it in one chosen way, so that tests can run the
// program on bad files. MakeDamagedData deletes the previous copy, makes a fresh one, sorts and
// classifies its files, then overwrites them according to the Damage value. The small writers
// above it assemble the forged TGA and WAVE images byte by byte. The same source and seed give the
// same damage.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Throws when writing fails, since a file left intact would let a test pass without the damage it
// is meant to meet.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Low byte first, as TGA and RIFF store numbers: 44100, or 0xAC44, is written as 44 AC.
void PutLe16(Bytes& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLe32(Bytes& bytes, uint32_t value) {
    PutLe16(bytes, static_cast<uint16_t>(value));
    PutLe16(bytes, static_cast<uint16_t>(value >> 16));
}

// Copies exactly four characters without the terminator, so a shorter name needs padding, as in
// "fmt ".
void PutTag(Bytes& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

bool IsPicture(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".tga" || extension == ".jpg" || extension == ".png";
}

bool IsSound(const fs::path& path) { return path.extension() == ".ogg"; }

// An uncompressed true-colour TGA header for 65535 x 65535 at 32 bits, then 1 KiB.
Bytes HugeTga() {
    // These 12 bytes precede the width and height; with the depth and descriptor bytes the header
    // is 18 bytes long. The file ends at 1042 bytes, while the header promises about 17 GB of
    // pixels.
    Bytes bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutLe16(bytes, 65535);
    PutLe16(bytes, 65535);
    bytes.push_back(32);
    bytes.push_back(8);
    bytes.resize(bytes.size() + 1024, 0x7F);
    return bytes;
}

Bytes HugeWave() {
    Bytes bytes;
    PutTag(bytes, "RIFF");
    PutLe32(bytes, 0xFFFFFFF0u);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    // The 16-byte PCM format block: format 1, two channels, 44100 frames a second, 176400 bytes a
    // second, 4 bytes a frame, 16 bits a sample. These fields agree with each other; only the
    // sizes are false.
    PutLe32(bytes, 16);
    PutLe16(bytes, 1);
    PutLe16(bytes, 2);
    PutLe32(bytes, 44100);
    PutLe32(bytes, 44100 * 4);
    PutLe16(bytes, 4);
    PutLe16(bytes, 16);
    PutTag(bytes, "data");
    PutLe32(bytes, 0xFFFFFFF0u);
    for (int frame = 0; frame < HugeWaveFrames; ++frame) {
        // The sign flips every 50 frames, so a full wave takes 100 frames, or 441 Hz. The cast
        // stores -20000 as 45536, the same 16 bits in two's complement.
        const uint16_t level = (frame / 50) % 2 == 0 ? 20000 : static_cast<uint16_t>(-20000);
        PutLe16(bytes, level);
        PutLe16(bytes, level);
    }
    return bytes;
}

}  // namespace

// The names also serve as gtest parameter names, so they must be unique and hold only letters,
// digits or underscores.
const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Missing: return "Missing";
        case Damage::Empty: return "Empty";
        case Damage::Half: return "Half";
        case Damage::Random: return "Random";
        case Damage::Swapped: return "Swapped";
        case Damage::HugeTga: return "HugeTga";
        case Damage::HugeWave: return "HugeWave";
    }
    return "?";
}

void MakeDamagedData(const std::string& source, const std::string& folder, Damage damage,
                     uint32_t seed) {
    const fs::path data = fs::path(folder) / "data";
    // Clears what an earlier damage left behind. For Missing this is the whole job, so the source
    // is not even read.
    fs::remove_all(data);
    if (damage == Damage::Missing) return;
    fs::copy(source, data, fs::copy_options::recursive);

    std::vector<fs::path> files, pictures, sounds;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order differs between machines; the damage must not.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        if (IsPicture(file)) pictures.push_back(file);
        if (IsSound(file)) sounds.push_back(file);
    }
    // Swapped takes indices modulo the number of sounds and pictures, so neither list may be
    // empty.
    if (pictures.empty() || sounds.empty()) throw std::runtime_error("no data in " + source);

    std::mt19937 generator(seed);
    std::vector<Bytes> pictureBytes, soundBytes;
    // Everything is read before the loop starts overwriting; otherwise a sound could receive bytes
    // from a picture that already holds a sound.
    if (damage == Damage::Swapped) {
        for (const fs::path& file : pictures) pictureBytes.push_back(ReadBytes(file));
        for (const fs::path& file : sounds) soundBytes.push_back(ReadBytes(file));
    }
    for (const fs::path& file : files) {
        Bytes bytes;
        switch (damage) {
            case Damage::Missing:
                break;
            case Damage::Empty:
                WriteBytes(file, {});
                break;
            case Damage::Half:
                bytes = ReadBytes(file);
                // Integer division rounds down: 5 bytes become 2, and a 1-byte file becomes empty.
                bytes.resize(bytes.size() / 2);
                WriteBytes(file, bytes);
                break;
            case Damage::Random:
                bytes.resize(fs::file_size(file));
                // One generator runs on through all files, so each file's bytes depend on the
                // sizes of those sorted before it.
                for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
                WriteBytes(file, bytes);
                break;
            case Damage::Swapped: {
                auto p = std::find(pictures.begin(), pictures.end(), file);
                auto s = std::find(sounds.begin(), sounds.end(), file);
                // The shorter list is reused in turn: with 3 sounds, picture 7 gets sound 1. Files
                // of neither kind keep their contents.
                if (p != pictures.end()) WriteBytes(file, soundBytes[(p - pictures.begin()) % soundBytes.size()]);
                if (s != sounds.end()) WriteBytes(file, pictureBytes[(s - sounds.begin()) % pictureBytes.size()]);
                break;
            }
            case Damage::HugeTga:
                // Pictures in other formats, and the sounds, stay intact.
                if (file.extension() == ".tga") WriteBytes(file, HugeTga());
                break;
            case Damage::HugeWave:
                if (IsSound(file)) WriteBytes(file, HugeWave());
                break;
        }
    }
    // Beside the sounds, read as WAVE because its name has no ".ogg".
    if (damage == Damage::HugeWave) WriteBytes(data / "audio" / "huge.wav", HugeWave());
}
