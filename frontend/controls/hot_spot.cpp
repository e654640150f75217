/*
 * Holds the base that the other controls build on: a rectangle tested against the pointer, a state
 * derived from it, and links to neighbouring controls. HotSpotUpdate reads the shared ControlInput
 * record, which must be filled before the controls are updated, and leaves the result in the
 * control's state. Focus is set from outside through ControlSetFocused and ControlSetNormal and
 * survives updates. Helpers for bounded text copies and for frames looked up by number serve the
 * controls as well.
 */
#include "frontend/controls/hot_spot.h"

#include "host/window/virtual_keys.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound_manager.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/display/sprite_sets.h"

#include <cstdio>
#include <cstring>

// ResetControlInputForTest repeats these starting values, so change both together.
ControlInputRecord ControlInput = {1, 0, 0, 0, 0, 0, 0, 0, 250, 0};
// Any value but 0 prints the position of a hovered control; the value 1 also lets the right button
// drag it.
uint32_t LayoutDebugMode = 0;

void ResetControlInputForTest()
{
    ControlInput = ControlInputRecord{1, 0, 0, 0, 0, 0, 0, 0, 250, 0};
}

void ResetLayoutDebugModeForTest()
{
    LayoutDebugMode = 0;
}

namespace {

// Null means that clicks go to PlayFrontEndSample.
ControlClickPlayer g_clickPlayer = nullptr;

}  // namespace

void PlayFrontEndSample(int sample)
{
    (void)PlaySample(LibrarySample(MenuSoundLibrary, sample), 0, 0, 255, 0);
}

void PlayControlClick(int sample)
{
    if (g_clickPlayer)
        g_clickPlayer(sample);
    else
        PlayFrontEndSample(sample);
}

void SetControlClickPlayerForTest(ControlClickPlayer player)
{
    g_clickPlayer = player;
}

void HitRectInit(HitRect* rect, int x, int y, int width, int height, int id)
{
    if (!rect)
        return;
    rect->id = static_cast<int16_t>(id);
    rect->left = static_cast<int16_t>(x);
    rect->right = static_cast<int16_t>(x + width);
    rect->top = static_cast<int16_t>(y);
    rect->bottom = static_cast<int16_t>(y + height);
}

// All four edges are excluded: a rectangle made with x 10 and width 20 has left 10 and right 30
// and contains 11 to 29. A width or height of 1 or less therefore contains nothing.
int HitRectContains(const HitRect* rect)
{
    if (!rect)
        return 0;
    const int x = ControlInput.pointerX, y = ControlInput.pointerY;
    return (rect->left < x && x < rect->right && rect->top < y && y < rect->bottom) ? 1 : 0;
}

// Allocates the rectangle and links and overwrites both pointers without freeing old ones, so a
// control in use must be destroyed first.
HotSpot* HotSpotCreate(HotSpot* control, const ControlRecord* record)
{
    if (!control || !record)
        return nullptr;
    control->rect = NewControlPart<HitRect>();
    control->links = NewControlPart<NavLinks>();
    if (!control->rect || !control->links) {
        HotSpotDestroy(control);
        return nullptr;
    }
    control->x = static_cast<uint16_t>(record->x);
    control->y = static_cast<uint16_t>(record->y);
    control->width = record->width;
    control->height = record->height;
    control->id = record->id;
    CopyControlText(control->hint, sizeof control->hint, record->hint);
    HitRectInit(control->rect, record->x, record->y, record->width, record->height, record->id);
    // With both triggers at 0 the control reacts to the release of the left button alone; its
    // owner sets one to 1 to react to a press or a hold.
    control->pressTrigger = 0;
    control->holdTrigger = 0;
    control->state = CONTROL_NORMAL;
    return control;
}

void HotSpotDestroy(HotSpot* control)
{
    if (!control)
        return;
    FreeControlPart(control->rect);
    FreeControlPart(control->links);
    control->rect = nullptr;
    control->links = nullptr;
}

