// The logical screen, the 2D view, clearing, filled rectangles and the picture draws.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_local.h"
#include "engine/window/window.h"
#include "platform/video.h"

namespace {

int16_t screenWidth = 0;
int16_t screenHeight = 0;
int16_t screenBits = 0;  // kept; nothing draws by it
bool smoothFiltering = false;

// Which corner of the source rectangle a vertex shows: x2 instead of x1, y2 instead of y1.
struct SourceCorner {
    bool useX2;
    bool useY2;
};

// The vertices are always issued top-left, bottom-left, bottom-right, top-right as
// seen on screen; the flags only change which source corner each one shows.
struct Mirroring {
    Mirror mirror;
    SourceCorner corners[4];
};

// The last row also stands for any value the others do not name.
const Mirroring MirroringTable[] = {
    {MirrorNone, {{false, false}, {false, true}, {true, true}, {true, false}}},
    {MirrorXY, {{true, true}, {true, false}, {false, false}, {false, true}}},
    {MirrorX, {{true, false}, {true, true}, {false, true}, {false, false}}},
    {MirrorY, {{false, true}, {false, false}, {true, false}, {true, true}}},
};

const Mirroring& MirroringFor(Mirror mirror) {
    for (const Mirroring& row : MirroringTable)
        if (row.mirror == mirror) return row;
    return MirroringTable[3];
}

int16_t GlY(int16_t screenY) { return static_cast<int16_t>(screenHeight - screenY); }

}  // namespace

int16_t ScreenWidth() { return screenWidth; }

int16_t ScreenHeight() { return screenHeight; }

bool IsSmoothFiltering() { return smoothFiltering; }

void SetSmoothFiltering(bool smooth) {
    smoothFiltering = smooth;
    if (!Platform::IsGlContextCurrent()) return;
    const GLfloat filter = smooth ? GL_LINEAR : GL_NEAREST;
    const GLenum targets[] = {GL_TEXTURE_2D, TextureRectangleTarget};
    for (GLenum target : targets) {
        // Without rectangle textures (WebGL has none) that target is not a name the
        // driver knows: every call on it would only be logged as an error.
        if (target == TextureRectangleTarget && !IsTextureRectangleAvailable()) continue;
        glTexParameterf(target, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameterf(target, GL_TEXTURE_MAG_FILTER, filter);
    }
}

// The window calls this before its GL context exists as well. The values are stored
// then and the GL state is left alone: GL calls without a current context do nothing on
// a desktop and fail outright under WebGL.
void SetScreenSize(int16_t width, int16_t height, int16_t colourBits) {
    screenWidth = width;
    screenHeight = height;
    screenBits = colourBits;
    SetSmoothFiltering(false);
    if (!Platform::IsGlContextCurrent()) return;
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_FLAT);
}

// The projection left here is never drawn with: SetView replaces it first.
void InitViewport(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// GL y = 0 is the bottom edge of the screen. The offset moves in GL units before the
// turn and zoom about the screen centre; model-view is the current mode afterwards.
void SetView(float offsetX, float offsetY, float angle, float zoom, bool clear) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, screenWidth, 0, screenHeight, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    if (clear) glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(screenWidth / 2, screenHeight / 2, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    glTranslatef(-(screenWidth / 2), -(screenHeight / 2), 0);
    glTranslatef(offsetX, offsetY, 0);
    glDisable(GL_DEPTH_TEST);
}

void ResetView() { SetView(0, 0, 0, 1, false); }

void SetClearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }

