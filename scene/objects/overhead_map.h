// The overhead map window of SetMapPosition_, drawn after the 3D windows of a frame.
#pragma once

// Draws the map into its window when it is on (and the overhead map switch is on).
void DrawOverheadMap();
// For tests: no map.
void ResetOverheadMap();
