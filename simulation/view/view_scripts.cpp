/*
 * Turns a view script into windows on the screen, each with its own camera and the point of the
 * flight where its view changes. BuildViewWindows reads the script, sizes each window from
 * ViewLayoutTable, picks its first view type and has SetupViewCamera place the camera, which it
 * then copies into the window. Later views are reached during playback from the script position
 * stored here. CheckFlightOutOfBounds can replace the script, so it has to run before the windows
 * are built. TheCamera, PanAmount and PanStartPoint are shared by the windows and set anew for
 * each.
 */
#include "simulation/view/view_scripts.h"

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/flow/ingame_view.h"
#include "media/commentary/commentary.h"
#include "media/commentary/shot_commentary.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/core/fixed_math.h"
#include "platform/core/random.h"
#include "simulation/view/camera.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/view_cameras.h"
#include "simulation/view/world_view.h"

// Positions and sizes on a 320 by 240 screen, scaled to the real one by BuildViewWindows: the full
// screen, left and right halves, four quarters, then top and bottom halves. Scripts refer to these
// by index.
const ViewLayout ViewLayoutTable[9] = {
    {0, 0, 320, 240},   {0, 0, 160, 240},   {160, 0, 160, 240}, {0, 0, 160, 120},  {160, 0, 160, 120},
    {0, 120, 160, 120}, {160, 120, 160, 120}, {0, 0, 320, 120}, {0, 120, 320, 120},
};

namespace {

// A window in a script is a layout index, P, pairs of view type and percentage of the flight, then
// W; E ends the script. The pairs are searched byte by byte for W, so no type or percentage may
// have its value.
constexpr uint8_t E = VIEW_SCRIPT_END, P = VIEW_SCRIPT_PAIRS, W = VIEW_SCRIPT_WINDOW_END;

const uint8_t SCRIPT_STILL[] = {0, P, 0, 101, W, E};
const uint8_t SCRIPT_ALONG[] = {0, P, 9, 101, W, E};
const uint8_t SCRIPT_HIGH_SIDE[] = {0, P, 4, 5, 18, 101, W, E};
const uint8_t SCRIPT_LOW_SIDE[] = {0, P, 4, 5, 7, 101, W, E};
const uint8_t SCRIPT_BEHIND[] = {0, P, 4, 5, 5, 101, W, E};
const uint8_t SCRIPT_AHEAD[] = {0, P, 4, 5, 6, 101, W, E};
const uint8_t SCRIPT_TOP[] = {0, P, 4, 5, 17, 101, W, E};
// Full screen: type 4 for the first 5 percent, then type 17, then type 5. The 101 after 17 reaches
// to the end, but HighPointCamera shortens it to the top of the flight, which lets type 5 follow.
const uint8_t SCRIPT_TOP_BEHIND[] = {0, P, 4, 5, 17, 101, 5, 101, W, E};
const uint8_t SCRIPT_TOP_AHEAD[] = {0, P, 4, 5, 17, 101, 6, 101, W, E};
const uint8_t SCRIPT_LANDING[] = {0, P, 2, 101, W, E};
const uint8_t SCRIPT_TEE[] = {0, P, 4, 5, 4, 101, W, E};
const uint8_t SCRIPT_AUTOMATIC[] = {0, P, 4, 5, 20, 101, W, E};
const uint8_t SCRIPT_19[] = {1, P, 4, 5, 5, 101, W, 2, P, 0, 101, W, E};
const uint8_t SCRIPT_20[] = {1, P, 4, 5, 6, 101, W, 2, P, 2, 101, W, E};
const uint8_t SCRIPT_21[] = {1, P, 4, 5, 7, 101, W, 2, P, 0, 101, W, E};
// Three windows: the left half, the lower right quarter and the upper right quarter.
const uint8_t SCRIPT_22[] = {1, P, 4, 5, 5, 101, W, 6, P, 2, 101, W, 4, P, 0, 101, W, E};
const uint8_t SCRIPT_23[] = {1, P, 4, 5, 6, 101, W, 4, P, 2, 101, W, 6, P, 0, 101, W, E};
const uint8_t SCRIPT_24[] = {1, P, 4, 5, 7, 101, W, 6, P, 5, 101, W, 4, P, 6, 101, W, E};

// Windows of a script read past its end byte never; a window stops at the script's length.
int SignedByte(uint8_t b)
{
    return static_cast<int8_t>(b);
}

const TrajectoryPoint& PathPoint(int index)
{
    if (index < 0)
        index = 0;
    if (index >= TRAJECTORY_MAX_POINTS)
        index = TRAJECTORY_MAX_POINTS - 1;
    return TheTrajectory.points[index];
}

// count x percentage / 100 in 32 bits, at most count - 1.
uint16_t SwitchPointFor(int percentage)
{
    const int32_t count = TheTrajectory.count;
    int32_t point = (count * percentage) / 100;
    if (point > count - 1)
        point = count - 1;
    // An empty trajectory makes count - 1 negative; its switch point becomes 0.
    if (point < 0)
        point = 0;
    return static_cast<uint16_t>(point);
}

int32_t HorizontalDistance(int32_t dx, int32_t dz)
{
    return GroundDistance(dx, dz);
}

int16_t AngleOf(int32_t dx, int32_t dz)
{
    return static_cast<int16_t>((VectorAngle(IntVector{dx, 0, dz}) & 0xFFFF) >> 4);
}

void SetWindowDisplay(const ViewWindow& w)
{
    const int sw = ViewScreenWidth(), sh = ViewScreenHeight();
    DisplayWindow.x = w.x;
    DisplayWindow.y = w.y;
    DisplayWindow.width = w.width;
    DisplayWindow.height = w.height;
    DisplayWindow.zoom = 1.0f;
    const int64_t below = static_cast<int64_t>(w.height) * sw;
    DisplayWindow.aspect = below > 0 ? static_cast<float>(static_cast<int64_t>(w.width) * sh) / static_cast<float>(below) : 1.0f;
}

}  // namespace

