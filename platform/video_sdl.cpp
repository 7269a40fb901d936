// The game window, its OpenGL context and its events on SDL2.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <cstring>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/sdl_local.h"
#include "resources/embedded.h"

namespace Platform {
namespace {

SDL_Window* Window = nullptr;
SDL_GLContext Context = nullptr;
Viewport CurrentViewport = {0, 0, 0, 0};
int LogicalWidth = 0;
int LogicalHeight = 0;
bool FullScreen = false;
bool VideoStarted = false;

// Double buffered, colour bits as minimums, no depth, stencil, accumulation or alpha;
// a legacy context, so immediate mode works.
void SetPixelFormatAttributes(bool accelerated) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
    RequestGlProfile();
    if (accelerated) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
}

int FloorDivide(long long numerator, long long denominator) {
    long long q = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
    return static_cast<int>(q);
}

WindowEvent Translate(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return WindowEvent::CloseRequested;
    if (event.type == SDL_WINDOWEVENT) {
        // The start dialog's last events (its focus loss as it closes) may still wait
        // in the queue when the game window opens: they are not the game window's.
        if (Window == nullptr || event.window.windowID != SDL_GetWindowID(Window))
            return WindowEvent::Other;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return WindowEvent::CloseRequested;
        case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent::FocusGained;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowEvent::DrawableChanged;
        default: return WindowEvent::Other;
        }
    }
    return WindowEvent::Other;
}

