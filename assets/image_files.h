// Picture files: 32-bit TGA (straight alpha, origin top left), PNG, baseline JPEG and 24-bit BMP.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Each writer creates the file's folder when needed and answers false when the file cannot be written.
bool WriteTga(const std::string& path, cairo_surface_t* surface);
bool WritePng(const std::string& path, cairo_surface_t* surface);
// Opaque pictures only: alpha is dropped. Quality 0..100.
bool WriteJpeg(const std::string& path, cairo_surface_t* surface, int quality);
// Opaque pictures only, as the Windows installer's pages take them: 24 bits, rows bottom first.
bool WriteBmp(const std::string& path, cairo_surface_t* surface);

// Reads any picture the image library knows into a new ARGB32 surface, or null; for the review.
cairo_surface_t* ReadPicture(const std::string& path);

// The PNG encoding of surface, for files built into the program.
std::string EncodePng(cairo_surface_t* surface);

}  // namespace assetgen