// ViewScriptIndex is the position in this table, so entries must keep their places. Several
// positions share one script.
const uint8_t* const ViewScripts[VIEW_SCRIPT_COUNT] = {
    SCRIPT_STILL,     SCRIPT_ALONG,     SCRIPT_HIGH_SIDE, SCRIPT_LOW_SIDE,  SCRIPT_BEHIND,     SCRIPT_AHEAD,
    SCRIPT_TOP,       SCRIPT_TOP_BEHIND, SCRIPT_TOP_AHEAD, SCRIPT_LANDING,  SCRIPT_TEE,        SCRIPT_AUTOMATIC,
    SCRIPT_BEHIND,    SCRIPT_AHEAD,     SCRIPT_LOW_SIDE,  SCRIPT_HIGH_SIDE, SCRIPT_TOP_BEHIND, SCRIPT_TOP_AHEAD,
    SCRIPT_TOP,       SCRIPT_19,        SCRIPT_20,        SCRIPT_21,        SCRIPT_22,         SCRIPT_23,
    SCRIPT_24,        SCRIPT_STILL,     SCRIPT_LANDING,   SCRIPT_LANDING,
};

ViewWindow ViewWindows[VIEW_WINDOW_MAX];
uint8_t ViewWindowCount;
// How far a turning view swings, at 4096 to the turn: half a turn here.
int16_t PanAmount = 0x800;
int16_t PanStartPoint;
// Index of the first trajectory point in a blocked cell, -1 for none. View type 11 stands at that
// point.
int16_t FirstBlockedPoint = -1;
uint8_t ShortViewHistory[1] = {255};
uint8_t LongViewHistory[7] = {255, 0, 0, 0, 0, 0, 0};

