/*
 * Turns game ground coordinates into the display library's map units and has the library draw the
 * window and everything on it. SetupHoleMap comes first: it fills the view record and the colour
 * table that the other calls only read. In each frame UpdateHoleMap then hands that view to the
 * library or switches the map off, and DrawHoleMapMarkers adds tee, pin, path and balls through
 * MapPoly. Both ask HoleMapShown afresh, so the state it reads should not change between them.
 * Library entries are tested before each call, so an absent one draws nothing.
 */
#include "ingame_ui/flow/hole_map_overlay.h"

#include <algorithm>

#include "ingame_ui/flow/ingame_view.h"
#include "platform/display/display.h"
#include "platform/core/fixed_math.h"
#include "platform/display/library_entries.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/target_stats.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/shot_records.h"

HoleMapViewRecord HoleMapView;
int32_t HoleMapColours[HOLE_MAP_COLOUR_COUNT];

namespace {

constexpr int MARKER_MODE = -3;
constexpr int PATH_MODE = -1;
constexpr int CURRENT_BALL_COLOUR = -1;
constexpr int LIE_GREEN = 4;

bool OnTargetCourse()
{
    return TargetStatsHolder && *TargetStatsHolder;
}

// 440 game units make 8192 library units, so x = 880 becomes 16384.
float LibraryX(int32_t x)
{
    return (static_cast<float>(x) * 8192.0f) / 440.0f;
}

// The same scale as LibraryX, but the axis runs the other way: z = 0 gives 524288 and z = 440
// gives 516096.
float LibraryZ(int32_t z)
{
    return 524288.0f - ((static_cast<float>(z) * 8192.0f) / 440.0f);
}

WorldVertex MapVertex(int32_t x, int32_t z)
{
    WorldVertex v{};
    v.x = LibraryX(x);
    v.z = LibraryZ(z);
    return v;
}

void MapPoly(const WorldVertex* vertices, int count, int colour, const uint8_t* glass, int mode)
{
    if (LibraryEntries.DrawMapPoly_)
        LibraryEntries.DrawMapPoly_(vertices, count, colour, glass, mode);
}

// A ball marker: both vertices at the ball, so the library reads nothing unrelated.
void BallMarker(int32_t x, int32_t z, int colour)
{
    const WorldVertex pair[2] = {MapVertex(x, z), MapVertex(x, z)};
    MapPoly(pair, 2, colour, nullptr, MARKER_MODE);
}

}  // namespace

// Converts a 65536-a-turn angle to the library's 16384 a turn, measured from a quarter turn and in
// the opposite sense. An angle of 16384 gives 0, 0 gives 4096, and 32768 gives -4096, which the
// final mask wraps to 12288. The first mask keeps the product inside 32 bits.
int32_t HoleMapAngle(int32_t dx, int32_t dz)
{
    const int32_t a = VectorAngle(IntVector{dx, 0, dz}) & 0xFFFF;
    return ((16384 - a) * 16384 / 65536) & 16383;
}

void SetupHoleMap()
{
    int32_t teeX = TeeSpot.x, teeZ = TeeSpot.z;
    // The first tee of kind 1 is the reference, so the view does not depend on which tee is in
    // play. TeeSpot stays the reference on a target course, without a hole map, or when no such
    // tee exists.
    if (!OnTargetCourse() && CurrentHoleMap && CurrentHoleMap->tees) {
        for (int32_t i = 0; i < CurrentHoleMap->teeCount; ++i) {
            const TeeRecord& tee = CurrentHoleMap->tees[i];
            if (tee.kind == 1) {
                teeX = tee.x;
                teeZ = tee.z;
                break;
            }
        }
    }
    static const int RGB[HOLE_MAP_COLOUR_COUNT][3] = {
        {255, 255, 0}, {255, 0, 0}, {0, 255, 255}, {255, 128, 0}, {255, 255, 255}};
    for (int i = 0; i < HOLE_MAP_COLOUR_COUNT; ++i)
        HoleMapColours[i] = LibraryEntries.GetNearestColourRender_
                                ? LibraryEntries.GetNearestColourRender_(RGB[i][0], RGB[i][1], RGB[i][2], 0)
                                : 0;
    const int w = TheDisplay ? TheDisplay->width : 0;
    const int h = TheDisplay ? TheDisplay->height : 0;
    // A quarter of the screen wide and half of it high, centred vertically: 640 x 480 gives a 160
    // x 240 window at (0, 120).
    HoleMapView.width = w / 4;
    HoleMapView.height = h / 2;
    HoleMapView.x = 0;
    HoleMapView.y = h / 4;
    // The midpoint goes through the same conversion as LibraryX and LibraryZ, but in integers, so
    // fractions are cut. The markers only line up with the map while both conversions agree.
    const int32_t mx = (teeX + PinPosition.x) / 2;
    const int32_t mz = (teeZ + PinPosition.z) / 2;
    HoleMapView.centreX = (mx * 8192) / 440;
    HoleMapView.centreZ = 524288 - ((mz * 8192) / 440);
    HoleMapView.angle = HoleMapAngle(PinPosition.x - teeX, PinPosition.z - teeZ);
    HoleMapView.scale = 1.0f;
}

