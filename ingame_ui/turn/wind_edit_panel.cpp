/*
 * Lets the player edit the global wind with mouse and keys, and draws it as an arrow on a dial
 * beside a strength bar. Open computes the rectangles that both the hit tests in Update and the
 * drawing in Draw use, so it has to run before either. Activate starts the clock from which Update
 * measures how long a key was held. Edits write the base and current wind values together, and
 * Draw shows the result from that shared state.
 */
#include "ingame_ui/turn/wind_edit_panel.h"

#include <cstdio>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/ui_keys.h"
#include "platform/display/drawing.h"
#include "platform/core/fixed_math.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/display/sprite_sets.h"
#include "simulation/physics/wind.h"
#include "simulation/swing/swing_meter.h"

namespace {

constexpr int FRAME_WIND_DIAL = 94;
// One arrow frame for each of the 32 sectors: frames 28 to 59.
constexpr int FRAME_WIND_ARROW_FIRST = 28;
constexpr int WIND_SECTORS = 32;
constexpr int64_t TURN = 65536;
constexpr int64_t TURN_MS = 4000;
constexpr int64_t SCALE_MS = 2000;

// All four edges count as inside. The square and the bar share the column x1 = x2, so a click
// exactly there sets both direction and strength.
bool In(int px, int py, int left, int top, int right, int bottom)
{
    return px >= left && px <= right && py >= top && py <= bottom;
}

}  // namespace

// 1000 ms gives 16384, a quarter turn; a 16 ms frame gives 262, the fraction being dropped. The
// product needs 64 bits, as ms * 65536 leaves 32 bits from 65536 ms on.
int32_t WindTurnFor(uint32_t ms)
{
    return static_cast<int32_t>((static_cast<int64_t>(ms) * TURN) / TURN_MS);
}

// 500 ms gives 21845, a quarter of the scale; a 16 ms frame gives 699.
int32_t WindStrengthFor(uint32_t ms)
{
    return static_cast<int32_t>((static_cast<int64_t>(ms) * FullWindStrength) / SCALE_MS);
}

void WindEditPanel::Open()
{
    PanelInit(this);
    dial = InGameSprite(FRAME_WIND_DIAL);
    const int dw = dial ? dial->width : 0;
    const int dhFrame = dial ? dial->height : 0;
    w = dw * (UiLayout[ScaleX] + 1);
    // One line more than the dial, the title lines and the tee line: the tee line, drawn
    // TextMarginY above the bottom, then stands below the dial instead of under it, and
    // the Normal button below the tee line instead of over it.
    h = (dhFrame * (UiLayout[ScaleY] + 1)) + UiLayout[LineThreeOffset] + (2 * UiLayout[TextMarginY]);
    mode = PanelModeMenu;
    flags = static_cast<uint16_t>((flags & ~PANEL_STYLE_MASK) | BOX_FRAME | BOX_CENTRE | PanelFlagMenuHotKeys |
                                  PanelFlagSlideMenu);
    // The rectangles below are taken from x, y and w after this call, so they include any change
    // it makes to them.
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // Without a dial frame of some size there is nothing to scale the square and the bar by.
    hasDial = (dw > 0 && dhFrame > 0) ? 1 : 0;
    // Height follows the final width at the frame's own proportions. The square takes dh by dh on
    // the left and the bar the remaining width: a 150 by 100 frame at w = 300 gives dh = 200, a
    // square 200 wide and a bar 100 wide.
    const int dh = hasDial ? static_cast<int>((static_cast<int64_t>(dhFrame) * w) / dw) : 0;
    const int top = y + UiLayout[LineThreeOffset];
    dialX = x;
    dialY = top;
    dialW = w;
    dialH = dh;
    x0 = x;
    y0 = top;
    x1 = x + dh;
    y1 = top + dh;
    x2 = x + dh;
    y2 = top;
    x3 = x + w;
    y3 = top + dh;
    // A height of zero would make y3 equal y2, the divisor of the strength click in Update.
    if (dh <= 0)
        hasDial = 0;
    barColour = MakeColour(255, 0, 0);
}

void WindEditPanel::Activate()
{
    // Without this, a key held in the first Update would count all the time since the previous
    // one.
    lastTime = GetGameTime();
}