// Takes the first event that is not input, after taking every input event queued.
// SDL queues each pointer motion as an event of its own, faster than one a frame, so
// a window event or a quit request would otherwise wait behind all of them.
bool TakeWindowEvent(SDL_Event* event) {
    SDL_PumpEvents();
    BeginInputNews();
    TakeQueuedInput();
    return SDL_PeepEvents(event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

}  // namespace

bool IsInvisibleVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

SDL_Surface* DecodeEmbeddedPicture(const char* name) {
    const EmbeddedFile file = FindEmbeddedFile(name);
    if (file.bytes == nullptr) return nullptr;
    return IMG_Load_RW(SDL_RWFromConstMem(file.bytes, static_cast<int>(file.size)), 1);
}

void SetEmbeddedIcon(SDL_Window* window, const char* name) {
    if (SDL_Surface* surface = DecodeEmbeddedPicture(name)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

Viewport LetterboxViewport(int drawableWidth, int drawableHeight, int logicalWidth,
                           int logicalHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0)
        return {0, 0, drawableWidth > 0 ? drawableWidth : 0, drawableHeight > 0 ? drawableHeight : 0};
    long long dw = drawableWidth, dh = drawableHeight, lw = logicalWidth, lh = logicalHeight;
    if (dw * lh <= dh * lw) {
        int height = static_cast<int>(dw * lh / lw);
        return {0, (drawableHeight - height) / 2, drawableWidth, height};
    }
    int width = static_cast<int>(dh * lw / lh);
    return {(drawableWidth - width) / 2, 0, width, drawableHeight};
}

// By the pixel's centre, as the rasteriser samples it: the logical pixel drawn there.
int DrawableToLogical(int drawablePos, int viewportPos, int viewportSize, int logicalSize) {
    if (viewportSize <= 0) return drawablePos;
    return FloorDivide((2LL * (drawablePos - viewportPos) + 1) * logicalSize, 2LL * viewportSize);
}

bool OpenGameWindow(int width, int height, bool fullScreen, const char* title,
                    PixelFormatChoice* choice) {
    if (!VideoStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    VideoStarted = true;
    if (!AcceptsInvisibleWindow() && IsInvisibleVideoDriver()) {
        CloseGameWindow();
        return false;
    }
    LogicalWidth = width;
    LogicalHeight = height;
    FullScreen = fullScreen;
    // The desktop's mode is never changed: full screen covers the display the window
    // opens on at its own resolution.
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (WindowDrawsAtDevicePixels()) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen && WindowTakesFullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int position = SDL_WINDOWPOS_CENTERED;

    SetPixelFormatAttributes(true);
    Window = SDL_CreateWindow(title, position, position, width, height, flags | SDL_WINDOW_OPENGL);
    *choice = PixelFormatChoice::Accelerated;
    if (!Window) {
        SetPixelFormatAttributes(false);
        Window = SDL_CreateWindow(title, position, position, width, height, flags | SDL_WINDOW_OPENGL);
        *choice = PixelFormatChoice::Plain;
    }
    if (!Window) {
        Window = SDL_CreateWindow(title, position, position, width, height, flags);
        *choice = PixelFormatChoice::None;
    }
    if (Window) SetEmbeddedIcon(Window, "icon64.png");
    return Window != nullptr;
}

void SetGameWindowTitle(const char* title) {
    if (Window) SDL_SetWindowTitle(Window, title);
}

void ActivateGameWindow() {
    if (!Window) return;
    SDL_ShowWindow(Window);
    SDL_RaiseWindow(Window);
    TakeInputFocus(Window);
}

bool CreateGameGlContext() {
    if (!Window) return false;
    Context = SDL_GL_CreateContext(Window);
    return Context != nullptr;
}

bool IsGlContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

bool MakeGameGlContextCurrent() {
    return Window && Context && SDL_GL_MakeCurrent(Window, Context) == 0;
}

bool SetSwapIntervalOne() { return Context && SDL_GL_SetSwapInterval(1) == 0; }

void SwapGameWindow() {
    if (!Window || !Context) return;
    BeforeSwap(CurrentViewport);
    SDL_GL_SwapWindow(Window);
}

void CloseGameWindow() {
    if (Context) {
        SDL_GL_MakeCurrent(Window, nullptr);
        SDL_GL_DeleteContext(Context);
        Context = nullptr;
    }
    if (Window) {
        SDL_DestroyWindow(Window);
        Window = nullptr;
    }
    if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    VideoStarted = false;
}

bool GameWindowExists() { return Window != nullptr; }

bool GameWindowHasFocus() {
    if (!Window) return false;
    return HasInputFocus(Window);
}

void MinimiseGameWindow() {
    if (Window) SDL_MinimizeWindow(Window);
}

void RestoreGameFullScreen() {
    if (!Window || !WindowTakesFullScreen()) return;
    if (SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(Window);
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowEvent PollWindowEvent() {
    SDL_Event event;
    if (!TakeWindowEvent(&event)) return WindowEvent::None;
    return Translate(event);
}

WindowEvent WaitWindowEvent() {
    SDL_Event event;
    for (;;) {
        if (TakeWindowEvent(&event)) return Translate(event);
        if (!SDL_WaitEvent(&event)) return WindowEvent::None;
        if (!IsInputEventType(event.type)) return Translate(event);
        NoteInputEvent(event);
    }
}

void ApplyGameViewport() {
    int drawableWidth = LogicalWidth, drawableHeight = LogicalHeight;
    if (Window) SDL_GL_GetDrawableSize(Window, &drawableWidth, &drawableHeight);
    CurrentViewport = LetterboxViewport(drawableWidth, drawableHeight, LogicalWidth, LogicalHeight);
    if (!Context) return;
    glViewport(CurrentViewport.x, CurrentViewport.y, CurrentViewport.width, CurrentViewport.height);
    // The bars outside the viewport are never drawn on: blank them in both buffers.
    if (CurrentViewport.width != drawableWidth || CurrentViewport.height != drawableHeight) {
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glClearColor(0, 0, 0, 1);
        glDrawBuffer(GL_FRONT_AND_BACK);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawBuffer(GL_BACK);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
    }
}

Viewport CurrentGameViewport() { return CurrentViewport; }

int GameLogicalWidth() { return LogicalWidth; }

int GameLogicalHeight() { return LogicalHeight; }

bool GameWindowIsFullScreen() { return FullScreen; }

SDL_Window* GameSdlWindow() { return Window; }

}  // namespace Platform
