// Stands in for the input module until the input issue builds it: the record is created
// and key events become edges; the mouse and the cursor sprites are not read yet.
#include "platform/input.h"

#include "platform/display.h"
#include "platform/main_window.h"
#include "platform/memory.h"

#include <cstring>

// Null until InitInput succeeds and again after ShutdownInput. The functions below test it first,
// so a call outside that span does nothing.
InputState* TheInput = nullptr;

int InitInput()
{
    TheInput = static_cast<InputState*>(MemNew(sizeof(InputState)));
    if (!TheInput)
        return 1;
    std::memset(TheInput, 0, sizeof(InputState));
    TheInput->mouseMode = 0;
    return 0;
}

void ShutdownInput()
{
    if (!TheInput)
        return;
    MemFree(TheInput);
    TheInput = nullptr;
}

void RecordKeyDown(int key)
{
    if (!TheInput || key < 0 || key > 255)
        return;
    KeyState& k = TheInput->keys[key];
    // The held bit changes at once, while the press waits in pending until UpdateKeyStates turns
    // it into an edge.
    k.state |= KEY_HELD;
    k.pending |= KEY_PENDING_PRESS | KEY_PENDING_EVENT;
    // The first press since the last update gets order 0 and the next 1. A key pressed again
    // before the update keeps only its later number.
    k.pendingOrder = TheInput->pendingPresses;
    TheInput->pendingPresses++;
}

void RecordKeyUp(int key)
{
    if (!TheInput || key < 0 || key > 255)
        return;
    KeyState& k = TheInput->keys[key];
    k.state &= static_cast<uint8_t>(~KEY_HELD);
    k.pending |= KEY_PENDING_RELEASE | KEY_PENDING_EVENT;
}

void UpdateKeyStates()
{
    if (!TheInput)
        return;
    InputState& in = *TheInput;
    in.pressesLastFrame = in.pendingPresses;
    in.pendingPresses = 0;
    in.summary &= static_cast<uint8_t>(~(INPUT_KEY_PRESSED | INPUT_KEY_HELD | INPUT_KEY_RELEASED));
    for (KeyState& k : in.keys) {
        if (k.pending & KEY_PENDING_EVENT) {
            // The held bit follows the latest event, the edges everything pending. A key tapped
            // between two updates has pending 7 and no held bit, so its state becomes 2 | 4 = 6
            // and the tap is not lost.
            k.state = static_cast<uint8_t>((k.state & KEY_HELD) | ((k.pending & KEY_PENDING_PRESS) ? KEY_PRESSED : 0) |
                                           ((k.pending & KEY_PENDING_RELEASE) ? KEY_RELEASED : 0));
            k.pressOrder = k.pendingOrder;
            k.pendingOrder = 0;
            k.pending = 0;
        } else {
            // Without a new event the edges end after one update and only the held bit carries
            // over.
            k.state &= KEY_HELD;
        }
        if (k.state & KEY_PRESSED)
            in.summary |= INPUT_KEY_PRESSED;
        if (k.state & KEY_HELD)
            in.summary |= INPUT_KEY_HELD;
        if (k.state & KEY_RELEASED)
            in.summary |= INPUT_KEY_RELEASED;
    }
}

// Standing in: the mouse is not read yet.
InputState* ReadInput()
{
    if (!TheInput)
        return nullptr;
    if (TheDisplay && (TheDisplay->flags & Inactive))
        return TheInput;
    // Pumping must come first, because key events are recorded during it and the update then turns
    // them into this frame's edges.
    PumpMessages();
    UpdateKeyStates();
    return TheInput;
}

void ClearInput()
{
    if (!TheInput)
        return;
    // While the display is active this pulls waiting key messages into the record, so the reset
    // discards them as well.
    ReadInput();
    ResetInput();
    // ResetInput leaves the mouse-moved bit alone, so it is cleared here.
    TheInput->summary &= static_cast<uint8_t>(~(INPUT_KEY_PRESSED | INPUT_KEY_HELD | INPUT_KEY_RELEASED |
                                                INPUT_MOUSE_MOVED));
}

// Standing in: relative mode does not recentre the cursor yet.
void ResetInput()
{
    if (!TheInput)
        return;
    InputState& in = *TheInput;
    in.pendingPresses = 0;
    in.pressesLastFrame = 0;
    in.summary &= static_cast<uint8_t>(~(INPUT_KEY_PRESSED | INPUT_KEY_HELD | INPUT_KEY_RELEASED));
    if (in.mouseMode == 1) {
        in.deltaX = 0;
        in.deltaY = 0;
    }
    for (KeyState& k : in.keys) {
        k.state = 0;
        k.pending = 0;
    }
}
