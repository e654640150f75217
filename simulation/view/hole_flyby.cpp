/*
 * Flies the camera over the hole while its spoken introduction plays. HoleFlyBy settles the
 * duration, starts the phrase and builds two TimedPath records of that same duration, then for
 * each frame samples both at the elapsed time and lets ApplyFlyByCamera turn the two points into a
 * camera position and angles. Both paths are built from CurrentHoleMap, the tee and the pin, and
 * take their height from CameraHeight at the moment they are built. Whatever ends the flight, the
 * paths are freed and the effects volume and mouse cursor are put back.
 */
#include "simulation/view/hole_flyby.h"

#include <vector>

#include "host/system/clock.h"
#include "ingame_ui/kit/ui_frame.h"
#include "media/sound/sound_manager.h"
#include "media/commentary/commentary.h"
#include "platform/display/cursor.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "session/game_options.h"
#include "session/session_driver.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/world_view.h"

namespace {

constexpr int LIE_GREEN = 4;
constexpr int32_t FLYBY_DEFAULT_MS = 30000;
constexpr uint32_t SPEECH_POLL_MS = 10;

// The first tee of kind 1, as a pointer into CurrentHoleMap that the caller must not free; null
// without a map, without tees or without such a tee.
const TeeRecord* ProfessionalTee()
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->tees)
        return nullptr;
    for (int32_t i = 0; i < map->teeCount; ++i)
        if (map->tees[i].kind == 1)
            return &map->tees[i];
    return nullptr;
}

// The hole's waypoints off the green, in order, leaving out the last `dropLast`.
void AddWaypointsOffGreen(std::vector<PathPoint>& points, int dropLast)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->waypoints)
        return;
    // dropLast counts waypoints before the lie is tested. Of four waypoints with the last on the
    // green, dropLast = 1 still adds the other three if they lie off it.
    for (int32_t i = 0; i < map->waypointCount - dropLast; ++i) {
        const WaypointRecord& w = map->waypoints[i];
        if (LieAt(static_cast<int16_t>(w.x), static_cast<int16_t>(w.z)) != LIE_GREEN)
            points.push_back({w.x, w.z});
    }
}

TimedPath* NewPath(const std::vector<PathPoint>& points, int32_t duration)
{
    auto* path = static_cast<TimedPath*>(MemNew(sizeof(TimedPath)));
    if (!path)
        return nullptr;
    *path = TimedPath{};
    // When this fails the record holds no keys, so freeing the record alone is enough.
    if (!BuildTimedPath(path, points.data(), static_cast<int>(points.size()), duration)) {
        MemFree(path);
        return nullptr;
    }
    return path;
}

void DeletePath(TimedPath* path)
{
    // FreeTimedPath hands the record back after freeing its keys, which lets it go straight to
    // MemFree.
    if (path)
        MemFree(FreeTimedPath(path));
}

// The introduction has been said or was never queued: wait for the streamer to fall
// idle, keeping the window alive, but never for ever.
void WaitForSpeechToEnd()
{
    const uint32_t start = GetGameTime();
    while (GetCommentaryState() != 1 && GetGameTime() - start < FLYBY_SPEECH_WAIT_MS) {
        // Messages are handled on every poll, as no frames are being run during this wait.
        PumpMessages();
        HostSleep(SPEECH_POLL_MS);
    }
}

}  // namespace

TimedPath* BuildTimedPath(TimedPath* path, const PathPoint* points, int n, int32_t duration)
{
    int64_t length = 0;
    // The whole length is needed first, since the speed derived from it sets the time of each key
    // in the second pass.
    for (int i = 0; i + 1 < n; ++i)
        length += GroundDistance(points[i + 1].x - points[i].x, points[i + 1].z - points[i].z);
    path->duration = duration;
    // Stays 0 until the keys exist, so a failed allocation leaves an empty path.
    path->keyCount = 0;
    path->keys = static_cast<PathKey*>(MemNew(static_cast<uint32_t>(n * sizeof(PathKey))));
    if (!path->keys)
        return nullptr;
    path->keyCount = n;
    // Segments of 300 and 700 over 10000 ms give a speed of 1000 * 1000 / 10000 = 100, which puts
    // the second key at 300 * 1000 / 100 = 3000 ms. A speed of 0 leaves the keys before the last
    // at time 0.
    path->speed = duration > 0 ? static_cast<int32_t>((length * 1000) / duration) : 0;
    int32_t t = 0;
    for (int i = 0; i + 1 < n; ++i) {
        path->keys[i] = {points[i].x, CameraHeight, points[i].z, t};
        const int64_t segment = GroundDistance(points[i + 1].x - points[i].x, points[i + 1].z - points[i].z);
        t += path->speed ? static_cast<int32_t>((segment * 1000) / path->speed) : 0;
    }
    // Takes the duration itself, not the summed t. Rounding makes them differ: segments of 300 and
    // 700 over 30000 ms give speed 33 and a sum of 9090 + 21212 = 30302.
    path->keys[n - 1] = {points[n - 1].x, CameraHeight, points[n - 1].z, duration};
    return path;
}

