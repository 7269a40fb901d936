// The start dialog's own small window on SDL2: a plain desktop dialog drawn with SDL's 2D renderer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/sdl_local.h"

namespace Platform {

namespace {

// Shows the start dialog's window and turns SDL events into dialog events. The display is opened
// first, then the window; DrawDialog keeps a copy of the controls' looks and paints them, and
// WaitDialogEvent blocks for input, repainting from that copy when the window is exposed. All
// painting goes through one renderer and a cache of decoded pictures, both of which last until
// CloseDialogWindow. Callers count rows from below the caption bar, so painting adds CaptionHeight
// and mouse events subtract it.
struct Colour {
    Uint8 r, g, b;
};

constexpr Colour Background = {0xF0, 0xF0, 0xF0};
constexpr Colour Frame = {0x70, 0x70, 0x70};
constexpr Colour CaptionFace = {0xD3, 0xDE, 0xEC};
constexpr Colour CaptionLine = {0xA4, 0xB6, 0xCE};
constexpr Colour ButtonFace = {0xE1, 0xE1, 0xE1};
constexpr Colour ButtonBorder = {0xAD, 0xAD, 0xAD};
constexpr Colour HotFace = {0xE5, 0xF1, 0xFB};
constexpr Colour Accent = {0x00, 0x78, 0xD7};
constexpr Colour PressedFace = {0xCC, 0xE4, 0xF7};
constexpr Colour PressedBorder = {0x00, 0x54, 0x99};
constexpr Colour BoxFace = {0xFF, 0xFF, 0xFF};
constexpr Colour BoxBorder = {0x33, 0x33, 0x33};
constexpr Colour Ink = {0x1E, 0x1E, 0x1E};
constexpr Colour GreyBorder = {0xBF, 0xBF, 0xBF};
constexpr Colour GreyInk = {0x9D, 0x9D, 0x9D};
// A disabled control's lettering, drawn faint.
constexpr Uint8 GreyLettering = 0x60;

// The caption bar's height, the classic 96-dpi caption.
constexpr int CaptionHeight = 19;
// DrawCheckMark and DrawRadioDot use fixed offsets that fit a box of 13 pixels: the dot covers 4
// to 8, centred on pixel 6 of 0 to 12. Another size needs new offsets there.
constexpr int CheckBoxSize = 13;
constexpr int CheckBoxTextGap = 5;

// One cache entry. The name is kept as a pointer, not copied, so the string must stay valid until
// CloseDialogWindow empties the cache.
struct Picture {
    const char* name;
    SDL_Texture* texture;  // null when the file is missing or cannot be decoded
    int width, height;
};

// Both are null while no window is open; the drawing helpers use Renderer without a test.
SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
// The caller's pointer, read again at every repaint, so the string must live as long as the
// window.
const char* CaptionImage = nullptr;
bool CaptionRightToLeft = false;
std::vector<Picture> Pictures;
// What was drawn last, to draw again when the window is exposed.
std::vector<DialogControlLook> LastLooks;

void SetColour(Colour c) { SDL_SetRenderDrawColor(Renderer, c.r, c.g, c.b, 0xFF); }

void Fill(int x, int y, int w, int h, Colour c) {
    SetColour(c);
    const SDL_Rect rect = {x, y, w, h};
    SDL_RenderFillRect(Renderer, &rect);
}

// The border lies inside the w by h rectangle, so it covers the outer pixels of a Fill of the same
// size.
void Outline(int x, int y, int w, int h, Colour c) {
    SetColour(c);
    const SDL_Rect rect = {x, y, w, h};
    SDL_RenderDrawRect(Renderer, &rect);
}

// The dotted focus rectangle of a desktop dialog: every other pixel.
void FocusRing(int x, int y, int w, int h) {
    std::vector<SDL_Point> dots;
    // Opposite sides get their dots at the same offsets: a width of 10 puts them at 0, 2, 4, 6 and
    // 8 on the top and the bottom row. A width or height of 0 or less adds none.
    for (int i = 0; i < w; i += 2) {
        dots.push_back({x + i, y});
        dots.push_back({x + i, y + h - 1});
    }
    for (int j = 0; j < h; j += 2) {
        dots.push_back({x, y + j});
        dots.push_back({x + w - 1, y + j});
    }
    SetColour(Ink);
    SDL_RenderDrawPoints(Renderer, dots.data(), static_cast<int>(dots.size()));
}

// Decodes a picture on its first use and answers from the cache afterwards. A failure is cached
// too, with a null texture, so a missing file is not looked for at every repaint. The result is a
// copy because a later push_back may move the vector's entries. name must not be null, as strcmp
// reads it.
Picture FindPicture(const char* name) {
    for (const Picture& picture : Pictures) {
        if (std::strcmp(picture.name, name) == 0) return picture;
    }
    Picture picture = {name, nullptr, 0, 0};
    if (SDL_Surface* surface = Platform::DecodeEmbeddedPicture(name)) {
        picture.texture = SDL_CreateTextureFromSurface(Renderer, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        // The texture has its own copy of the pixels, so the surface can go at once.
        SDL_FreeSurface(surface);
    }
    if (picture.texture != nullptr) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    Pictures.push_back(picture);
    return picture;
}

void Blit(const Picture& picture, int x, int y, bool enabled = true) {
    if (picture.texture == nullptr) return;
    const SDL_Rect rect = {x, y, picture.width, picture.height};
    // Set on every call because the cached texture is shared: the faint setting of a disabled
    // control would otherwise stick to the next one drawn with the same picture.
    SDL_SetTextureAlphaMod(picture.texture, enabled ? 0xFF : GreyLettering);
    SDL_RenderCopy(Renderer, picture.texture, nullptr, &rect);
}

void DrawPushButton(const DialogControlLook& look, int x, int y) {
    const int w = look.rect.w;
    const int h = look.rect.h;
    Colour face = ButtonFace;
    Colour border = ButtonBorder;
    // Pressed wins over hot, and hot over default. The default button keeps its second, inner
    // border in every state.
    if (look.pressed) {
        face = PressedFace;
        border = PressedBorder;
    } else if (look.hot) {
        face = HotFace;
        border = Accent;
    } else if (look.isDefault) {
        border = Accent;
    }
    Fill(x, y, w, h, face);
    Outline(x, y, w, h, border);
    if (look.isDefault) Outline(x + 1, y + 1, w - 2, h - 2, Accent);
    const Picture text = FindPicture(look.imageName);
    // Centred in both directions: lettering 40 wide on a button 75 wide starts 17 pixels in. A
    // picture that failed to decode has size 0 and Blit skips it.
    Blit(text, x + (w - text.width) / 2, y + (h - text.height) / 2);
    if (look.focused) FocusRing(x + 3, y + 3, w - 6, h - 6);
}

void DrawCheckMark(int x, int y, Colour ink) {
    SetColour(ink);
    // The tick is drawn twice, the second time one pixel lower, which makes its strokes two pixels
    // high.
    for (int thick = 0; thick < 2; ++thick) {
        SDL_RenderDrawLine(Renderer, x + 3, y + 6 + thick, x + 5, y + 8 + thick);
        SDL_RenderDrawLine(Renderer, x + 5, y + 8 + thick, x + 9, y + 3 + thick);
    }
}

// A radio button's box is round: its square's corners cut, and a round dot when checked.
void DrawRadioBox(int x, int y, Colour face, Colour border) {
    const int s = CheckBoxSize;
    Fill(x + 1, y + 1, s - 2, s - 2, face);
    SetColour(border);
    // With s = 13 each straight side runs from pixel 4 to 8, and three points on the diagonal,
    // such as (1, 3), (2, 2) and (3, 1), join it to the next side.
    SDL_RenderDrawLine(Renderer, x + 4, y, x + s - 5, y);
    SDL_RenderDrawLine(Renderer, x + 4, y + s - 1, x + s - 5, y + s - 1);
    SDL_RenderDrawLine(Renderer, x, y + 4, x, y + s - 5);
    SDL_RenderDrawLine(Renderer, x + s - 1, y + 4, x + s - 1, y + s - 5);
    const SDL_Point corners[] = {{x + 1, y + 3}, {x + 2, y + 2}, {x + 3, y + 1}, {x + s - 4, y + 1},
                                 {x + s - 3, y + 2}, {x + s - 2, y + 3}, {x + 1, y + s - 4}, {x + 2, y + s - 3},
                                 {x + 3, y + s - 2}, {x + s - 4, y + s - 2}, {x + s - 3, y + s - 3},
                                 {x + s - 2, y + s - 4}};
    SDL_RenderDrawPoints(Renderer, corners, static_cast<int>(sizeof(corners) / sizeof(corners[0])));
}

void DrawRadioDot(int x, int y, Colour ink) {
    Fill(x + 5, y + 4, 3, 5, ink);
    Fill(x + 4, y + 5, 5, 3, ink);
}

// A check box or a radio button. Mirrored, the box stands at the control's right and
// the lettering ends beside it.
void DrawBoxControl(const DialogControlLook& look, int x, int y) {
    const bool round = look.kind == DialogControlKind::RadioButton;
    const int boxX = look.rightToLeft ? x + look.rect.w - CheckBoxSize : x;
    const int boxY = y + (look.rect.h - CheckBoxSize) / 2;
    const Colour face = look.pressed ? PressedFace : BoxFace;
    Colour border = look.hot || look.pressed ? Accent : BoxBorder;
    // Comes after the hot and pressed choice, so a disabled control has a grey border even under
    // the mouse.
    if (!look.enabled) border = GreyBorder;
    const Colour ink = look.enabled ? Ink : GreyInk;
    if (round) {
        DrawRadioBox(boxX, boxY, face, border);
        if (look.checked) DrawRadioDot(boxX, boxY, ink);
    } else {
        Fill(boxX, boxY, CheckBoxSize, CheckBoxSize, face);
        Outline(boxX, boxY, CheckBoxSize, CheckBoxSize, border);
        if (look.checked) DrawCheckMark(boxX, boxY, ink);
    }
    const Picture text = FindPicture(look.imageName);
    // What the box and the gap leave for the lettering. In a mirrored control 200 wide the box
    // starts at 187 and the room is 182, so lettering 100 wide runs from 82 to 182, 5 pixels short
    // of the box. Unmirrored, it starts at 18.
    const int room = look.rect.w - CheckBoxSize - CheckBoxTextGap;
    const int roomX = look.rightToLeft ? x : x + CheckBoxSize + CheckBoxTextGap;
    const int textX = look.rightToLeft ? roomX + room - text.width : roomX;
    const int textY = y + (look.rect.h - text.height) / 2;
    Blit(text, textX, textY, look.enabled);
    if (!look.focused) return;
    // Around the lettering, as a check box does; around the box of a radio button that
    // has none, and around the lettering's place of a check box that lacks its picture.
    if (text.texture != nullptr)
        FocusRing(textX - 2, textY - 1, text.width + 4, text.height + 2);
    else if (round)
        FocusRing(boxX - 2, boxY - 2, CheckBoxSize + 4, CheckBoxSize + 4);
    else
        FocusRing(roomX - 2, y + 2, room, look.rect.h - 4);
}

// At the start of its rectangle: its left, or its right when mirrored.
void DrawLabel(const DialogControlLook& look, int x, int y) {
    const Picture text = FindPicture(look.imageName);
    // Mirrored, lettering 50 wide in a rectangle of 120 starts 70 pixels in and ends at the right
    // edge.
    const int textX = look.rightToLeft ? x + look.rect.w - text.width : x;
    Blit(text, textX, y + (look.rect.h - text.height) / 2, look.enabled);
}

// Repaints the whole window from CaptionImage and LastLooks, so it can run at any time while the
// window is open. Before the first DrawDialog there are no looks, and the result is an empty
// dialog with its caption.
void Render() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(Window, &width, &height);
    Fill(0, 0, width, height, Background);
    Fill(0, 0, width, CaptionHeight, CaptionFace);
    Fill(0, CaptionHeight - 1, width, 1, CaptionLine);
    const Picture caption = FindPicture(CaptionImage);
    Blit(caption, CaptionRightToLeft ? width - 6 - caption.width : 6, (CaptionHeight - caption.height) / 2);
    // Drawn after the caption bar, whose fill would otherwise cover the frame's top and upper
    // sides.
    Outline(0, 0, width, height, Frame);
    for (const DialogControlLook& look : LastLooks) {
        const int x = look.rect.x;
        const int y = look.rect.y + CaptionHeight;
        switch (look.kind) {
        case DialogControlKind::Picture:
            Blit(FindPicture(look.imageName), x, y);
            break;
        case DialogControlKind::Label:
            DrawLabel(look, x, y);
            break;
        case DialogControlKind::CheckBox:
        case DialogControlKind::RadioButton:
            DrawBoxControl(look, x, y);
            break;
        case DialogControlKind::PushButton:
            DrawPushButton(look, x, y);
            break;
        }
    }
    SDL_RenderPresent(Renderer);
}

// Tells SDL which part of the window drags it. Rows 0 to 18 do; row 19 is the first client row,
// which MouseEvent reports as y = 0.
SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* point, void*) {
    return point->y < CaptionHeight ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

// Other also serves as a filter: WaitDialogEvent drops the presses and releases of keys that map
// to it.
DialogKey KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_TAB:
        return DialogKey::Tab;
    case SDLK_SPACE:
        return DialogKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return DialogKey::Enter;
    case SDLK_ESCAPE:
        return DialogKey::Escape;
    case SDLK_UP:
        return DialogKey::Up;
    case SDLK_DOWN:
        return DialogKey::Down;
    case SDLK_LEFT:
        return DialogKey::Left;
    case SDLK_RIGHT:
        return DialogKey::Right;
    default:
        return DialogKey::Other;
    }
}

