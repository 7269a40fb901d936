// Writes the C++ source that holds the built-in files as byte arrays.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/outputs.h"

#include <cstdio>
#include <string>

#include "assets/file_output.h"

namespace assetgen {

// Builds the C++ text in one string and writes it at the end: first a byte array per file,
// numbered by its place in the list, then a table tying names to arrays, then a lookup that walks
// the table. With duplicate names the lookup finds the first entry, and an unknown or null name
// gives a null pointer and size 0.
bool WriteEmbeddedSource(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
    std::string out;
    out += "// Written by kipolo_assetgen: the files built into the program.\n";
    out += "#include \"resources/embedded.h\"\n\n#include <cstring>\n\nnamespace {\n\n";
    char hex[8];
    for (size_t i = 0; i < files.size(); ++i) {
        out += "const unsigned char File" + std::to_string(i) + "[] = {";
        const std::string& bytes = files[i].second;
        for (size_t b = 0; b < bytes.size(); ++b) {
            if (b % 20 == 0) out += "\n   ";
            // The cast keeps high bytes at two digits: a signed char holding 0xff would widen,
            // print as ffffffff and be cut off by the buffer.
            std::snprintf(hex, sizeof hex, " 0x%02x,", static_cast<unsigned char>(bytes[b]));
            out += hex;
        }
        out += "\n};\n\n";
    }
    out += "struct Entry {\n    const char* name;\n    const unsigned char* bytes;\n    std::size_t size;\n};\n\n";
    out += "const Entry Entries[] = {\n";
    for (size_t i = 0; i < files.size(); ++i)
        out += "    {\"" + files[i].first + "\", File" + std::to_string(i) + ", sizeof File" + std::to_string(i) + "},\n";
    out += "};\n\n}  // namespace\n\n";
    out += "EmbeddedFile FindEmbeddedFile(const char* name) {\n";
    out += "    if (name == nullptr) return {nullptr, 0};\n";
    out += "    for (const Entry& e : Entries)\n";
    out += "        if (std::strcmp(e.name, name) == 0) return {e.bytes, e.size};\n";
    out += "    return {nullptr, 0};\n}\n";

    return WriteFile(path, out.data(), out.size());
}

}  // namespace assetgen
