// The review sheets: a contact sheet of every picture and each screen laid out from its rectangles.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/canvas.h"
#include "assets/image_files.h"
#include "assets/lettering.h"
#include "assets/outputs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Loads pictures by their path below `root` on first request and keeps them until the object dies.
// The surfaces belong to the cache, so callers must not destroy them or use them after it has
// gone.
class Pictures {
public:
    explicit Pictures(std::string dir) : root(std::move(dir)) {}
    ~Pictures() {
        for (auto& [name, s] : loaded)
            if (s) cairo_surface_destroy(s);
    }
    cairo_surface_t* Get(const std::string& name) {
        auto it = loaded.find(name);
        // A null result is stored as well, so a picture that could not be read is not tried again
        // and callers must test what they get.
        if (it == loaded.end()) it = loaded.emplace(name, ReadPicture(root + "/" + name)).first;
        return it->second;
    }

private:
    std::string root;
    std::map<std::string, cairo_surface_t*> loaded;
};

// Strokes the letters in white first and fills them dark over that, which keeps the text readable
// on light and dark pictures. The stroke has to preserve the path, because the fill uses it again.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size) {
    TextPath(cr, Font::SansBold, size, text, x, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, 0xffffff);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    SetColour(cr, 0x202020);
    cairo_fill(cr);
}

// Squares of 8 px that show through the transparent parts of a picture drawn over them. The last
// column and row are cut to fit: at w = 20 the third square is only 4 px wide.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8), std::min(8.0, h - j * 8));
            SetColour(cr, (i + j) % 2 ? 0xd0d0d0 : 0xf4f4f4);
            cairo_fill(cr);
        }
}

bool ContactSheet(const std::string& dataDir, const std::string& out) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
        std::string ext = entry.path().extension().string();
        // The comparison is case-sensitive, and the name kept is relative to `dataDir`, the form
        // that Pictures::Get expects.
        if (ext == ".tga" || ext == ".jpg") names.push_back(fs::relative(entry.path(), dataDir).string());
    }
    // Directory iteration has no defined order; sorting keeps each picture's place the same from
    // run to run.
    std::sort(names.begin(), names.end());
    // A cache of its own, so that every full-size picture is released when the sheet is done.
    Pictures pics(dataDir);
    const int cell = 300, columns = 5;
    // Rounds up so that a part-filled last row gets its space: 11 names give (11 + 4) / 5 = 3
    // rows.
    int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    Canvas sheet(columns * cell, rows * cell);
    cairo_t* cr = sheet.cr();
    SetColour(cr, 0x606878);
    cairo_paint(cr);
    for (size_t i = 0; i < names.size(); ++i) {
        cairo_surface_t* s = pics.Get(names[i]);
        double x = (i % columns) * cell + 10, y = (i / columns) * cell + 10;
        // The position comes from the index, so an unreadable picture leaves its cell empty and
        // the others stay in place.
        if (!s) continue;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Fits the picture into 280 x 250 px without ever enlarging it. A 1024 x 1024 picture gets
        // min(280/1024, 250/1024), about 0.244, and is drawn 250 px square, clear of the label
        // below.
        double scale = std::min(1.0, std::min((cell - 20) / w, (cell - 50) / h));
        Checker(cr, x, y, w * scale, h * scale);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        // Ends the scaling before the label is drawn, so that all labels have the same size.
        cairo_restore(cr);
        Label(cr, names[i] + "  " + std::to_string(int(w)) + "x" + std::to_string(int(h)), x, y + cell - 22, 13);
    }
    return WritePng(out, sheet.surface());
}