// Needs at least one key. A time before the first key matches no segment and also gives the last
// key.
PathSample SamplePath(const TimedPath* path, int32_t t)
{
    const PathKey* keys = path->keys;
    for (int32_t i = 0; i + 1 < path->keyCount; ++i) {
        const PathKey& a = keys[i];
        const PathKey& b = keys[i + 1];
        // Two keys with the same time can never match here, so the span divided by below is never
        // 0.
        if (a.time <= t && t < b.time) {
            // The product before the division: a ratio taken first can land a hair
            // below a whole value and truncate to the one under it.
            const double dt = t - b.time, span = a.time - b.time;
            // Works back from the later key: from 100 at 0 ms to 200 at 1000 ms, t = 250 gives 200
            // + (-100 * -750) / -1000 = 125.
            auto between = [&](int32_t av, int32_t bv) {
                return static_cast<int32_t>(bv + (static_cast<double>(av - bv) * dt) / span);
            };
            return {between(a.x, b.x), between(a.height, b.height), between(a.z, b.z)};
        }
    }
    const PathKey& last = keys[path->keyCount - 1];
    return {last.x, last.height, last.z};
}

TimedPath* FreeTimedPath(TimedPath* path)
{
    if (!path)
        return nullptr;
    MemFree(path->keys);
    path->keys = nullptr;
    path->keyCount = 0;
    return path;
}

TimedPath* BuildLookAtPath(int32_t duration)
{
    std::vector<PathPoint> points;
    const TeeRecord* pro = ProfessionalTee();
    // Tee and pin alone make the two points that BuildTimedPath needs.
    points.push_back(pro ? PathPoint{pro->x, pro->z} : PathPoint{TeeSpot.x, TeeSpot.z});
    AddWaypointsOffGreen(points, 0);
    points.push_back({PinPosition.x, PinPosition.z});
    return NewPath(points, duration);
}

TimedPath* BuildCameraPath(int32_t duration)
{
    std::vector<PathPoint> points;
    const TeeRecord* pro = ProfessionalTee();
    // Moves TheCamera itself, and the next line reads the result. With the professional tee at
    // TeeSpot, or none found, the path starts from the camera as it stands.
    if (pro && (pro->x != TeeSpot.x || pro->z != TeeSpot.z))
        SetupShotCamera(static_cast<int16_t>(pro->x), static_cast<int16_t>(pro->z), -1, 0);
    // TheCamera holds x and z negated; path points are in plain game units.
    points.push_back({-TheCamera.x, -TheCamera.z});
    AddWaypointsOffGreen(points, 1);
    if (points.size() < 2)
        points.push_back({(TeeSpot.x + PinPosition.x) / 2, (TeeSpot.z + PinPosition.z) / 2});
    return NewPath(points, duration);
}

void ApplyFlyByCamera(int32_t t, const TimedPath* lookAtPath, const TimedPath* cameraPath)
{
    if (!lookAtPath || !cameraPath)
        return;
    const PathSample a = SamplePath(lookAtPath, t);
    const PathSample c = SamplePath(cameraPath, t);
    TheCamera.x = -c.x;
    TheCamera.z = -c.z;
    CameraHeight = c.height;
    const int32_t d = GroundDistance(c.x - a.x, c.z - a.z);
    // Angles are kept at 4096 to the turn, hence the shift down from 16 bits. The vector runs from
    // the point looked at to the camera.
    TheCamera.yaw = static_cast<int16_t>((VectorAngle(IntVector{c.x - a.x, 0, c.z - a.z}) & 0xFFFF) >> 4);
    TheCamera.pitch = static_cast<int16_t>(VectorAngle(IntVector{c.height - a.height, 0, -d}) >> 4);
}

void HoleFlyBy()
{
    // Kept to be restored at the single exit below; a return added in between would leave the
    // effects silent.
    const int16_t effectsVolume = GameOptions.effectsVolume;
    GameOptions.effectsVolume = 0;
    MuteAmbientLoops();
    ShowMouseCursor(0);
    StopSpeech();

    SetCommentator(-2);
    SetPhraseCategory(0);
    // The phrase's length sets the length of the flight, so it is asked for before the paths are
    // built.
    int32_t duration = GetPhraseDuration(HoleNumber);
    if (duration <= 0 || !CommentaryEnabled || GameOptions.speechVolume == 0)
        duration = FLYBY_DEFAULT_MS;
    SayPhrase(HoleNumber);

    TimedPath* lookAt = BuildLookAtPath(duration);
    TimedPath* camera = BuildCameraPath(duration);
    bool skipped = false;
    // Taken after the paths are built, so that building them uses up none of the flight.
    const uint32_t start = GetGameTime();
    // Without both paths no frame is drawn, but the introduction is still waited for.
    if (lookAt && camera) {
        for (;;) {
            const uint32_t elapsed = GetGameTime() - start;
            // Leaves before sampling, so the paths are only asked for times below the duration.
            if (elapsed >= static_cast<uint32_t>(duration))
                break;
            const InputState* input = ReadInput();
            // A quit or the end of the demo stops the fly-by as a key does.
            const int interrupted = RunUiFrame(input);
            if (interrupted || (input && (input->summary & INPUT_KEY_PRESSED))) {
                skipped = true;
                break;
            }
            ApplyFlyByCamera(static_cast<int32_t>(elapsed), lookAt, camera);
            Begin2DDrawing();
            DrawGameView(0);
            End2DDrawing();
            PresentFrame();
        }
    }
    DeletePath(lookAt);
    DeletePath(camera);

    if (skipped)
        StopSpeech();
    else
        WaitForSpeechToEnd();
    GameOptions.effectsVolume = effectsVolume;
    ShowMouseCursor(1);
}
