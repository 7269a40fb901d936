// The help folder's shared files: the style sheet as written, and pictures cut from the menu sheet (the pages of each language are written from the catalogues).
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/image_files.h"
#include "assets/outputs.h"
#include "assets/pictures.h"

#include <filesystem>
#include <system_error>

namespace assetgen {
namespace {

struct HelpPicture {
    const char* name;
    int button;  // the menu button cut from the menu sheet
};

const HelpPicture HelpPictures[] = {
    {"slice.png", 0},  {"music.png", 1},     {"memory.png", 2},     {"conveyor.png", 3},
    {"taquin.png", 5}, {"tictactoe.png", 6}, {"silhouette.png", 7}, {"quit.png", 4},
};

}  // namespace

bool WriteHelpFolder(const std::string& dataDir, const std::string& sourceDir) {
    const std::filesystem::path help = std::filesystem::path(dataDir) / "help";
    std::filesystem::create_directories(help);
    std::error_code error;
    std::filesystem::copy_file(std::filesystem::path(sourceDir) / "help.css", help / "help.css",
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) return false;
    bool ok = true;
    Picture sheet = DrawMenuSheet();
    for (const HelpPicture& h : HelpPictures) {
        const SheetRect r = MenuButtonRect(h.button);
        Canvas crop(r.x2 - r.x1, r.y2 - r.y1);
        cairo_set_source_surface(crop.cr(), sheet->surface(), -r.x1, -r.y1);
        cairo_paint(crop.cr());
        ok &= WritePng((help / h.name).string(), crop.surface());
    }
    // The menu as a child sees it: the star sky tiled behind the sheet, at half size.
    Picture sky = DrawStarSky();
    Canvas menu(320, 240);
    cairo_scale(menu.cr(), 0.5, 0.5);
    cairo_set_source_surface(menu.cr(), sky->surface(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(menu.cr()), CAIRO_EXTEND_REPEAT);
    cairo_paint(menu.cr());
    cairo_set_source_surface(menu.cr(), sheet->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(menu.cr()), CAIRO_FILTER_BEST);
    cairo_paint(menu.cr());
    ok &= WritePng((help / "menu.png").string(), menu.surface());
    Picture title = DrawTitle();
    ok &= WritePng((help / "start.png").string(), title->surface());
    return ok;
}

}  // namespace assetgen
