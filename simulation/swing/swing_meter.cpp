/*
 * Runs the two-press meter swing, draws the meter and its wind panel, and turns the finished swing
 * into hook or slice and a final power. TakeSwing picks the swing loop by method; the loop leaves
 * power and accuracy in TheShotSettings, and FinishSwing then reads them, so it has to run last.
 * The swing loop and the drawing meet in SwingMeter: the loop writes needle and marks as percents,
 * and each frame draws what it finds there. Positions and sizes come from MeterLayout, which is
 * all zero until InitSwingMeterLayout has run, as are the glass colour tables.
 */
#include "simulation/swing/swing_meter.h"

#include <algorithm>
#include <cstdlib>

#include "ingame_ui/kit/ingame_resources.h"
#include "media/commentary/shot_commentary.h"
#include "media/sound/sound_manager.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/drawing.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "platform/display/library_entries.h"
#include "platform/display/sprite_sets.h"
#include "session/game_options.h"
#include "session/golfer_profile.h"
#include "simulation/view/camera.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/launch.h"
#include "simulation/swing/mouse_swing.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/walking_golfers.h"
#include "simulation/physics/wind.h"
#include "platform/display/fonts.h"
#include "simulation/view/world_view.h"

SwingMeterLayout MeterLayout;
// Needle and power mark start at rest and the preset mark at 50. ResetSwingMeterGlobals sets the
// same values by hand, so a change here belongs there too.
SwingMeterState SwingMeter{METER_REST, METER_REST, 0, 0, 50, 0, 0, 5, 4, 3, {}};

const int32_t SWING_TIMES[19] = {600, 620, 640, 660, 680, 700, 710, 720, 730, 740,
                                 750, 760, 770, 780, 790, 800, 800, 800, 800};

namespace {

constexpr int MODE_GLASS_QUAD = 0xb;
constexpr int MODE_PANEL = 0x10117;
constexpr int KEY_LEFT_BUTTON = 1;
constexpr int KEY_RETURN = 13;

// Lie icons for lies -1 (the tee spot) to 14.
constexpr int LIE_ICONS[16] = {1, 2, 3, 4, 0, 0, 1, 12, 7, 8, 9, 16, 13, 14, 15, 11};

struct GlassColour {
    int red, green, blue, strength;
};
// The order matters: needleTable, powerTable and presetTable are indices into this list, and
// DrawSwingMeter uses 0 for the accuracy mark, 1 for the accuracy band and 2 for the needle's
// band.
constexpr GlassColour METER_COLOURS[METER_TABLE_COUNT] = {
    {255, 255, 255, 255}, {255, 0, 0, 128}, {160, 160, 160, 128},
    {128, 255, 128, 255}, {255, 0, 0, 255}, {255, 255, 255, 255},
};

// The coloured ring lies between these two radii; with r = 50 they truncate to 28 and 49.
int32_t InnerRadius() { return static_cast<int32_t>(MeterLayout.r * 0.57); }
int32_t OuterRadius() { return static_cast<int32_t>(MeterLayout.r * 0.99); }

// Held or just pressed, on either the return key or the left button. Null input counts as not
// down, so callers that must stop on null test for it themselves.
int ButtonDown(const InputState* input)
{
    if (!input)
        return 0;
    const uint8_t mask = KEY_HELD | KEY_PRESSED;
    return (input->keys[KEY_RETURN].state & mask) || (input->keys[KEY_LEFT_BUTTON].state & mask);
}

int ButtonReleased(const InputState* input)
{
    if (!input)
        return 0;
    return (input->keys[KEY_RETURN].state & KEY_RELEASED) || (input->keys[KEY_LEFT_BUTTON].state & KEY_RELEASED);
}

int ButtonHeld(const InputState* input)
{
    if (!input)
        return 0;
    return (input->keys[KEY_RETURN].state & KEY_HELD) || (input->keys[KEY_LEFT_BUTTON].state & KEY_HELD);
}

}  // namespace

