// The order of a frame's phases, the still-picture cache of the static view and the
// library's memory figure.
#include "scene/core/scene_frame.h"

#include <cstring>
#include <vector>

#include "scene/golfers/golfers.h"
#include "scene/terrain/hole_scene.h"
#include "scene/objects/overhead_map.h"
#include "scene/core/scene_entries.h"
#include "scene/core/scene_local.h"
#include "scene/core/scene_render.h"
#include "scene/terrain/scene_weather.h"
#include "scene/terrain/sky_draw.h"
#include "scene/terrain/terrain_draw.h"
#include "scene/objects/world_items.h"

namespace {

constexpr float YARD = 819.2f;  // library units
// Indexed by the look-ahead switch. Steps 1 to 6 pick their own distance and any other value falls
// back to entry 0, which equals step 3. Step 1, for example, gives 180 * 819.2 = 147456 library
// units.
constexpr int LOOK_AHEAD_YARDS[7] = {300, 180, 240, 300, 370, 430, 490};

// One window's sky, land and unmoving objects, with the key they were drawn under. Colour and
// depth are kept together so that whatever is drawn after a restore meets the same depth values as
// after a full draw. The rectangle is in target pixels, with right and bottom exclusive.
struct StillPicture {
    bool on = false;
    bool valid = false;
    std::vector<uint8_t> key;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<uint8_t> pixels;  // rows of the window, bytes as the surface holds them
    std::vector<float> depth;
};

StillPicture Still;
uint32_t Frames = 0;
bool LastReused = false;

// Copies the raw bytes of the value, so it suits only plain values that hold no pointer to their
// data: a change behind a pointer would leave the key equal and a stale picture in use.
template <class T>
void Append(std::vector<uint8_t>* key, const T& value)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    key->insert(key->end(), bytes, bytes + sizeof value);
}

// Everything the still layer depends on.
std::vector<uint8_t> StillKey(const RenderPass& pass)
{
    std::vector<uint8_t> key;
    const SceneView& v = *pass.view;
    // The hole generation is part of the key, so a new generation forces a redraw even when the
    // camera has not moved.
    for (int value : {v.x, v.y, v.width, v.height, v.clipLeft, v.clipTop, v.clipRight, v.clipBottom, v.heading,
                      v.pitch, pass.surface->bitsPerPixel, pass.surface->target.width, SceneHoleGeneration()})
        Append(&key, value);
    for (float value : {v.zoom, v.eye.x, v.eye.z, v.eye.h})
        Append(&key, value);
    Append(&key, pass.flags);
    const SceneWeather weather = CurrentSceneWeather();
    Append(&key, weather.rainLevel);
    Append(&key, weather.windStrength);
    Append(&key, pass.fog.on);
    Append(&key, pass.fog.colour);
    for (int c = 0; c < 3; ++c)
        Append(&key, pass.fog.strength[c]);
    Append(&key, pass.fog.nearDistance);
    Append(&key, pass.fog.invRange);
    Append(&key, GroundLightDirection());
    Append(&key, SceneTreeHideKey());
    // At 8 bits the saved pixels are palette indices, so the same bytes mean other colours once
    // the palette changes.
    if (pass.surface->bitsPerPixel == 8)
        for (int i = 0; i < 256; ++i)
            Append(&key, pass.surface->palette[i]);
    return key;
}

// Must run after the still layer is drawn and before anything that moves, or the moving things
// would be baked into the picture. The surface must still be open for drawing.
void SaveStill(const RenderPass& pass, std::vector<uint8_t> key)
{
    const RenderSurface& s = *pass.surface;
    const int bytesPerPixel = s.bitsPerPixel / 8;
    Still.key = std::move(key);
    Still.left = pass.clip.left;
    Still.top = pass.clip.top;
    Still.right = pass.clip.right;
    Still.bottom = pass.clip.bottom;
    // Pixel rows are counted in bytes and depth rows in floats. A 640 x 480 clip at 16 bits has
    // rows of 1280 bytes and 640 floats, in all 614400 bytes of pixels and 307200 depths.
    const size_t rowBytes = static_cast<size_t>(Still.right - Still.left) * bytesPerPixel;
    const size_t rowPixels = static_cast<size_t>(Still.right - Still.left);
    Still.pixels.resize(rowBytes * (Still.bottom - Still.top));
    Still.depth.resize(rowPixels * (Still.bottom - Still.top));
    for (int y = Still.top; y < Still.bottom; ++y) {
        std::memcpy(Still.pixels.data() + ((y - Still.top) * rowBytes), s.Row(y) + (Still.left * bytesPerPixel), rowBytes);
        std::memcpy(Still.depth.data() + ((y - Still.top) * rowPixels), s.DepthRow(y) + Still.left,
                    rowPixels * sizeof(float));
    }
    Still.valid = true;
}

