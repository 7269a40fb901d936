// Parsing of the note notation and FluidSynth rendering without an audio driver.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/score.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace assetgen {
namespace {

// Semitones of the letter names from C.
int LetterOffset(char c) {
    // Indexed by letter from A, in either case. Callers must pass a letter from A to G, as the
    // index is not checked.
    static const int Offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return Offsets[std::toupper(static_cast<unsigned char>(c)) - 'A'];
}

// "C#5" -> MIDI key (C4 = 60).
int ParsePitch(const std::string& p) {
    int key = LetterOffset(p[0]);
    size_t i = 1;
    if (i < p.size() && p[i] == '#') key += 1, ++i;
    else if (i < p.size() && p[i] == 'b') key -= 1, ++i;
    // The octave is raised by one because key 0 lies in octave -1: "C#5" gives 1 + 12 * 6 = 73,
    // and "Bb3" gives 10 + 12 * 4 = 58.
    return key + 12 * (std::atoi(p.c_str() + i) + 1);
}

// The tones are semitones above the root, lowest first and starting with 0; the accompaniment
// patterns rely on that order and on at least three tones.
struct Chord {
    int root;  // 0..11 from C
    std::vector<int> tones;
};

Chord ParseChord(const std::string& name) {
    Chord c;
    c.root = LetterOffset(name[0]);
    size_t i = 1;
    if (i < name.size() && name[i] == '#') c.root += 1, ++i;
    else if (i < name.size() && name[i] == 'b') c.root += 11, ++i;
    c.root %= 12;
    std::string q = name.substr(i);
    // The rest of the name must match exactly; anything not listed, including nothing at all,
    // becomes a major triad.
    if (q == "m") c.tones = {0, 3, 7};
    else if (q == "7") c.tones = {0, 4, 7, 10};
    else if (q == "m7") c.tones = {0, 3, 7, 10};
    else if (q == "maj7") c.tones = {0, 4, 7, 11};
    else if (q == "sus4") c.tones = {0, 5, 7};
    else if (q == "6") c.tones = {0, 4, 7, 9};
    else c.tones = {0, 4, 7};
    return c;
}

void Add(Score& s, double beat, double length, int channel, int key, int velocity) {
    // The lower limit is 1 because MIDI treats a note-on with velocity 0 as a release, and the
    // patterns lower the velocity they are given.
    s.notes.push_back({beat, length, channel, key, std::clamp(velocity, 1, 127)});
}

}  // namespace

double AddLine(Score& s, int channel, double beat, const char* line, int velocity, double articulation) {
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        // The first dot ends the pitches, so "G4.0.5" lasts 0.5 eighths, a quarter of a beat.
        // Every token needs its dot.
        size_t dot = token.find('.');
        double length = std::atof(token.c_str() + dot + 1) / 2;
        std::string pitches = token.substr(0, dot);
        if (pitches != "-") {
            size_t start = 0;
            while (start < pitches.size()) {
                size_t plus = pitches.find('+', start);
                if (plus == std::string::npos) plus = pitches.size();
                // All pitches joined by '+' start on the same beat. Articulation shortens only the
                // sound; the beat below still advances by the written length, and a rest does
                // nothing but advance it.
                Add(s, beat, length * articulation, channel, ParsePitch(pitches.substr(start, plus - start)), velocity);
                start = plus + 1;
            }
        }
        beat += length;
    }
    return beat;
}