int DriverRedrawsWholeView()
{
    if (!TheLibraryBlock || !TheDisplay)
        return 0;
    const int index = TheDisplay->driverIndex;
    // An index past the reported count or past the array itself answers 0, and MeterFrame then
    // draws the meter alone.
    if (index >= TheLibraryBlock->driverCount || index >= LIBRARY_MAX_DRIVERS)
        return 0;
    return TheLibraryBlock->drivers[index].redrawWholeView != 0;
}

namespace {

// One frame of the meter swing: the whole play view when the driver redraws it every
// frame, else the meter alone over the frozen view.
void MeterFrame()
{
    if (DriverRedrawsWholeView()) {
        DrawAndPresentPlayView();
        return;
    }
    Begin2DDrawing();
    DrawSwingMeter();
    DrawSwingMeterMarks();
    End2DDrawing();
    PresentFrame();
}

int32_t Now() { return static_cast<int32_t>(GetGameTime()); }

// The meter's click: the menus' click.
void PlayMeterClick()
{
    PlayMenuSample(1);
}

// Each corner is a percent along the arc and a ring, 0 for the inner radius and 1 for the outer;
// the corners must follow the outline in order.
void Quad(int p0, int r0, int p1, int r1, int p2, int r2, int p3, int r3, const uint8_t* table)
{
    ScreenVertex v[4];
    const int percents[4] = {p0, p1, p2, p3};
    const int rings[4] = {r0, r1, r2, r3};
    for (int i = 0; i < 4; ++i) {
        int32_t x = 0, y = 0;
        MeterArcPoint(percents[i], rings[i], x, y);
        v[i] = {static_cast<float>(x), static_cast<float>(y)};
    }
    LibraryEntries.DrawPoly_(v, 4, 0, table, MODE_GLASS_QUAD);
}

// Fills the arc between two percents, given in either order, with straight-sided pieces 2 percent
// wide so that it looks round. The last piece is cut short: 0 to 5 gives 0-2, 2-4 and 4-5. A span
// under 2 draws nothing, so an accuracy band of 1 stays invisible.
void Band(int p, int q, const uint8_t* table)
{
    const int lo = p < q ? p : q;
    const int hi = p < q ? q : p;
    if (hi - lo < 2)
        return;
    for (int v = lo; v < hi; v += 2) {
        const int next = v + 2 < hi ? v + 2 : hi;
        Quad(v, 0, v, 1, next, 1, next, 0, table);
    }
}

// A wedge across the ring, 5 percent wide at the inner edge and 3 at the outer. Values at or below
// METER_REST are hidden, which covers both the rest value and the -19 of a swing still waiting for
// its power.
void Mark(int v, const uint8_t* table)
{
    if (v <= METER_REST)
        return;
    if (v > 118)
        v = 118;
    Quad(v - 2, 0, v - 1, 1, v + 2, 1, v + 3, 0, table);
}

void Panel(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int colour)
{
    const ScreenVertex v[2] = {{static_cast<float>(x0), static_cast<float>(y0)},
                               {static_cast<float>(x1), static_cast<float>(y1)}};
    LibraryEntries.DrawPoly_(v, 2, colour, nullptr, MODE_PANEL);
}

int CurrentSwingMethod()
{
    const GolferProfile* golfer = ShotGolfer();
    return golfer ? golfer->swingMethod : 0;
}

// Splits the circle into 32 sectors of 2048 angle units, each starting at its own angle: 2047 is
// still sector 0, 2048 is sector 1 and 0x8000 is sector 16.
int32_t SectorOf(int32_t difference) { return ((((difference & 0xFFFF) * 32) >> 16)) & 31; }

// The wind's direction is never masked and may hold any 32-bit value: only its low 16
// bits count, so the difference wraps instead of overflowing.
int32_t WindDifference(int32_t direction, int32_t angle)
{
    return static_cast<int32_t>(static_cast<uint32_t>(direction) - static_cast<uint32_t>(angle));
}

}  // namespace