// Checks nothing itself: DrawWindow has already matched the clip and the key, which includes the
// bit depth, so the saved rows fit this surface exactly.
void RestoreStill(const RenderPass& pass)
{
    const RenderSurface& s = *pass.surface;
    const int bytesPerPixel = s.bitsPerPixel / 8;
    const size_t rowBytes = static_cast<size_t>(Still.right - Still.left) * bytesPerPixel;
    const size_t rowPixels = static_cast<size_t>(Still.right - Still.left);
    for (int y = Still.top; y < Still.bottom; ++y) {
        std::memcpy(s.Row(y) + (Still.left * bytesPerPixel), Still.pixels.data() + ((y - Still.top) * rowBytes), rowBytes);
        std::memcpy(s.DepthRow(y) + Still.left, Still.depth.data() + ((y - Still.top) * rowPixels),
                    rowPixels * sizeof(float));
    }
}

// Draws one window in two layers: the still one, restored or drawn afresh, then the moving one on
// top. `single` says this is the frame's only window; the cache has room for one picture, so
// several windows would keep overwriting each other's.
void DrawWindow(const SceneView& view, const RenderSurface& surface, bool single)
{
    RenderPass pass;
    pass.view = &view;
    pass.surface = &surface;
    if (!WindowDrawClip(view, surface.target.width, surface.target.height, &pass.clip))
        return;
    pass.flags = Scene.flags;
    pass.fog = CurrentFog(pass.flags);
    // One host clock read for each window that passes the clip test. ReadClocksAsDrawing repeats
    // this pattern, so a change here needs the same change there.
    pass.ticks = Scene.host ? Scene.host->tickCount() : 0;
    pass.frame = Frames;
    const int step = pass.flags.values[GOLF_FLAG_LOOK_AHEAD];
    pass.objectDistance = LOOK_AHEAD_YARDS[(step >= 1 && step <= 6) ? step : 0] * YARD;

    // The still layer: sky, land and the objects that do not move.
    const bool keep = Still.on && single;
    std::vector<uint8_t> key;
    if (keep)
        key = StillKey(pass);
    // The clip is compared apart from the key because the key holds the view's own clip and the
    // target's width, but not its height; a cut at the bottom edge shows only here.
    if (keep && Still.valid && key == Still.key && Still.left == pass.clip.left && Still.top == pass.clip.top
        && Still.right == pass.clip.right && Still.bottom == pass.clip.bottom) {
        RestoreStill(pass);
        LastReused = true;
    } else {
        DrawSky(pass);
        DrawTerrain(pass);
        DrawObjects(pass, 0);
        if (keep)
            SaveStill(pass, std::move(key));
    }
    // What moves.
    if (ObjectsMove(pass))
        DrawObjects(pass, 1);
    // These layers are drawn on both paths and never enter the saved picture.
    DrawBalloons(pass);
    DrawWorldItems(pass);
    DrawGolfers(pass);
    DrawRain(pass);
}

std::vector<PlacedFigure> ClockFigures;

}  // namespace

bool WindowDrawClip(const SceneView& view, int width, int height, ClipRect* clip)
{
    *clip = WindowClip(view);
    // Only the right and bottom edges are cut to the target. At width 640, a clip of 600 to 700
    // becomes 600 to 640, while one of 650 to 700 ends up with its right edge left of its left
    // edge and is reported as empty.
    clip->right = clip->right > width ? width : clip->right;
    clip->bottom = clip->bottom > height ? height : clip->bottom;
    return clip->left < clip->right && clip->top < clip->bottom;
}

