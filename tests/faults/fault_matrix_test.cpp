// Every screen played on damaged data and without a sound device: nothing crashes, pictures go empty, sounds silent, and bad music is reported once per opening.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "games/menu/main_menu.h"
#include "platform/test/test_host.h"
#include "tests/faults/bad_data.h"
#include "tests/faults/screen_tour.h"
#include "tests/support/host_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int TurnsPerScreen = 300;
constexpr int MenuTurns = 20;

struct Shot {
    std::string screen;
    TestHost::CapturedFrame frame;
};

struct TourResult {
    int loudest = 0;
    int musicOpens = 0;
    std::vector<Shot> shots;
};

void RunMenuTurns(RandomPlayer& player, TourResult& result) {
    for (int turn = 0; turn < MenuTurns; ++turn) {
        player.Step(false);
        TestHost::SetMouseButton(false);
        result.loudest = std::max(result.loudest, TurnWithSound());
    }
}

// The last turn's frame of the current screen, kept under its name.
void RunCapturedTurn(TourResult& result) {
    TestHost::CaptureNextFrame();
    result.loudest = std::max(result.loudest, TurnWithSound());
    Shot shot{CurrentScreenName(), {}};
    TestHost::TakeCapturedFrame(&shot.frame);
    result.shots.push_back(std::move(shot));
}

// The program's start and every game in menu order, each entered by its button,
// played at random and left with Escape; then everything released as at the end.
// Music is on, so that every screen opens its music.
TourResult TourEveryScreen(uint32_t seed) {
    TourResult result;
    RandomPlayer player(seed);
    MusicEnabled = 1;
    TestHost::ReleaseAllKeys();
    TestHost::SetMouseButton(false);
    EXPECT_TRUE(LoadMouseCursor(ResolveDataPath("data\\gfx\\arrow.tga")))
        << "a TGA path loads, whatever the file holds";
    InitMainMenu();
    ++result.musicOpens;
    RunMenuTurns(player, result);
    RunCapturedTurn(result);
    for (const TourScreen& screen : TourScreens) {
        if (!EnterFromMenu(screen)) {
            ADD_FAILURE() << "the " << screen.name << " button led to " << CurrentScreenName();
            break;
        }
        ++result.musicOpens;
        for (int turn = 1; turn < TurnsPerScreen; ++turn) {
            player.Step(false);
            result.loudest = std::max(result.loudest, TurnWithSound());
            if (CurrentFrameRoutine != screen.frame) {
                ADD_FAILURE() << screen.name << " gave way to " << CurrentScreenName()
                              << " after " << turn << " turns of random input";
                break;
            }
        }
        RunCapturedTurn(result);
        if (!LeaveToMenu()) {
            ADD_FAILURE() << "Escape in " << screen.name << " led to " << CurrentScreenName();
            break;
        }
        ++result.musicOpens;
        RunMenuTurns(player, result);
    }
    ReleaseAllScreens();
    ReleaseMouseCursor();
    return result;
}

// Pixels that no picture made: FillRect's white and red over black (slice rails and
// band, the noughts-and-crosses grid) give grey or red, r >= g == b. Pictures are
// drawn in colour; empty ones leave nothing.
std::string FirstPictureTrace(const Shot& shot) {
    const TestHost::CapturedFrame& f = shot.frame;
    if (f.width == 0) return "no frame captured";
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            const uint8_t* p = &f.rgba[(size_t(y) * f.width + x) * 4];
            if (p[1] != p[2] || p[0] < p[1])
                return "rgb(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " +
                       std::to_string(p[2]) + ") at drawable (" + std::to_string(x) + ", " +
                       std::to_string(y) + ")";
        }
    }
    return "";
}