// Guards the lookups in ViewScripts: an index outside the table becomes the default script.
int EffectiveViewScript(int index)
{
    return (index < 0 || index >= VIEW_SCRIPT_COUNT) ? VIEW_SCRIPT_DEFAULT : index;
}

const uint8_t* CurrentViewScript()
{
    return ViewScripts[EffectiveViewScript(ViewScriptIndex)];
}

int ViewLayoutStep()
{
    const LibraryBlock* block = TheLibraryBlock;
    if (!block || block->currentDriver < 0 || block->currentDriver >= LIBRARY_MAX_DRIVERS)
        return 1;
    const int step = block->drivers[block->currentDriver].viewLayoutStep;
    // Never below 1, because BuildViewWindows takes remainders by it.
    return step < 1 ? 1 : step;
}

int ViewScreenWidth()
{
    // Falls back to 640 by 480 while there is no display.
    return TheDisplay ? TheDisplay->width : 640;
}

int ViewScreenHeight()
{
    return TheDisplay ? TheDisplay->height : 480;
}

void BuildViewWindows()
{
    const int scriptIndex = EffectiveViewScript(ViewScriptIndex);
    const uint8_t* script = ViewScripts[scriptIndex];
    // SetupViewCamera looks from the playback point, so resetting it makes each camera start from
    // the beginning of the path.
    TheTrajectory.playbackIndex = 0;
    int n = 0;
    uint16_t start = 0;
    int pos = 0;
    const int sw = ViewScreenWidth(), sh = ViewScreenHeight();
    const int step = ViewLayoutStep();
    while (script[pos] != VIEW_SCRIPT_END && n < VIEW_WINDOW_MAX) {
        const uint8_t layoutByte = script[pos++];
        ViewWindow& w = ViewWindows[n];
        w = ViewWindow{};
        w.script = static_cast<uint8_t>(scriptIndex);
        w.finished = 0;
        w.keepRunningCamera = 0;
        w.groundClearance = 1;
        w.turning = 0;
        w.frameless = layoutByte == 0 ? 1 : 0;
        const ViewLayout& l = ViewLayoutTable[layoutByte < 9 ? layoutByte : 0];
        int x = (sw * l.x) / 320, y = (sh * l.y) / 240;
        int width = (sw * l.width) / 320, height = (sh * l.height) / 240;
        if (x < sw) {
            // Moves the left edge down to a multiple of the step and widens the window to keep its
            // right edge. On a screen 1000 wide with step 8, the right half goes from 500 to 496
            // and becomes 504 wide.
            const int r = x % step;
            x -= r;
            width += r;
        }
        if (y < sh) {
            const int r = y % step;
            y -= r;
            height += r;
        }
        // Only an edge inside the screen is trimmed. In the same example the left half shrinks
        // from 500 to 496 and so meets its neighbour, while the right half still ends at 1000.
        if (x + width < sw)
            width -= width % step;
        if (y + height < sh)
            height -= height % step;
        w.x = static_cast<int16_t>(x);
        w.y = static_cast<int16_t>(y);
        w.width = static_cast<int16_t>(width);
        w.height = static_cast<int16_t>(height);

        while (script[pos] != VIEW_SCRIPT_PAIRS)
            ++pos;
        ++pos;
        const int type = PickViewType(SignedByte(script[pos++]));
        w.viewType = static_cast<uint8_t>(type);
        // Each window's path begins where the first view of the window before it ends. With 200
        // points, the second window of SCRIPT_19 starts at point 10.
        w.viewStart = start;
        w.switchPoint = SwitchPointFor(script[pos]);
        w.currentEntry = static_cast<uint16_t>(pos);
        w.scriptPosition = static_cast<uint16_t>(pos + 1);
        ++pos;
        start = w.switchPoint;

        // SetupViewCamera for the previous window may have moved TheCamera, so the state is
        // restored for each one.
        RestoreShotState();
        SetupViewCamera(type, n);
        // Stored with the signs turned round, which is why cases in SetupViewCamera negate the
        // camera before they finish.
        w.setupX = -TheCamera.x;
        w.setupY = -TheCamera.y;
        w.setupZ = -TheCamera.z;
        w.setupPitch = TheCamera.pitch;
        w.setupYaw = TheCamera.yaw;
        w.setupCameraHeight = static_cast<uint16_t>(CameraHeight);

        // Passes over the remaining pairs; UpdateViewWindowCamera reads them later, from
        // scriptPosition on.
        while (script[pos] != VIEW_SCRIPT_WINDOW_END)
            ++pos;
        ++pos;
        ++n;
    }
    ViewWindowCount = static_cast<uint8_t>(n);
}

