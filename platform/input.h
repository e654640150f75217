// Keyboard and mouse input: one record that every loop refreshes once a frame with
// ReadInput. Key events arrive from the window procedure while messages are pumped; a
// frame update turns them into this frame's edges and the held state.
#pragma once

#include <cstdint>

struct SpriteSet;

// Bits of KeyState::state.
constexpr uint8_t KEY_HELD = 0x1;
constexpr uint8_t KEY_PRESSED = 0x2;
constexpr uint8_t KEY_RELEASED = 0x4;

// Bits of KeyState::pending.
constexpr uint8_t KEY_PENDING_EVENT = 0x1;
constexpr uint8_t KEY_PENDING_PRESS = 0x2;
constexpr uint8_t KEY_PENDING_RELEASE = 0x4;

// Bits of InputState::summary.
constexpr uint8_t INPUT_KEY_PRESSED = 0x1;
constexpr uint8_t INPUT_KEY_HELD = 0x2;
constexpr uint8_t INPUT_KEY_RELEASED = 0x4;
constexpr uint8_t INPUT_MOUSE_MOVED = 0x8;

struct KeyState {
    uint8_t state;         // KEY_HELD, KEY_PRESSED, KEY_RELEASED
    uint8_t pressOrder;    // order of the key's press within this frame, 0 first
    uint8_t pending;       // KEY_PENDING_*
    uint8_t pendingOrder;  // order number of the latest pending press
};

struct InputState {
    KeyState keys[256];        // by virtual-key code; 1 left and 2 right mouse button
    int32_t mouseX, mouseY;    // client pixels
    int32_t deltaX, deltaY;    // relative mode: position minus the display centre
    uint8_t summary;           // INPUT_*
    uint8_t pressesLastFrame;  // key presses taken into this frame
    uint8_t pendingPresses;    // presses since the last frame; order of the next press
    uint8_t mouseMode;         // 0 absolute, 1 relative
    SpriteSet* cursorSprites;  // "gfx2\mouse", or null
};

extern InputState* TheInput;

// 0 on success, 1 when the record cannot be allocated.
[[nodiscard]] int InitInput();

// Frees the record and clears TheInput; safe when nothing exists.
void ShutdownInput();

// Called by the window procedure; nothing without a record.
void RecordKeyDown(int key);
void RecordKeyUp(int key);

// Takes this frame's input and returns the record (null without one).
InputState* ReadInput();

// Turns the pending events into this frame's edges.
void UpdateKeyStates();

// Takes a frame, then forgets every edge, held key and the mouse-moved bit.
void ClearInput();

// Forgets every edge, held key and pending event (activation changes).
void ResetInput();
