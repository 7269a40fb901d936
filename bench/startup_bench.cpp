// Start-up to the first presented frame: the engine against a bare SDL2 + OpenGL program, each started afresh many times. Run under a display:
// SPDX-License-Identifier: GPL-3.0-or-later
//   xvfb-run -a -s "-screen 0 640x480x24" build/bench/startup_bench [PROBE_FOLDER RUNNER]
// PROBE_FOLDER and RUNNER measure other builds of the probes, e.g. the Windows ones
// (startup_probe_bare.exe) started through wine.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Starts the probe (through the runner when there is one) and answers the milliseconds
// from its start to the arrival of each line it wrote; empty when it failed. The
// arrival is read here, so a probe under an emulator is timed on this clock too.
std::vector<double> RunProbe(const std::string& runner, const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    if (!runner.empty()) argv.push_back(const_cast<char*>(runner.c_str()));
    argv.push_back(const_cast<char*>(path.c_str()));
    argv.push_back(nullptr);
    long long start = Now();
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::vector<double> readings;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        const long long now = Now();
        for (ssize_t i = 0; i < n; ++i)
            if (buffer[i] == '\n') readings.push_back((now - start) / 1e6);
    }
    close(pipeEnds[0]);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return readings;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = argv[0];
    folder = folder.substr(0, folder.rfind('/') + 1);
    std::string runner, suffix;
    if (argc == 3) {
        folder = std::string(argv[1]) + "/";
        runner = argv[2];
        suffix = ".exe";
    }
    constexpr int Runs = 15;
    std::vector<double> bare, windowReady, firstFrame;
    for (int run = 0; run < Runs; ++run) {
        std::vector<double> b = RunProbe(runner, folder + "startup_probe_bare" + suffix);
        std::vector<double> e = RunProbe(runner, folder + "startup_probe_engine" + suffix);
        if (b.size() != 1 || e.size() != 2) {
            std::fprintf(stderr, "a probe failed: run under a display (xvfb-run)\n");
            return 1;
        }
        bare.push_back(b[0]);
        windowReady.push_back(e[0]);
        firstFrame.push_back(e[1]);
    }
    double bareMedian = Median(bare);
    std::printf("start-up to the first presented frame, median of %d runs:\n", Runs);
    std::printf("  bare SDL2 + GL:                       %7.1f ms\n", bareMedian);
    std::printf("  engine, CreateGameWindow returned:    %7.1f ms  (ratio %.2f)\n", Median(windowReady),
                Median(windowReady) / bareMedian);
    std::printf("  engine, the entry's first own frame:  %7.1f ms  (ratio %.2f; includes one 14 ms frame cap)\n",
                Median(firstFrame), Median(firstFrame) / bareMedian);
    return 0;
}
