// SDL helpers the platform's own files share; only platform/ includes this.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace Platform {

// SDL falls back to its offscreen and dummy drivers when no display answers; a window
// there is one nobody sees.
bool IsInvisibleVideoDriver();
// The desktop's foreground is the window with the keyboard focus; a browser's is a
// visible tab.
bool IsWindowInForeground(SDL_Window* window);
// The GL profile the game's context asks for, after SDL_GL_ResetAttributes: the
// desktop's compatibility profile; a browser keeps the reset's OpenGL ES 2, which is
// WebGL 1, with emcc's emulation of the fixed-function calls on top.
void RequestGlProfile();
// Whether the game's own window may cover the screen. A browser grants full screen to
// a page on a click only: the page asks for it on the start form's Ok, and its canvas
// is scaled there, so the window itself never does.
bool WindowTakesFullScreen();
// The picture built into the program under `name`, decoded into a new surface that
// the caller frees; null when it is missing or cannot be decoded.
SDL_Surface* DecodeEmbeddedPicture(const char* name);
// What the input queue told between two event pumps, for the polled mouse: each pump
// calls BeginInputNews, then NoteInputEvent for every input event it takes.
void BeginInputNews();
void NoteInputEvent(const SDL_Event& event);
// Gives the window the built-in picture `name` as its icon; nothing happens without it.
void SetEmbeddedIcon(SDL_Window* window, const char* name);

}  // namespace Platform
