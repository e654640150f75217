// Display windows, projection and picking. The window list belongs to the frame being
// built; the projection window outlives it, so that the game's framing search can
// project between frames.
#include "scene/core/scene_view.h"

#include "scene/terrain/hole_scene.h"
#include "scene/core/scene_entries.h"
#include "scene/core/scene_local.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TURN = 16384.0;
constexpr double PI = 3.14159265358979323846;
constexpr int MAX_WINDOW_SIDE = 4096;
constexpr float MAX_ZOOM = 64.0f;
constexpr double HORIZON_DISTANCE = 2000000.0;  // library units: the drawn land ends here
constexpr double PICK_PRECISION = 8.0;          // under half a game unit
constexpr float PROJECTED_LIMIT = 1.0e9f;       // screen positions and depths handed back

struct ViewList {
    SceneView windows[SCENE_MAX_WINDOWS];
    int count = 0;
    SceneView projection;
    bool hasProjection = false;
};

ViewList Views;

bool Finite(float value)
{
    return std::isfinite(value) && std::fabs(value) <= SCENE_MAX_COORDINATE;
}

void GiveWindow(int width, int height, int x, int y, float zoom, float cameraX, float cameraZ, float cameraH,
                int heading, int pitch, bool replace)
{
    SceneView view;
    if (!MakeSceneView(width, height, x, y, zoom, cameraX, cameraZ, cameraH, heading, pitch, Scene.width,
                       Scene.height, &view))
        return;
    Views.projection = view;
    Views.hasProjection = true;
    if (replace)
        Views.count = 0;
    if (Views.count < SCENE_MAX_WINDOWS)
        Views.windows[Views.count++] = view;
}

// Height of the ray point above the ground at distance t.
double Clearance(const SceneVector& eye, const SceneVector& dir, double t)
{
    const double x = eye.x + (dir.x * t);
    const double z = eye.z + (dir.z * t);
    return (eye.h + (dir.h * t)) - GroundZ_(static_cast<float>(x), static_cast<float>(z));
}

}  // namespace

int MakeSceneView(int width, int height, int x, int y, float zoom, float cameraX, float cameraZ, float cameraH,
                  int heading, int pitch, int screenWidth, int screenHeight, SceneView* view)
{
    if (width <= 0 || height <= 0 || width > MAX_WINDOW_SIDE || height > MAX_WINDOW_SIDE || x < -MAX_WINDOW_SIDE ||
        y < -MAX_WINDOW_SIDE || x > MAX_WINDOW_SIDE || y > MAX_WINDOW_SIDE || !Finite(cameraX) || !Finite(cameraZ) ||
        !Finite(cameraH))
        return 0;
    SceneView v;
    v.x = x;
    v.y = y;
    v.width = width;
    v.height = height;
    v.clipLeft = x < 0 ? 0 : x;
    v.clipTop = y < 0 ? 0 : y;
    v.clipRight = x + width;
    v.clipBottom = y + height;
    if (screenWidth > 0 && v.clipRight > screenWidth)
        v.clipRight = screenWidth;
    if (screenHeight > 0 && v.clipBottom > screenHeight)
        v.clipBottom = screenHeight;
    if (v.clipLeft >= v.clipRight || v.clipTop >= v.clipBottom)
        return 0;
    v.zoom = (std::isfinite(zoom) && zoom > 0.0f) ? (zoom > MAX_ZOOM ? MAX_ZOOM : zoom) : 1.0f;
    v.eye = {cameraX, cameraZ, cameraH};
    v.heading = heading & 0x3FFF;
    v.pitch = pitch & 0x3FFF;
    const double psi = (v.heading * 2.0 * PI) / TURN;
    const int signedPitch = v.pitch >= 8192 ? v.pitch - 16384 : v.pitch;
    const double theta = (signedPitch * 2.0 * PI) / TURN;
    const double cp = std::cos(theta), sp = std::sin(theta);
    const double ch = std::cos(psi), sh = std::sin(psi);
    // Seen from above, +X is east and +Z north: the right hand of a heading is a quarter
    // turn clockwise of it.
    v.forward = {static_cast<float>(cp * ch), static_cast<float>(cp * sh), static_cast<float>(sp)};
    v.right = {static_cast<float>(sh), static_cast<float>(-ch), 0.0f};
    v.up = {static_cast<float>(-sp * ch), static_cast<float>(-sp * sh), static_cast<float>(cp)};
    // Half the width spans tan(30 degrees) at zoom 1.
    v.focal = static_cast<float>((width * 0.5 * v.zoom) / std::tan(PI / 6.0));
    v.centreX = x + (width * 0.5f);
    v.centreY = y + (height * 0.5f);
    *view = v;
    return 1;
}

