// Keyboard and mouse input. Key events come from the window procedure while messages
// are pumped; each frame turns the pending events into edges and the held state, and
// reads the mouse from the host cursor.
#include "platform/core/input.h"

#include "host/window/window.h"
#include "host/window/virtual_keys.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/main_window.h"
#include "platform/core/input_waits.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_sets.h"

#include <cstring>

// InitInput allocates this record and ShutdownInput frees it. It is null outside that span, so the
// functions that reach it test for null first.
InputState* TheInput = nullptr;

namespace {

// Includes the held bit: UpdateKeyStates clears all three and rebuilds them from the keys. The
// mouse-moved bit is left out because UpdateMousePosition maintains it.
constexpr uint8_t EDGE_BITS = INPUT_KEY_PRESSED | INPUT_KEY_HELD | INPUT_KEY_RELEASED;

struct MaskKey {
    int key;
    uint32_t bit;
};
// GetKeyMask indexes the key table with these codes unchecked, so each must stay within 0..255.
const MaskKey MASK_KEYS[] = {
    {'Q', KEYMASK_Q},
    {HOST_KEY_PAGE_UP, KEYMASK_PAGE_UP},
    {HOST_KEY_HOME, KEYMASK_HOME},
    {HOST_KEY_INSERT, KEYMASK_INSERT},
    {'W', KEYMASK_W},
    {HOST_KEY_END, KEYMASK_END},
    {HOST_KEY_PAGE_DOWN, KEYMASK_PAGE_DOWN},
    {HOST_KEY_DELETE, KEYMASK_DELETE},
    {HOST_KEY_CONTROL, KEYMASK_CTRL},
    {HOST_KEY_UP, KEYMASK_UP},
    {HOST_KEY_DOWN, KEYMASK_DOWN},
    {HOST_KEY_LEFT, KEYMASK_LEFT},
    {HOST_KEY_RIGHT, KEYMASK_RIGHT},
    {HOST_KEY_ESCAPE, KEYMASK_ESCAPE},
};

// Screen and client positions differ only in a framed window.
bool HasClientOffset()
{
    return TheDisplay && !(TheDisplay->flags & (FullScreen | NoFrame));
}

}  // namespace

int InitInput()
{
    TheInput = static_cast<InputState*>(MemNew(sizeof(InputState)));
    if (!TheInput)
        return 1;
    // Zero means every key up, no pending events and a last mouse position of (0, 0).
    std::memset(TheInput, 0, sizeof(InputState));
    TheInput->mouseMode = 0;
    // A missing pointer is no failure: the loader has reported it.
    TheInput->cursorSprites = LoadSpriteSet("gfx2\\mouse");
    if (TheInput->cursorSprites && TheInput->cursorSprites->frameCount > 0)
        SetInputCursorImage(&TheInput->cursorSprites->frames[0]);
    return 0;
}

void ShutdownInput()
{
    if (!TheInput)
        return;
    FreeCursorImage();
    // The grab is host state and would outlive the record, so it is released while mouseMode can
    // still be read.
    if (TheInput->mouseMode == 1)
        HostSetRelativeMouseMode(0);
    MemFree(TheInput);
    TheInput = nullptr;
}

void RecordKeyDown(int key)
{
    if (!TheInput || key < 0 || key > 255)
        return;
    KeyState& k = TheInput->keys[key];
    // The held bit changes at once, while the edge waits in pending for UpdateKeyStates. Presses
    // are numbered as they arrive: A then B within one frame get orders 0 and 1.
    k.state |= KEY_HELD;
    k.pending |= KEY_PENDING_PRESS | KEY_PENDING_EVENT;
    k.pendingOrder = TheInput->pendingPresses;
    TheInput->pendingPresses++;
}

void RecordKeyUp(int key)
{
    if (!TheInput || key < 0 || key > 255)
        return;
    KeyState& k = TheInput->keys[key];
    // A pending press is kept, so a tap shorter than a frame is not lost: the next update gives
    // state 0x6, pressed and released but not held.
    k.state &= static_cast<uint8_t>(~KEY_HELD);
    k.pending |= KEY_PENDING_RELEASE | KEY_PENDING_EVENT;
}

namespace {

void UpdateKeyState(KeyState& k, uint8_t& summary)
{
    if (k.pending & KEY_PENDING_EVENT) {
        k.state = static_cast<uint8_t>((k.state & KEY_HELD) | ((k.pending & KEY_PENDING_PRESS) ? KEY_PRESSED : 0) |
                                       ((k.pending & KEY_PENDING_RELEASE) ? KEY_RELEASED : 0));
        // The order means something only while KEY_PRESSED is set; a frame with just a release
        // stores 0 here.
        k.pressOrder = k.pendingOrder;
        k.pendingOrder = 0;
        k.pending = 0;
    } else {
        // With no new event the edges from the previous update expire, so each lasts for one
        // update.
        k.state &= KEY_HELD;
    }
    if (k.state & KEY_PRESSED)
        summary |= INPUT_KEY_PRESSED;
    if (k.state & KEY_HELD)
        summary |= INPUT_KEY_HELD;
    if (k.state & KEY_RELEASED)
        summary |= INPUT_KEY_RELEASED;
}

// The bits of a key's record that make it more than held or not: an edge or a pending event.
uint32_t RecordBits(KeyState k)
{
    uint32_t bits;
    // The masks in UpdateKeyStates are built through this same copy, so the tests hold for either
    // byte order.
    std::memcpy(&bits, &k, sizeof bits);
    return bits;
}

}  // namespace

