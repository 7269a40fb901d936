// A bare SDL2 + WebGL page for the browser benchmark, the leanest the two allow: one window, one textured quad a frame drawn with WebGL's own shaders, the browser's animation frames as its loop; no engine, no GL emulation, no threads.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

SDL_Window* Window = nullptr;
GLint AngleUniform = -1;
float Angle = 0;

GLuint Shader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    Angle += 1;
    glClear(GL_COLOR_BUFFER_BIT);
    glUniform1f(AngleUniform, Angle * 3.14159265f / 180.0f);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    SDL_GL_SwapWindow(Window);
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    Window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!Window || !SDL_GL_CreateContext(Window)) return 1;

    const GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER,
        "attribute vec2 corner; uniform float angle; varying vec2 at;"
        "void main() { at = corner * 0.5 + 0.5; float c = cos(angle), s = sin(angle);"
        "vec2 p = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y) * 128.0;"
        "gl_Position = vec4(p.x / 320.0, p.y / 240.0, 0.0, 1.0); }"));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER,
        "precision mediump float; uniform sampler2D picture; varying vec2 at;"
        "void main() { gl_FragColor = texture2D(picture, at); }"));
    glBindAttribLocation(program, 0, "corner");
    glLinkProgram(program);
    glUseProgram(program);
    AngleUniform = glGetUniformLocation(program, "angle");

    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    std::vector<uint8_t> texels(256 * 256 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>(i * 7);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The browser's animation frames pace it, as the game's cap waits for them.
    emscripten_set_main_loop(Frame, 0, true);
}