// One screen: 640 x 480 with its background tiled as the game's 1024-square quad shows it.
class Screen {
public:
    // The background goes down first because everything drawn later covers it. When it cannot be
    // read, the screen is still made without it.
    Screen(Pictures& p, const std::string& background) : pics(p), canvas(640, 480) {
        cairo_surface_t* bg = pics.Get(background);
        if (bg) {
            cairo_set_source_surface(cr(), bg, 0, 0);
            cairo_pattern_set_extend(cairo_get_source(cr()), CAIRO_EXTEND_REPEAT);
            cairo_paint(cr());
        }
    }
    cairo_t* cr() { return canvas.cr(); }
    // The picture's source rectangle drawn with its top-left corner at (dx, dy), zoomed about its centre.
    void Part(const std::string& name, double x1, double y1, double x2, double y2, double dx, double dy,
              double zoom = 1.0, bool mirror = false, double alpha = 1.0) {
        cairo_surface_t* s = pics.Get(name);
        if (!s) return;
        double w = x2 - x1, h = y2 - y1;
        cairo_save(cr());
        // The origin moves to the centre of the target rectangle, so zoom and mirroring both act
        // about that point. (dx, dy) is therefore the visible corner only at zoom 1.
        cairo_translate(cr(), dx + w / 2, dy + h / 2);
        // A negative horizontal scale flips the picture left to right within the same rectangle.
        cairo_scale(cr(), mirror ? -zoom : zoom, zoom);
        // The clip keeps neighbouring pictures of the same source file from showing; the restore
        // at the end removes it again.
        cairo_rectangle(cr(), -w / 2, -h / 2, w, h);
        cairo_clip(cr());
        // Shifts the whole source so that its point (x1, y1) falls on the rectangle's top-left
        // corner, (-w/2, -h/2).
        cairo_set_source_surface(cr(), s, -w / 2 - x1, -h / 2 - y1);
        cairo_paint_with_alpha(cr(), alpha);
        cairo_restore(cr());
    }
    void Whole(const std::string& name, double dx, double dy) {
        cairo_surface_t* s = pics.Get(name);
        if (s) Part(name, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), dx, dy);
    }
    // The half-pixel inset puts the 1 px line on whole pixels inside the rectangle: from x1 = 300
    // to x2 = 450 it covers columns 300 to 449 without blur.
    void Box(double x1, double y1, double x2, double y2) {
        cairo_rectangle(cr(), x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
        SetColour(cr(), 0xff2060, 0.8);
        cairo_set_line_width(cr(), 1);
        cairo_stroke(cr());
    }
    bool Write(const std::string& path) { return WritePng(path, canvas.surface()); }

private:
    // Borrowed and shared between screens; it must outlive this object.
    Pictures& pics;
    Canvas canvas;
};

// Each row is x1, y1, x2, y2, valid both in the source picture and on the screen.
const int MenuButtons[8][4] = {{300, 19, 450, 140}, {455, 6, 602, 153}, {205, 142, 420, 300}, {430, 155, 630, 275},
                               {551, 420, 635, 475}, {290, 300, 450, 440}, {455, 280, 602, 430}, {111, 297, 272, 432}};
// Each row is a source rectangle x1, y1, x2, y2, then the vertical offset from the row's line,
// then the step to the next piece. The step is smaller than the width, so neighbours interlock:
// the first piece is 137 px wide but steps 118, an overlap of 19.
const int Shapes[4][6] = {{119, 0, 256, 98, 0, 118}, {157, 120, 256, 256, -19, 81},
                          {0, 158, 136, 256, 0, 117}, {0, 0, 98, 137, -19, 76}};