void UpdateKeyStates()
{
    if (!TheInput)
        return;
    InputState& in = *TheInput;
    // Saved before the counter restarts, so that the next press gets order 0 again.
    in.pressesLastFrame = in.pendingPresses;
    in.pendingPresses = 0;
    in.summary &= static_cast<uint8_t>(~EDGE_BITS);
    // This runs several times a frame and nearly always no key has an event or an edge:
    // eight records at a time are looked at whole, and only a group with one is stepped
    // key by key. A quiet group changes nothing but may hold a key down.
    static_assert(sizeof(KeyState) == sizeof(uint32_t));
    constexpr int GROUP = 8;
    static_assert(sizeof(in.keys) / sizeof(in.keys[0]) % GROUP == 0);
    // The two order bytes are left out: they can stay nonzero on an idle key and would make its
    // group look busy. State 0x1 with nothing pending is quiet; state 0x3 needs a step to drop its
    // pressed edge.
    const uint32_t busy = RecordBits({static_cast<uint8_t>(~KEY_HELD), 0, 0xFF, 0});
    const uint32_t held = RecordBits({KEY_HELD, 0, 0, 0});
    uint32_t anyHeld = 0;
    for (size_t first = 0; first < sizeof(in.keys) / sizeof(in.keys[0]); first += GROUP) {
        uint32_t group[GROUP];
        std::memcpy(group, &in.keys[first], sizeof group);
        uint32_t all = 0;
        for (uint32_t bits : group)
            all |= bits;
        if (!(all & busy)) {
            anyHeld |= all & held;
            continue;
        }
        for (int i = 0; i < GROUP; ++i)
            UpdateKeyState(in.keys[first + i], in.summary);
    }
    if (anyHeld)
        in.summary |= INPUT_KEY_HELD;
}

InputState* ReadInput()
{
    EndInputWait();
    if (!TheInput)
        return nullptr;
    if (TheDisplay && (TheDisplay->flags & Inactive))
        return TheInput;
    // Pumping comes first so that key events delivered now count in this frame rather than the
    // next.
    PumpMessages();
    UpdateKeyStates();
    PollMouse();
    return TheInput;
}

void ClearInput()
{
    if (!TheInput)
        return;
    // Taking a frame first drains the waiting key messages; a reset alone would let them show up
    // as fresh presses in the next frame.
    ReadInput();
    ResetInput();
    TheInput->summary &= static_cast<uint8_t>(~(EDGE_BITS | INPUT_MOUSE_MOVED));
}

void ResetInput()
{
    if (!TheInput)
        return;
    InputState& in = *TheInput;
    in.pendingPresses = 0;
    in.pressesLastFrame = 0;
    in.summary &= static_cast<uint8_t>(~EDGE_BITS);
    if (in.mouseMode == 1) {
        // Recentring keeps movement made before the reset from appearing as a delta at the next
        // poll.
        if (TheDisplay)
            SetCursorPosClient(TheDisplay->width / 2, TheDisplay->height / 2);
        in.deltaX = 0;
        in.deltaY = 0;
    }
    // A key still physically down reads as up until another RecordKeyDown arrives for it.
    for (KeyState& k : in.keys) {
        k.state = 0;
        k.pending = 0;
    }
}

void SetMouseMode(int mode)
{
    if (!TheInput)
        return;
    TheInput->mouseMode = mode == 1 ? 1 : 0;
    HostSetRelativeMouseMode(TheInput->mouseMode);
}

void SetCursorPosClient(int x, int y)
{
    if (!TheInput)
        return;
    if (HasClientOffset())
        ClientToScreenPos(&x, &y);
    HostSetCursorPosition(x, y);
}

uint32_t GetKeyMask()
{
    // This takes a whole input frame, so edges the caller has not yet looked at are replaced. The
    // mask itself uses only the held bit, so a key tapped and released within the frame is absent.
    const InputState* in = ReadInput();
    if (!in)
        return 0;
    uint32_t mask = 0;
    for (const MaskKey& m : MASK_KEYS)
        if (in->keys[m.key].state & KEY_HELD)
            mask |= m.bit;
    return mask;
}

uint32_t PollKeyMask()
{
    GetKeyMask();
    return GetKeyMask();
}

int GetConstantOne()
{
    return 1;
}

void PollMouse()
{
    int x = 0, y = 0;
    HostGetCursorPosition(&x, &y);
    UpdateMousePosition(x, y);
}

void UpdateMousePosition(int screenX, int screenY)
{
    if (!TheInput)
        return;
    InputState& in = *TheInput;
    const int oldX = in.mouseX;
    const int oldY = in.mouseY;
    int x = screenX, y = screenY;
    if (HasClientOffset())
        ScreenToClientPos(&x, &y);
    in.mouseX = x;
    in.mouseY = y;
    if (x != oldX || y != oldY)
        in.summary |= INPUT_MOUSE_MOVED;
    else
        in.summary &= static_cast<uint8_t>(~INPUT_MOUSE_MOVED);
    if (in.mouseMode == 1 && TheDisplay) {
        const int cx = TheDisplay->width / 2;
        const int cy = TheDisplay->height / 2;
        // On a 640 by 480 display the centre is (320, 240), so a cursor at (330, 236) gives deltas
        // 10 and -4. Putting it back at the centre makes the next delta start from zero and keeps
        // the screen edge from stopping the movement.
        in.deltaX = x - cx;
        in.deltaY = y - cy;
        if (x != cx || y != cy)
            SetCursorPosClient(cx, cy);
    }
}
