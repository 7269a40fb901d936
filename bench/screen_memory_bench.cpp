// Peak resident memory of each screen in play, with its music, against the program's window and cursor alone; each screen in a process of its own.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "games/bloc/bloc_game.h"
#include "games/memory/memory_game.h"
#include "games/menu/main_menu.h"
#include "games/music/music_game.h"
#include "games/screen.h"
#include "games/silhouette/silhouette_game.h"
#include "games/slice/slice_game.h"
#include "games/taquin/taquin_game.h"
#include "games/tictactoe/tictactoe_game.h"
#include "platform/test_host.h"
#include "tests/support/host_fixture.h"

extern char** environ;

namespace {

struct MeasuredScreen {
    const char* name;
    void (*init)();
};

const MeasuredScreen Screens[] = {
    {"menu", [] { InitMainMenu(); }},
    {"slice", [] { InitSliceGame(); }},
    {"music", [] { InitMusicGame(); }},
    {"memory", [] { InitMemoryGame(); }},
    {"bloc", [] { InitBlocGame(); }},
    {"taquin", [] { InitTaquinGame(); }},
    {"tictactoe", [] { InitTicTacToeGame(); }},
    {"silhouette", [] { InitSilhouetteGame(); }},
};

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line[length] == ':')
            return std::stol(line.substr(length + 1));
    return -1;
}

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

// The window and the cursor, then one screen: prints the resident memory before the
// screen and the peak, in kB.
int MeasureOne(const MeasuredScreen& screen) {
    StartTestWindow();
    LoadTestCursor();
    MusicEnabled = 1;
    for (int turn = 0; turn < 50; ++turn) RunMainLoopTurn();
    const long window = StatusKilobytes("VmRSS");
    screen.init();
    Play();
    std::printf("%ld %ld\n", window, StatusKilobytes("VmHWM"));
    ReleaseAllScreens();
    ReleaseMouseCursor();
    return 0;
}

// Runs this program for one screen and reads its two figures.
bool RunFor(const char* self, const char* name, long* window, long* peak) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(name), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
    close(ends[0]);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(output.c_str(), "%ld %ld", window, peak) == 2;
}

}  // namespace

int main(int argc, char** argv) {
    for (const MeasuredScreen& screen : Screens)
        if (argc == 2 && std::strcmp(argv[1], screen.name) == 0) return MeasureOne(screen);
    std::printf("peak resident memory of each screen in play, each in a fresh process:\n");
    for (const MeasuredScreen& screen : Screens) {
        long window = 0, peak = 0;
        if (!RunFor(argv[0], screen.name, &window, &peak)) {
            std::fprintf(stderr, "the run for %s failed\n", screen.name);
            return 1;
        }
        std::printf("  %-10s %7.1f MB  (window and cursor alone %.1f MB, ratio %.2f)\n", screen.name,
                    peak / 1024.0, window / 1024.0, double(peak) / double(window));
    }
    return 0;
}
