// Turns of a game screen with its sound pulled as in real time, for tests where a playing sound decides what the screen does.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "app/app.h"
#include "platform/test/test_host.h"
#include "tests/games/player_fixture.h"

namespace play {

// One main-loop turn and its share of sound, without a frame capture.
inline void Turn() { TurnWithSound(); }

inline void Turns(int n) {
    for (int i = 0; i < n; ++i) Turn();
}

// One turn whose frame is kept for FramePixel.
inline void CapturedTurn() {
    RunTurns(1);
    PullTurnOfAudio();
}

// Turns until done() holds, at most maxTurns; answers whether it held.
inline bool TurnUntil(const std::function<bool()>& done, int maxTurns) {
    for (int i = 0; i < maxTurns; ++i) {
        if (done()) return true;
        Turn();
    }
    return done();
}

// Pulls sound in short steps, giving a music worker time to fill its buffer, until
// some sample is louder than a whisper; at most `frames` stereo frames.
inline bool HearsSomething(int frames) {
    std::vector<int16_t> out(2 * 441);
    for (int pulled = 0; pulled < frames; pulled += 441) {
        TestHost::PullAudio(out.data(), 441);
        for (int16_t s : out) {
            if (s > 100 || s < -100) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

inline void KeyForOneTurn(uint8_t key) {
    TestHost::SetKey(key, true);
    Turn();
    TestHost::SetKey(key, false);
}

// The button held over (x, y) for exactly one turn.
inline void ClickAt(int x, int y) {
    TestHost::SetMouse(x, y);
    TestHost::SetMouseButton(true);
    Turn();
    TestHost::SetMouseButton(false);
}

}  // namespace play
