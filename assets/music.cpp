// The four background tracks as note data: melody, chords and drums for the soundfont.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sounds.h"

#include <string>

namespace assetgen {
namespace {

// General MIDI programs used here.
constexpr int Piano = 0;
// Programs count from 0, as the MIDI message carries them; a table that counts from 1 lists the
// celesta as 9.
constexpr int Celesta = 8;
constexpr int MusicBox = 10;
constexpr int Marimba = 12;
constexpr int Xylophone = 13;
constexpr int NylonGuitar = 24;
constexpr int AcousticBass = 32;
constexpr int FingeredBass = 33;
constexpr int Harp = 46;
constexpr int Strings = 48;
constexpr int Tuba = 58;
constexpr int Clarinet = 71;
constexpr int Flute = 73;
constexpr int WarmPad = 89;

// Drum keys.
constexpr int Kick = 36;
// On the drum channel a key picks a percussion instrument instead of a pitch, so these go to
// AddDrumLine and not into a melody string.
constexpr int SideStick = 37;
constexpr int Snare = 38;
constexpr int ClosedHat = 42;
constexpr int Tambourine = 54;
constexpr int Shaker = 70;

// Puts a space after each part, so that the last token of one and the first of the next stay apart
// even where a part has no space at its end. An empty list gives an empty string.
std::string Join(std::initializer_list<const char*> parts) {
    std::string s;
    for (const char* p : parts) (s += p) += ' ';
    return s;
}

}  // namespace

// Adds one part after another to the same score. Each part starts from its own beat, so the melody
// and chord strings must cover the same number of bars to stay together. The 32 bars are 128
// beats, about 61 s at this tempo.
Score MenuMusic() {
    // Cheerful, C major, 126 a minute: A B A B' (32 bars), closing on the tonic.
    Score s;
    s.tempo = 126;
    s.instruments = {{0, Marimba, 112, 54, 40}, {1, Flute, 70, 76, 50}, {2, NylonGuitar, 80, 84, 40},
                     {3, AcousticBass, 100, 64, 20}, {DrumChannel, 0, 70, 64, 30}};
    // A token is a pitch, or "-" for a rest, then a dot and a length in eighth notes. A bar adds
    // up to 8: E5.2 G5.2 E5.1 D5.1 C5.2 is 2+2+1+1+2. The start positions in the calls below count
    // quarter-note beats instead.
    const char* a = "E5.2 G5.2 E5.1 D5.1 C5.2  D5.2 G4.2 B4.2 D5.2  C5.2 E5.2 A5.2 G5.2  F5.3 E5.1 D5.4 "
                    "E5.2 G5.2 C6.2 G5.2  A5.2 F5.2 C5.2 F5.2  E5.2 D5.2 G5.1 F5.1 D5.2  C5.6 -.2 ";
    const char* b = "A5.3 G5.1 F5.2 A5.2  G5.3 E5.1 C5.4  F5.2 E5.2 D5.2 F5.2  E5.2 D5.2 B4.4 "
                    "A5.2 C6.2 A5.2 F5.2  G5.2 E5.2 C5.2 E5.2  D5.2 F5.2 B4.2 D5.2  C5.8 ";
    const char* chordsA = "C.8 G.8 Am.8 F.8 C.8 F.8 G.8 C.8 ";
    const char* chordsB = "F.8 C.8 Dm.8 G.8 F.8 C.8 G7.8 C.8 ";
    std::string melody = Join({a, b, a, b});
    std::string chords = Join({chordsA, chordsB, chordsA, chordsB});
    AddLine(s, 0, 0, melody.c_str(), 100);
    // Beat 96 opens bar 25, since A, B and A before it take 8 bars of 4 beats each.
    AddLine(s, 1, 96, b, 70);  // the flute joins the second B an octave up
    // The flute reads the same string as the marimba, so the octave is added afterwards. The loop
    // raises whatever channel 1 holds at this point, so it must follow the flute's line and run
    // once.
    for (Note& n : s.notes)
        if (n.channel == 1) n.key += 12;
    AddChords(s, 2, 0, chords.c_str(), Comp::Oompah, 4, 72);
    AddChords(s, 3, 0, chords.c_str(), Comp::Bass, 2, 92);
    // A pattern holds 16 sixteenths, one bar. The groove stops after 31 bars, which leaves the
    // last bar to the single kick at beat 124 (31 x 4).
    AddDrumLine(s, 0, 31, ClosedHat, "x.o.x.o.x.o.x.o.", 46);
    AddDrumLine(s, 0, 31, SideStick, "....x.......x...", 52);
    AddDrumLine(s, 0, 31, Kick, "x.......x.......", 70);
    AddDrumLine(s, 124, 1, Kick, "x...............", 70);
    s.tail = 1.6;
    return s;
}

Score CalmMusic() {
    // Calm and sparse, F major, 76 a minute, 16 bars: a music box over a soft pad, leaving
    // room for the animal voices.
    Score s;
    s.tempo = 76;
    s.instruments = {{0, MusicBox, 96, 60, 60}, {1, WarmPad, 52, 64, 70}, {2, FingeredBass, 70, 64, 30},
                     {3, Harp, 50, 80, 60}};
    // The last token is a whole bar of rest over the final F chord. The space that ends the first
    // literal is needed, because the two literals join and -.2 would otherwise run into F5.3.
    AddLine(s, 0, 0,
            "A5.3 -.1 C6.4  D6.4 -.4  F5.3 -.1 D5.4  E5.6 -.2  C6.3 -.1 A5.4  E5.4 -.4  D5.3 -.1 F5.4  G5.6 -.2 "
            "F5.3 -.1 A5.4  C6.4 -.4  Bb5.3 -.1 A5.2 G5.2  A5.6 -.2  G5.3 -.1 Bb5.4  E5.4 -.2 G5.2  F5.8  -.8",
            92, 0.98);
    const char* chords = "F.8 Dm.8 Bb.8 C.8 F.8 Am.8 Bb.8 C.8 Dm.8 Am.8 Bb.8 F.8 Gm.8 C.8 F.8 F.8";
    AddChords(s, 1, 0, chords, Comp::Sustain, 4, 60);
    AddChords(s, 2, 0, chords, Comp::Root, 2, 70);
    // The harp enters at beat 32 for bars 9 to 12 only. These four chords repeat that stretch of
    // the full list, so change both together.
    AddChords(s, 3, 32, "Dm.8 Am.8 Bb.8 F.8", Comp::Arpeggio, 4, 50);
    s.tail = 2.0;
    return s;
}

Score BouncyMusic() {
    // Bouncy, G major, 138 a minute: A A' B A A' B and a short coda (36 bars).
    Score s;
    s.tempo = 138;
    s.instruments = {{0, Xylophone, 110, 58, 30}, {1, Piano, 78, 72, 30}, {2, Tuba, 96, 64, 20},
                     {3, Clarinet, 64, 44, 40}, {DrumChannel, 0, 76, 64, 25}};
    const char* a1 = "B4.1 D5.1 G5.2 D5.1 B4.1 G4.2  E5.1 G5.1 C6.2 G5.1 E5.1 C5.2 "
                     "F#5.1 A5.1 D6.2 A5.1 F#5.1 D5.2  G5.2 D5.2 G4.4 ";
    const char* a2 = "B4.1 D5.1 G5.2 A5.1 B5.1 G5.2  C6.2 B5.1 A5.1 G5.2 E5.2 "
                     "D5.2 F#5.2 A5.1 G5.1 F#5.2  G5.6 -.2 ";
    const char* b = "E5.2 G5.2 B5.2 G5.2  C6.2 G5.2 E5.2 G5.2  F#5.2 A5.2 D6.2 C6.2  B5.6 -.2 "
                    "E5.1 F#5.1 G5.2 E5.2 C5.2  D5.1 E5.1 F#5.2 A5.2 F#5.2  G5.2 B5.2 D6.2 B5.2  G5.6 -.2 ";
    const char* coda = "D5.2 G5.2 B5.2 D6.2  C6.2 A5.2 F#5.2 A5.2  G5.2 D5.2 B4.2 D5.2  G5.8 ";
    const char* chordsA = "G.8 C.8 D.8 G.8 G.8 C.8 D.8 G.8 ";
    const char* chordsB = "Em.8 C.8 D.8 G.8 C.8 D.8 G.8 G.8 ";
    const char* chordsCoda = "G.8 D7.8 G.8 G.8";
    // Twice 4 + 4 + 8 bars and a coda of 4 give 36. The chords reach the same total because
    // chordsA spans a1 and a2 together.
    std::string melody = Join({a1, a2, b, a1, a2, b, coda});
    std::string chords = Join({chordsA, chordsB, chordsA, chordsB, chordsCoda});
    AddLine(s, 0, 0, melody.c_str(), 104, 0.7);
    // One held note a bar, taken from the chord in chordsB: B4 over Em, C5 over C, A4 over D.
    // Beats 32 and 96 are the two starts of b, used by the tambourine too, so a longer a1 or a2
    // moves all four calls.
    AddLine(s, 3, 32, "B4.8 C5.8 A4.8 B4.8 C5.8 A4.8 B4.8 B4.8", 60, 0.95);
    AddLine(s, 3, 96, "B4.8 C5.8 A4.8 B4.8 C5.8 A4.8 B4.8 B4.8", 60, 0.95);
    AddChords(s, 1, 0, chords.c_str(), Comp::Oompah, 4, 74);
    AddChords(s, 2, 0, chords.c_str(), Comp::Bass, 2, 96);
    AddDrumLine(s, 0, 35, Kick, "x.......x.......", 80);
    AddDrumLine(s, 0, 35, Snare, "....x.......x...", 58);
    AddDrumLine(s, 0, 35, ClosedHat, "x.x.x.x.x.x.x.x.", 40);
    AddDrumLine(s, 32, 8, Tambourine, "..x...x...x...x.", 44);
    AddDrumLine(s, 96, 8, Tambourine, "..x...x...x...x.", 44);
    AddDrumLine(s, 140, 1, Kick, "x...............", 80);
    s.tail = 1.4;
    return s;
}

Score GentleMusic() {
    // Gentle, C major, 92 a minute, 24 bars: a flute over a harp.
    Score s;
    s.tempo = 92;
    s.instruments = {{0, Flute, 96, 62, 60}, {1, Harp, 84, 72, 60}, {2, AcousticBass, 74, 64, 30},
                     {3, Strings, 46, 56, 70}, {4, Celesta, 56, 84, 60}, {DrumChannel, 0, 40, 64, 40}};
    const char* a = "G5.4 E5.2 G5.2  A5.4 C6.4  A5.3 G5.1 F5.2 A5.2  G5.6 -.2 "
                    "E5.4 D5.2 E5.2  C5.4 E5.4  F5.2 E5.2 D5.2 F5.2  D5.6 -.2 ";
    const char* b = "C6.4 A5.2 C6.2  B5.4 G5.4  G5.3 F5.1 E5.2 G5.2  A5.6 -.2 "
                    "F5.4 A5.2 C6.2  B5.4 D6.2 B5.2  C6.4 G5.4  C6.6 -.2 ";
    // The first six bars repeat a; the last two turn to a close, over G7 and C where a has Dm and
    // G.
    const char* end = "G5.4 E5.2 G5.2  A5.4 C6.4  A5.3 G5.1 F5.2 A5.2  G5.6 -.2 "
                      "E5.4 D5.2 E5.2  C5.4 E5.4  D5.2 F5.2 B4.4  C5.8 ";
    std::string melody = Join({a, b, end});
    const char* chords = "C.8 Am.8 F.8 G.8 C.8 Am.8 Dm.8 G.8 F.8 G.8 Em.8 Am.8 F.8 G.8 C.8 C.8 "
                         "C.8 Am.8 F.8 G.8 C.8 Am.8 G7.8 C.8";
    AddLine(s, 0, 0, melody.c_str(), 90, 0.95);
    // The celesta sounds in the first half of each bar of b and picks a note of that bar's chord,
    // such as C6 over F and D6 over G.
    AddLine(s, 4, 32, "C6.4 -.4 D6.4 -.4 B5.4 -.4 C6.4 -.4 A5.4 -.4 B5.4 -.4 G5.4 -.4 E6.4 -.4", 60);
    AddChords(s, 1, 0, chords, Comp::Arpeggio, 4, 70);
    AddChords(s, 2, 0, chords, Comp::Root, 2, 70);
    // These are bars 9 to 16 of the full chord list again, so that the strings play under b alone.
    AddChords(s, 3, 32, "F.8 G.8 Em.8 Am.8 F.8 G.8 C.8 C.8", Comp::Sustain, 4, 50);
    AddDrumLine(s, 0, 23, Shaker, "..o...o...o...o.", 40);
    s.tail = 2.0;
    return s;
}

}  // namespace assetgen