double AddChords(Score& s, int channel, double beat, const char* chords, Comp style, int octave, int velocity) {
    std::istringstream in(chords);
    std::string token;
    while (in >> token) {
        size_t dot = token.find('.');
        double length = std::atof(token.c_str() + dot + 1) / 2;
        Chord c = ParseChord(token.substr(0, dot));
        // The root's MIDI key: A in octave 3 gives 12 * 4 + 9 = 57.
        int base = 12 * (octave + 1) + c.root;
        switch (style) {
        case Comp::Bass:
            for (double b = 0; b < length; b += 2) {
                Add(s, beat + b, 0.9, channel, base, velocity);
                // The fifth is played below the root, 5 semitones down, and is dropped when the
                // chord ends before that beat.
                if (b + 1 < length) Add(s, beat + b + 1, 0.9, channel, base + 7 - 12, velocity - 12);
            }
            break;
        case Comp::Oompah:
            for (double b = 0; b < length; b += 1) {
                // Beats are counted from the start of the chord, not of the bar, so each chord
                // opens with its bass note. The off-beats leave out tone 0, which the bass has
                // already played.
                if (static_cast<int>(b) % 2 == 0) {
                    Add(s, beat + b, 0.8, channel, base - 12, velocity);
                } else {
                    for (size_t t = 1; t < c.tones.size(); ++t)
                        Add(s, beat + b, 0.45, channel, base + c.tones[t], velocity - 18);
                }
            }
            break;
        case Comp::Arpeggio: {
            int step = 0;
            for (double b = 0; b < length; b += 0.5, ++step) {
                size_t n = c.tones.size();
                // Every second pass through the tones is an octave higher: a major triad runs 0,
                // 4, 7, 12, 16, 19 and then starts again at 0.
                int tone = c.tones[step % n] + 12 * ((step / n) % 2);
                Add(s, beat + b, 0.9, channel, base + tone, velocity - (step % 2) * 10);
            }
            break;
        }
        case Comp::Sustain:
            for (int t : c.tones) Add(s, beat, length * 0.97, channel, base + t, velocity);
            break;
        case Comp::Root:
            Add(s, beat, length * 0.95, channel, base, velocity);
            break;
        case Comp::Broken: {
            const int pattern[] = {0, 7, 16, 7};
            int step = 0;
            for (double b = 0; b < length; b += 1, ++step) {
                int tone = pattern[step % 4];
                // 16 is the major third an octave up; a minor third in the chord makes it 15.
                if (tone == 16 && c.tones[1] == 3) tone = 15;
                Add(s, beat + b, 0.95, channel, base + tone, velocity - (step % 2) * 8);
            }
            break;
        }
        }
        beat += length;
    }
    return beat;
}

// The grid's own length sets the bar: 16 characters make 4 beats, 12 make 3.
void AddDrumLine(Score& s, double beat, int bars, int key, const char* grid, int velocity) {
    size_t steps = std::char_traits<char>::length(grid);
    for (int bar = 0; bar < bars; ++bar)
        for (size_t i = 0; i < steps; ++i) {
            if (grid[i] == '.') continue;
            // Any other character counts as soft, at two thirds: 90 becomes 60.
            int v = grid[i] == 'x' ? velocity : velocity * 2 / 3;
            Add(s, beat + bar * steps / 4.0 + i / 4.0, 0.2, DrumChannel, key, v);
        }
}

struct ScoreRenderer::Impl {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    int font = -1;
};

ScoreRenderer::ScoreRenderer() : impl(new Impl) {}

ScoreRenderer::~ScoreRenderer() {
    // The synth goes first because it was built on the settings. Either may be null when Open was
    // not called or failed.
    if (impl->synth) delete_fluid_synth(impl->synth);
    if (impl->settings) delete_fluid_settings(impl->settings);
    delete impl;
}

// Must succeed before Render, which uses the synth and the font number without checking them.
bool ScoreRenderer::Open(const char* soundfont) {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    impl->settings = new_fluid_settings();
    // The settings are filled in before the synth is created, since it takes its sample rate and
    // other fixed values from them then.
    fluid_settings_setnum(impl->settings, "synth.sample-rate", SampleRate);
    fluid_settings_setnum(impl->settings, "synth.gain", 0.3);
    fluid_settings_setint(impl->settings, "synth.cpu-cores", 1);
    fluid_settings_setint(impl->settings, "synth.polyphony", 256);
    impl->synth = new_fluid_synth(impl->settings);
    if (!impl->synth) return false;
    impl->font = fluid_synth_sfload(impl->synth, soundfont, 1);
    return impl->font != FLUID_FAILED;
}