void ReadClocksAsDrawing(bool withTicks)
{
    // Drawing needs the back buffer; a drawn frame that cannot lock it reads nothing.
    if (SceneWindowCount() <= 0 || !SceneTouchTarget())
        return;
    const int windows = SceneWindowCount();
    for (int i = 0; i < windows; ++i) {
        ClipRect clip;
        if (!WindowDrawClip(SceneWindow(i), Scene.width, Scene.height, &clip))
            continue;
        // The value is dropped; the read itself is what counts.
        if (withTicks)
            (void)Scene.host->tickCount();
        CollectFigures(&ClockFigures);
    }
}

void SceneFramePresented()
{
    ++Frames;
}

uint32_t SceneFramesPresented()
{
    return Frames;
}

size_t SceneMemoryBytes()
{
    // Counts capacity rather than size, so storage a vector has reserved but does not use is
    // included.
    size_t bytes = TerrainRenderBytes() + RenderSurfaceBytes() + WorldItemBytes() + Still.pixels.capacity()
                   + (Still.depth.capacity() * sizeof(float)) + Still.key.capacity();
    if (const SceneTerrain* terrain = SceneLoadedTerrain())
        bytes += sizeof(SceneTerrain) + (terrain->heights.capacity() * sizeof(float)) + terrain->ground.capacity()
                 + (terrain->objects.capacity() * sizeof(SceneObject));
    for (const SceneTexture& texture : Scene.textures)
        bytes += texture.pixels.capacity() * sizeof(uint16_t);
    return bytes;
}

void SceneDrawTestFrame()
{
    PrepareTerrainRender(SceneHoleGeneration(), Scene.flags.values[GOLF_FLAG_TRANSLUCENT_WATER] > 0 ? 1 : 0);
    const int windows = SceneWindowCount();
    if (windows <= 0)
        return;
    RenderSurface surface;
    if (!BeginScratchRender(&surface))
        return;
    // Never the still picture: every layer is drawn, as a moving view needs.
    for (int i = 0; i < windows; ++i)
        DrawWindow(SceneWindow(i), surface, false);
    // Reached only after a successful BeginScratchRender, which it closes.
    EndRender();
}

int SceneLastFrameReusedStill()
{
    return LastReused ? 1 : 0;
}

void ResetSceneFrame()
{
    // This also switches the static view off, so NewStaticViewMode_ has to be called again before
    // pictures are kept.
    Still = StillPicture{};
    ClockFigures = {};
    Frames = 0;
    LastReused = false;
    ResetOverheadMap();
    ResetWorldItems();
    ResetTerrainRender();
    FreeRenderSurface();
}

extern "C" {

void DisplayCurrentHole_()
{
    // Cleared before the early returns, so an unseen or failed frame reports no reuse.
    LastReused = false;
    // The still picture is only ever saved from a seen frame, so the next seen frame
    // draws what it would have drawn after any number of unseen ones; the land's drawing
    // data too is made for seen frames only.
    if (!SceneFrameSeen()) {
        ReadClocksAsDrawing(true);
        return;
    }
    PrepareTerrainRender(SceneHoleGeneration(), Scene.flags.values[GOLF_FLAG_TRANSLUCENT_WATER] > 0 ? 1 : 0);
    const int windows = SceneWindowCount();
    if (windows > 0) {
        RenderSurface surface;
        // A failed start also skips the overhead map, whereas a frame with no windows still draws
        // it.
        if (!BeginRender(&surface))
            return;
        for (int i = 0; i < windows; ++i)
            DrawWindow(SceneWindow(i), surface, windows == 1);
        EndRender();
    }
    DrawOverheadMap();
}

// The position is ignored, since the key already follows the camera. Switching on while already on
// keeps a valid picture; switching off discards it, so the next static frame is drawn in full.
void NewStaticViewMode_(float /*x*/, float /*z*/, float /*h*/, int on)
{
    Still.on = on != 0;
    if (!Still.on) {
        Still.valid = false;
        Still.pixels = {};
        Still.depth = {};
    }
}

}  // extern "C"
