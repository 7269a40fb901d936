// The game window, its OpenGL context, the window procedure and the quit flag.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/window/window.h"

#include <GL/gl.h>

#include <cctype>
#include <cstring>
#include <string>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/timing/timing.h"
#include "platform/video.h"

namespace {

int16_t Width = 0;
int16_t Height = 0;
int16_t ColourBits = 0;
bool IsFullScreen = false;
bool QuitRequested = false;
bool SwapControlAvailable = false;
bool TextureRectangleAvailable = false;
bool HardwareAccelerated = false;
Platform::PixelFormatChoice PixelFormat = Platform::PixelFormatChoice::None;

// The pixel format index of the attempt that succeeded, 0 for none.
int ChooseGamePixelFormat() {
    switch (PixelFormat) {
    case Platform::PixelFormatChoice::Accelerated:
        HardwareAccelerated = true;
        return 1;
    case Platform::PixelFormatChoice::Plain:
        HardwareAccelerated = false;
        return 2;
    case Platform::PixelFormatChoice::None:
        break;
    }
    HardwareAccelerated = false;
    ReportError(N_("Could not initialize openGL"), N_("Please install your video drivers"));
    return 0;
}

bool CreateGlContext() {
    if (ChooseGamePixelFormat() == 0) {
        // "fixel" is the system's own wording.
        // TRANSLATORS: "fixel" stands for "pixel": the pixel format of the game window.
        ReportError(N_("Could not select fixel format"), N_("OpenGl error : video drivers probably missing."));
        return false;
    }
    if (!Platform::CreateGameGlContext()) {
        ReportError(N_("Could not create openGL Context"), N_("OpenGl error"));
        return false;
    }
    if (!Platform::MakeGameGlContextCurrent()) {
        ReportError(N_("Could not make  openGL Context"), N_("OpenGl error"));
        return false;
    }
    return true;
}

bool Contains(const char* text, const char* part) {
    return text && std::strstr(text, part) != nullptr;
}

std::string LowerCaseString(const GLubyte* text) {
    std::string lower = text ? reinterpret_cast<const char*>(text) : "";
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

void ProbeExtensions() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions) {
        // All three name the same rectangle target, 0x84F5.
        TextureRectangleAvailable = Contains(extensions, "GL_EXT_texture_rectangle") ||
                                    Contains(extensions, "GL_NV_texture_rectangle") ||
                                    Contains(extensions, "GL_ARB_texture_rectangle");
    }
    // Swap control is whatever the driver accepts; PresentFrame asks again every frame.
    SwapControlAvailable = Platform::SetSwapIntervalOne();
}

// The system's generic software renderers: Windows' own, and Mesa's.
void TestRenderer() {
    std::string vendor = LowerCaseString(glGetString(GL_VENDOR));
    std::string renderer = LowerCaseString(glGetString(GL_RENDERER));
    if (vendor.find("microsoft corporation") != std::string::npos ||
        renderer.find("gdi generic") != std::string::npos ||
        renderer.find("llvmpipe") != std::string::npos ||
        renderer.find("softpipe") != std::string::npos ||
        renderer.find("swrast") != std::string::npos)
        HardwareAccelerated = false;
}

}  // namespace

GameWindow::GameWindow() {
    IsFullScreen = false;
    QuitRequested = false;
    InitClock();
}

bool CreateGameWindow(int16_t width, int16_t height, int16_t colourBits, bool windowed,
                      const char* title) {
    Width = width;
    Height = height;
    ColourBits = colourBits;
    // No context exists yet: this first SetScreenSize only stores the sizes; the second
    // one below, with the context current, sets the GL state.
    SetScreenSize(width, height, colourBits);

    if (!windowed) {
        IsFullScreen = true;
        SetFullScreenMode(width, height, colourBits);
    } else {
        IsFullScreen = false;
        if (colourBits != -1) SetFullScreenMode(-1, -1, colourBits);
    }

    if (!Platform::OpenGameWindow(width, height, IsFullScreen, title, &PixelFormat)) return false;

    SetWindowTitle(title);
    Platform::ActivateGameWindow();
    InitKeyboard();

    bool created = CreateGlContext();
    if (!created) return false;

    ProbeExtensions();
    SetScreenSize(width, height, colourBits);
    InitKeyboard();
    InitExeFolder();

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PresentFrame(true);

    TestRenderer();

    ResetView();
    InitViewport(width, height);
    // In full screen the logical screen is letterboxed into the display.
    Platform::ApplyGameViewport();
    return created;
}

void DestroyGameWindow() {
    ShowMouse();
    Platform::CloseGameWindow();
    RestoreDisplayMode();
    QuitRequested = true;
}

bool IsQuitRequested() { return QuitRequested; }

void RequestQuit() { QuitRequested = true; }

namespace {

// The window procedure.
void GameWindowProc(Platform::WindowEvent event) {
    switch (event) {
    case Platform::WindowEvent::CloseRequested:
        // The window stays; the main loop ends instead.
        QuitRequested = true;
        break;
    case Platform::WindowEvent::FocusLost:
        if (IsFullScreen && Platform::GameWindowExists()) {
            RestoreDisplayMode();
            Platform::MinimiseGameWindow();
        }
        break;
    case Platform::WindowEvent::FocusGained:
        if (IsFullScreen && Platform::GameWindowExists())
            SetFullScreenMode(Width, Height, ColourBits);
        break;
    case Platform::WindowEvent::DrawableChanged:
        if (Platform::GameWindowExists()) Platform::ApplyGameViewport();
        break;
    case Platform::WindowEvent::None:
    case Platform::WindowEvent::Other:
        break;
    }
}

}  // namespace

void PumpOneMessage() { GameWindowProc(Platform::PollWindowEvent()); }

void WaitForOneMessage() { GameWindowProc(Platform::WaitWindowEvent()); }

bool IsGameWindowForeground() { return Platform::GameWindowHasFocus(); }

bool IsGameWindowAlive() { return Platform::GameWindowExists(); }

bool IsSwapControlAvailable() { return SwapControlAvailable; }

bool IsHardwareAccelerated() { return HardwareAccelerated; }

bool IsTextureRectangleAvailable() { return TextureRectangleAvailable; }

void SetTextureRectangleAvailable(bool available) { TextureRectangleAvailable = available; }

void SetWindowTitle(const char* title) { Platform::SetGameWindowTitle(title); }

bool SetFullScreenMode(int16_t width, int16_t height, int16_t) {
    // Only the game's own full-screen window is put back: a positive size asks for the
    // game's mode, anything else only for a colour depth, which has no effect here.
    if (width > 0 && height > 0 && IsFullScreen) Platform::RestoreGameFullScreen();
    return true;
}

// The desktop's mode is never changed, so it is given back at every moment.
void RestoreDisplayMode() {}