// Leaves blending and texturing off and the colour white.
void FillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const float gy1 = screenHeight - y1;
    const float gy2 = screenHeight - y2;
    glDisable(GL_TEXTURE_2D);
    glDisable(TextureRectangleTarget);
    if (a == 1) {
        glDisable(GL_BLEND);
        glColor3f(r, g, b);
    } else {
        glEnable(GL_BLEND);
        glColor4f(r, g, b, a);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBegin(GL_QUADS);
    glVertex3i(static_cast<GLint>(x1), static_cast<GLint>(gy1), 0);
    glVertex3i(static_cast<GLint>(x2), static_cast<GLint>(gy1), 0);
    glVertex3i(static_cast<GLint>(x2), static_cast<GLint>(gy2), 0);
    glVertex3i(static_cast<GLint>(x1), static_cast<GLint>(gy2), 0);
    glEnd();
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

void SetDrawColor(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

void TranslateView(float x, float y) { glTranslatef(x, y, 0); }

// z is flattened, as the board zoom always did; every quad lies at z = 0.
void ScaleView(float x, float y) { glScalef(x, y, 0); }

void KGraphic::BindTexture(bool disableOtherTarget) const {
    glEnable(textureTarget);
    if (disableOtherTarget)
        glDisable(textureTarget == GL_TEXTURE_2D ? TextureRectangleTarget : GL_TEXTURE_2D);
    glBindTexture(textureTarget, textureId);
}

void KGraphic::TexCoord(float x, float y) const {
    if (textureTarget == GL_TEXTURE_2D)
        glTexCoord2f(x / textureWidth, y / textureHeight);
    else
        glTexCoord2f(x, y);
}

void KGraphic::SourceQuad(float x1, float y1, float x2, float y2, int16_t left, int16_t top,
                          Mirror mirror) const {
    const auto right = static_cast<int16_t>(left + static_cast<int16_t>(x2 - x1));
    const auto bottom = static_cast<int16_t>(top - static_cast<int16_t>(y2 - y1));
    const int16_t vertices[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    const Mirroring& mirroring = MirroringFor(mirror);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const SourceCorner corner = mirroring.corners[i];
        TexCoord(corner.useX2 ? x2 : x1, corner.useY2 ? y2 : y1);
        glVertex3i(vertices[i][0], vertices[i][1], 0);
    }
    glEnd();
}

void KGraphic::DrawPart(float x1, float y1, float x2, float y2, int16_t destX, int16_t destY,
                        Mirror mirror) {
    glDisable(GL_BLEND);
    glPushMatrix();
    BindTexture(true);
    SourceQuad(x1, y1, x2, y2, destX, GlY(destY), mirror);
    glPopMatrix();
}

// Leaves blending on.
void KGraphic::DrawPartBlended(float x1, float y1, float x2, float y2, int16_t destX,
                               int16_t destY, Mirror mirror) {
    glEnable(GL_BLEND);
    glBlendFunc(blendSource, blendDestination);
    glPushMatrix();
    BindTexture(true);
    SourceQuad(x1, y1, x2, y2, destX, GlY(destY), mirror);
    glPopMatrix();
}

// Turns and zooms about the centre of the destination rectangle, which for an odd
// width or height is half a pixel off the untransformed placement. Leaves blending on
// and the colour white; zoom 0 or alpha <= 0 touch no state at all.
void KGraphic::DrawPartTransformed(float x1, float y1, float x2, float y2, int16_t destX,
                                   int16_t destY, float angle, float zoom, float alpha,
                                   Mirror mirror) {
    if (zoom == 0 || alpha <= 0) return;
    const float w = x2 - x1;
    const float h = y2 - y1;
    const float hw = w / 2;
    const float hh = h / 2;
    const int16_t gy = GlY(destY);
    glPushMatrix();
    const bool transformed = angle != 0 || zoom != 1;
    if (transformed) {
        glTranslatef(destX + hw, gy - hh, 0);
        if (angle != 0) glRotatef(angle, 0, 0, 1);
        if (zoom != 1) glScalef(zoom, zoom, 1);
    }
    if (alpha != 1) glColor4f(1, 1, 1, alpha);
    glEnable(GL_BLEND);
    glBlendFunc(blendSource, blendDestination);
    glPushMatrix();
    BindTexture(true);
    if (transformed)
        SourceQuad(x1, y1, x2, y2, static_cast<int16_t>(-hw), static_cast<int16_t>(hh),
                   mirror);
    else
        SourceQuad(x1, y1, x2, y2, destX, gy, mirror);
    glPopMatrix();
    glColor4f(1, 1, 1, 1);
    glPopMatrix();
}

// The picture shows turned half a turn against DrawPart (its top-left texel at the
// quad's bottom-right corner), repeated `tiles` times along each side when it was
// loaded with SetRepeat(true). An odd w or h gives a quad one pixel smaller. Leaves
// blending off.
void KGraphic::DrawRotated(int16_t x, int16_t y, int16_t w, int16_t h, float tiles,
                           float angle) {
    const auto hw = static_cast<float>(w / 2);
    const auto hh = static_cast<float>(h / 2);
    glDisable(GL_BLEND);
    BindTexture(false);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x + hw, GlY(y) - hh, 0);
    glRotatef(angle, 0, 0, 1);
    const bool plain = textureTarget == GL_TEXTURE_2D;
    const float s = plain ? tiles : textureWidth;
    const float t = plain ? tiles : textureHeight;
    glBegin(GL_QUADS);
    glTexCoord2f(s, t);
    glVertex3f(-hw, hh, 0);
    glTexCoord2f(s, 0);
    glVertex3f(-hw, -hh, 0);
    glTexCoord2f(0, 0);
    glVertex3f(hw, -hh, 0);
    glTexCoord2f(0, t);
    glVertex3f(hw, hh, 0);
    glEnd();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
