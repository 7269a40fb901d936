// Pictures as OpenGL textures, the 2D view and every drawing operation.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How a picture draw flips its source rectangle on screen: MirrorX swaps left and
// right, MirrorY top and bottom.
enum Mirror : uint8_t {
    MirrorNone = 0,
    MirrorX = 1,
    MirrorY = 2,
    MirrorXY = 3,
};

// One picture file in one OpenGL texture. Create and use it only on the main thread
// with the game window's context current. GL enums are held as plain integers so
// that callers need no GL header.
class KGraphic {
public:
    KGraphic();
    ~KGraphic();
    KGraphic(const KGraphic&) = delete;
    KGraphic& operator=(const KGraphic&) = delete;

    // Replaces what the object held. False only when the path names no known
    // picture format; a file that cannot be read, a picture whose texture would take
    // more than 64 MiB and one whose memory cannot be had give an empty picture and
    // true. Never throws. The defaults keep the file's colours and its alpha channel.
    bool LoadPicture(const char* path, bool trueColour = true, bool keepAlpha = true);
    void FreePicture();
    float GetWidth() const;
    float GetHeight() const;
    // Takes effect at the next LoadPicture.
    void SetRepeat(bool repeat);
    void SetBlendMode(bool normal);

    void DrawPart(float x1, float y1, float x2, float y2, int16_t destX, int16_t destY,
                  Mirror mirror = MirrorNone);
    void DrawPartBlended(float x1, float y1, float x2, float y2, int16_t destX,
                         int16_t destY, Mirror mirror = MirrorNone);
    void DrawPartTransformed(float x1, float y1, float x2, float y2, int16_t destX,
                             int16_t destY, float angle, float zoom, float alpha,
                             Mirror mirror = MirrorNone);
    void DrawRotated(int16_t x, int16_t y, int16_t w, int16_t h, float tiles, float angle);

private:
    // Enables the texture target and binds the texture; the source-rectangle draws also
    // switch the other target off.
    void BindTexture(bool disableOtherTarget) const;
    void TexCoord(float x, float y) const;
    // One quad showing the source rectangle at natural size, its top-left vertex at
    // GL (left, top), y up.
    void SourceQuad(float x1, float y1, float x2, float y2, int16_t left, int16_t top,
                    Mirror mirror) const;
    void SetTextureLayout(int width, int height);

    uint32_t textureId = 0;
    unsigned char* pixelBuffer = nullptr;
    uint16_t blendSource = 0;
    uint16_t blendDestination = 0;
    float textureWidth = 0;
    float textureHeight = 0;
    uint32_t textureTarget = 0;
    bool repeat = false;
    float width = 0;
    float height = 0;
};

void SetSmoothFiltering(bool smooth);
void SetScreenSize(int16_t width, int16_t height, int16_t colourBits);
void InitViewport(int width, int height);
void SetView(float offsetX, float offsetY, float angle, float zoom, bool clear);
void ResetView();
void SetClearColor(float r, float g, float b, float a);
void FillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

// For the screens that tint or move what they draw: the current drawing colour and
// the model-view matrix, without a GL header. ResetView restores the plain view;
// whoever sets a colour sets it back to white.
void SetDrawColor(float r, float g, float b, float a);
void TranslateView(float x, float y);
void ScaleView(float x, float y);
