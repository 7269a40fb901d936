// CPU cost of a frame of the menu, SliceGame, MemoryGame and BlocGame, and of each switch between the menu and a game, against decoding the same files bare.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/screen_bench.h"
#include "engine/input/input.h"
#include "games/bloc/bloc_game.h"
#include "games/memory/memory_game.h"
#include "games/menu/main_menu.h"
#include "games/screen.h"
#include "games/slice/slice_game.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

namespace {

// Measures the menu and three games in busy states, registers the switches between screens, and
// decodes lists of picture and sound files with the bare libraries as a yardstick. Each frame
// benchmark passes MeasureFrames a lambda that opens the screen and then uses simulated input or
// extra loop turns to bring it to the state of interest. The bare decodes share one function, and
// each registration picks its row of the file table by index, so the order of the rows matters.
void BM_MainMenuFrameHovering(benchmark::State& state) {
    MeasureFrames(state, [] {
        InitMainMenu();
        TestHost::SetMouse(375, 80);
    });
}
BENCHMARK(BM_MainMenuFrameHovering);

void BM_SliceGameFrameSliding(benchmark::State& state) {
    MeasureFrames(state, [] {
        InitSliceGame();
        // The key is never released here, so it counts as held down in the turns that follow.
        TestHost::SetKey(KeyRight, true);  // the selected row slides step after step
    });
}
BENCHMARK(BM_SliceGameFrameSliding);

void BM_MemoryGameFrameMidGame(benchmark::State& state) {
    MeasureFrames(state, [] {
        InitMemoryGame();
        // Two cards face up, the rest face down; the pointer pulses a card back.
        const int cardCentres[2][2] = {{88, 89}, {186, 108}};
        // Each click takes two turns, one with the button down and one with it up. Without a turn
        // in between, the release would overwrite the press before the main loop had run.
        for (const auto& p : cardCentres) {
            TestHost::SetMouse(p[0], p[1]);
            TestHost::SetMouseButton(true);
            RunMainLoopTurn();
            TestHost::SetMouseButton(false);
            RunMainLoopTurn();
        }
        // The pointer leaves the two clicked cards, the nearer of which was clicked at (186, 108).
        TestHost::SetMouse(280, 205);
    });
}
BENCHMARK(BM_MemoryGameFrameMidGame);

void BM_BlocGameFrameMoving(benchmark::State& state) {
    MeasureFrames(state, [] {
        InitBlocGame();
        // These turns belong to the setup lambda; with fewer of them the belt would hold less to
        // draw.
        for (int turn = 0; turn < 600; ++turn) RunMainLoopTurn();  // several rows on the belt
    });
}
BENCHMARK(BM_BlocGameFrameMoving);

// The constant exists for its initialiser, which registers the switches before main runs. The
// chain stops at the first call that gives false, leaving the later games unregistered.
const bool Switches = RegisterSwitches<InitSliceGame, ReleaseSliceGame>("Slice") &&
                      RegisterSwitches<InitMemoryGame, ReleaseMemoryGame>("Memory") &&
                      RegisterSwitches<InitBlocGame, ReleaseBlocGame>("Bloc");

// The same files decoded bare: SDL2_image for the pictures, vorbisfile for the effects.
struct ScreenFiles {
    // Plain pointers suffice because the table below fills them with string literals, which live
    // as long as the program.
    std::vector<const char*> pictures;
    std::vector<const char*> sounds;
};
// Rows are used by position, 0 to 7, in the registrations at the end: a row inserted in the middle
// shifts every later one to the wrong name. A file used by several screens is repeated in each
// row, as puzzles.tga is, so that each row stands for a whole screen. The first row has no sounds,
// and its sound loop does nothing.
const ScreenFiles BareFiles[] = {
    {{"gfx/backstars.tga", "gfx/maingames.tga"}, {}},
    {{"gfx/sliceg/slicemenu.tga", "gfx/sliceg/arrow.tga", "gfx/sliceg/backslice.tga",
      "gfx/musicgame/musicfleche.tga", "gfx/sliceg/abeille.tga", "gfx/sliceg/poule.tga",
      "gfx/sliceg/oisi.tga", "gfx/sliceg/hippo.tga", "gfx/sliceg/canard.tga"},
     {"audio/slide.ogg", "audio/bonslide.ogg", "audio/beepslide.ogg"}},
    {{"gfx/memory/back.tga", "gfx/musicgame/puzzles.tga", "gfx/memory/cartes.tga",
      "gfx/memory/logo.tga", "gfx/mistery.tga"},
     {"audio/click1.ogg", "audio/click2.ogg", "audio/bon.ogg", "audio/bonslide.ogg"}},
    {{"gfx/blocgame/bcks.tga", "gfx/blocgame/animals.tga", "gfx/blocgame/select.tga",
      "gfx/musicgame/puzzles.tga"},
     {"audio/click1.ogg", "audio/click2.ogg", "audio/gagnebloc.ogg"}},
    // The games of puzzle_games_bench; a music stream is opened, not decoded, by a switch.
    {{"gfx/musicgame/bkzik.tga", "gfx/musicgame/animals.tga", "gfx/musicgame/puzzles.tga",
      "gfx/musicgame/musicfleche.tga", "gfx/musicgame/musiclogo.tga", "gfx/mistery.tga"},
     {"audio/dog.ogg", "audio/pig.ogg", "audio/frog.ogg", "audio/cow.ogg", "audio/sheep.ogg",
      "audio/click1.ogg", "audio/mauvais.ogg", "audio/bon.ogg"}},
    {{"gfx/sliceg/slicemenu.tga", "gfx/taquin/taq1win.tga", "gfx/taquin/taq1.tga",
      "gfx/backstars.tga"},
     {"audio/slide.ogg", "audio/memorygagne.ogg"}},
    {{"gfx/backstars.tga", "gfx/sliceg/slicemenu.tga", "gfx/musicgame/animals.tga",
      "gfx/taquin/corner.tga", "gfx/taquin/cornerdog.tga"},
     {"audio/click1.ogg", "audio/gagnebloc.ogg", "audio/win.ogg", "audio/memorygagne.ogg"}},
    {{"gfx/memory/back.tga", "gfx/musicgame/animals.tga", "gfx/musicgame/animalsmask.tga"},
     {"audio/click2.ogg", "audio/bon.ogg"}},
};

// Decodes a whole file into memory, growing the buffer as it goes. A file that is missing or is
// not Vorbis is passed over without a message.
void DecodeOgg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    OggVorbis_File vf;
    if (!file || ov_open(file, &vf, nullptr, 0) != 0) {
        // When ov_open fails the file still belongs to the caller; once it succeeds, ov_clear
        // closes it.
        if (file) std::fclose(file);
        return;
    }
    std::vector<char> pcm;
    char block[16384];
    int section = 0;
    long got;
    // Asks for little-endian, signed 16-bit samples. A call may fill only part of the block, so
    // just the bytes it reports are appended. Zero means the end and a negative value an error;
    // both end the loop.
    while ((got = ov_read(&vf, block, sizeof block, 0, 2, 1, &section)) > 0) {
        pcm.insert(pcm.end(), block, block + got);
    }
    // Keeps the compiler from dropping the decoded samples as unused.
    benchmark::DoNotOptimize(pcm.data());
    ov_clear(&vf);
}

// One iteration decodes the whole row, so the time is that of a screen, not of a file.
void BM_BareDecode(benchmark::State& state, const ScreenFiles* files) {
    StartScreens();
    const std::string data = BuildFolder() + "/data/";
    for (auto _ : state) {
        for (const char* picture : files->pictures) {
            SDL_Surface* surface = IMG_Load((data + picture).c_str());
            benchmark::DoNotOptimize(surface);
            // A picture that fails to load gives null and is skipped, and the run goes on with the
            // next.
            if (surface) SDL_FreeSurface(surface);
        }
        for (const char* sound : files->sounds) DecodeOgg(data + sound);
    }
}
// The second argument becomes part of the benchmark's name, BM_BareDecode/Menu, and the pointer is
// passed on as files. Milliseconds suit a whole row of files.
BENCHMARK_CAPTURE(BM_BareDecode, Menu, &BareFiles[0])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, Slice, &BareFiles[1])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, Memory, &BareFiles[2])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, Bloc, &BareFiles[3])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, Music, &BareFiles[4])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, Taquin, &BareFiles[5])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, TicTacToe, &BareFiles[6])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, Silhouette, &BareFiles[7])->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
