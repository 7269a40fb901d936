// The random player of the fault and soak runs.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/screen_tour.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "engine/input/input.h"
#include "games/menu/main_menu.h"
#include "games/screens.h"
#include "platform/test/test_host.h"

namespace {

TourScreen Tour(const char* name, int buttonX, int buttonY) {
    return {name, buttonX, buttonY, FindScreen(name)->frame};
}

}  // namespace

const TourScreen TourScreens[7] = {
    Tour("slice", 375, 80),       Tour("music", 528, 80),     Tour("memory", 312, 221),
    Tour("bloc", 530, 215),       Tour("taquin", 370, 370),   Tour("tictactoe", 528, 355),
    Tour("silhouette", 191, 364),
};

namespace {

// A corner where no screen has anything to click.
constexpr int ParkX = 637;
constexpr int ParkY = 3;

// The menu's quit button, border included.
bool OnQuitButton(int x, int y) { return x >= 551 && x <= 635 && y >= 420 && y <= 475; }

// The keys a child may hit: the arrows, F4, and now and then any key of the table.
// Escape is handled apart, as it leaves the screen.
uint8_t RandomKey(std::mt19937& generator) {
    static const uint8_t Played[] = {KeyLeft, KeyUp, KeyDown, KeyRight, KeyF4, KeySpace, KeyReturn};
    std::uniform_int_distribution<int> pick(0, 9);
    int choice = pick(generator);
    if (choice < 7) return Played[choice];
    std::uniform_int_distribution<int> any(0, KeyCount - 1);
    uint8_t key = static_cast<uint8_t>(any(generator));
    return key == KeyEscape ? KeyTab : key;
}

}  // namespace

std::string CurrentScreenName() {
    if (CurrentFrameRoutine == nullptr) return "none";
    const ScreenEntry* screen = CurrentScreen();
    return screen ? screen->name : "unknown";
}

uint32_t SeedFromEnvironment(const char* variable) {
    const char* given = std::getenv(variable);
    uint32_t seed = given != nullptr
                        ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10))
                        : static_cast<uint32_t>(
                              std::chrono::steady_clock::now().time_since_epoch().count());
    std::printf("random seed %u (run again with %s=%u)\n", seed, variable, seed);
    std::fflush(stdout);
    return seed;
}

RandomPlayer::RandomPlayer(uint32_t seed) : generator(seed) {}

void RandomPlayer::Step(bool mayLeave) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (chance(generator) < 0.05) {
        mouseX = std::uniform_int_distribution<int>(0, 639)(generator);
        mouseY = std::uniform_int_distribution<int>(0, 479)(generator);
    } else {
        std::uniform_int_distribution<int> step(-40, 40);
        mouseX = std::clamp(mouseX + step(generator), 0, 639);
        mouseY = std::clamp(mouseY + step(generator), 0, 479);
    }
    if (chance(generator) < 0.15) buttonDown = !buttonDown;
    if (CurrentFrameRoutine == MainMenuFrame && OnQuitButton(mouseX, mouseY)) buttonDown = false;
    TestHost::SetMouse(mouseX, mouseY);
    TestHost::SetMouseButton(buttonDown);

    // Mostly short taps; a key set now is released on a later turn by the same draw.
    if (chance(generator) < 0.2) {
        uint8_t key = RandomKey(generator);
        bool down = chance(generator) < 0.5;
        // F4 held deals a new board every turn and draws nothing: keep it rare.
        if (key == KeyF4 && chance(generator) < 0.8) down = false;
        TestHost::SetKey(key, down);
    }
    TestHost::SetKey(KeyEscape, mayLeave && chance(generator) < 0.02);
}

bool EnterFromMenu(const TourScreen& screen) {
    TestHost::ReleaseAllKeys();
    TestHost::SetMouseButton(false);
    TestHost::SetMouse(screen.buttonX, screen.buttonY);
    TestHost::SetMouseButton(true);
    TurnWithSound();
    TestHost::SetMouseButton(false);
    return CurrentFrameRoutine == screen.frame;
}

bool LeaveToMenu() {
    TestHost::ReleaseAllKeys();
    TestHost::SetMouseButton(false);
    TestHost::SetMouse(ParkX, ParkY);
    TestHost::SetKey(KeyEscape, true);
    TurnWithSound();
    TestHost::SetKey(KeyEscape, false);
    return CurrentFrameRoutine == MainMenuFrame;
}