// Turns a script's type into the one to use: the automatic type becomes a pick from a list, and
// type 17 gives way to 18 on short shots. Other types come back unchanged.
int PickViewType(int type)
{
    if (type == VIEW_TYPE_AUTOMATIC) {
        if (FixedCameraMode)
            return 4;
        // A putt counts as ending on lie 4. The lies listed below choose between two views, the
        // rest among nine.
        const int k = TheShotSettings.putting ? 4 : TheShotCommentary.played.endLie;
        if (k == 2 || k == 3 || k == 4 || k == 6 || k == 7 || k == 8 || k == 9) {
            static const uint8_t SHORT_TYPES[2] = {18, 7};
            type = SHORT_TYPES[PickNonRepeating(0, 1, ShortViewHistory)];
        } else {
            static const uint8_t LONG_TYPES[9] = {5, 6, 12, 13, 14, 15, 18, 17, 7};
            type = LONG_TYPES[PickNonRepeating(0, 8, LongViewHistory)];
        }
        // A picked 17 goes on to the length test below, just like a 17 written in the script.
        if (type != 17)
            return type;
    }
    if (type == 17) {
        // Adds the two axis distances rather than measuring straight: 3000 by 2000 counts as 5000
        // and keeps type 17, though the straight line is about 3606.
        const int64_t along = static_cast<int64_t>(TheBallPosition.x >= TheTrajectory.landingX ? TheBallPosition.x - TheTrajectory.landingX
                                                                                             : TheTrajectory.landingX - TheBallPosition.x) +
                              (TheBallPosition.z >= TheTrajectory.landingZ ? TheBallPosition.z - TheTrajectory.landingZ
                                                                          : TheTrajectory.landingZ - TheBallPosition.z);
        if (TheShotSettings.putting || along < 4400)
            return 18;
    }
    return type;
}

// The point at `to` is not searched. Of equal heights the first wins, and if no point is above 0
// the result is `from`.
int HighestFlightPoint(int from, int to)
{
    const int end = to < TheTrajectory.count ? to : TheTrajectory.count;
    int best = from;
    int highest = 0;
    for (int i = from < 0 ? 0 : from; i < end && i < TRAJECTORY_MAX_POINTS; ++i) {
        if (TheTrajectory.points[i].height > highest) {
            highest = TheTrajectory.points[i].height;
            best = i;
        }
    }
    return best;
}

// Saves the camera as it is now, unnegated, which is the form UpdateViewWindowCamera copies back.
void StoreRunningCamera(int n)
{
    ViewCameraState& r = ViewWindows[n].running;
    r = {TheCamera.x, TheCamera.y, TheCamera.z, TheCamera.pitch, TheCamera.yaw, CameraHeight};
}

