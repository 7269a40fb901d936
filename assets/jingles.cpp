// The short jingles and the wood-block click as note data for the soundfont.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sounds.h"

namespace assetgen {
namespace {

constexpr int Celesta = 8;
constexpr int Glockenspiel = 9;
constexpr int Vibraphone = 11;
constexpr int Marimba = 12;
constexpr int Strings = 48;
constexpr int Trumpet = 56;
constexpr int MutedTrumpet = 59;
constexpr int Bassoon = 70;
constexpr int HiWoodBlock = 76;
constexpr int Triangle = 81;

}  // namespace

Score WoodBlockClick() {
    Score s;
    s.instruments = {{DrumChannel, 0, 120, 64, 0}};
    s.notes = {{0, 0.1, DrumChannel, HiWoodBlock, 100}};
    s.length = 0.11;
    return s;
}

Score RisingArpeggio() {
    Score s;
    s.tempo = 150;
    s.instruments = {{0, Glockenspiel, 110, 64, 50}, {1, Celesta, 80, 64, 50}};
    AddLine(s, 0, 0, "C5.0.5 E5.0.5 G5.0.5 C6.0.5 E6.0.5 G6.0.5 C7.3", 100);
    AddLine(s, 1, 0, "C5.0.5 E5.0.5 G5.0.5 C6.0.5 E6.0.5 G6.0.5 C6+E6+G6.3", 70);
    s.length = 1.2;
    return s;
}

Score PairFound() {
    Score s;
    s.tempo = 160;
    s.instruments = {{0, Marimba, 120, 64, 40}};
    AddLine(s, 0, 0, "G5.0.75 C6.2", 110);
    s.length = 0.6;
    return s;
}

Score WellDone() {
    Score s;
    s.tempo = 140;
    s.instruments = {{0, Vibraphone, 115, 64, 60}, {DrumChannel, 0, 70, 64, 40}};
    AddLine(s, 0, 0, "C5.0.5 E5.0.5 G5.0.5 C6+E6+G6.4", 105);
    s.notes.push_back({1.5, 0.5, DrumChannel, Triangle, 70});
    s.length = 1.3;
    return s;
}

Score NotQuite() {
    // Soft and low: a marimba stepping down a third, no buzz, no dissonance.
    Score s;
    s.tempo = 110;
    s.instruments = {{0, Marimba, 100, 64, 40}};
    AddLine(s, 0, 0, "E4.1 C4.3", 80);
    s.length = 0.8;
    return s;
}

Score OhOh() {
    // A playful "oh-oh": two muted-trumpet notes falling, a bassoon below.
    Score s;
    s.tempo = 100;
    s.instruments = {{0, MutedTrumpet, 110, 64, 40}, {1, Bassoon, 90, 64, 40}};
    AddLine(s, 0, 0, "A4.1.5 -.0.5 F4.2.5", 95, 0.85);
    AddLine(s, 1, 0, "A3.1.5 -.0.5 F3.2.5", 70, 0.85);
    s.length = 1.5;
    return s;
}

Score SmallFanfare() {
    Score s;
    s.tempo = 132;
    s.instruments = {{0, Trumpet, 112, 60, 50}, {1, Strings, 80, 70, 60}, {DrumChannel, 0, 80, 64, 40}};
    AddLine(s, 0, 0, "G4.0.5 C5.0.5 E5.0.5 G5.1.5 E5.0.5 G5.4", 105, 0.9);
    AddLine(s, 1, 1.5, "C4+E4+G4+C5.4.5", 80);
    s.notes.push_back({0, 0.3, DrumChannel, 49, 80});   // crash on the first note
    s.notes.push_back({1.5, 0.3, DrumChannel, 38, 70});
    s.length = 2.2;
    return s;
}

}  // namespace assetgen
