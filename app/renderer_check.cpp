// The page shown when OpenGL is not hardware accelerated: play anyway, or fetch a driver and end.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/renderer_check.h"

#include <cstdint>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/language/language.h"
#include "engine/paths/paths.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"

namespace {

// A distributor's own driver page when the build names its host; the help's page otherwise,
// which needs no network.
constexpr const char* DriverHost = KIPOLO_DRIVER_HOST;
constexpr const char* DriverPageAddress = "https://" KIPOLO_DRIVER_HOST "/download.php?name=nodriver";

const char* DriverPage() {
    if (*DriverHost != '\0') return DriverPageAddress;
    return ResolveDataPath(HelpPagePath("driver.html").c_str());
}

struct ClickArea {
    int16_t x1, y1, x2, y2;  // edges included
};

constexpr ClickArea LeftArea = {334, 362, 459, 479};
constexpr ClickArea RightArea = {504, 362, 638, 479};

bool Inside(const ClickArea& area, int16_t x, int16_t y) {
    return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
}

void DrawPage(KGraphic& page) {
    page.DrawPart(0, 0, 640, 480, 0, 0);
    PresentFrame(true);
}

}  // namespace

bool PassRendererCheck(SwitchMode switches) { return IsHardwareAccelerated() || !ShowRendererCheckPage(switches); }

bool ShowRendererCheckPage(SwitchMode switches) {
    KGraphic* page = new KGraphic();
    page->LoadPicture(ResolveDataPath(LocalisedDataPath("page1.jpg").c_str()));
    ResetView();
    // Twice, so that both frame buffers hold the page.
    DrawPage(*page);
    DrawPage(*page);
    // Spins without sleeping, one window message per pass; only the button's level is
    // looked at.
    auto switchDown = [switches] {
        return switches != SwitchMode::Off && (IsKeyDown(KeySpace) || IsKeyDown(KeyReturn));
    };
    bool bySwitch = false;
    for (;;) {
        if (IsMouseButtonDown()) break;
        bySwitch = switchDown();
        if (bySwitch) break;
        PumpOneMessage();
        if (IsQuitRequested()) break;
    }
    // The switch is let go before the menu's scan begins, or it would count there too.
    if (bySwitch) {
        while (switchDown() && !IsQuitRequested()) PumpOneMessage();
        delete page;
        return false;
    }
    // The position at the press decides. "Play anyway" lies over the menu's first game
    // button, so the page answers only once the button is up again: the menu would
    // otherwise take the same press on its first turn.
    const int16_t x = static_cast<int16_t>(GetMouseX());
    const int16_t y = static_cast<int16_t>(GetMouseY());
    while (IsMouseButtonDown() && !IsQuitRequested()) PumpOneMessage();
    delete page;
    // Right to left the page is mirrored: the first button, Play anyway, is the right one.
    const ClickArea& playArea = IsRightToLeft() ? RightArea : LeftArea;
    const ClickArea& driverArea = IsRightToLeft() ? LeftArea : RightArea;
    if (Inside(playArea, x, y)) return false;
    if (Inside(driverArea, x, y)) {
        OpenDocument(DriverPage(), true);
        return true;
    }
    return false;
}