// Every block builds one screen from back to front and writes it. A failed write clears `ok` but
// the remaining screens are still made; a picture that cannot be read is left out without
// affecting the result.
bool Layouts(Pictures& pics, const std::string& dir) {
    bool ok = true;
    {
        Screen s(pics, "gfx/backstars.tga");
        for (const auto& b : MenuButtons) s.Part("gfx/maingames.tga", b[0], b[1], b[2], b[3], b[0], b[1]);
        s.Part("gfx/maingames.tga", 0, 0, 200, 240, 0, 0);
        s.Part("gfx/maingames.tga", 0, 457, 300, 480, 0, 457);
        // Outlines come after all the pictures so that none of them hides a box.
        for (const auto& b : MenuButtons) s.Box(b[0], b[1], b[2], b[3]);
        ok &= s.Write(dir + "/menu.png");
    }
    {
        Screen s(pics, "gfx/sliceg/backslice.tga");
        s.Part("gfx/sliceg/slicemenu.tga", 0, 0, 200, 240, 0, 0);
        s.Part("gfx/sliceg/slicemenu.tga", 270, 20, 540, 280, 270, 20);
        // The board at zoom 0.5 about the screen centre, three slices.
        const char* animals[] = {"abeille", "poule", "oisi", "hippo", "canard"};
        // Maps x to 320 + (x - 320) / 2, and y likewise about 240. The first column, at x = -155,
        // lands at 82.5. Part saves and restores its own state inside this one.
        cairo_save(s.cr());
        cairo_translate(s.cr(), 320, 240);
        cairo_scale(s.cr(), 0.5, 0.5);
        cairo_translate(s.cr(), -320, -240);
        // Five columns of three 50 px slices. The animal index (j + k) % 5 changes with each slice
        // down, so a column mixes three animals; column 2 spans 245 to 395, centred on 320.
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 3; ++k)
                s.Part(std::string("gfx/sliceg/") + animals[(j + k) % 5] + ".tga", 0, k * 50, 150, k * 50 + 50,
                       320 - 75 - 2 * 200 + j * 200, 340 + k * 50);
        // Slice centre 340 + 25 less half the arrow's 48 px height, which lines the arrow up with
        // the top slice.
        s.Whole("gfx/sliceg/arrow.tga", 180, 340 + 25 - 24);
        s.Part("gfx/sliceg/arrow.tga", 0, 0, 64, 48, 396, 340 + 25 - 24, 1.0, true);
        cairo_restore(s.cr());
        const int buttons[4][2] = {{213, 248}, {213, 413}, {275, 413}, {320, 413}};
        for (const auto& b : buttons) s.Part("gfx/sliceg/slicemenu.tga", b[0], b[1], b[0] + 45, b[1] + 50, b[0], b[1]);
        s.Part("gfx/musicgame/musicfleche.tga", 0, 0, 110, 70, 280, 185, 1.0, true);
        // At zoom 0.6 the 150 px picture shrinks about its centre (370, 115), so it covers 325 to
        // 415 across and 70 to 160 down.
        s.Part("gfx/sliceg/poule.tga", 0, 0, 150, 150, 295, 40, 0.6);
        ok &= s.Write(dir + "/slice.png");
    }
    {
        Screen s(pics, "gfx/musicgame/bkzik.tga");
        s.Whole("gfx/musicgame/musiclogo.tga", 0, 0);
        // Half of the first piece's 137 px is 68, so that piece is centred on the screen.
        double left = 320 - 68;
        // Pieces run right, cycling through the four shapes, until one would start beyond the
        // edge: left is 252, 370, 451, 568, and 644 ends the loop.
        for (int j = 0, k = 0; left <= 640; ++j, k = (k + 1) % 4) {
            const int* sh = Shapes[k];
            s.Part("gfx/musicgame/puzzles.tga", sh[0], sh[1], sh[2], sh[3], left, 350 + sh[4]);
            s.Part("gfx/mistery.tga", 0, 0, 80, 80, left + 3 + (sh[2] - sh[0]) / 2 - 40, 360);
            left += sh[5];
        }
        left = 320 - 68;
        for (int n = 0; n < 3; ++n) {
            // Walks the shape cycle backwards from shape 0: 3, 2, 1.
            int k = (3 - n) % 4;
            const int* sh = Shapes[k];
            // A piece's step leads to its right-hand neighbour, so its own step is taken off
            // before it is drawn: left becomes 176, 59 and -22.
            left -= sh[5];
            s.Part("gfx/musicgame/puzzles.tga", sh[0], sh[1], sh[2], sh[3], left, 350 + sh[4]);
            s.Part("gfx/musicgame/animals.tga", 128 * n, 0, 128 * n + 128, 128, left + (sh[2] - sh[0]) / 2 - 64, 335, 0.7);
        }
        for (int i = 0; i < 5; ++i) s.Part("gfx/musicgame/animals.tga", 128 * i, 0, 128 * i + 128, 128, 126 * i, 155);
        s.Whole("gfx/musicgame/musicfleche.tga", 265, 270);
        ok &= s.Write(dir + "/music.png");
    }
    {
        Screen s(pics, "gfx/memory/back.tga");
        const int cellShape[16] = {2, 1, 0, 3, 1, 0, 3, 2, 0, 1, 2, 3, 3, 2, 1, 0};
        const int extra[4] = {-1, -4, 0, 4};
        // Visits the 16 cells in order, passing each one's position before stepping on. Pieces and
        // cards share this walk so that they stay aligned; `pieces` adds small corrections that
        // apply to the pieces alone.
        auto walk = [&](bool pieces, auto visit) {
            int x = 20, rowY = 40;
            for (int c = 0; c < 16; ++c) {
                int sh = cellShape[c];
                visit(c, x, rowY, sh);
                x += Shapes[sh][5] + extra[sh];
                if (pieces && (c == 2 || c == 5 || c == 8)) x += 2;
                if (pieces && c == 9) x += 4;
                if (c == 3 || c == 11) {
                    x = 37;
                    // Shape 3 ends both of these rows, giving 2 * -19 + 136 = 98. The other row
                    // ends with shape 2, which is also 98 px high, so rows lie at 40, 138, 236 and
                    // 334.
                    rowY += 2 * Shapes[sh][4] + 136;
                } else if (c == 7) {
                    rowY += Shapes[sh][3] - Shapes[sh][1];
                    x = pieces ? 16 : 20;
                }
            }
        };
        walk(true, [&](int, int x, int rowY, int sh) {
            const int* p = Shapes[sh];
            s.Part("gfx/musicgame/puzzles.tga", p[0], p[1], p[2], p[3], x, rowY + p[4]);
        });
        walk(false, [&](int c, int x, int rowY, int sh) {
            const int* p = Shapes[sh];
            int w = p[2] - p[0], h = p[3] - p[1];
            // Centres an 80 px card on the piece: for shape 2, 136 x 98, the card is moved 28
            // right and 9 down.
            int fx = x + (w - 80) / 2, fy = rowY + (h - 80) / 2;
            // Every third cell shows a face, number c % 8 from a sheet with three to a row: cell
            // 15 takes face 7, column 1 of row 2. The other cells show the covered card.
            if (c % 3 == 0) s.Part("gfx/memory/cartes.tga", 80 * (c % 8 % 3), 80 * (c % 8 / 3), 80 * (c % 8 % 3) + 80,
                                   80 * (c % 8 / 3) + 80, fx, fy + p[4]);
            else s.Whole("gfx/mistery.tga", fx + 2, fy + p[4]);
        });
        s.Whole("gfx/memory/logo.tga", 438, 0);
        ok &= s.Write(dir + "/memory.png");
    }
    {
        Screen s(pics, "gfx/blocgame/bcks.tga");
        for (int i = 0; i < 6; ++i) {
            int y = 136 * i;
            bool even = i % 2 == 0;
            for (int x : {-60, 600})
                s.Part("gfx/musicgame/puzzles.tga", even ? 157 : 1, even ? 120 : 0, even ? 256 : 99, even ? 256 : 136, x, y);
        }
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 7; ++k) {
                // Runs from 0 to 34, one picture per place. For r = 1, k = 2 it is 9, taken from
                // column 2 of row 1 of the source grid.
                int v = (r * 7 + k) % 35;
                int x = 14 + 89 * k, y = 10 + 98 * r;
                // Drawn before its animal so that it lies underneath.
                if (r == 1 && k == 2) s.Whole("gfx/blocgame/select.tga", x - 4, y);
                s.Part("gfx/blocgame/animals.tga", 84 * (v % 7) + 9, 83 * (v / 7) + 2, 84 * (v % 7) + 91,
                       83 * (v / 7) + 85, x, y);
            }
        ok &= s.Write(dir + "/conveyor.png");
    }
    {
        Screen s(pics, "gfx/backstars.tga");
        s.Part("gfx/sliceg/slicemenu.tga", 0, 0, 200, 250, 0, 0);
        // Only eight of the nine squares are drawn, which leaves the gap at the bottom right.
        for (int c = 0; c < 8; ++c)
            s.Part("gfx/taquin/taq1.tga", (c % 3) * 100, (c / 3) * 100, (c % 3) * 100 + 100, (c / 3) * 100 + 100,
                   270 + (c % 3) * 100, 90 + (c / 3) * 100);
        ok &= s.Write(dir + "/taquin.png");
    }
    {
        Screen s(pics, "gfx/backstars.tga");
        s.Part("gfx/sliceg/slicemenu.tga", 0, 0, 200, 250, 0, 0);
        s.Whole("gfx/taquin/corner.tga", 0, 310);
        s.Whole("gfx/taquin/cornerdog.tga", 45, 355);
        for (int i = 0; i < 4; ++i) {
            // All eight lines are gathered in one path and filled once; filling them separately
            // would make the translucent crossings brighter.
            cairo_rectangle(s.cr(), 260 + 100 * i, 90, 1, 300);
            cairo_rectangle(s.cr(), 260, 90 + 100 * i, 300, 1);
        }
        SetColour(s.cr(), 0xffffff, 0.8);
        cairo_fill(s.cr());
        // 0 is an empty square; 1 and 2 pick the first and second animal. The list goes down the
        // columns, so index 6 is the top of the third column.
        const int marks[9] = {1, 2, 0, 0, 1, 0, 2, 0, 1};
        for (int i = 0; i < 9; ++i)
            if (marks[i]) s.Part("gfx/musicgame/animals.tga", 128 * (marks[i] - 1), 0, 128 * marks[i], 128,
                                 244 + 100 * (i / 3), 74 + 100 * (i % 3), 0.8);
        ok &= s.Write(dir + "/tictactoe.png");
    }
    {
        Screen s(pics, "gfx/memory/back.tga");
        const int spots[5][2] = {{200, 20}, {340, 20}, {120, 170}, {260, 170}, {400, 170}};
        for (int j = 0; j < 5; ++j)
            s.Part(j == 1 ? "gfx/musicgame/animals.tga" : "gfx/musicgame/animalsmask.tga", 128 * j, 0, 128 * j + 128,
                   130, spots[j][0], spots[j][1]);
        // Slot i shows animal (i + 2) % 5, so the order differs from the silhouettes above; slot 1
        // stays empty.
        for (int i = 0; i < 5; ++i)
            if (i != 1) s.Part("gfx/musicgame/animals.tga", 128 * ((i + 2) % 5), 0, 128 * ((i + 2) % 5) + 128, 130,
                               128 * i, 350);
        ok &= s.Write(dir + "/silhouette.png");
    }
    return ok;
}

}  // namespace

bool WriteReview(const std::string& dataDir, const std::string& reviewDir) {
    // Creates `reviewDir` itself as well, so it has to come before the contact sheet is written.
    fs::create_directories(reviewDir + "/layouts");
    Pictures pics(dataDir);
    bool ok = ContactSheet(dataDir, reviewDir + "/contact_sheet.png");
    // Layouts stands first in the condition so that it runs even when the contact sheet failed.
    return Layouts(pics, reviewDir + "/layouts") && ok;
}

}  // namespace assetgen