// Three timed phases follow the wait for the button: backswing up to the power, the turn, and the
// downswing with the accuracy. Positions are worked out from the clock and not per frame, so the
// frame rate does not change the needle's speed. Golf and walking golfers are paused and the
// cursor hidden until the last lines, so a return from the middle would leave them that way.
void RunMeterSwing(int style)
{
    ShotSettings& shot = TheShotSettings;
    LibraryEntries.PauseGolf_(1);
    PauseWalkingGolfers(1);
    StartGolferAction(GOLFER_TAKE_STANCE);
    ShowMouseCursor(0);
    SwingMeter.powerMark = -19;
    DrawAndPresentPlayView();
    DrawAndPresentPlayView();
    SetSwingometerTiming();

    // Until the button is let go (style 0) or held (style 1) the meter waits for a person.
    const InputState* input = ReadInput();
    if (style == 0) {
        while (input && ButtonDown(input)) {
            MeterFrame();
            UpdateAmbience();
            input = ReadInputFor("the swing meter");
        }
    } else {
        while (input && !(ButtonHeld(input) && !ButtonReleased(input))) {
            MeterFrame();
            UpdateAmbience();
            input = ReadInputFor("the swing meter");
        }
    }

    const int32_t T = CurrentSwingTime();
    const int32_t v = MeterSpeed(T);

    // Backswing; at the full swing time the needle takes the full top.
    int32_t t0 = Now();
    int32_t e = 0;
    int32_t position = METER_START;
    for (;;) {
        e = Now() - t0;
        if (e >= T)
            break;
        position = BackswingPosition(e, T);
        SwingMeter.needle = MeterPercent(position);
        MeterFrame();
        UpdateAmbience();
        input = ReadInput();
        if (!input)
            break;
        // Style 0 sets the power with a new press, style 1 by letting the button go.
        if (style == 0 ? ButtonDown(input) : (!ButtonHeld(input) || ButtonReleased(input)))
            break;
    }
    // The loop leaves at the full time without moving the needle, so the last position may be a
    // frame old; this puts it at the top whatever the frame rate.
    if (e >= T)
        position = BackswingPosition(T, T);
    PlayMeterClick();
    const int32_t top = position;
    SwingMeter.powerMark = MeterPercent(top);
    SwingMeter.needle = SwingMeter.powerMark;
    // Above full power the scale is finer, 10 percent over the last 192 units: 2048 gives 50, 3072
    // gives 100 and 3168 gives 105. A stop before 1024 gives a negative power, down to -17, which
    // FinishSwing deals with.
    shot.power = top <= 3072 ? ((top - 1024) * 100) / 2048 : 100 + ((top - 3072) * 10) / 192;
    TheShotCommentary.swingPower = top;

    // The turn at the top: the needle slows, stops and starts down.
    const int32_t power = shot.power;
    const int32_t h = power / 2;
    // The downswing is faster the higher the power: 1.5 times the backswing speed at 100, with an
    // extra share above that.
    int32_t vd = ((h + 100) * v) / 100;
    if (power > 100)
        vd += ((h - 50) * v) / 100;
    // Constant deceleration that carries the speed from v upward to vd downward in td
    // milliseconds. With v = 834 and power 100, vd is 1251, a is -3211 and td is 166. Both a and
    // the sum above td's division are negative, so td comes out positive.
    const int32_t a = ((vd * vd) + (v * v)) / -704;
    const int32_t td = (((-vd) - v) * 256) / a;
    t0 = Now();
    for (;;) {
        const int32_t t = Now() - t0;
        if (t >= td)
            break;
        position = top + (((v * t) + ((a * t * t) >> 9)) >> 8);
        SwingMeter.needle = MeterPercent(position);
        MeterFrame();
        UpdateAmbience();
    }

    // Downswing: a press counts only near the bottom mark.
    t0 = Now();
    // -1 stands for no press yet; accepted positions start at 550, so it cannot be mistaken for
    // one.
    int32_t accuracy = -1;
    for (;;) {
        position = top - (((Now() - t0) * vd) >> 8);
        if (position <= METER_START)
            break;
        SwingMeter.needle = MeterPercent(position);
        MeterFrame();
        UpdateAmbience();
        input = ReadInput();
        if (ButtonDown(input) && AcceptsAccuracyPress(position)) {
            accuracy = position;
            break;
        }
    }
    // Without a press the swing gets the start mark, 656, which FinishSwing turns into a hookSlice
    // of 114 before mapping.
    if (accuracy < 0) {
        accuracy = METER_START;
        SwingMeter.needle = MeterPercent(METER_START);
    }
    PlayMeterClick();
    TheShotCommentary.swingAccuracy = accuracy;
    shot.accuracy = static_cast<int16_t>(accuracy);
    const int32_t mark = MeterPercent(accuracy);
    SwingMeter.accuracyBand = mark;
    // DrawSwingMeter takes an accuracy mark of 0 as none, so a perfect swing is moved to 1 to be
    // seen.
    SwingMeter.accuracyMark = mark == 0 ? 1 : mark;

    // Follow-through down to the start mark.
    for (;;) {
        // t0 is still that of the downswing, so the needle goes on from where the press caught it.
        // Without a press it is already at the start mark and the loop ends at once.
        position = top - (((Now() - t0) * vd) >> 8);
        if (position <= METER_START)
            break;
        SwingMeter.needle = MeterPercent(position);
        MeterFrame();
        UpdateAmbience();
        (void)ReadInput();
    }
    SwingMeter.needle = METER_REST;
    MeterFrame();
    LibraryEntries.SwingometerTime_(0, 0, 0, 0, 0);
    DrawAndPresentPlayView();
    DrawAndPresentPlayView();
    PauseWalkingGolfers(0);
    LibraryEntries.PauseGolf_(0);
    ShowMouseCursor(1);
}

