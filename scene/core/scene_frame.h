// The 3D frame: DisplayCurrentHole_ draws every listed window with its own camera and
// depth, then the overhead map. With the static view on, the still picture of an
// unchanged single window is kept and only what moves is drawn again; the frames are
// the same bytes as full redraws.
#pragma once

#include <cstddef>
#include <cstdint>

// A frame was presented (rain and the window list follow the frame count).
void SceneFramePresented();
uint32_t SceneFramesPresented();

// Bytes the library holds for the loaded hole and the screen.
size_t SceneMemoryBytes();

// The current view's windows drawn in full into a scratch target, whether or not any
// frame is shown; the back buffer is not touched.
void SceneDrawTestFrame();

// The part of a window the frame draws, inside a target of width x height; false when
// nothing of it lies there.
struct ClipRect;
struct SceneView;
bool WindowDrawClip(const SceneView& view, int width, int height, ClipRect* clip);

// Reads the clocks as drawing the frame's windows would (the host clock once a window
// with `withTicks`, the golfer clock per playing figure), drawing nothing; like drawing,
// it first locks the back buffer (restoring a lost one) and reads nothing without it. The virtual
// clock steps at each read, so a frame nobody sees moves it as a drawn one does.
void ReadClocksAsDrawing(bool withTicks);

// 1 when the last DisplayCurrentHole_ reused the still picture (for tests).
int SceneLastFrameReusedStill();

// Power down and tests: drops the still picture, the map, the items and the counters.
void ResetSceneFrame();
