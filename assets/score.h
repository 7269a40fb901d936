// Note data of the music and jingles, and its rendering through the General MIDI soundfont.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/audio.h"

#include <vector>

namespace assetgen {

constexpr int DrumChannel = 9;

// One MIDI channel of a score: a General MIDI program (ignored on the drum channel) and its mix.
struct Instrument {
    int channel;
    int program;
    int volume;  // controller 7, 0..127
    int pan;     // controller 10, 64 = centre
    int reverb;  // controller 91
};

struct Note {
    double beat;    // start, in quarter notes from the beginning
    double length;  // sounding length, in quarter notes
    int channel;
    int key;
    int velocity;
};

struct Score {
    double tempo = 120;  // quarter notes a minute
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    double tail = 1.5;    // seconds left to ring after the last note ends
    double length = 0.0;  // when above 0, the sound is cut to this many seconds instead
};

// Adds a melody written as space-separated tokens "pitch.eighths": "E5.2 D#5.1 -.1 C4+E4+G4.4 G4.0.5"
// ('-' rests, '+' joins a chord). Answers the beat after the line. Notes sound for
// `articulation` of their written length.
double AddLine(Score& s, int channel, double beat, const char* line, int velocity, double articulation = 0.92);

// Accompaniment patterns over chord symbols "C.8 Am.8 F.4 G7.4" (durations in eighths).
enum class Comp {
    Bass,      // root on each half bar, fifth between
    Oompah,    // bass on the beat, chord off the beat
    Arpeggio,  // chord tones rising in eighths
    Sustain,   // held chord
    Broken,    // root, fifth, tenth, fifth in quarters
    Root,      // the root alone, held
};
double AddChords(Score& s, int channel, double beat, const char* chords, Comp style, int octave, int velocity);

// A drum voice on a grid of sixteenths, 'x' strong, 'o' soft, '.' silent, repeated `bars` times.
void AddDrumLine(Score& s, double beat, int bars, int key, const char* grid, int velocity);

// One synthesiser with the soundfont loaded; renders scores one after another on one thread.
class ScoreRenderer {
public:
    ScoreRenderer();
    ~ScoreRenderer();
    ScoreRenderer(const ScoreRenderer&) = delete;
    ScoreRenderer& operator=(const ScoreRenderer&) = delete;

    bool Open(const char* soundfont);
    // Stereo at SampleRate; the result of a score depends only on the scores rendered before it.
    Sound Render(const Score& score);

private:
    struct Impl;
    Impl* impl;
};

}  // namespace assetgen