const std::string FaultFolder = [] {
    fs::path folder = fs::temp_directory_path() / ("kipolo-faults-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder.string();
}();

// Removes the damaged copies when the binary ends.
class FaultFolderCleanup : public ::testing::Environment {
public:
    void TearDown() override { fs::remove_all(FaultFolder); }
};
const auto* const Cleanup = ::testing::AddGlobalTestEnvironment(new FaultFolderCleanup);

uint32_t FaultSeed() {
    static const uint32_t seed = SeedFromEnvironment("KIPOLO_FAULT_SEED");
    return seed;
}

// The program reads its data from a folder of the test's own.
void UseDataOf(const std::string& folder) {
    StartTestWindow();
    TestHost::SetExeFolder(folder);
    InitExeFolder();
    TestHost::TakeMessages();
}

struct FaultCase {
    Damage damage;
    // Every sound fails to load or open, so the mixer gives nothing but zeros.
    bool silent;
    // The music files are no OGG Vorbis streams: one message at each opening.
    bool musicReported;
    // Every picture is empty: the frames show no picture at all.
    bool picturesEmpty;
};

const FaultCase FaultCases[] = {
    {Damage::Missing, true, false, true},
    {Damage::Empty, true, true, true},
    {Damage::Half, false, false, false},
    {Damage::Random, true, true, false},
    {Damage::Swapped, true, true, false},
    {Damage::HugeTga, false, false, true},
    {Damage::HugeWave, true, true, false},
};

// Names the case in gtest's listings.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << DamageName(c.damage); }

class FaultMatrix : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultMatrix, EveryScreenPlaysThroughAndFailsAsDesigned) {
    const FaultCase& c = GetParam();
    MakeDamagedData(BuildFolder() + "/data", FaultFolder, c.damage, FaultSeed());
    UseDataOf(FaultFolder);

    const TourResult tour = TourEveryScreen(FaultSeed());
    ASSERT_EQ(tour.musicOpens, 15) << "the tour did not reach every screen";

    const std::vector<TestHost::RecordedMessage> messages = TestHost::TakeMessages();
    for (const TestHost::RecordedMessage& m : messages) {
        EXPECT_EQ(m.caption, "error");
        EXPECT_EQ(m.text, "error could not detect ogg file");
    }
    EXPECT_EQ(int(messages.size()), c.musicReported ? tour.musicOpens : 0)
        << "messages shown for " << tour.musicOpens << " music openings";

    if (c.silent)
        EXPECT_EQ(tour.loudest, 0) << "a sound played although none could be read";
    else
        EXPECT_GT(tour.loudest, 1000) << "the intact or half sounds were not heard";

    if (c.picturesEmpty) {
        for (const Shot& shot : tour.shots)
            EXPECT_EQ(FirstPictureTrace(shot), "") << "a picture was drawn in " << shot.screen;
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, FaultMatrix, ::testing::ValuesIn(FaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return std::string(DamageName(info.param.damage));
                         });

// The headers claim 4 GiB; the file holds a tenth of a second, and that is what plays.
TEST(FaultData, WaveClaimingGigabytesPlaysWhatItHolds) {
    MakeDamagedData(BuildFolder() + "/data", FaultFolder, Damage::HugeWave, FaultSeed());
    UseDataOf(FaultFolder);
    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(ResolveDataPath("data\\audio\\huge.wav"), 100, false, 1));
    sound.SetVolume(100);
    sound.Play();
    std::vector<int16_t> out(2 * HugeWaveFrames);
    TestHost::PullAudio(out.data(), HugeWaveFrames / 2);
    int loudest = 0;
    for (int i = 0; i < HugeWaveFrames; ++i) loudest = std::max(loudest, std::abs(int(out[i])));
    EXPECT_GT(loudest, 1000) << "the samples the file holds were not played";
    EXPECT_TRUE(sound.IsPlaying()) << "stopped before the end of what the file holds";
    TestHost::PullAudio(out.data(), HugeWaveFrames);
    TestHost::PullAudio(out.data(), HugeWaveFrames);
    EXPECT_FALSE(sound.IsPlaying()) << "still playing well past the end of the file";
}

// SDL finds no sound device: every screen runs as usual, silently and without a word.
TEST(NoSoundDevice, EveryScreenRunsSilently) {
    UseDataOf(BuildFolder());
    TestHost::SetAudioAvailable(false);
    const TourResult tour = TourEveryScreen(FaultSeed());
    TestHost::SetAudioAvailable(true);
    EXPECT_EQ(tour.musicOpens, 15) << "the tour did not reach every screen";
    EXPECT_EQ(tour.loudest, 0);
    EXPECT_TRUE(TestHost::TakeMessages().empty()) << "a missing device was reported";
    for (const Shot& shot : tour.shots)
        EXPECT_NE(FirstPictureTrace(shot), "") << shot.screen << " showed no picture";
}

}  // namespace