// Backs the camera away along its own yaw until both points show in the view. The yaw must be
// final before the call. If none of the 64 steps succeeds, the camera stays at the last one, with
// d at 63 * 44 = 2772.
void FindSideCameraSpot(int32_t px, int32_t pz, int32_t sx, int32_t sz, int32_t limit)
{
    const int32_t keptX = TheBallPosition.x, keptZ = TheBallPosition.z;
    const int32_t a = TheCamera.yaw * 16;
    const int32_t baseX = TheCamera.x, baseZ = TheCamera.z;
    // Tests a point by putting the ball there and reading its ground marker, hence the ball
    // position saved above and put back at the end.
    const auto visible = [limit](int32_t x, int32_t z) {
        TheBallPosition.x = x;
        TheBallPosition.z = z;
        ComputeScreenMarkers(1);
        const ScreenMarker& m = ScreenMarkers.ground;
        return m.y <= limit && m.x > 10 && m.x < 310;
    };
    for (int32_t stepCount = 0, d = 0; stepCount < 64; ++stepCount, d += 44) {
        TheCamera.x = baseX - static_cast<int32_t>((static_cast<int64_t>(Sin16(a)) * d) >> 15);
        TheCamera.z = baseZ + static_cast<int32_t>((static_cast<int64_t>(Cos16(a)) * d) >> 15);
        if (GroundClearanceEachFrame)
            PutCameraAboveGround();
        // The markers depend on the camera, so it has to be applied at each step before they are
        // computed.
        ApplyCamera(1);
        const bool both = visible(px, pz) && visible(sx, sz);
        if (both)
            break;
    }
    TheBallPosition.x = keptX;
    TheBallPosition.z = keptZ;
}