// Meter units per millisecond in 1/256 steps: 667648 is 256 times the 2608 units between 656 and
// 3264. A time of 800 gives 834. Zero or negative times count as 1 to keep the division valid.
int32_t MeterSpeed(int32_t swingTime)
{
    return 667648 / (swingTime > 0 ? swingTime : 1);
}

int32_t BackswingPosition(int32_t elapsed, int32_t swingTime)
{
    // At the full swing time (and beyond) the needle stands at the full top.
    if (elapsed > swingTime)
        elapsed = swingTime;
    // Halfway through a swing time of 800, 400 * 834 >> 8 is 1303, so the needle stands at 1959,
    // or 45 percent. The truncated speed makes the top fall slightly short of 3264: 3262 for this
    // swing time.
    return METER_START + ((elapsed * MeterSpeed(swingTime)) >> 8);
}

int AcceptsAccuracyPress(int32_t position)
{
    // Accepts 550 to 1498, which is 474 units either side of perfect.
    return position > 549 && position < 1499 ? 1 : 0;
}

int LieIconFrame(int lie)
{
    if (lie < -1 || lie > 14)
        return 0;
    return LIE_ICONS[lie + 1];
}

int32_t CurrentSwingTime()
{
    uint8_t club = CurrentPlayerClub();
    // The table is indexed without a further check, so the fallback club must be an id below 19 as
    // well.
    if (club >= CLUB_COUNT)
        club = static_cast<uint8_t>(ShotClubIndex());
    return SWING_TIMES[club];
}

