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

// Forgets every edge, held key and pending event (activation changes); the order
// bytes stay. In relative mode the cursor goes back to the display centre.
void ResetInput();

// 1 relative (the pointer is grabbed and read as movement from the display centre),
// 0 absolute.
void SetMouseMode(int mode);

// Puts the system cursor at a client position; nothing without a record.
void SetCursorPosClient(int x, int y);

// Bits of the KeyMask.
enum KeyMaskBits : uint32_t {
    KEYMASK_Q = 0x08,
    KEYMASK_PAGE_UP = 0x10,
    KEYMASK_HOME = 0x20,
    KEYMASK_INSERT = 0x40,
    KEYMASK_W = 0x80,
    KEYMASK_END = 0x100,
    KEYMASK_PAGE_DOWN = 0x200,
    KEYMASK_DELETE = 0x400,
    KEYMASK_CTRL = 0x800,
    KEYMASK_UP = 0x1000,
    KEYMASK_DOWN = 0x2000,
    KEYMASK_LEFT = 0x4000,
    KEYMASK_RIGHT = 0x8000,
    KEYMASK_ESCAPE = 0x10000,
};

// The keys held after one input frame; PollKeyMask takes two frames and gives the second.
uint32_t GetKeyMask();
uint32_t PollKeyMask();

// A fixed threshold of the in-game interface.
int GetConstantOne();

// The mouse part of a frame: the system cursor's screen position, then
// UpdateMousePosition with it.
void PollMouse();
void UpdateMousePosition(int screenX, int screenY);
