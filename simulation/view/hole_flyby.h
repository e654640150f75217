// The fly-by before a hole: two timed paths over the hole, one the camera follows and
// one it looks at, played back against the game clock for as long as the hole's
// spoken introduction lasts (30000 ms without one), until a key ends it. The paths move
// at a constant speed however unevenly their points are spaced.
#pragma once

#include <cstdint>

struct PathKey {
    int32_t x, height, z;  // game units
    int32_t time;          // ms from the start of the path
};

// A heap record owned by the fly-by; its keys belong to it.
struct TimedPath {
    int32_t speed;     // path length in game units per second
    int32_t duration;  // ms
    int32_t keyCount;
    PathKey* keys;
};

struct PathPoint {
    int32_t x, z;
};

struct PathSample {
    int32_t x, height, z;
};

// Fills a path from n >= 2 points at the current CameraHeight; null when its keys cannot
// be allocated (the record is left without keys).
TimedPath* BuildTimedPath(TimedPath* path, const PathPoint* points, int n, int32_t duration);

// The path's point at time t; at or after the last key, the last key.
PathSample SamplePath(const TimedPath* path, int32_t t);

// Frees the keys and empties the path; the caller frees the record. Null is returned as it came.
TimedPath* FreeTimedPath(TimedPath* path);

// The hole's look-at path (professional tee, waypoints off the green, pin) and camera
// path (the camera or its shot camera at the professional tee, waypoints off the green
// but the last, the tee-pin midpoint when that leaves fewer than two). Null when the
// record or its keys cannot be allocated.
TimedPath* BuildLookAtPath(int32_t duration);
TimedPath* BuildCameraPath(int32_t duration);

// Places the camera at time t on the camera path, looking at the look-at path.
void ApplyFlyByCamera(int32_t t, const TimedPath* lookAtPath, const TimedPath* cameraPath);

// The whole fly-by with its introduction; a key press, a quit or the end of the demo
// cuts it short and stops the speech.
void HoleFlyBy();

// For tests: the game time the fly-by waits at most for the speech to end.
constexpr uint32_t FLYBY_SPEECH_WAIT_MS = 60000;