// Everything scales from the radius and is anchored to the bottom right corner, in whole-number
// divisions. At 640 by 480 the radius is 50, the centre 557, 423, and the wind panel runs from x =
// 438 to 502, 5 pixels left of the meter.
void InitSwingMeterLayout()
{
    const int32_t W = TheDisplay ? TheDisplay->width : 640;
    const int32_t H = TheDisplay ? TheDisplay->height : 480;
    SwingMeterLayout& m = MeterLayout;
    m.r = (W * 50) / 640;
    const int32_t r = m.r;
    m.cx = W - (5 * r) / 3;
    m.cy = H - (8 * r) / 7;
    m.panelW = (116 * r) / 90;
    // Left of the meter, a tenth of its radius apart: at cx - r + 110r / 90 the box would
    // cover the meter's right half and end only 8 pixels short of the screen's edge, too
    // close for the reading it holds.
    m.panelX = m.cx - r - m.panelW - (r / 10);
    m.panelY = m.cy - r + (14 * r) / 90;
    m.panelH = (152 * r) / 90;
    m.buttonX = m.panelX;
    m.buttonY = m.cy - r + (46 * r) / 90;
    m.buttonW = (110 * r) / 90;
    m.buttonH = r;
    m.arrowX = m.panelX + (39 * m.panelW) / 90;
    m.arrowY = m.panelY + (47 * m.panelH) / 90;
    m.arrowW = (32 * m.panelW) / 90;
    m.arrowH = (20 * m.panelH) / 90;
    m.digitsX = m.panelX + (28 * m.panelW) / 90;
    m.digitsY = m.panelY + (28 * m.panelH) / 90;
    m.sx = (3 * W) / 320;
    m.sy = (7 * H) / 200;
    for (int i = 0; i < METER_TABLE_COUNT; ++i) {
        const GlassColour& c = METER_COLOURS[i];
        if (LibraryEntries.SetGlassColour_)
            LibraryEntries.SetGlassColour_(c.red, c.green, c.blue, c.strength, SwingMeter.glass[i]);
    }
}

void ShowSwingMeter()
{
    SwingMeter.meterVisible = 1;
    SwingMeter.windometerOn = GameOptions.windometerOption != 0 ? 1 : 0;
}

void HideSwingMeter()
{
    SwingMeter.meterVisible = 0;
    SwingMeter.windometerOn = 0;
}

// The preset mark comes back from meterPower, which SetPowerFromAngle sets together with the
// power.
void ResetSwingMeter()
{
    SwingMeter.needle = METER_REST;
    SwingMeter.powerMark = METER_REST;
    SwingMeter.accuracyMark = 0;
    SwingMeter.accuracyBand = 0;
    SwingMeter.presetMark = TheShotSettings.meterPower;
}

// Percent 0 is straight below the centre, 50 straight left and 100 straight above, so the needle
// climbs clockwise on screen. Values below 0 or above 100 run on past the vertical to the right.
// The product is taken in 64 bits before the 65536 scale is divided out.
void MeterArcPoint(int percent, int ring, int32_t& x, int32_t& y)
{
    const int64_t R = ring ? OuterRadius() : InnerRadius();
    const Angle16 a = (percent * 32768) / 100;
    x = MeterLayout.cx - static_cast<int32_t>((R * Sin16(a)) / 65536);
    y = MeterLayout.cy + static_cast<int32_t>((R * Cos16(a)) / 65536);
}

// Later shapes cover earlier ones: panels first, then the bands, then the marks, with the preset
// mark on top.
void DrawSwingMeter()
{
    if (!SwingMeter.meterVisible || !LibraryEntries.DrawPoly_)
        return;
    const SwingMeterLayout& m = MeterLayout;
    Panel(m.cx - m.r, m.cy - m.r, m.cx + m.r, m.cy + m.r, ShortPuttFlag ? 4 : 3);
    if (SwingMeter.windometerOn)
        Panel(m.panelX, m.panelY, m.panelX + m.panelW, m.panelY + m.panelH, 2);
    // With swing methods from 2 up the band grows from the 0 mark, with the meter styles from the
    // rest position.
    if (SwingMeter.needle != METER_REST)
        Band(SwingMeter.needle, CurrentSwingMethod() >= 2 ? 0 : METER_REST, SwingMeter.glass[2]);
    Band(SwingMeter.accuracyBand, 0, SwingMeter.glass[1]);
    if (SwingMeter.accuracyMark != 0)
        Mark(SwingMeter.accuracyMark, SwingMeter.glass[0]);
    Mark(SwingMeter.needle, SwingMeter.glass[SwingMeter.needleTable % METER_TABLE_COUNT]);
    Mark(SwingMeter.powerMark, SwingMeter.glass[SwingMeter.powerTable % METER_TABLE_COUNT]);
    Mark(SwingMeter.presetMark, SwingMeter.glass[SwingMeter.presetTable % METER_TABLE_COUNT]);
}

