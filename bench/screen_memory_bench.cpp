// Peak resident memory of each screen in play, with its music, and of loading each damaged picture, against the program's window and cursor alone; each in a process of its own.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/graphics/graphics.h"
#include "games/screen.h"
#include "games/screens.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_pictures.h"

extern char** environ;

namespace {

// 300 turns in play: the sound pulled as the device would, the pointer wandering with
// the button pressed now and then, so that the games deal, turn and drag.
void Play() {
    for (int turn = 0; turn < 300; ++turn) {
        TestHost::SetMouse(40 + (turn * 37) % 560, 40 + (turn * 53) % 400);
        TestHost::SetMouseButton(turn % 7 < 2);
        TurnWithSound();
    }
    TestHost::SetMouseButton(false);
    TestHost::SetMouse(637, 3);
}

// The window and the cursor, as the program has them before its first screen.
long StartWindowAndCursor() {
    StartTestWindow();
    LoadTestCursor();
    MusicEnabled = 1;
    for (int turn = 0; turn < 50; ++turn) RunMainLoopTurn();
    return StatusKilobytes("VmRSS");
}

// The window and the cursor, then one screen: prints the resident memory before the
// screen and the peak, in kB.
int MeasureScreen(const ScreenEntry& screen) {
    const long window = StartWindowAndCursor();
    screen.init();
    Play();
    std::printf("%ld %ld\n", window, StatusKilobytes("VmHWM"));
    ReleaseAllScreens();
    ReleaseMouseCursor();
    return 0;
}

// The window and the cursor, then one damaged picture loaded and a frame presented:
// prints the resident memory before, the peak (kB) and the seconds the load took.
int MeasurePicture(const NamedFile& file) {
    const long window = StartWindowAndCursor();
    ScratchFolder folder;
    const std::string path = folder.Path(file.name);
    WriteBytes(path, file.bytes);
    const auto start = std::chrono::steady_clock::now();
    {
        KGraphic picture;
        picture.LoadPicture(path.c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RunTurns(1);
    std::printf("%ld %ld %.3f\n", window, StatusKilobytes("VmHWM"), seconds);
    ReleaseMouseCursor();
    return 0;
}

// Runs this program with one argument and answers what it printed.
bool RunFor(const char* self, const std::string& argument, std::string* output) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    char buffer[256];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) output->append(buffer, size_t(n));
    close(ends[0]);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A damaged picture must cost little however large it claims to be.
constexpr double PictureBoundMegabytes = 300;

}  // namespace

int main(int argc, char** argv) {
    const std::string picturePrefix = "picture:";
    if (argc == 2) {
        if (const ScreenEntry* screen = FindScreen(argv[1])) return MeasureScreen(*screen);
        ScratchFolder folder;
        for (const NamedFile& file : OversizedPictures(folder))
            if (argv[1] == picturePrefix + file.name) return MeasurePicture(file);
        std::fprintf(stderr, "nothing to measure is named %s\n", argv[1]);
        return 1;
    }
    std::printf("peak resident memory of each screen in play, each in a fresh process:\n");
    for (int i = 0; i < ScreenCount; ++i) {
        const ScreenEntry& screen = Screens[i];
        std::string output;
        long window = 0, peak = 0;
        if (!RunFor(argv[0], screen.name, &output) ||
            std::sscanf(output.c_str(), "%ld %ld", &window, &peak) != 2) {
            std::fprintf(stderr, "the run for %s failed\n", screen.name);
            return 1;
        }
        std::printf("  %-10s %7.1f MB  (window and cursor alone %.1f MB, ratio %.2f)\n", screen.name,
                    peak / 1024.0, window / 1024.0, double(peak) / double(window));
    }
    std::printf("peak resident memory and time of loading each damaged picture, each in a fresh "
                "process (bound %.0f MB):\n", PictureBoundMegabytes);
    bool withinBound = true;
    ScratchFolder folder;
    for (const NamedFile& file : OversizedPictures(folder)) {
        std::string output;
        long window = 0, peak = 0;
        double seconds = 0;
        if (!RunFor(argv[0], picturePrefix + file.name, &output) ||
            std::sscanf(output.c_str(), "%ld %ld %lf", &window, &peak, &seconds) != 3) {
            std::fprintf(stderr, "the run for %s failed\n", file.name.c_str());
            return 1;
        }
        const bool within = peak / 1024.0 < PictureBoundMegabytes;
        withinBound = withinBound && within;
        std::printf("  %-16s %7.1f MB  (window and cursor alone %.1f MB, ratio %.2f)  %.3f s%s\n",
                    file.name.c_str(), peak / 1024.0, window / 1024.0, double(peak) / double(window),
                    seconds, within ? "" : "  OVER THE BOUND");
    }
    return withinBound ? 0 : 1;
}
