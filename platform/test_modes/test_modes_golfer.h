// The golfer animation viewer of "-golfer": one golfer of the 3D library showing the
// animations of one group at a time, stepped by keys. The steps are split so that tests
// can drive the viewer frame by frame with the library's golfer entries bound.
#pragma once

#include "platform/core/input.h"

struct ViewerGroup {
    const char* name;
    int highest;  // highest animation number the viewer offers
};
inline constexpr int GOLFER_VIEWER_GROUP_COUNT = 31;
extern const ViewerGroup GolferViewerGroups[GOLFER_VIEWER_GROUP_COUNT];

struct GolferViewer {
    int model = -1;
    int group = -1;           // the loaded group's handle; -1 when none or its load failed
    int groupIndex = 0;       // in GolferViewerGroups
    int animation = 0;
    int highest = 6;
    int frame = 0;
    int frameCount = 1;       // at least 1
    int pitch = 0x1000;       // 0..0x3FFF
    int heading = 0;          // 0..0x3FFF
    int loadedIndex = -1;     // the group and animation of the last load, tried or done
    int loadedAnimation = -1;
};

// The golfer made, dressed, placed and the golfer clock restarted.
void StartGolferViewer(GolferViewer* viewer, int lowColour);

// The view of the golfer (while a group is loaded) and the viewer's lines.
void DrawGolferViewer(const GolferViewer& viewer);

// One frame's keys, then the group loaded again when it or the animation changed, and the
// frame shown when a frame key was used. 0 when Escape was pressed, else 1.
int UpdateGolferViewer(GolferViewer* viewer, const InputState& input);

// Removes the group and the golfer with its texture set.
void EndGolferViewer(GolferViewer* viewer);