void DrawSwingMeterMarks()
{
    if (!SwingMeter.meterVisible || !InGameSprites)
        return;
    const SwingMeterLayout& m = MeterLayout;
    const int lie = LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z));
    if (const SpriteFrame* icon = InGameSprite(LieIconFrame(lie))) {
        const int side = static_cast<int>(InnerRadius() * 1.94);
        DrawSpriteStretchedKeyed(icon, m.cx - side / 2, m.cy - side / 2, side, side);
    }
    ReportTextBox("swing meter", m.cx - m.r, m.cy - m.r, 2 * m.r, 2 * m.r);
    if (!SwingMeter.windometerOn)
        return;
    const TextOwnerScope owner("wind box", m.panelX, m.panelY, m.panelW, m.panelH);
    if (const SpriteFrame* arrow = InGameSprite(28 + WindSectorForCamera()))
        DrawSpriteStretchedKeyed(arrow, m.arrowX, m.arrowY, m.arrowW, m.arrowH);
    // One step of the reading is 4369 units of strength. A reading of 12 shows frames 18 and 19
    // and then 27, the unit; digits start at frame 17 for 0.
    const int32_t s = TheWindState.currentStrength / 4369;
    const int frames[3] = {17 + (s / 10) % 10, 17 + s % 10, 27};
    // The reading is drawn at sx / 3 and sy / 7 unless it would then pass the box's right
    // edge: the scale steps down, widths and heights alike, until the digits and the unit
    // end 2 pixels inside the box.
    auto widthAt = [&](int32_t scaleX) {
        int32_t width = 0;
        for (int frame : frames)
            width += ((InGameSpriteWidth(frame) * scaleX) / 3) + 1 + scaleX;
        // Each glyph added a gap after itself; the last one has no neighbour, so its gap comes off
        // again.
        return width - 1 - scaleX;
    };
    int32_t scaleX = m.sx;
    int32_t scaleY = m.sy;
    while (scaleX > 1 && m.digitsX + widthAt(scaleX) > m.panelX + m.panelW - 2) {
        // Height shrinks in step with width: going from 6 to 5 takes a scaleY of 16 to 13. The
        // loop stops at a scaleX of 1 even if the reading is still too wide.
        scaleY = (scaleY * (scaleX - 1)) / scaleX;
        --scaleX;
    }
    int x = m.digitsX;
    int bottom = m.digitsY;
    for (int frame : frames) {
        const SpriteFrame* sprite = InGameSprite(frame);
        if (!sprite)
            continue;
        const int w = (InGameSpriteWidth(frame) * scaleX) / 3;
        const int h = (InGameSpriteHeight(frame) * scaleY) / 7;
        DrawSpriteStretchedKeyed(sprite, x, m.digitsY, w, h);
        bottom = std::max(bottom, m.digitsY + h);
        x += w + 1 + scaleX;
    }
    ReportSpriteText("wind reading", m.digitsX, m.digitsY, x - 1 - scaleX, bottom);
}

void SetSwingometerTiming()
{
    const SwingMeterLayout& m = MeterLayout;
    LibraryEntries.SwingometerTime_(2 * m.r, 2 * m.r, m.cx - m.r, m.cy - m.r, 1);
}

void TakeSwing(int method)
{
    // Shows the meter without touching windometerOn, so the wind panel stays as it was.
    SwingMeter.meterVisible = 1;
    if (method == 0 || method == 1)
        RunMeterSwing(method);
    else if (method == 2)
        RunMouseSwingLoop();
    else
        TheShotSettings.accuracy = METER_PERFECT;
    FinishSwing();
}