// Works out the state afresh at every call. Just the family, normal or focused, carries over from
// the last one; hover and pressed must be earned again.
void HotSpotUpdate(HotSpot* control)
{
    if (!control)
        return;
    const bool normal = InNormalFamily(control->state);
    const uint8_t base = normal ? CONTROL_NORMAL : CONTROL_FOCUSED;
    const uint8_t hover = normal ? CONTROL_HOVER : CONTROL_FOCUSED_HOVER;
    const uint8_t pressed = normal ? CONTROL_PRESSED : CONTROL_FOCUSED_PRESSED;
    // Falls back to the family's base first, so hover or pressed ends when the pointer leaves or
    // the controls are disabled.
    control->state = base;
    const bool inside = HitRectContains(control->rect) != 0;
    if (ControlInput.enabled != 0 && inside) {
        const bool clicked = ControlInput.leftReleased != 0 ||
                             (control->pressTrigger == 1 && ControlInput.pressEvent != 0) ||
                             (control->holdTrigger == 1 && ControlInput.leftHeld != 0);
        if (clicked) {
            control->state = pressed;
            // Sounds on release alone, so a control held down with holdTrigger does not click at
            // every update.
            if (ControlInput.leftReleased != 0)
                PlayControlClick(normal ? 1 : 0);
        } else {
            control->state = hover;
            if (LayoutDebugMode != 0) {
                std::snprintf(TextBuffer, sizeof TextBuffer, "%d, %d", control->x, control->y);
                PrintTextBufferAt(500, 30);
            }
        }
    }
    // The debug drag works whether or not the controls are enabled.
    if (inside && ControlInput.rightHeld != 0 && LayoutDebugMode == 1) {
        ControlInput.repeatInterval = 0;
        // Centres the control on the pointer: at pointer (200, 100) a 40 by 20 control moves to
        // (180, 90). Its rectangle moves along, so the pointer stays inside and the drag goes on.
        ControlMove(control, ControlInput.pointerX - (control->width / 2), ControlInput.pointerY - (control->height / 2));
    }
}

void ControlSetFocused(HotSpot* control)
{
    if (control)
        control->state = CONTROL_FOCUSED;
}

void ControlSetNormal(HotSpot* control)
{
    if (control)
        control->state = CONTROL_NORMAL;
}

void ControlMove(HotSpot* control, int x, int y)
{
    if (!control)
        return;
    control->x = static_cast<uint16_t>(x);
    control->y = static_cast<uint16_t>(y);
    // Rebuilds the rectangle with the id it already had, which need not equal the control's.
    HitRectInit(control->rect, x, y, control->width, control->height, control->rect ? control->rect->id : control->id);
}

// Stores a plain pointer without ownership: HotSpotDestroy frees the links, not the neighbours. A
// null control clears the link.
void NavSetLink(NavLinks* links, int direction, HotSpot* control)
{
    if (links && direction >= 0 && direction < 4)
        links->neighbours[direction] = control;
}

namespace {

// Direction of an arrow key, -1 for any other key.
int ArrowDirection(int key)
{
    // Opposite directions must differ in the lowest bit alone, because NavSetReverseLink flips
    // that bit.
    switch (key) {
    case HOST_KEY_LEFT:
        return 0;
    case HOST_KEY_RIGHT:
        return 1;
    case HOST_KEY_UP:
        return 2;
    case HOST_KEY_DOWN:
        return 3;
    default:
        return -1;
    }
}

}  // namespace

HotSpot* NavGetLink(const NavLinks* links, int key)
{
    const int direction = ArrowDirection(key);
    if (!links || direction < 0)
        return nullptr;
    return links->neighbours[direction];
}

// Takes the key that leads to this control and links the way back: the left key gives 0, and 0 ^ 1
// = 1 stores the control as the right neighbour.
void NavSetReverseLink(NavLinks* links, int key, HotSpot* control)
{
    const int direction = ArrowDirection(key);
    if (direction < 0)
        return;
    // Left and right swap, as do up and down.
    NavSetLink(links, direction ^ 1, control);
}

// Cuts the text to fit and always terminates it: "hello" into 4 bytes becomes "hel". A null text
// gives an empty string; a size of 0 writes nothing.
void CopyControlText(char* destination, size_t size, const char* text)
{
    if (!destination || size == 0)
        return;
    size_t n = 0;
    if (text)
        while (n + 1 < size && text[n] != '\0')
            n++;
    if (n > 0)
        std::memcpy(destination, text, n);
    destination[n] = '\0';
}

// A null text still yields an allocated empty string, so a null result means that memory ran out.
char* NewControlText(const char* text)
{
    // Record texts may fill their field without a terminator: never read past 255.
    size_t length = 0;
    if (text)
        while (length < CONTROL_TEXT_SIZE - 1 && text[length] != '\0')
            length++;
    char* copy = static_cast<char*>(MemNew(static_cast<uint32_t>(length + 1)));
    if (copy)
        CopyControlText(copy, length + 1, text);
    return copy;
}

void FreeControlText(char* text)
{
    MemFree(text);
}

// The result points into the set and lives no longer than its frames. A negative number turns into
// a huge unsigned one and fails the range check.
const SpriteFrame* ControlFrame(const SpriteSet* set, unsigned frame)
{
    if (!set || !set->frames || frame >= set->frameCount)
        return nullptr;
    return &set->frames[frame];
}

void DrawControlFrame(const SpriteSet* set, unsigned frame, int x, int y)
{
    const SpriteFrame* f = ControlFrame(set, frame);
    if (f)
        DrawSpriteKeyed(f, x, y);
}

uint32_t PanelColour()
{
    return MakeColour(23, 19, 67);
}

// Takes two corners, not a width and height.
void FillPanel(int left, int top, int right, int bottom)
{
    DrawRect rect{left, top, right, bottom};
    FillRectangle(&rect, PanelColour());
}