// The lie is looked up only while HoleMapActive is set, because the conditions are tested from
// left to right.
int HoleMapShown()
{
    return HoleMapActive && LieAt(TheBallPosition.x, TheBallPosition.z) != LIE_GREEN && MapOn ? 1 : 0;
}

void UpdateHoleMap()
{
    if (HoleMapShown()) {
        if (LibraryEntries.SetMapPosition_)
            LibraryEntries.SetMapPosition_(HoleMapView.width, HoleMapView.height, HoleMapView.x, HoleMapView.y,
                                           static_cast<float>(HoleMapView.centreX),
                                           static_cast<float>(HoleMapView.centreZ), HoleMapView.angle,
                                           HoleMapView.scale);
    } else if (LibraryEntries.DisableMap_) {
        LibraryEntries.DisableMap_();
    }
}

void DrawHoleMapMarkers()
{
    if (!HoleMapShown())
        return;
    if (!OnTargetCourse()) {
        const WorldVertex tee = MapVertex(TeeSpot.x, TeeSpot.z);
        const WorldVertex pin = MapVertex(PinPosition.x, PinPosition.z);
        MapPoly(&tee, 1, HoleMapColours[4], nullptr, MARKER_MODE);
        MapPoly(&pin, 1, HoleMapColours[4], nullptr, MARKER_MODE);
    }

    // The clamp keeps the loop below inside the points array whatever count the record holds.
    const int count = std::clamp<int>(TheTrajectory.count, 0, TRAJECTORY_MAX_POINTS);
    // Only the first half of the flight is drawn unless ProArcShown is 1. The step then thins the
    // points to roughly twenty: n = 100 draws every fifth point, while n below 40 draws each one.
    const int n = ProArcShown == 1 ? count : count / 2;
    const int step = std::max(1, n / 20);
    // The class indexes four colours, whatever a damaged record holds.
    const int c = std::clamp<int>(TheTrajectory.resultClass, 0, 3);
    // With no points, points[0] must not be read as the start of the path. The first pass draws a
    // segment of no length, since i = 0 is that same point.
    if (n > 0) {
        WorldVertex segment[2];
        segment[0] = MapVertex(TheTrajectory.points[0].x, TheTrajectory.points[0].z);
        for (int i = 0; i < n; i += step) {
            segment[1] = MapVertex(TheTrajectory.points[i].x, TheTrajectory.points[i].z);
            MapPoly(segment, 2, OverlayColours[c], OverlayGlass[c].entries, PATH_MODE);
            segment[0] = segment[1];
        }
    }

    const int players = std::clamp<int>(PlayerCount, 0, MAX_PLAYERS);
    // Players from index 4 on share the white of entry 4. The record's ballY is the ground
    // coordinate the map takes as z.
    for (int p = 0; p < players; ++p)
        BallMarker(Players[p].ballX, Players[p].ballY, HoleMapColours[p < 4 ? p : 4]);
    // The current player's ball is drawn a second time, after the others, with a special colour
    // value instead of a table entry.
    if (CurrentPlayer >= 0 && CurrentPlayer < players)
        BallMarker(Players[CurrentPlayer].ballX, Players[CurrentPlayer].ballY, CURRENT_BALL_COLOUR);
}

void ResetHoleMapForTest()
{
    HoleMapView = HoleMapViewRecord{};
    for (int32_t& c : HoleMapColours)
        c = 0;
}