void ProjectPoint(const SceneView& v, float x, float z, float h, float* screenX, float* screenY, float* depth)
{
    const SceneVector p = ToViewSpace(v, x, z, h);
    // Behind or at the eye the point still gets a finite position, mirrored as a lens would.
    const float d = std::fabs(p.h) < 1e-3f ? 1e-3f : p.h;
    *screenX = v.centreX + ((v.focal * p.x) / d);
    *screenY = v.centreY - ((v.focal * p.z) / d);
    *depth = p.h;
}

SceneVector RayThrough(const SceneView& v, float screenX, float screenY)
{
    const float a = (screenX - v.centreX) / v.focal;
    const float b = (v.centreY - screenY) / v.focal;
    return {v.forward.x + (a * v.right.x) + (b * v.up.x), v.forward.z + (a * v.right.z) + (b * v.up.z),
            v.forward.h + (a * v.right.h) + (b * v.up.h)};
}

int SceneWindowCount()
{
    return Views.count;
}

const SceneView& SceneWindow(int index)
{
    return Views.windows[index];
}

const SceneView* SceneProjectionView()
{
    return Views.hasProjection ? &Views.projection : nullptr;
}

void ClearSceneWindows()
{
    Views.count = 0;
}

void ResetSceneViews()
{
    Views = ViewList{};
}

extern "C" {

void AddDisplayWindow_(int width, int height, int x, int y, float zoom, float /*aspect*/, float cameraX,
                       float cameraZ, float cameraH, int heading, int pitch)
{
    GiveWindow(width, height, x, y, zoom, cameraX, cameraZ, cameraH, heading, pitch, false);
}

void SetDisplayWindow_(int width, int height, int x, int y, float zoom, float /*aspect*/, float cameraX,
                       float cameraZ, float cameraH, int heading, int pitch)
{
    GiveWindow(width, height, x, y, zoom, cameraX, cameraZ, cameraH, heading, pitch, true);
}

void ResetDisplayWindows_()
{
    ClearSceneWindows();
}

void ConvertToScreen_(float x, float z, float h, float* screenX, float* screenY, float* depth)
{
    float sx = 0.0f, sy = 0.0f, d = -1.0f;
    const SceneView* view = SceneProjectionView();
    if (view && Finite(x) && Finite(z) && Finite(h)) {
        ProjectPoint(*view, x, z, h, &sx, &sy, &d);
        // The game truncates all three to 32-bit integers: a point in the eye's plane or
        // far away stays far off the screen, on its own side, but within that range.
        sx = std::clamp(sx, -PROJECTED_LIMIT, PROJECTED_LIMIT);
        sy = std::clamp(sy, -PROJECTED_LIMIT, PROJECTED_LIMIT);
        d = std::clamp(d, -PROJECTED_LIMIT, PROJECTED_LIMIT);
    }
    if (screenX)
        *screenX = sx;
    if (screenY)
        *screenY = sy;
    if (depth)
        *depth = d;
}

void ScreenToWorld_(float screenX, float screenY, float* x, float* z)
{
    float resultX = -1.0f, resultZ = -1.0f;
    const SceneView* view = SceneProjectionView();
    if (view && std::isfinite(screenX) && std::isfinite(screenY)) {
        SceneVector dir = RayThrough(*view, screenX, screenY);
        const double length = std::sqrt((double{dir.x} * dir.x) + (double{dir.z} * dir.z) + (double{dir.h} * dir.h));
        dir = {static_cast<float>(dir.x / length), static_cast<float>(dir.z / length),
               static_cast<float>(dir.h / length)};
        const double flat = std::sqrt((double{dir.x} * dir.x) + (double{dir.z} * dir.z));
        const double limit = flat > 1e-9 ? HORIZON_DISTANCE / flat : HORIZON_DISTANCE;
        const SceneTerrain* terrain = SceneLoadedTerrain();
        const double top = terrain ? terrain->maxHeight : 0.0;
        // March until the ray goes under the ground, then halve the step down to the precision.
        double before = 0.0;
        double after = -1.0;
        if (Clearance(view->eye, dir, 0.0) <= 0.0) {
            after = 0.0;
        } else {
            for (double t = 0.0; t < limit;) {
                const double step = t * 0.004 > 512.0 ? t * 0.004 : 512.0;
                const double next = t + step > limit ? limit : t + step;
                if (Clearance(view->eye, dir, next) <= 0.0) {
                    before = t;
                    after = next;
                    break;
                }
                // Rising above every hill: nothing left to meet.
                if (dir.h >= 0.0f && view->eye.h + (dir.h * next) > top)
                    break;
                t = next;
            }
        }
        if (after >= 0.0) {
            while (after - before > PICK_PRECISION) {
                const double middle = (before + after) * 0.5;
                if (Clearance(view->eye, dir, middle) <= 0.0)
                    after = middle;
                else
                    before = middle;
            }
            resultX = static_cast<float>(view->eye.x + (dir.x * after));
            resultZ = static_cast<float>(view->eye.z + (dir.z * after));
        }
    }
    if (x)
        *x = resultX;
    if (z)
        *z = resultZ;
}

}  // extern "C"
