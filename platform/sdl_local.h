// SDL helpers the platform's own files share; only platform/ includes this.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace Platform {

struct MouseState;

// SDL falls back to its offscreen and dummy drivers when no display answers; a window
// there is one nobody sees.
bool IsInvisibleVideoDriver();
// The picture built into the program under `name`, decoded into a new surface that
// the caller frees; null when it is missing or cannot be decoded.
SDL_Surface* DecodeEmbeddedPicture(const char* name);
// The mouse, the keys and the touch screen are polled: SDL keeps their state current.
// Their events only tell the polled mouse of presses between two pumps and of which
// device moved last: each pump calls BeginInputNews, then TakeQueuedInput, which
// takes every queued input event through NoteInputEvent. The mouse takes them as
// well whenever it is read, since a browser changes the state and queues the events
// as they come, between two pumps: the state and what the events told stay in step.
bool IsInputEventType(unsigned type);
void BeginInputNews();
void TakeQueuedInput();
void NoteInputEvent(const SDL_Event& event);
// What the queued events add to a mouse just read from its polled state: the count of
// presses, and a press that ended before any pump saw it down. Both backends' mouse
// reads call it.
void AddQueuedPresses(MouseState* mouse);
// Gives the window the built-in picture `name` as its icon; nothing happens without it.
void SetEmbeddedIcon(SDL_Window* window, const char* name);
// The game window, for the platform files that need an owner or a target; null when none.
SDL_Window* GameSdlWindow();

}  // namespace Platform
