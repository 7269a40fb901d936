// A bare SDL2 + WebGL page for the browser benchmark: one window, one textured quad a frame, the same frame cap and the same link options as the game's page, no engine.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <emscripten.h>

#include <cstdint>
#include <vector>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window || !SDL_GL_CreateContext(window)) return 1;

    std::vector<uint8_t> texels(256 * 256 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>(i * 7);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);

    Uint32 lastFrameEnd = SDL_GetTicks();
    for (float angle = 0;; angle += 1) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(320, 240, 0);
        glRotatef(angle, 0, 0, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex2f(-128, -128);
        glTexCoord2f(1, 0); glVertex2f(128, -128);
        glTexCoord2f(1, 1); glVertex2f(128, 128);
        glTexCoord2f(0, 1); glVertex2f(-128, 128);
        glEnd();
        SDL_GL_SwapWindow(window);
        // The game's frame cap: at least 14 ms from one frame end to the next, the
        // waiting time handed to the page.
        Uint32 waited;
        bool gaveTurn = false;
        while ((waited = SDL_GetTicks() - lastFrameEnd) < 14) {
            emscripten_sleep(14 - waited);
            gaveTurn = true;
        }
        if (!gaveTurn) emscripten_sleep(0);
        lastFrameEnd = SDL_GetTicks();
    }
}