// The sideways error is scaled by 950, then tripled: accuracy 900 gives 39 and 1200 gives -54, so
// a late press and an early one have opposite signs. The mapping functions run on that value
// afterwards, and the power loss needs the mapped result, hence the order. Putts return before the
// loss and keep their power.
void FinishSwing()
{
    ShotSettings& shot = TheShotSettings;
    const int32_t accuracy = shot.accuracy;
    TheShotCommentary.swingAccuracy = accuracy;
    TheShotCommentary.swingPower = (shot.power * 2048) / 100;
    int32_t hookSlice = 0;
    if (accuracy > METER_PERFECT)
        hookSlice = -(((accuracy - METER_PERFECT) * 100) / 950);
    else if (accuracy < METER_PERFECT)
        hookSlice = ((METER_PERFECT - accuracy) * 100) / 950;
    hookSlice *= 3;
    shot.hookSlice = hookSlice;
    if (shot.putting) {
        MapPuttHookSlice();
        return;
    }
    MapFullShotHookSlice();
    const int32_t old = shot.power;
    // One percent is lost for each whole 8 of hook or slice: a power of 80 with a hookSlice of 40
    // loses 5 percent and becomes 76.
    int32_t power = old - (old * (std::abs(shot.hookSlice) / 8)) / 100;
    // A loss above 100 percent leaves half the old power. If the old power was itself negative,
    // half of it may be too, and then 2 is used: -17 gives -8 and ends as 2.
    if (power < 0)
        power = old / 2;
    if (power < 0)
        power = 2;
    shot.power = power;
}

int IsPointInMeterCentre(int x, int y)
{
    const int64_t dx = x - MeterLayout.cx, dy = y - MeterLayout.cy;
    const int distance = IntSqrt(static_cast<uint32_t>((dx * dx) + (dy * dy)));
    return distance <= InnerRadius() * 0.8 ? 1 : 0;
}

int IsPointInsideMeterArc(int x, int y)
{
    const int64_t dx = x - MeterLayout.cx, dy = y - MeterLayout.cy;
    const int distance = IntSqrt(static_cast<uint32_t>((dx * dx) + (dy * dy)));
    return distance < OuterRadius() ? 1 : 0;
}

// Answers 0 while the wind panel is hidden; points exactly on the edges are outside.
int IsPointInMeterButton(int x, int y)
{
    const SwingMeterLayout& m = MeterLayout;
    if (!SwingMeter.windometerOn)
        return 0;
    return (x > m.buttonX && x < m.buttonX + m.buttonW && y > m.buttonY && y < m.buttonY + m.buttonH) ? 1 : 0;
}

// The reverse of MeterArcPoint for points on or left of the centre line; points to the right
// change nothing. Angle 0xC000 gives 0, 0x8000 gives 50 and 0x4000 gives 100, capped at the shot
// type's highest power.
void SetPowerFromAngle(int x, int y)
{
    if (x > MeterLayout.cx)
        return;
    int32_t power = ((0xC000 - Atan2Angle(x - MeterLayout.cx, y - MeterLayout.cy)) * 100) / 0x8000;
    const int32_t highest = ShotTypeTable[ShotTypeIndex()].highestPower;
    if (power > highest)
        power = highest;
    TheShotSettings.power = power;
    TheShotSettings.meterPower = power;
    SwingMeter.presetMark = power;
}

int WindSectorForCamera()
{
    // The yaw is multiplied by 16 to reach the wind's scale of 65536 to the circle, and 0x8000
    // adds half a turn.
    return SectorOf(WindDifference(TheWindState.currentDirection, (TheCamera.yaw * 16) + 0x8000));
}

int WindSectorForHole()
{
    const IntVector v{TeeSpot.x - PinPosition.x, 0, TeeSpot.z - PinPosition.z};
    // Dropping the low four bits leaves the angle in the same steps of 16 that the camera's yaw
    // gives in WindSectorForCamera.
    const int32_t angle = VectorAngle(v) & ~0xF;
    return SectorOf(WindDifference(TheWindState.currentDirection, angle + 0x8000));
}

void ResetSwingMeterGlobals()
{
    // This clears the layout and the glass tables too, so InitSwingMeterLayout has to run again
    // before the meter is drawn.
    MeterLayout = {};
    SwingMeter = {};
    SwingMeter.needle = METER_REST;
    SwingMeter.powerMark = METER_REST;
    SwingMeter.presetMark = 50;
    SwingMeter.needleTable = 5;
    SwingMeter.powerTable = 4;
    SwingMeter.presetTable = 3;
}
