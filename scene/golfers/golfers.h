// The library's golfers: the figures and static models placed in the world, the
// animation groups loaded from "models.gss" and the golfer clock that plays them.
// Golfers and static models share one handle space; a handle is never given twice.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/golfers/golfer_format.h"
#include "scene/core/scene_view.h"

struct RenderPass;
struct SceneObject;

// What a figure of the world shows this frame, in library units.
struct PlacedFigure {
    int handle = -1;
    bool isStatic = false;
    uint32_t staticKind = 0;
    float staticSize = 0;
    SceneVector at{};          // the model's origin on the ground (or at its given height)
    int heading = 0;           // 0..16383
    float scale = 2.0f;
    float heightFactor = 1.0f;
    float widthFactor = 1.0f;
    uint32_t style = 0;
    const float* frame = nullptr;  // GSS_FRAME_FLOATS values, or null for the rest pose
    uint32_t colours[LOOK_COUNT_USED] = {};
    bool dressed = false;       // a texture set is loaded
    int jacket = 0;             // 0 none, 1..4 the event's colour
    bool waterCut = false;
    float waterHeight = 0;      // with waterCut, nothing below it is drawn
};

// The figures to draw, in handle order; the rest pose's frame of a model.
void CollectFigures(std::vector<PlacedFigure>* figures);
const float* GolferRestFrame();

// A point of a model frame (forward, left, up) placed in the world.
SceneVector FigurePoint(const PlacedFigure& figure, float forward, float left, float up);

// Draws every figure into the pass's window, depth-tested (golfer_draw.cpp).
void DrawGolfers(const RenderPass& pass);

// True for an object that GolferTreeHide_ leaves out when seen from the eye: a tree within
// ten yards of that golfer, or any object between the eye and the golfer that reaches
// above the line of sight to the golfer's feet.
bool SceneTreeHidden(const SceneObject& object, const SceneVector& eye);

// The light the figures are lit by: SetGolferLightDirection_'s (x, y up, z) as library
// (X, Z, height), or the ground's when none was given.
SceneVector GolferLightOrGround(SceneVector ground);

// What the golfer entries hold now: models (golfers and static models), loaded animation
// groups, and golfers wearing a texture set.
struct SceneGolferCounts {
    int models = 0;
    int groups = 0;
    int textureSets = 0;
};
SceneGolferCounts CountSceneGolfers();

// For tests and power-down: no models, no groups, no file read, the clock at rest.
void ResetSceneGolfers();
// The golfer clock in host milliseconds since ResetGolfTimer_, less the paused time.
uint32_t GolferClock();
// Changes whenever what GolferTreeHide_ hides may change: another golfer named, or the
// named one placed elsewhere (the still picture depends on it).
int SceneTreeHideKey();
