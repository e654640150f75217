// The base of every front-end control: the construction record's common header, the
// hit rectangle, the hot spot with its per-frame state machine, the keyboard neighbours,
// and the per-frame input record that the shell fills and every control reads.
//
// Controls are plain records with free functions per family; every family's record
// begins with the HotSpot fields. A control owns its rectangle, links, copied texts and
// parts, never fonts or sprite sets. A create that cannot allocate frees what it made
// and gives null; the owner checks and frees the control record itself.
#pragma once

#include "platform/core/memory.h"

#include <cstddef>
#include <cstdint>
#include <new>

struct SpriteSet;
struct SpriteFrame;

// What the controls see of this frame's input.
struct ControlInputRecord {
    uint32_t enabled;         // 1: controls react to the pointer
    int16_t pointerX, pointerY;
    uint8_t pressEvent;       // left button or Enter pressed, past the shell's repeat deadline
    uint8_t leftHeld;
    uint8_t rightPressed;     // read by no control
    uint8_t rightHeld;
    uint8_t leftReleased;     // the left button went up this frame
    uint16_t repeatInterval;  // ms between accepted button events
    uint32_t keyPressed;      // a key went down in the previous frame
};

extern ControlInputRecord ControlInput;
// 1 turns on the layout debug mode: hovered controls print their position, a right drag
// moves them.
extern uint32_t LayoutDebugMode;

// For tests: ControlInput as at program start (enabled 1, repeat interval 250).
void ResetControlInputForTest();
// For tests: LayoutDebugMode 0.
void ResetLayoutDebugModeForTest();

// Control states: the normal family and the latched (focused) family.
enum ControlState : uint8_t {
    CONTROL_NORMAL = 0x02,
    CONTROL_HOVER = 0x04,
    CONTROL_PRESSED = 0x08,
    CONTROL_FOCUSED = 0x10,
    CONTROL_FOCUSED_HOVER = 0x20,
    CONTROL_FOCUSED_PRESSED = 0x40,
};

// A state with any of the bits 2, 4, 8 is in the normal family; any other (0 too) in the
// focused family.
inline bool InNormalFamily(uint8_t state)
{
    return (state & (CONTROL_NORMAL | CONTROL_HOVER | CONTROL_PRESSED)) != 0;
}

inline constexpr size_t CONTROL_TEXT_SIZE = 256;  // hints and texts: at most 255 characters

// The common header of every construction record; a family's block follows it.
struct ControlRecord {
    int16_t x, y;
    uint16_t width, height;
    int16_t id;
    char hint[CONTROL_TEXT_SIZE];
};

// A point is inside when left < x < right and top < y < bottom.
struct HitRect {
    int16_t id;
    int16_t left, right, top, bottom;
};

struct HotSpot;

// Keyboard neighbours, by direction 0 left, 1 right, 2 up, 3 down. Nothing follows them.
struct NavLinks {
    HotSpot* neighbours[4];
};

struct HotSpot {
    HitRect* rect;           // owned
    uint16_t x, y;           // top-left corner, screen pixels
    uint16_t width, height;
    int16_t id;              // the owner's; the toolkit never reads it
    uint32_t pressTrigger;   // 1: a fresh press inside also clicks
    uint32_t holdTrigger;    // 1: every frame held inside clicks
    uint8_t state;           // ControlState; 2 after creation
    NavLinks* links;         // owned
    char hint[CONTROL_TEXT_SIZE];
};

void HitRectInit(HitRect* rect, int x, int y, int width, int height, int id);
// 1 when the pointer of ControlInput is strictly inside; 0 for null.
int HitRectContains(const HitRect* rect);

// Copies the header (the hint cut to 255 characters), allocates the rectangle and the
// empty links, both triggers 0, state 2. The control, or null (nothing kept) when memory
// runs out.
[[nodiscard]] HotSpot* HotSpotCreate(HotSpot* control, const ControlRecord* record);
// Frees the rectangle and the links, not the control; nothing for null.
void HotSpotDestroy(HotSpot* control);
// This frame's state from ControlInput; plays the click on a release over the control.
void HotSpotUpdate(HotSpot* control);
void ControlSetFocused(HotSpot* control);
void ControlSetNormal(HotSpot* control);
// Moves the control and its rectangle; owned parts stay where they are.
void ControlMove(HotSpot* control, int x, int y);

void NavSetLink(NavLinks* links, int direction, HotSpot* control);
// The neighbour of an arrow key (HOST_KEY_LEFT, RIGHT, UP, DOWN); null for other keys.
HotSpot* NavGetLink(const NavLinks* links, int key);
// Stores the control as the neighbour opposite to the arrow key; other keys do nothing.
void NavSetReverseLink(NavLinks* links, int key, HotSpot* control);

// The click: sample 1 of the menu sounds for the normal family, sample 0 for the focused
// one, at full volume, centred, once. Tests put a recorder in its place (null restores).
void PlayControlClick(int sample);
// Sample i of the menu library at full volume, centred (nothing without the library).
void PlayFrontEndSample(int sample);
using ControlClickPlayer = void (*)(int sample);
void SetControlClickPlayerForTest(ControlClickPlayer player);

// Helpers the families share.

// Copies at most size - 1 bytes of text (null reads as empty) and ends it.
void CopyControlText(char* destination, size_t size, const char* text);
// A heap copy of the text cut to 255 characters; null when memory runs out.
[[nodiscard]] char* NewControlText(const char* text);
void FreeControlText(char* text);

// A zeroed part record from the game's heap, or null; freed with FreeControlPart.
template <typename T>
T* NewControlPart()
{
    void* block = MemNew(static_cast<uint32_t>(sizeof(T)));
    return block ? new (block) T{} : nullptr;
}
template <typename T>
void FreeControlPart(T* part)
{
    MemFree(part);
}

// Frame n of the set, or null when the set is null or holds no frame n.
const SpriteFrame* ControlFrame(const SpriteSet* set, unsigned frame);
// Draws frame n of the set keyed at (x, y); nothing when ControlFrame gives null.
void DrawControlFrame(const SpriteSet* set, unsigned frame, int x, int y);

// The panel colour (23, 19, 67) of boxes, list rows and filled check boxes.
uint32_t PanelColour();
// Fills (left, top) to (right, bottom), right and bottom exclusive, in the panel colour.
void FillPanel(int left, int top, int right, int bottom);
