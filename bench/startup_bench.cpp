// Start-up to the first presented frame: the engine against a bare SDL2 + OpenGL program, each started afresh many times. Run under a display:
//   xvfb-run -a -s "-screen 0 640x480x24" build/bench/startup_bench
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// Starts the probe and answers the milliseconds from its start to each clock reading
// it printed; empty when it failed.
std::vector<double> RunProbe(const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    long long start = Now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<double> readings;
    const char* p = output.c_str();
    char* end = nullptr;
    for (long long reading; (reading = std::strtoll(p, &end, 10)), end != p; p = end)
        readings.push_back((reading - start) / 1e6);
    return readings;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int, char** argv) {
    std::string folder = argv[0];
    folder = folder.substr(0, folder.rfind('/') + 1);
    constexpr int Runs = 15;
    std::vector<double> bare, windowReady, firstFrame;
    for (int run = 0; run < Runs; ++run) {
        std::vector<double> b = RunProbe(folder + "startup_probe_bare");
        std::vector<double> e = RunProbe(folder + "startup_probe_engine");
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
