// The display windows of the frame being built and the projection of the last window
// given. A view looks from a camera point along a heading (16384 per turn, along
// (cos, sin) in library X and Z) and a signed pitch (positive looks up), with a
// horizontal field of 60 degrees at zoom 1.0 and square pixels.
#pragma once

#include <cstdint>

inline constexpr int SCENE_MAX_WINDOWS = 16;
inline constexpr float SCENE_NEAR_PLANE = 410.0f;          // about half a yard, library units
inline constexpr float SCENE_MAX_COORDINATE = 16777216.0f;  // beyond this a point is absurd

struct SceneVector {
    float x;  // library X
    float z;  // library Z
    float h;  // height
};

struct SceneView {
    // The window as given (projection) and as clipped to the screen (drawing).
    int x = 0, y = 0, width = 0, height = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // right and bottom exclusive
    float zoom = 1.0f;
    SceneVector eye{};
    int heading = 0;  // 0..16383
    int pitch = 0;    // 0..16383, 8192 and above looking down
    SceneVector forward{}, right{}, up{};
    float focal = 0;  // pixels per unit of x / depth
    float centreX = 0, centreY = 0;
};

// Builds a view; 0 (and the view untouched) for non-finite or absurd values or an empty
// window. A zoom that is not a positive number is 1.0. screenWidth/Height of 0: no screen.
[[nodiscard]] int MakeSceneView(int width, int height, int x, int y, float zoom, float cameraX, float cameraZ,
                                float cameraH, int heading, int pitch, int screenWidth, int screenHeight,
                                SceneView* view);

// View-space position of a world point: right, up and depth along the view axis.
inline SceneVector ToViewSpace(const SceneView& v, float x, float z, float h)
{
    const float dx = x - v.eye.x;
    const float dz = z - v.eye.z;
    const float dh = h - v.eye.h;
    return {(dx * v.right.x) + (dz * v.right.z) + (dh * v.right.h),
            (dx * v.up.x) + (dz * v.up.z) + (dh * v.up.h),
            (dx * v.forward.x) + (dz * v.forward.z) + (dh * v.forward.h)};
}

// Screen position of a world point and its depth along the view axis (negative behind).
void ProjectPoint(const SceneView& v, float x, float z, float h, float* screenX, float* screenY, float* depth);

// The direction of the ray through a screen point (not normalised: its depth part is 1).
SceneVector RayThrough(const SceneView& v, float screenX, float screenY);

// The windows listed for the frame being built, and the projection window.
int SceneWindowCount();
const SceneView& SceneWindow(int index);
// The last window given (0 when none has been given since the library was reset).
const SceneView* SceneProjectionView();
// Empties the list of the frame (Begin2D_, presenting); the projection stays.
void ClearSceneWindows();

// For tests: no windows and no projection.
void ResetSceneViews();