// Places the first camera of window n. Besides TheCamera it fills the window's running camera and
// flags, and it may shorten the switch point, so the window's path limits must already be set.
void SetupViewCamera(int type, int n)
{
    ViewWindow& w = ViewWindows[n];
    const bool again = ShotShownAgain != 0;
    const TrajectoryPoint& p = PathPoint(TheTrajectory.playbackIndex);
    const TrajectoryPoint& s = PathPoint(w.switchPoint);
    const int64_t ldx = static_cast<int64_t>(TheBallPosition.x) - TheTrajectory.landingX;
    const int64_t ldz = static_cast<int64_t>(TheBallPosition.z) - TheTrajectory.landingZ;
    const int32_t length = IntSqrt(static_cast<uint32_t>(ldx * ldx + ldz * ldz));
    // Comes to length / 44, so 4400 units are 100 yards.
    const int32_t yards = ((length * 2560) / 440) >> 8;

    PanAmount = 0x800;
    PanStartPoint = TheTrajectory.playbackIndex;
    SetWindowDisplay(w);

    const auto negate = [] {
        TheCamera.x = -TheCamera.x;
        TheCamera.y = -TheCamera.y;
        TheCamera.z = -TheCamera.z;
    };

    switch (type) {
    case 0: case 1: case 2: case 3: case 9: case 19:
        // On a repeat the running camera is the newly placed one. Otherwise it is stored first and
        // so keeps the view from before the shot, while the placed camera goes into the window's
        // setup values.
        if (again) {
            PlaceViewCamera(type);
            StoreRunningCamera(n);
        } else {
            StoreRunningCamera(n);
            PlaceViewCamera(type);
        }
        negate();
        break;
    case 4:
        // Apart from a repeat, the view simply goes on with the camera already in use.
        if (again)
            PlaceViewCamera(4);
        StoreRunningCamera(n);
        negate();
        break;
    case 5: case 12: case 14: case 6: case 13: case 15:
        if (again)
            PlaceViewCamera(1);
        StoreRunningCamera(n);
        // Keeps the running camera on show until the flight starts; from then on ChaseCamera works
        // out the position itself.
        w.keepRunningCamera = 1;
        if (type >= 12)
            w.turning = 1;
        if (type == 14 || type == 15)
            PanAmount = 0x1000;
        break;
    case 8:
        if (again)
            PlaceViewCamera(1);
        StoreRunningCamera(n);
        w.keepRunningCamera = 1;
        break;
    case 17: {
        if (again)
            PlaceViewCamera(1);
        // Stored before the camera moves to the top of the flight, so that position does not show
        // until the flight starts.
        StoreRunningCamera(n);
        const int hi = HighestFlightPoint(TheTrajectory.playbackIndex, w.switchPoint);
        const TrajectoryPoint& h = PathPoint(hi);
        TheCamera.x = h.x;
        TheCamera.y = -h.height;
        TheCamera.z = h.z;
        // With another view to follow, this one ends at the top of the flight.
        if (ViewScripts[w.script][w.scriptPosition] != VIEW_SCRIPT_WINDOW_END)
            w.switchPoint = static_cast<uint16_t>(hi);
        // The row holds the camera negated: its height above the ground is the point's.
        CameraHeight = -TheCamera.y - MaxGroundHeightAround(TheCamera.x, TheCamera.z);
        TheCamera.yaw = AngleOf(TheCamera.x - p.x, TheCamera.z - p.z);
        const int32_t d = HorizontalDistance(TheCamera.x - p.x, TheCamera.z - p.z);
        TheCamera.pitch = static_cast<int16_t>(VectorAngle(IntVector{-TheCamera.y - p.height, 0, -d}) >> 4);
        w.keepRunningCamera = 1;
        break;
    }
    case 7: case 18: {
        const int hi = HighestFlightPoint(TheTrajectory.playbackIndex, w.switchPoint);
        const TrajectoryPoint& h = PathPoint(hi);
        if (again)
            PlaceViewCamera(1);
        StoreRunningCamera(n);
        // Halfway between the playback point and the switch point. The camera stands out from here
        // at a right angle to the path, 0x600 above the top of the flight for type 18 and 0x200
        // for type 7.
        const int32_t mx = p.x + ((s.x - p.x) >> 1);
        const int32_t mz = p.z + ((s.z - p.z) >> 1);
        const int32_t yaw = AngleOf(mx - p.x, mz - p.z) + 0x400;
        const int32_t a = static_cast<int16_t>(yaw * 16) & 0xFFFF;
        TheCamera.x = mx - static_cast<int32_t>((880 * static_cast<int64_t>(Sin16(a))) >> 16);
        TheCamera.z = mz + static_cast<int32_t>((880 * static_cast<int64_t>(Cos16(a))) >> 16);
        TheCamera.y = -h.height - (type == 18 ? 0x600 : 0x200);
        TheCamera.yaw = AngleOf(TheCamera.x - p.x, TheCamera.z - p.z);
        // Tilts of 45 and 22.5 degrees, at 4096 to the turn.
        TheCamera.pitch = type == 18 ? 0x200 : 0x100;
        w.keepRunningCamera = 1;
        break;
    }
    case 10: {
        const TrajectoryPoint& h = PathPoint(TheTrajectory.highestIndex);
        TheCamera.x = -h.x;
        TheCamera.y = 100 - h.height;
        TheCamera.z = -h.z;
        if (MaxGroundHeightAround(h.x, h.z) + ShotCameraHeight < TheCamera.y) {
            PlaceViewCamera(0);
        } else {
            TheCamera.yaw = AngleOf(TheTrajectory.landingX - h.x, TheTrajectory.landingZ - h.z);
            int32_t d = HorizontalDistance(TheTrajectory.landingX - h.x, TheTrajectory.landingZ - h.z);
            // The highest point can lie straight above the landing point, and the distance is a
            // divisor below.
            if (d < 1)
                d = 1;
            int32_t pitch = AngleFromTangent(((TheTrajectory.landingHeight - h.height) * 4096) / d) - 0x40;
            TheCamera.pitch = static_cast<int16_t>(pitch < 0 ? 0 : pitch);
            w.groundClearance = 0;
        }
        StoreRunningCamera(n);
        break;
    }
    case 11: {
        // Stands where the flight first entered a blocked cell, or at its highest point if it
        // never did, and faces the ball's position.
        const TrajectoryPoint& h = PathPoint(FirstBlockedPoint != -1 ? FirstBlockedPoint : TheTrajectory.highestIndex);
        TheCamera.x = -h.x;
        TheCamera.y = 100 - h.height;
        TheCamera.z = -h.z;
        if (MaxGroundHeightAround(h.x, h.z) + ShotCameraHeight < TheCamera.y)
            TheCamera.y = GroundHeight(h.x, h.z) + 350;
        TheCamera.yaw = AngleOf(TheBallPosition.x - h.x, TheBallPosition.z - h.z);
        int32_t d = HorizontalDistance(TheBallPosition.x - h.x, TheBallPosition.z - h.z);
        if (d < 1)
            d = 1;
        TheCamera.pitch = static_cast<int16_t>(AngleFromTangent(((TheTrajectory.landingHeight - h.height) * 4096) / d));
        // Stops UpdateViewWindowCamera from calling PutCameraAboveGround for this view.
        w.groundClearance = 0;
        StoreRunningCamera(n);
        break;
    }
    case 16: {
        w.keepRunningCamera = 1;
        const int32_t mx = p.x + (s.x - p.x) / 2, mz = p.z + (s.z - p.z) / 2;
        TheCamera.x = -mx;
        TheCamera.z = -mz;
        TheCamera.pitch = static_cast<int16_t>(Random() % 150 + 50);
        TheCamera.y = MaxGroundHeightAround(p.x, p.z) + CameraHeight;
        TheCamera.yaw = static_cast<int16_t>(AngleOf(s.x - p.x, s.z - p.z) + 0x400);
        CameraHeight = ShotCameraHeight + (yards < 5 ? Random() % 200 : Random() % 750);
        // Swings the camera half a turn about half the time, to view the path from its other side.
        if (Random() & 1)
            TheCamera.yaw = static_cast<int16_t>(TheCamera.yaw + 0x800);
        FindSideCameraSpot(p.x, p.z, s.x, s.z, 235);
        StoreRunningCamera(n);
        // Only after the running camera is stored, which needs the plain signs; BuildViewWindows
        // turns these back.
        TheCamera.x = -TheCamera.x;
        TheCamera.z = -TheCamera.z;
        break;
    }
    default:
        break;
    }
}

