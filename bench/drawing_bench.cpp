// Drawing cost: one frame of a background and 30 sprites through the engine, against the same GL calls issued bare.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/graphics.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_pictures.h"

namespace {

constexpr int Sprites = 30;
constexpr int SpriteSide = 64;
constexpr int BackgroundSide = 256;

// 97 shares no factor with 560, nor 61 with 400, so the 30 sprites all get different places:
// sprite 7 lands at (119, 27). The largest results, 559 and 399, leave room for a 64-pixel side
// inside 640 by 480, so no sprite is clipped. Both loops take their positions from here, which
// keeps the covered pixels equal.
int SpriteX(int i) { return (i * 97) % 560; }
int SpriteY(int i) { return (i * 61) % 400; }

// A 32-bit TGA of one colour with a soft alpha ramp, so blending has work to do.
TestPicture RampPicture(int side) {
    // The casts hold for sides up to 256, where x and side - 1 - y still fit a byte. Alpha starts
    // at 0 in the left column and stops short of 255: the last column of a 64-pixel side gets 255
    // * 63 / 64 = 251.
    return MakePicture(side, side, [side](int x, int y) {
        return Rgba{180, static_cast<uint8_t>(side - 1 - y), static_cast<uint8_t>(x),
                    static_cast<uint8_t>(255 * x / side)};
    });
}

struct EnginePictures {
    KGraphic background;
    KGraphic sprite;
    EnginePictures() {
        // The window comes first because loading a picture into a texture needs a current GL
        // context. The scratch folder lives only as long as this constructor, so both pictures are
        // loaded before it ends.
        StartTestWindow();
        const ScratchFolder folder;
        const std::string backgroundPath = folder.Path("background.tga");
        const std::string spritePath = folder.Path("sprite.tga");
        WriteTga(backgroundPath, RampPicture(BackgroundSide), 32);
        WriteTga(spritePath, RampPicture(SpriteSide), 32);
        background.SetRepeat(true);
        background.LoadPicture(backgroundPath.c_str());
        sprite.LoadPicture(spritePath.c_str());
    }
};

void EngineFrame(benchmark::State& state) {
    // The library calls this function several times, to settle the iteration count and for each
    // repetition. The static loads the pictures on the first call only, before the timed loop
    // starts.
    static EnginePictures pictures;
    float angle = 0;
    for (auto _ : state) {
        ResetView();
        pictures.background.DrawRotated(-256, -256, 1024, 1024, 2, angle += 0.1f);
        for (int i = 0; i < Sprites; ++i)
            pictures.sprite.DrawPartBlended(0, 0, SpriteSide, SpriteSide,
                                            static_cast<int16_t>(SpriteX(i)),
                                            static_cast<int16_t>(SpriteY(i)));
        // Waits until GL has carried out the frame, so the time covers the drawing and not just
        // the queueing of calls.
        glFinish();
    }
}

GLuint BareTexture(int side, bool repeat) {
    std::vector<unsigned char> texels(static_cast<size_t>(side) * side * 4, 128);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete, so the filter must be set.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP);
    return name;
}

// The calls the engine issues for the same frame, written out by hand.
void BareFrame(benchmark::State& state) {
    // The textures below need a current context when their statics are first initialised.
    StartTestWindow();
    static const GLuint background = BareTexture(BackgroundSide, true);
    static const GLuint sprite = BareTexture(SpriteSide, false);
    float angle = 0;
    for (auto _ : state) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 640, 0, 480, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(320, 240, 0);
        // This turn by 0, the scale by 1 and the last move by 0 change nothing in the picture, but
        // their calls are part of the cost being compared.
        glRotatef(0, 0, 0, 1);
        glScalef(1, 1, 1);
        glTranslatef(-320, -240, 0);
        glTranslatef(0, 0, 0);
        glDisable(GL_DEPTH_TEST);

        // The sprite loop leaves blending on, so from the second frame the background would be
        // blended without this.
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, background);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // The centre of the engine's square: -256 + 512 = 256 across, and 480 - 256 = 224 up,
        // since GL counts y from the bottom here.
        glTranslatef(256, 224, 0);
        glRotatef(angle += 0.1f, 0, 0, 1);
        glBegin(GL_QUADS);
        // Coordinates up to 2 lay the texture twice each way, which relies on GL_REPEAT.
        glTexCoord2f(2, 2);
        glVertex3f(-512, 512, 0);
        glTexCoord2f(2, 0);
        glVertex3f(-512, -512, 0);
        glTexCoord2f(0, 0);
        glVertex3f(512, -512, 0);
        glTexCoord2f(0, 2);
        glVertex3f(512, 512, 0);
        glEnd();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();

        for (int i = 0; i < Sprites; ++i) {
            // Sprite 1 has y = 61 from the top, so its quad spans 419 down to 355.
            const GLint left = SpriteX(i), top = 480 - SpriteY(i);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glPushMatrix();
            glEnable(GL_TEXTURE_2D);
            glDisable(0x84F5);
            glBindTexture(GL_TEXTURE_2D, sprite);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex3i(left, top, 0);
            glTexCoord2f(0, 1);
            glVertex3i(left, top - SpriteSide, 0);
            glTexCoord2f(1, 1);
            glVertex3i(left + SpriteSide, top - SpriteSide, 0);
            glTexCoord2f(1, 0);
            glVertex3i(left + SpriteSide, top, 0);
            glEnd();
            glPopMatrix();
        }
        glFinish();
    }
}

// Prints the engine's time per frame over the bare loop's after the usual table, each
// the best of its repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates such as the standard deviation arrive as runs too, and one of those could
            // pass for the best time.
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string& name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            // The count test comes first because times[name] would insert a 0 that no time could
            // beat.
            if (!times.count(name) || time < times[name]) times[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A benchmark filter on the command line can leave one of the two out, and then no ratio
        // is printed.
        if (times.count("EngineFrame") && times.count("BareFrame") && times["BareFrame"] > 0)
            std::printf("engine / bare frame time: %.3f\n", times["EngineFrame"] / times["BareFrame"]);
    }

private:
    std::map<std::string, double> times;
};

// Both benchmarks keep the same unit, because the ratio divides their adjusted times directly.
BENCHMARK(BareFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the run can be given RatioReporter.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