// Mouse edits come first and key edits add to them within the same frame. Left wins over Right and
// Down over Up when both are held.
int WindEditPanel::Update(const InputState* input)
{
    const uint32_t now = GetGameTime();
    WindState& wind = TheWindState;
    const bool leftHeld = KeyIsHeld(input, HOST_KEY_MOUSE_LEFT);
    const int px = input ? input->mouseX : 0;
    const int py = input ? input->mouseY : 0;
    if (hasDial && leftHeld && In(px, py, x0, y0, x1, y1)) {
        const int dx = px - ((x0 + x1) / 2);
        const int dy = py - ((y0 + y1) / 2);
        // Subtracting from a quarter turn reverses the sense of rotation and shifts the zero. The
        // angle is measured from the middle of the square.
        const int32_t direction = 16384 - static_cast<int32_t>(Atan2Angle(dx, dy));
        wind.baseDirection = direction;
        wind.currentDirection = direction;
    }
    const bool left = KeyIsHeld(input, HOST_KEY_LEFT);
    if (left || KeyIsHeld(input, HOST_KEY_RIGHT)) {
        const int32_t delta = WindTurnFor(now - lastTime);
        // Unmasked, as the game keeps it: the turn wraps round instead of overflowing.
        const uint32_t turn = left ? 0u - static_cast<uint32_t>(delta) : static_cast<uint32_t>(delta);
        // Turning starts from the current direction, and the base then takes the result; the
        // strength keys below start from the base instead.
        wind.currentDirection = static_cast<int32_t>(static_cast<uint32_t>(wind.currentDirection) + turn);
        wind.baseDirection = wind.currentDirection;
    }
    if (hasDial && leftHeld && In(px, py, x2, y2, x3, y3)) {
        // The hit test keeps y3 - py between 0 and the bar's height, so no clamp is needed. On a
        // bar 200 high, a click 50 above the bottom gives 87381 * 50 / 200 = 21845.
        const int32_t strength =
            static_cast<int32_t>((static_cast<int64_t>(y3 - py) * FullWindStrength) / (y3 - y2));
        wind.baseStrength = strength;
        wind.currentStrength = strength;
    }
    const bool down = KeyIsHeld(input, HOST_KEY_DOWN);
    if (down || KeyIsHeld(input, HOST_KEY_UP)) {
        const int32_t delta = WindStrengthFor(now - lastTime);
        int64_t strength = static_cast<int64_t>(wind.baseStrength) + (down ? -delta : delta);
        // Holding a key stops at the ends of the scale: 87000 plus a 16 ms step of 699 is 87699,
        // which becomes 87381.
        strength = strength < 0 ? 0 : (strength > FullWindStrength ? FullWindStrength : strength);
        wind.baseStrength = static_cast<int32_t>(strength);
        wind.currentStrength = wind.baseStrength;
    }
    // Stored on frames without a key too, so a fresh press counts just the time since the previous
    // frame.
    lastTime = now;
    return PanelUpdateDefault(this, input);
}

void WindEditPanel::Draw()
{
    int sector = WindSectorForHole();
    // Keeps the arrow's frame number within the 32 arrow frames.
    sector = sector < 0 ? 0 : (sector >= WIND_SECTORS ? WIND_SECTORS - 1 : sector);
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(InGameText(36, 10), x + (w / 2), y + UiLayout[TitleOffset]);
    const int dh = dialH;
    SelectGameFont(-4, 0, 0);
    PrintStringAt(InGameText(36, 11), x + (dh / 2), y + UiLayout[LineTwoOffset]);
    PrintStringAt(InGameText(36, 12), x + (dh / 2), y + h - UiLayout[TextMarginY]);
    if (hasDial) {
        ReportTextBox("wind dial", dialX, dialY, dialW, dialH);
        DrawSpriteStretched(dial, dialX, dialY, dialW, dialH);
        if (const SpriteFrame* arrow = InGameSprite(FRAME_WIND_ARROW_FIRST + sector))
            DrawSpriteStretchedKeyed(arrow, x0, y0, x1 - x0, y1 - y0);
        // Rounds down: strength 21845 on a dial 200 high fills 49 rows. The clamp holds the bar
        // inside its rectangle when the current strength lies outside the scale.
        int64_t fill = (static_cast<int64_t>(TheWindState.currentStrength) * dh) / FullWindStrength;
        fill = fill > dh ? dh : (fill < 0 ? 0 : fill);
        // The fill takes the right half of the strip; the labels are anchored at its middle.
        const int barCentre = x2 + ((x3 - x2) / 2);
        DrawRect bar = {barCentre, y3 - static_cast<int32_t>(fill), x3, y3};
        FillRectangle(&bar, barColour);
        SetTextAlignment(2);
        for (int k = 0; k < 4; ++k) {
            char text[16];
            // Gives 5, 10, 15 and 20. The division falls just short of each, as in 1310715 /
            // 262144 = 4 for the first, and the added 1 makes up for it.
            std::snprintf(text, sizeof text, "%d",
                          static_cast<int>(((static_cast<int64_t>(FullWindStrength) * 15 * (k + 1)) / 262144) + 1));
            PrintStringAt(text, barCentre, y3 - ((k * dh) / 4));
        }
    }
    PanelDrawWidgets(this);
}