// Over the caption bar y comes out negative, which places the mouse above the client area.
DialogEvent MouseEvent(DialogEventKind kind, int x, int y) {
    return {kind, x, y - CaptionHeight, DialogKey::Other, false};
}

DialogEvent KeyEvent(DialogEventKind kind, const SDL_KeyboardEvent& key) {
    return {kind, 0, 0, KeyOf(key.keysym.sym), (key.keysym.mod & KMOD_SHIFT) != 0};
}

}  // namespace

int DialogCaptionHeight() { return CaptionHeight; }

bool OpenDialogDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool shown = !Platform::IsInvisibleVideoDriver() && SDL_GetNumVideoDisplays() > 0;
    // Balances the successful start above. When the display can be used it stays started, for the
    // dialog and later the game window.
    if (!shown) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

// SDL lists the primary display first.
DialogRect DialogScreenBounds() {
    // Stays all zero when SDL cannot give the bounds, and that is then the answer.
    SDL_Rect bounds = {0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &bounds);
    return {bounds.x, bounds.y, bounds.w, bounds.h};
}

bool OpenDialogWindow(const char* caption, const char* captionImage, bool rightToLeft, int x, int y,
                      int width, int height) {
    // Closing the only window must not turn into a quit request: only a signal does.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Created hidden, so that the hit test and the icon are in place before the window appears.
    Window = SDL_CreateWindow(caption, x, y, width, height,
                              SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (Window != nullptr) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    // Covers both failures, as without a window no renderer is made. It relies on Renderer being
    // null beforehand, which CloseDialogWindow sees to.
    if (Renderer == nullptr) {
        CloseDialogWindow();
        return false;
    }
    CaptionImage = captionImage;
    CaptionRightToLeft = rightToLeft;
    SDL_SetWindowHitTest(Window, HitTest, nullptr);
    Platform::SetEmbeddedIcon(Window, "icon32.png");
    SDL_ShowWindow(Window);
    // Raised, the window manager gives it the keyboard. Taking the focus by force
    // would leave the display without any focus once the dialog is gone, and the game
    // window would then wait in the background for it.
    SDL_RaiseWindow(Window);
    return true;
}

DialogEvent WaitDialogEvent() {
    for (;;) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) continue;
        switch (event.type) {
        case SDL_MOUSEMOTION:
            return MouseEvent(DialogEventKind::MouseMove, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
            // Leaves the switch but not the loop: other buttons are swallowed and the wait goes
            // on.
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // Held, the button keeps the mouse, so that a release outside the window
            // still arrives.
            SDL_CaptureMouse(SDL_TRUE);
            return MouseEvent(DialogEventKind::MouseDown, event.button.x, event.button.y);
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            SDL_CaptureMouse(SDL_FALSE);
            return MouseEvent(DialogEventKind::MouseUp, event.button.x, event.button.y);
        case SDL_KEYDOWN:
            if (KeyOf(event.key.keysym.sym) == DialogKey::Other) break;
            return KeyEvent(DialogEventKind::KeyDown, event.key);
        case SDL_KEYUP:
            if (KeyOf(event.key.keysym.sym) == DialogKey::Other) break;
            return KeyEvent(DialogEventKind::KeyUp, event.key);
        case SDL_QUIT:
            return {DialogEventKind::Terminate, 0, 0, DialogKey::Other, false};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                return {DialogEventKind::Close, 0, 0, DialogKey::Other, false};
            // Reported as a move to a point outside the client area, (-1, -20) after the caption
            // is taken off, so that the mouse no longer counts as over a control at the edge.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE)
                return MouseEvent(DialogEventKind::MouseMove, -1, -1);
            // Handled here without returning: the caller does not hear of it and need not draw
            // again.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Render();
            break;
        default:
            break;
        }
    }
}

// Copies the looks but not the strings behind imageName, which must stay valid because a repaint
// may read them at any later wait.
void DrawDialog(const DialogControlLook* controls, int count) {
    LastLooks.assign(controls, controls + count);
    Render();
}

// Also cleans up a half-opened window for OpenDialogWindow, hence the null tests. The textures go
// first, since they belong to the renderer and cannot be used after it; the renderer goes before
// its window.
void CloseDialogWindow() {
    for (const Picture& picture : Pictures) {
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
    }
    Pictures.clear();
    LastLooks.clear();
    if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
    if (Window != nullptr) SDL_DestroyWindow(Window);
    // Nulled so that a second call does nothing to them and a later OpenDialogWindow can tell
    // failure by Renderer.
    Renderer = nullptr;
    Window = nullptr;
    // Gives SDL its usual behaviour back, where closing the last window asks the program to quit.
    SDL_ResetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
}

}  // namespace Platform
