// Every picture of the data folder and of the built-in resources, one drawing routine each.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/canvas.h"
#include "assets/typesetting.h"

#include <memory>
#include <string>
#include <vector>

namespace assetgen {

using Picture = std::unique_ptr<Canvas>;

// Shared by several screens.
Picture DrawCursor();
Picture DrawHomeButton();
Picture DrawStarSky();
Picture DrawSliceBackground();
Picture DrawMusicBackground();
Picture DrawMemoryBackground();
Picture DrawConveyorBackground();
Picture DrawCardBack();
Picture DrawPuzzlePieces();

// The main menu.
Picture DrawMenuSheet();
struct SheetRect {
    int x1, y1, x2, y2;
};
// The rectangle of menu button b (0 to 7, in the menu's order) on the menu sheet.
SheetRect MenuButtonRect(int b);

// The slice game.
Picture DrawBee();
Picture DrawHen();
Picture DrawBird();
Picture DrawHippo();
Picture DrawDuck();
Picture DrawSlicePanel();
Picture DrawSideArrow();

// The listen-and-repeat game (its animal sheet also serves two other games).
Picture DrawFarmAnimals();
Picture DrawFarmSilhouettes();
Picture DrawDownArrow();
Picture DrawMusicLogo();

// The memory game.
Picture DrawCardFaces();
Picture DrawMemoryLogo();

// The conveyor.
Picture DrawBlockAtlas();
Picture DrawBlockGlow();

// The sliding puzzle and its corner.
Picture DrawFarmScene();
Picture DrawFarmSceneWon();
Picture DrawCorner();
Picture DrawCornerDog();

// The language the pictures with words are drawn in.
struct Wording {
    std::string language;  // "en", or a catalogue's: "fr", "pt_BR"
    bool rightToLeft;
    std::string Translate(const char* english) const;
};

// What the texts drawn as pictures needed: the ones that do not fit or lack a glyph
// (which fail the build), and the ones set smaller or wrapped.
struct TextNotes {
    std::vector<std::string> problems;
    std::vector<std::string> adjusted;
    // text is english in the language; set is how it was set in frame.
    void Add(const Wording& wording, const std::string& picture, TypeFace face, const std::string& english,
             const std::string& text, const TextFrame& frame, const SetText& set);
};

// The renderer page, the help pictures and the built-in resources. The pictures with
// words are null when a text cannot be set; notes says which.
Picture DrawRendererPage(const Wording& wording, TextNotes& notes);
// The start dialog's 150 x 109 picture, drawn at scale times its size for sharp screens.
Picture DrawTitle(int scale = 1);
Picture DrawIcon(int size);
// The Windows installer's pictures: the welcome and finish pages' sidebar (164 x 314)
// and the other pages' header (150 x 57), both opaque.
Picture DrawInstallerSidebar();
Picture DrawInstallerHeader();
// The icon with its background to the edges, for launchers that cut their own shape
// (a web app's maskable icon, a tablet's home screen).
Picture DrawFullBleedIcon(int size);
// One line of text at 32 pixels on white, to compare the shaping of a script with a
// reference.
Picture DrawScriptSample(const std::string& language, bool rightToLeft, const std::string& text, TextNotes& notes);
// A text of the start dialog, fitted into frame, on a picture as large as its ink: text
// in the wording's language, english its message id.
Picture DrawDialogText(const Wording& wording, const std::string& name, const char* english, const std::string& text,
                       const TextFrame& frame, TextNotes& notes);
// The labels of one row of the dialog's buttons, which centres each picture in its
// control: all set at one size, on pictures of one height with one baseline, each as
// wide as its ink. Null pictures when a label cannot be set; notes says which.
struct DialogLabel {
    std::string name;
    const char* english;
    TextFrame frame;
};
std::vector<Picture> DrawDialogRow(const Wording& wording, const std::vector<DialogLabel>& labels, TextNotes& notes);

}  // namespace assetgen
