// The aids drawn into the 3D scene: a grid of lines lying on the ground ahead of the
// camera that shows the slopes, the green's contour lines for the current pin, and the
// ball's trail, a ribbon along the path coloured by the shot's result. Grid and contours
// go to the library as one set of lines in shared buffers; the trail as quadrilaterals.
#pragma once

#include <cstdint>

#include "scene/core/library_interface.h"

struct TrajectoryPoint;

struct LineSegment {
    uint32_t first;   // vertex indices into LineVertices
    uint32_t second;
    uint32_t colour;  // library colour value
};

constexpr int LINE_BUFFER_SIZE = 950;
constexpr int GRID_SIDE = 18;
constexpr int GRID_VERTEX_COUNT = GRID_SIDE * GRID_SIDE;
constexpr int GRID_SEGMENT_COUNT = 2 * GRID_SIDE * (GRID_SIDE - 1);

extern WorldVertex LineVertices[LINE_BUFFER_SIZE];
extern LineSegment LineSegments[LINE_BUFFER_SIZE];
extern uint8_t ShowGreenOverlay;  // master switch of grid and contours; 1 at start
extern uint8_t ShowTrail;         // the turn and result screens show the trail; 0 at start
extern uint8_t TrailAllowed;      // cleared while an idle animation plays; 1 at start

// Once a frame while ShowGreenOverlay is set: the grid or the contour lines that
// GridMode asks for at the ball's lie.
void UpdateGreenOverlay();

// 0 the grid, 1 the contour lines, anything else nothing.
void SetGreenLines(int kind);

// The 18 by 18 grid points, 103 units apart, round the grid centre along the view.
void BuildGreenGrid();
// The grid's 612 segments handed over with its 324 points.
void SetGridLines();
// The current pin's contour lines: at most 950 points and 950 segments, a segment that
// names a point beyond those handed over left out.
void SetContourLines();

// The trail of the first count points of a path, in the colours of the result class
// (0..3): at most 50 samples and 49 quadrilaterals, narrowing to a point at its end.
void DrawBallTrail(const TrajectoryPoint* trajectory, int count, int resultClass);

// For tests: the switches and the grid centre back to their start values.
void ResetGreenOverlayGlobals();