void CheckFlightOutOfBounds()
{
    FirstBlockedPoint = -1;
    const int count = TheTrajectory.count;
    if (count <= 0)
        return;
    // The last point alone decides: a flight that crosses blocked cells but ends outside them is
    // left as it is.
    const TrajectoryPoint& last = PathPoint(count - 1);
    if (!IsBlockedCell(last.x, last.z))
        return;
    ShotOutOfBounds = 1;
    for (int i = 0; i < count && i < TRAJECTORY_MAX_POINTS; ++i) {
        if (IsBlockedCell(TheTrajectory.points[i].x, TheTrajectory.points[i].z)) {
            FirstBlockedPoint = static_cast<int16_t>(i);
            break;
        }
    }
    // BuildViewWindows reads this index, so it has no effect on windows already built.
    ViewScriptIndex = VIEW_SCRIPT_OUT_OF_BOUNDS;
}

void SetViewWindow(int x, int y, int width, int height, int frame)
{
    // Only the lowest bit of frame counts; without it nothing is drawn.
    if (frame & 1)
        DrawSpriteWindow(x + 1, y + 1, width - 1, height - 1);
}

void ResetViewScripts()
{
    for (ViewWindow& w : ViewWindows)
        w = ViewWindow{};
    ViewWindowCount = 0;
    PanAmount = 0x800;
    PanStartPoint = 0;
    FirstBlockedPoint = -1;
    // Both histories must return to their start values, or the picks in PickViewType would still
    // depend on earlier ones.
    ShortViewHistory[0] = 255;
    LongViewHistory[0] = 255;
    for (int i = 1; i < 7; ++i)
        LongViewHistory[i] = 0;
}
