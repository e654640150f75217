// The key codes host events carry: the Windows virtual-key numbers the game's tables
// are written in. Letters are 'A'..'Z' and digits '0'..'9' (their upper-case ASCII codes).
#pragma once

inline constexpr int HOST_KEY_MOUSE_LEFT = 0x01;
inline constexpr int HOST_KEY_MOUSE_RIGHT = 0x02;
inline constexpr int HOST_KEY_CANCEL = 0x03;  // Pause (Break) pressed while Ctrl is held
inline constexpr int HOST_KEY_BACKSPACE = 0x08;
inline constexpr int HOST_KEY_TAB = 0x09;
inline constexpr int HOST_KEY_RETURN = 0x0D;
inline constexpr int HOST_KEY_SHIFT = 0x10;
inline constexpr int HOST_KEY_CONTROL = 0x11;
inline constexpr int HOST_KEY_ALT = 0x12;
inline constexpr int HOST_KEY_PAUSE = 0x13;
inline constexpr int HOST_KEY_CAPS_LOCK = 0x14;
inline constexpr int HOST_KEY_ESCAPE = 0x1B;
inline constexpr int HOST_KEY_SPACE = 0x20;
inline constexpr int HOST_KEY_PAGE_UP = 0x21;
inline constexpr int HOST_KEY_PAGE_DOWN = 0x22;
inline constexpr int HOST_KEY_END = 0x23;
inline constexpr int HOST_KEY_HOME = 0x24;
inline constexpr int HOST_KEY_LEFT = 0x25;
inline constexpr int HOST_KEY_UP = 0x26;
inline constexpr int HOST_KEY_RIGHT = 0x27;
inline constexpr int HOST_KEY_DOWN = 0x28;
inline constexpr int HOST_KEY_PRINT_SCREEN = 0x2C;
inline constexpr int HOST_KEY_INSERT = 0x2D;
inline constexpr int HOST_KEY_DELETE = 0x2E;
inline constexpr int HOST_KEY_NUMPAD_0 = 0x60;  // ..0x69 for the keypad digits
inline constexpr int HOST_KEY_MULTIPLY = 0x6A;
inline constexpr int HOST_KEY_ADD = 0x6B;
inline constexpr int HOST_KEY_SUBTRACT = 0x6D;
inline constexpr int HOST_KEY_DECIMAL = 0x6E;
inline constexpr int HOST_KEY_DIVIDE = 0x6F;
inline constexpr int HOST_KEY_F1 = 0x70;  // ..F12 = 0x7B
inline constexpr int HOST_KEY_F2 = 0x71;
inline constexpr int HOST_KEY_F4 = 0x73;
inline constexpr int HOST_KEY_F10 = 0x79;
inline constexpr int HOST_KEY_F12 = 0x7B;
inline constexpr int HOST_KEY_NUM_LOCK = 0x90;
inline constexpr int HOST_KEY_SCROLL_LOCK = 0x91;
inline constexpr int HOST_KEY_SEMICOLON = 0xBA;
inline constexpr int HOST_KEY_EQUALS = 0xBB;
inline constexpr int HOST_KEY_COMMA = 0xBC;
inline constexpr int HOST_KEY_MINUS = 0xBD;
inline constexpr int HOST_KEY_PERIOD = 0xBE;
inline constexpr int HOST_KEY_SLASH = 0xBF;
inline constexpr int HOST_KEY_BACKQUOTE = 0xC0;
inline constexpr int HOST_KEY_LEFT_BRACKET = 0xDB;
inline constexpr int HOST_KEY_BACKSLASH = 0xDC;
inline constexpr int HOST_KEY_RIGHT_BRACKET = 0xDD;
inline constexpr int HOST_KEY_QUOTE = 0xDE;

// Codes run 1..255; HostIsKeyHeld and the event records never carry 0.
inline constexpr int HOST_KEY_COUNT = 256;