Sound ScoreRenderer::Render(const Score& score) {
    fluid_synth_t* synth = impl->synth;
    fluid_synth_system_reset(synth);
    // Let whatever the previous score left in the reverb die away before this one starts.
    std::vector<short> left(SampleRate * 3), right(SampleRate * 3);
    // Three seconds are rendered and thrown away; the same buffers are resized for the score
    // further down.
    fluid_synth_write_s16(synth, SampleRate * 3, left.data(), 0, 1, right.data(), 0, 1);

    for (const Instrument& in : score.instruments) {
        // Drum kits are in bank 128 of the soundfont, so the instrument's program is not used
        // here.
        if (in.channel == DrumChannel) fluid_synth_program_select(synth, in.channel, impl->font, 128, 0);
        else fluid_synth_program_select(synth, in.channel, impl->font, 0, in.program);
        fluid_synth_cc(synth, in.channel, 7, in.volume);
        fluid_synth_cc(synth, in.channel, 10, in.pan);
        fluid_synth_cc(synth, in.channel, 91, in.reverb);
        // Controller 93 is the chorus send, kept at zero for every instrument.
        fluid_synth_cc(synth, in.channel, 93, 0);
    }

    struct Event {
        long frame;
        bool on;
        int channel, key, velocity;
    };
    const double framesPerBeat = 60.0 / score.tempo * SampleRate;
    std::vector<Event> events;
    long end = 0;
    for (const Note& n : score.notes) {
        long on = std::lround(n.beat * framesPerBeat);
        // Rounded from the absolute beat rather than from a rounded start plus a rounded length,
        // so a note ends on the same frame as one starting at that beat.
        long off = std::lround((n.beat + n.length) * framesPerBeat);
        events.push_back({on, true, n.channel, n.key, n.velocity});
        events.push_back({off, false, n.channel, n.key, 0});
        end = std::max(end, off);
    }
    // Releases first at a shared frame, so that a repeated key sounds again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    // A set length overrides the end of the notes and may cut them off. Otherwise the tail follows
    // the last release; a score without notes gives just the tail.
    const long total = score.length > 0 ? std::lround(score.length * SampleRate)
                                        : end + std::lround(score.tail * SampleRate);
    left.assign(total, 0);
    right.assign(total, 0);
    long written = 0;
    size_t next = 0;
    while (written < total) {
        // Sends everything due by now. The next event then lies later than `written`, so the outer
        // loop moves forward on each pass.
        while (next < events.size() && events[next].frame <= written) {
            const Event& e = events[next++];
            if (e.on) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
            else fluid_synth_noteoff(synth, e.channel, e.key);
        }
        long until = next < events.size() ? std::min(events[next].frame, total) : total;
        // Renders up to the next event or the end, whichever comes first, in blocks of at most
        // 4096 frames. Events at or after `total` are not sent.
        until = std::min(until, written + 4096);
        fluid_synth_write_s16(synth, static_cast<int>(until - written), left.data(), static_cast<int>(written), 1,
                              right.data(), static_cast<int>(written), 1);
        written = until;
    }
    // Releases notes on all channels that a fixed length left sounding.
    fluid_synth_all_notes_off(synth, -1);

    Sound out;
    out.channels = 2;
    out.samples.resize(static_cast<size_t>(total) * 2);
    for (long i = 0; i < total; ++i) {
        // Interleaves left and right and scales 16-bit values to -1 up to just under 1.
        out.samples[2 * i] = left[i] / 32768.0f;
        out.samples[2 * i + 1] = right[i] / 32768.0f;
    }
    return out;
}

}  // namespace assetgen
