// Polled mouse and keyboard state over the key table, and the system cursor.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/input.h"

#include "platform/host.h"
#include "platform/input_system.h"
#include "platform/machine.h"

namespace {

// How a key of the table is found: by the position of the key (a USB HID keyboard
// usage, which is also the scancode), or by the character it types in the keyboard
// layout at window creation. A second code names another key that counts as well.
enum class KeyBy : uint8_t { Scancode, Character };

struct KeyEntry {
    KeyBy by;
    uint16_t code;
    uint16_t alternate;
};

constexpr KeyEntry Key(uint16_t scancode, uint16_t alternate = 0) {
    return {KeyBy::Scancode, scancode, alternate};
}
constexpr KeyEntry Typing(char c, char alternate = 0) {
    return {KeyBy::Character, static_cast<uint16_t>(c), static_cast<uint16_t>(alternate)};
}

// Indexed by key id.
constexpr KeyEntry KeyTable[KeyCount] = {
    Key(0x50), Key(0x52), Key(0x51), Key(0x4F),  // 0-3 Left, Up, Down, Right
    Key(0x2C),                                   // 4 Space
    Key(0xE1), Key(0xE5),                        // 5-6 left Shift, right Shift
    Key(0x28),                                   // 7 Return
    Key(0xE4), Key(0xE0),                        // 8-9 right Control, left Control
    Key(0x3A), Key(0x3B), Key(0x3C), Key(0x3D),  // 10-21 F1 to F12
    Key(0x3E), Key(0x3F), Key(0x40), Key(0x41),
    Key(0x42), Key(0x43), Key(0x44), Key(0x45),
    Key(0x2A), Key(0x2B), Key(0x29),             // 22-24 Backspace, Tab, Escape
    Typing('a'), Typing('b'), Typing('c'), Typing('d'), Typing('e'),  // 25-50 A to Z
    Typing('f'), Typing('g'), Typing('h'), Typing('i'), Typing('j'),
    Typing('k'), Typing('l'), Typing('m'), Typing('n'), Typing('o'),
    Typing('p'), Typing('q'), Typing('r'), Typing('s'), Typing('t'),
    Typing('u'), Typing('v'), Typing('w'), Typing('x'), Typing('y'),
    Typing('z'),
    Typing('0'), Typing('1'), Typing('2'), Typing('3'), Typing('4'),  // 51-60 digits
    Typing('5'), Typing('6'), Typing('7'), Typing('8'), Typing('9'),
    Key(0x62), Key(0x59), Key(0x5A), Key(0x5B), Key(0x5C),  // 61-70 keypad 0 to 9
    Key(0x5D), Key(0x5E), Key(0x5F), Key(0x60), Key(0x61),
    Key(0x55), Key(0x57), Key(0x56), Key(0x63), Key(0x54),  // 71-75 keypad * + - . /
    Key(0x9C), Key(0xE2, 0xE6),                  // 76-77 Clear, Alt (either)
    Key(0xE3), Key(0xE7),                        // 78-79 left and right Windows key
    Key(0x53), Key(0x47),                        // 80-81 Num Lock, Scroll Lock
    // 82-88: the keys the US layout marks ; = , - . / ` ("+" is that key's own name
    // and is unshifted elsewhere).
    Typing(';'), Typing('+', '='), Typing(','), Typing('-'), Typing('.'), Typing('/'),
    Typing('`'),
    Typing('['), Typing('\\'), Typing(']'), Typing('\''),  // 89-92
};

// The table resolved to scancodes for the keyboard layout of the last InitKeyboard.
uint16_t Scancodes[KeyCount][2] = {};

// A press used up, by the number the platform gave it; it reads up while held.
bool PressUsedUp = false;
uint32_t UsedUpPress = 0;
bool EscapeThisTurn = false;

struct ProgramPointerState {
    bool set = false;
    int32_t x = 0, y = 0;
    bool down = false;
    uint32_t press = 0;  // the number of its last press
};
ProgramPointerState ProgramPointer;
// Added to the real mouse's press numbers, so that they go on above the program
// pointer's after it ends and a press number never repeats.
uint32_t RealPressOffset = 0;

// The mouse as the screens see it: the program pointer while it is set.
Platform::MouseState Mouse() {
    Platform::MouseState mouse = Platform::ReadMouse();
    mouse.presses += RealPressOffset;
    if (!ProgramPointer.set) return mouse;
    return {ProgramPointer.x, ProgramPointer.y, ProgramPointer.down, ProgramPointer.press};
}

uint16_t Resolve(KeyBy by, uint16_t code) {
    if (code == 0) return 0;
    if (by == KeyBy::Scancode) return code;
    return Platform::ScancodeTypingCharacter(static_cast<char>(code));
}

}  // namespace

void InitKeyboard() {
    Platform::ResetKeyboardState();
    for (int id = 0; id < KeyCount; ++id) {
        Scancodes[id][0] = Resolve(KeyTable[id].by, KeyTable[id].code);
        Scancodes[id][1] = Resolve(KeyTable[id].by, KeyTable[id].alternate);
    }
}

bool IsKeyDown(uint8_t keyId) {
    if (keyId >= KeyCount) return false;
    if (keyId == KeyEscape && EscapeThisTurn) return true;
    return Platform::IsTableKeyDown(keyId, Scancodes[keyId][0], Scancodes[keyId][1]);
}

// Each coordinate is its own read, as the two may come from slightly different moments.
int32_t GetMouseX() { return Mouse().x; }

int32_t GetMouseY() { return Mouse().y; }

bool IsMouseButtonDown() {
    const Platform::MouseState mouse = Mouse();
    if (PressUsedUp) {
        if (mouse.leftDown && mouse.presses == UsedUpPress) return false;
        PressUsedUp = false;
    }
    return mouse.leftDown;
}

uint32_t MousePressNumber() { return Mouse().presses; }

void ShowMouse() { Platform::SetSystemCursorVisible(true); }

void HideMouse() { Platform::SetSystemCursorVisible(false); }

bool IsTouchInput() { return Platform::LastPointerWasFinger(); }

void BeginInputTurn() {
    if (Platform::TakeBackRequest()) EscapeThisTurn = true;
}

void PressEscapeThisTurn() { EscapeThisTurn = true; }

void EndInputTurn() { EscapeThisTurn = false; }

void NoteScreenChange(bool toGame) {
    UseUpMousePress();
    Platform::NoteGameScreen(toGame);
}

void UseUpMousePress() {
    const Platform::MouseState mouse = Mouse();
    if (!mouse.leftDown) return;
    PressUsedUp = true;
    UsedUpPress = mouse.presses;
}

void SetProgramPointer(int32_t x, int32_t y, bool down) {
    if (!ProgramPointer.set) {
        ProgramPointer.set = true;
        ProgramPointer.down = false;
        ProgramPointer.press = Platform::ReadMouse().presses + RealPressOffset;
    }
    if (down && !ProgramPointer.down) ++ProgramPointer.press;
    ProgramPointer.x = x;
    ProgramPointer.y = y;
    ProgramPointer.down = down;
}

void EndProgramPointer() {
    if (!ProgramPointer.set) return;
    ProgramPointer.set = false;
    RealPressOffset = ProgramPointer.press + 1 - Platform::ReadMouse().presses;
}

RealMouse ReadRealMouse() {
    const Platform::MouseState mouse = Platform::ReadMouse();
    return {mouse.x, mouse.y, mouse.leftDown, mouse.presses};
}
